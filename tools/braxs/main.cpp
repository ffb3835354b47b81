// braxs: the command-line tool of BRAX Semestral 1.4, for accounting offices that prepare
// many declarations.  It works on the database the program uses (found by the program's own
// rule), never at the same time as the program.

#include "apresentador_terminal.h"
#include "base/programa.h"
#include "inicio_ferramenta.h"
#include "saida.h"
#include "store/banco.h"
#include "verbos.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <memory>

namespace {

QString UsoGeral() {
    QString texto = QStringLiteral(
        "Uso: braxs [--dir PASTA] VERBO [argumentos]\n\n"
        "Trabalha no banco de dados do BRAX Semestral 1.4, sem janela: o da pasta do programa\n"
        "(a do executável, ou --dir) quando ela pode ser gravada; senão, o da pasta de dados do\n"
        "usuário (~/.local/share/BRAXSemestral14), como o programa instalado. Não roda enquanto\n"
        "o programa estiver aberto sobre o mesmo banco.\n\n"
        "Verbos:\n");
    for (const Verbo& verbo : Verbos())
        texto +=
            QStringLiteral("  %1 %2\n").arg(verbo.uso.nome.leftJustified(10), verbo.uso.sintaxe);
    texto += QStringLiteral("\nUse braxs VERBO --ajuda para a ajuda de cada verbo.\n"
                            "Saída: 0 sucesso; 1 declaração com erros ou arquivo recusado; "
                            "2 uso incorreto ou falha do sistema.");
    return texto;
}

// Takes "--dir PASTA" (or "--dir=PASTA") out of the arguments, wherever it stands.
bool ExtraiDiretorio(QStringList& argumentos, QString& diretorio) {
    for (qsizetype i = 0; i < argumentos.size(); ++i) {
        const QString& argumento = argumentos.at(i);
        if (argumento == QLatin1String("--"))
            break;
        if (argumento == QLatin1String("--dir")) {
            if (i + 1 >= argumentos.size())
                return false;
            diretorio = argumentos.at(i + 1);
            argumentos.remove(i, 2);
            --i;
        } else if (argumento.startsWith(QLatin1String("--dir="))) {
            diretorio = argumento.mid(6);
            argumentos.remove(i);
            --i;
        }
    }
    return !diretorio.isEmpty();
}

const Verbo* ProcuraVerbo(const QString& nome) {
    for (const Verbo& verbo : Verbos())
        if (verbo.uso.nome == nome)
            return &verbo;
    return nullptr;
}

// Whether the verb asked for draws pages, seen in the raw arguments, before the application
// exists: only then is the graphical side of Qt started, with its fonts.
bool PedeDesenho(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QLatin1String argumento(argv[i]);
        if (argumento == QLatin1String("--dir")) {
            ++i;
            continue;
        }
        if (argumento.startsWith(QLatin1String("--dir=")))
            continue;
        const Verbo* verbo = ProcuraVerbo(QString::fromLocal8Bit(argv[i]));
        return verbo && verbo->desenha;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // No window ever: the printouts are drawn with fonts, which need a GUI application, on
    // the platform without a screen.  The other verbs do without it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> aplicacao =
        PedeDesenho(argc, argv) ? std::make_unique<QGuiApplication>(argc, argv)
                                : std::make_unique<QCoreApplication>(argc, argv);
    ApresentadorTerminal apresentador;
    InstalaApresentador(&apresentador);

    QStringList argumentos = QCoreApplication::arguments().mid(1);
    QString diretorio = QCoreApplication::applicationDirPath();
    if (!ExtraiDiretorio(argumentos, diretorio)) {
        Informa(QStringLiteral("braxs: falta a pasta da opção --dir."));
        return Saida::Falha;
    }
    if (argumentos.isEmpty()) {
        Informa(UsoGeral());
        return Saida::Falha;
    }
    if (argumentos.first() == QLatin1String("--ajuda")) {
        Escreve(UsoGeral());
        return Saida::Sucesso;
    }
    const Verbo* verbo = ProcuraVerbo(argumentos.first());
    if (!verbo) {
        Informa(QStringLiteral("braxs: verbo desconhecido: %1\n\n").arg(argumentos.first()) +
                UsoGeral());
        return Saida::Falha;
    }
    Argumentos analisados;
    if (!analisados.analisa(argumentos.mid(1), verbo->uso)) {
        Informa(QStringLiteral("braxs %1: %2\nUse braxs %1 --ajuda.")
                    .arg(verbo->uso.nome, analisados.erro()));
        return Saida::Falha;
    }
    if (analisados.pediuAjuda()) {
        Escreve(TextoAjuda(verbo->uso));
        return Saida::Sucesso;
    }

    std::unique_ptr<TravaDiretorio> bloqueio;
    if (verbo->usaBanco) {
        switch (IniciaFerramenta(diretorio, bloqueio)) {
        case InicioFerramenta::Pronta:
            break;
        case InicioFerramenta::Ocupada:
            Informa(QStringLiteral("braxs: a pasta %1 está em uso pelo BRAX Semestral 1.4 ou por "
                                   "outro braxs. Feche-o e tente de novo.")
                        .arg(QDir::toNativeSeparators(DiretorioDados())));
            return Saida::Falha;
        case InicioFerramenta::Falhou:
            Informa(QStringLiteral("braxs: não foi possível abrir o banco de dados da pasta %1.")
                        .arg(QDir::toNativeSeparators(diretorio)));
            return Saida::Falha;
        }
    }
    Execucao execucao{apresentador};
    const int codigo = verbo->executa(execucao, analisados);
    FechaBanco();
    return codigo;
}
