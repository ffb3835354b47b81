/*
 * Builds message texts from a catalogue of codes and shows them in boxes. The catalogue reader is
 * a function-local static that InstalaCatalogoMensagens replaces; until then each lookup fails and
 * the fallback text names the code. Mensagem and TrataErro both end in MostraCaixa, which sets the
 * message-on-screen flag while the box is open. Mensagem also disables navigation around the box
 * during editing, and TrataErro maps error numbers to codes and button sets.
 */
#include "base/messages.h"

#include "base/programa.h"

#include <QDir>
#include <QStorageInfo>

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

FonteCatalogo& CatalogoInstalado() {
    static FonteCatalogo fonte;
    return fonte;
}

// Text and class of a code; nothing when no catalogue can be read or it lacks the code.
std::optional<LinhaCatalogo> BuscaCatalogo(const QString& codigo) {
    const FonteCatalogo& fonte = CatalogoInstalado();
    if (!fonte)
        return std::nullopt;
    return fonte(codigo);
}

std::optional<QString> BuscaTexto(const QString& codigo) {
    if (const auto linha = BuscaCatalogo(codigo))
        return linha->texto;
    return std::nullopt;
}

QString TextoAusente(const QString& codigo) {
    return QStringLiteral("**** Mensagem não disponível **** ") + QuebraLinha +
           QStringLiteral(" Código: ") + codigo;
}

// Shows a box and keeps the message-on-screen flag set meanwhile.
int MostraCaixa(const QString& texto, int botoes) {
    EstadoPrograma& programa = Programa();
    const bool anterior = programa.mensagemNaTela;
    programa.mensagemNaTela = true;
    const int resposta = ApresentadorAtual().mostra(texto, botoes, TituloAplicacao);
    // Restoring the earlier value, rather than clearing it, keeps the flag set when one box is
    // opened while another is still up.
    programa.mensagemNaTela = anterior;
    return resposta;
}

// Retry-and-cancel question of a run-time error (37 or 21).
constexpr int RepetirComPergunta = Botoes::RepetirCancelar + Botoes::Pergunta;
constexpr int RepetirComCritico = Botoes::RepetirCancelar + Botoes::Critico;

QString CodigoErro(int numeroErro) {
    // Example: error 52 gives "990052".
    return QStringLiteral("99") + QStringLiteral("%1").arg(numeroErro, 4, 10, QLatin1Char('0'));
}

bool DiretorioAtualEmMidiaRemovivel() {
    const QStorageInfo volume(QDir::currentPath());
    const QString raiz = volume.rootPath();
    // This is decided by where the current folder's volume is mounted, not by the device itself.
    return raiz.startsWith(QStringLiteral("/media/")) ||
           raiz.startsWith(QStringLiteral("/run/media/"));
}

} // namespace

void InstalaCatalogoMensagens(FonteCatalogo fonte) { CatalogoInstalado() = std::move(fonte); }

QString TextoMensagem(const QString& codigo) {
    return BuscaTexto(codigo).value_or(TextoAusente(codigo));
}

QString TextoMensagemAparado(const QString& codigo) {
    if (const auto texto = BuscaTexto(codigo))
        return texto->trimmed();
    return TextoAusente(codigo);
}

QString ClasseMensagem(const QString& codigo) {
    if (const auto linha = BuscaCatalogo(codigo))
        return linha->classe.trimmed();
    return {};
}

QString PreencheMensagem(QString texto, const QStringList& valores) {
    // Placeholder i is "#" followed by the last digit of i; every occurrence takes the value.
    // Values are inserted as they are: a value that itself contains "#1" is not filled again.
    for (qsizetype i = 0; i < valores.size(); ++i) {
        // Value 10 fills "#0"; from value 11 on, the marker repeats one already replaced, so those
        // values change nothing.
        const QString marcador = QLatin1Char('#') + QString::number((i + 1) % 10);
        QString resultado;
        qsizetype inicio = 0;
        qsizetype posicao;
        // The search goes on in the text as it was before this value, after each match, so an
        // inserted value is never scanned for its own marker.
        while ((posicao = texto.indexOf(marcador, inicio)) >= 0) {
            resultado += QStringView(texto).mid(inicio, posicao - inicio);
            resultado += valores.at(i);
            inicio = posicao + marcador.size();
        }
        resultado += QStringView(texto).mid(inicio);
        texto = resultado;
    }
    // This runs after all values are in, so a "##" inside a value also becomes a line break.
    texto.replace(QStringLiteral("##"), QuebraLinha);
    return texto;
}

QString MensagemTexto(const QString& codigo, const QStringList& valores) {
    return PreencheMensagem(TextoMensagem(codigo), valores);
}

std::optional<int> Mensagem(const QString& codigo, int botoes, const QStringList& valores,
                            const QString& modo) {
    const QString texto = MensagemTexto(codigo, valores);
    // The text is built before the mode check, and the mode is compared without regard to case.
    if (modo.toUpper() == ModoTexto)
        return std::nullopt;

    EstadoPrograma& programa = Programa();
    // Outside the sheets the box is shown even when messages are switched off.
    if (programa.estadoTela != EstadoEdicao)
        return MostraCaixa(texto, botoes);

    ControleNavegacao* navegacao = NavegacaoAtual();
    if (navegacao)
        navegacao->habilitaNavegacao(false);

    std::optional<int> resposta;
    if (programa.mensagensAtivas) {
        resposta = MostraCaixa(texto, botoes);
        // Receipts cannot be printed from inside a sheet.
        if (texto == QStringLiteral("Deseja imprimir o recibo agora?") &&
            resposta == Resposta::Sim) {
            MostraCaixa(QStringLiteral("Impressão não disponível"), Botoes::OK);
            resposta = Resposta::Nao;
        }
    }

    // Other modes leave navigation disabled, so the caller must enable it again.
    if (navegacao && (modo.isEmpty() || modo.toUpper() == ModoGrid)) {
        navegacao->habilitaNavegacao(true);
        navegacao->focaArvore();
    }
    return resposta;
}

int MostraTexto(const QString& texto, int botoes) { return MostraCaixa(texto, botoes); }

int TrataErro(int numeroErro, const QString& descricao) {
    const QStringList rotina = {Programa().rotinaAtual};
    auto mostra = [&](const QString& codigo, int botoes, const QStringList& valores) {
        return MostraCaixa(MensagemTexto(codigo, valores), botoes);
    };

    switch (numeroErro) {
    case 0:
        return Resposta::OK;
    case 48: {
        // Example: "File not found: biblio.so" names "biblio.so"; without a colon the value is
        // "DLL".
        const qsizetype doisPontos = descricao.indexOf(QLatin1Char(':'));
        const QString biblioteca =
            doisPontos >= 0 ? descricao.mid(doisPontos + 1).trimmed() : QStringLiteral("DLL");
        mostra(QStringLiteral("990048"), Botoes::Critico, {biblioteca});
        return Resposta::Nao;
    }
    // These ask the retry question and return the button chosen, so the caller may repeat the
    // step.
    case 52: case 53: case 68: case 71: case 75: case 3045: case 3356:
        return mostra(CodigoErro(numeroErro), RepetirComPergunta, rotina);
    case 55: case 482: case 3163:
        // These are shown as critical and always answered as No, whatever button is pressed.
        mostra(CodigoErro(numeroErro), Botoes::Critico, rotina);
        return Resposta::Nao;
    case 57: case 61: case 64: case 1000:
        return mostra(CodigoErro(numeroErro), RepetirComCritico, rotina);
    case 70: {
        QString codigo = CodigoErro(numeroErro);
        if (!DiretorioAtualEmMidiaRemovivel())
            codigo[2] = QLatin1Char('1');
        return mostra(codigo, RepetirComCritico, rotina);
    }
    case 62:
        return mostra(QStringLiteral("999993"), Botoes::Critico, rotina);
    case 419:
        return mostra(QStringLiteral("990075"), Botoes::Critico, rotina);
    case 76:
        return mostra(QStringLiteral("000120"), Botoes::Critico, rotina);
    default:
        // Numbers without a case show the caller's description and the number, not a catalogue
        // text.
        return MostraCaixa(descricao + QStringLiteral(" - ") + QString::number(numeroErro),
                           Botoes::Critico);
    }
}
