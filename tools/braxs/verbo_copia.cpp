#include "backup/gravacao_copia.h"
#include "backup/restauracao_copia.h"
#include "base/messages.h"
#include "saida.h"
#include "verbos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

std::optional<QList<TabelaCopia>> Tabelas(const QString& verbo) {
    QString erro;
    std::optional<QList<TabelaCopia>> tabelas = TabelasDaCopia(&erro);
    if (!tabelas)
        Informa(QStringLiteral("braxs %1: o banco de dados não pôde ser lido: %2").arg(verbo, erro));
    return tabelas;
}

QString TextoRecusa(const RecusaCopia& recusa) {
    return UmaLinha(recusa.mensagem.isEmpty() ? recusa.texto : MensagemTexto(recusa.mensagem, recusa.valores));
}

int Copia(Execucao&, const Argumentos& argumentos) {
    const std::optional<int> id = IdentificadorDeclaracao(argumentos.posicionais().first());
    if (!id)
        return Saida::Falha;
    if (!argumentos.tem(QStringLiteral("destino"))) {
        Informa(QStringLiteral("braxs copia: falta --destino PASTA."));
        return Saida::Falha;
    }
    const std::optional<QList<TabelaCopia>> tabelas = Tabelas(QStringLiteral("copia"));
    const std::optional<IdentificacaoCopia> identificacao = IdentificacaoDaDeclaracao(*id);
    if (!tabelas || !identificacao)
        return Saida::Falha;
    QString erro;
    const std::optional<QByteArray> conteudo = MontaCopiaSeguranca(*id, *tabelas, &erro);
    if (!conteudo) {
        Informa(QStringLiteral("braxs copia: a cópia não pôde ser montada: %1").arg(erro));
        return Saida::Falha;
    }
    const QString pasta = PastaDaEmpresa(QFileInfo(argumentos.valor(QStringLiteral("destino"))).absoluteFilePath(),
                                         identificacao->cnpj);
    QString caminho = CopiaDaMesmaDeclaracao(pasta, *identificacao, tabelas->first());
    if (!caminho.isEmpty() && !argumentos.tem(QStringLiteral("substituir"))) {
        Informa(QStringLiteral("braxs copia: já existe uma cópia desta declaração em %1; use --substituir para "
                               "substituí-la.")
                    .arg(QDir::toNativeSeparators(caminho)));
        return Saida::Recusa;
    }
    if (caminho.isEmpty()) {
        const QString nome = ProximoNomeCopia(pasta);
        if (nome.isEmpty()) {
            Informa(QStringLiteral("braxs copia: a pasta %1 já tem cem cópias.").arg(QDir::toNativeSeparators(pasta)));
            return Saida::Recusa;
        }
        caminho = QDir(pasta).filePath(nome);
    }
    switch (GravaArquivoCopia(caminho, *conteudo, &erro)) {
    case ResultadoGravacaoCopia::Gravada:
        Escreve(QDir::toNativeSeparators(caminho));
        return Saida::Sucesso;
    case ResultadoGravacaoCopia::SemEspaco:
        Informa(QStringLiteral("braxs copia: ") + UmaLinha(MensagemTexto(QStringLiteral("000270"), {QStorageInfo(PastaExistenteMaisProxima(pasta)).rootPath()})));
        return Saida::Falha;
    case ResultadoGravacaoCopia::Falhou:
        break;
    }
    Informa(QStringLiteral("braxs copia: a cópia não foi gravada: %1").arg(erro));
    return Saida::Falha;
}

int Restaura(Execucao&, const Argumentos& argumentos) {
    const bool substituir = argumentos.tem(QStringLiteral("substituir"));
    const bool manter = argumentos.tem(QStringLiteral("manter"));
    if (substituir && manter) {
        Informa(QStringLiteral("braxs restaura: use --substituir ou --manter, não os dois."));
        return Saida::Falha;
    }
    const QString caminho = argumentos.posicionais().first();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Informa(QStringLiteral("braxs restaura: o arquivo %1 não pode ser lido.").arg(QDir::toNativeSeparators(caminho)));
        return Saida::Falha;
    }
    const std::optional<QList<TabelaCopia>> tabelas = Tabelas(QStringLiteral("restaura"));
    if (!tabelas)
        return Saida::Falha;
    RecusaCopia recusa;
    const std::optional<CopiaLida> copia = LeCopiaSeguranca(arquivo.readAll(), *tabelas, &recusa);
    if (!copia) {
        Informa(QStringLiteral("braxs restaura: ") + TextoRecusa(recusa));
        return Saida::Recusa;
    }
    const int existente = DeclaracaoDaCopia(copia->identificacao);
    if (existente != 0 && !substituir) {
        if (manter) {
            Escreve(QStringLiteral("A declaração já existente foi mantida."));
            return Saida::Sucesso;
        }
        Informa(QStringLiteral("braxs restaura: a declaração já existe (id %1); use --substituir para substituí-la ou "
                               "--manter para mantê-la.")
                    .arg(existente));
        return Saida::Recusa;
    }
    const ResultadoRestauracao resultado = RestauraCopia(*copia, *tabelas, existente);
    if (!resultado.restaurada) {
        Informa(QStringLiteral("braxs restaura: ") + TextoRecusa(resultado.recusa));
        return resultado.recusa.mensagem.isEmpty() ? Saida::Falha : Saida::Recusa;
    }
    Escreve(QString::number(resultado.idNova));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboCopia() {
    return {{QStringLiteral("copia"),
             QStringLiteral("ID --destino PASTA [--substituir]"),
             QStringLiteral("Grava a cópia de segurança da declaração ID na subpasta da empresa (os oito primeiros "
                            "dígitos do CNPJ) de PASTA; mostra o seu caminho."),
             {{QStringLiteral("destino"), QStringLiteral("PASTA"), QStringLiteral("A pasta das cópias.")},
              {QStringLiteral("substituir"), {}, QStringLiteral("Substitui uma cópia já gravada desta declaração.")}},
             1,
             1},
            true,
            Copia};
}

Verbo VerboRestaura() {
    return {{QStringLiteral("restaura"),
             QStringLiteral("ARQUIVO [--substituir | --manter]"),
             QStringLiteral("Restaura a declaração de uma cópia de segurança e mostra o seu identificador.\nQuando a "
                            "declaração já existe, --substituir a substitui e --manter a mantém (sem nenhum dos "
                            "dois, nada é alterado)."),
             {{QStringLiteral("substituir"), {}, QStringLiteral("Substitui a declaração já existente.")},
              {QStringLiteral("manter"), {}, QStringLiteral("Mantém a declaração já existente.")}},
             1,
             1},
            true,
            Restaura};
}
