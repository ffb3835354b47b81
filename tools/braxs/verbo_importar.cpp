#include "saida.h"
#include "verbos.h"

#if __has_include("import/importacao.h")
#include "import/importacao.h"
#define BRAXS_COM_IMPORTACAO 1
#endif

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

namespace {

#ifdef BRAXS_COM_IMPORTACAO

int Importar(Execucao& execucao, const Argumentos& argumentos) {
    const bool substituir = argumentos.tem(QStringLiteral("substituir"));
    const bool manter = argumentos.tem(QStringLiteral("manter"));
    if (substituir && manter) {
        Informa(QStringLiteral("braxs importar: use --substituir ou --manter, não os dois."));
        return Saida::Falha;
    }
    const QFileInfo arquivo(argumentos.posicionais().first());
    if (!arquivo.isFile()) {
        Informa(QStringLiteral("braxs importar: o arquivo %1 não existe.")
                    .arg(QDir::toNativeSeparators(arquivo.filePath())));
        return Saida::Falha;
    }
    execucao.apresentador.defineSubstituicao(
        substituir ? ApresentadorTerminal::Substituicao::Substituir
        : manter   ? ApresentadorTerminal::Substituicao::Manter
                   : ApresentadorTerminal::Substituicao::SemResposta);

    const ResultadoImportacao resultado = ImportaArquivoDeclaracao(arquivo.absoluteFilePath());
    const bool mantida = !resultado.importada && execucao.apresentador.manteve();
    const bool comAchados = !resultado.importada && resultado.achados > 0;
    if (argumentos.tem(QStringLiteral("json"))) {
        QJsonObject saida{{QStringLiteral("importada"), resultado.importada},
                          {QStringLiteral("id_declaracao"), resultado.idDeclaracao},
                          {QStringLiteral("achados"), resultado.achados},
                          {QStringLiteral("mensagem"), UmaLinha(resultado.mensagem)},
                          {QStringLiteral("ERRO"),
                           comAchados ? LinhasErroJson(resultado.idDeclaracao) : QJsonArray()}};
        EscreveJson(saida);
    } else if (resultado.importada) {
        Escreve(QString::number(resultado.idDeclaracao));
    } else if (comAchados) {
        EscreveLinhasErro(resultado.idDeclaracao);
    }

    if (resultado.importada || mantida) {
        if (mantida)
            Informa(QStringLiteral("braxs importar: a declaração existente foi mantida; nada foi "
                                   "importado."));
        return Saida::Sucesso;
    }
    if (resultado.falhaSistema) {
        Informa(QStringLiteral("braxs importar: o arquivo não foi importado: ") +
                UmaLinha(resultado.mensagem));
        return Saida::Falha;
    }
    if (PerguntaDeSubstituicao(execucao.apresentador.perguntaRecusada()))
        Informa(QStringLiteral("braxs importar: a declaração já existe; use --substituir para "
                               "substituí-la ou --manter para mantê-la."));
    else
        Informa(QStringLiteral("braxs importar: o arquivo não foi importado") +
                (resultado.mensagem.isEmpty()
                     ? QString()
                     : QStringLiteral(": ") + UmaLinha(resultado.mensagem)) +
                (resultado.achados > 0 ? QStringLiteral(" (%1 achado(s)).").arg(resultado.achados)
                                       : QStringLiteral(".")));
    return Saida::Recusa;
}

constexpr bool ComBanco = true;

#else

int Importar(Execucao&, const Argumentos&) {
    Informa(QStringLiteral("braxs importar: a importação não está disponível nesta versão."));
    return Saida::Falha;
}

constexpr bool ComBanco = false;

#endif

} // namespace

Verbo VerboImportar() {
    return {{QStringLiteral("importar"),
             QStringLiteral("ARQUIVO [--substituir | --manter] [--json]"),
             QStringLiteral("Importa um arquivo de declaração e mostra o identificador da "
                            "declaração criada;\nquando o arquivo é recusado, lista os achados "
                            "e sai com 1. Quando a declaração já\nexiste, --substituir a "
                            "substitui e --manter a mantém (sem nenhum dos dois, nada\né "
                            "importado)."),
             {{QStringLiteral("substituir"),
               {},
               QStringLiteral("Substitui a declaração já existente.")},
              {QStringLiteral("manter"), {}, QStringLiteral("Mantém a declaração já existente.")},
              {QStringLiteral("json"),
               {},
               QStringLiteral("Saída em JSON, com os nomes das "
                              "colunas do banco.")}},
             1,
             1},
            ComBanco,
            Importar};
}
