/*
 * Implements the pendencias verb. It requires the --pdf option and a valid declaration identifier,
 * then runs a fresh verification of that declaration. It then prints the pending items into a PDF
 * through ImprimeEmPdf, with ImprimePendencias as the page callback. VerboPendencias bundles the
 * usage text, the single pdf option and Pendencias into the verb entry, marked as using the
 * database.
 */
#include "printing/impressao_pendencias.h"
#include "saida.h"
#include "validation/verificacao.h"
#include "verbos.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Pendencias(Execucao&, const Argumentos& argumentos) {
    if (!argumentos.tem(QStringLiteral("pdf"))) {
        Informa(QStringLiteral("braxs pendencias: falta --pdf ARQUIVO."));
        return Saida::Falha;
    }
    const std::optional<int> id = IdentificadorDeclaracao(argumentos.posicionais().first());
    if (!id)
        return Saida::Falha;
    // The report lists what a verification run finds now.
    if (!VerificaPendencias(*id)) {
        Informa(QStringLiteral("braxs pendencias: a verificação não pôde ser feita."));
        return Saida::Falha;
    }
    // Made absolute so the success line and the error message name the full location even when
    // --pdf is relative.
    const QString caminho = QFileInfo(argumentos.valor(QStringLiteral("pdf"))).absoluteFilePath();
    bool semPendencias = false;
    QString erro;
    const ResultadoImpressao resultado = ImprimeEmPdf(
        caminho, [&](PaginaCaracteres& pagina) { return ImprimePendencias(pagina, *id, {}, &semPendencias); }, &erro);
    // The printer sets semPendencias, and it is tested before the print result, so a declaration
    // with nothing pending ends in success with this message even when no PDF was written.
    if (semPendencias) {
        Escreve(QStringLiteral("Não existe Pendência."));
        return Saida::Sucesso;
    }
    if (resultado != ResultadoImpressao::Impressa) {
        Informa(QStringLiteral("braxs pendencias: o arquivo %1 não foi gravado: %2")
                    .arg(QDir::toNativeSeparators(caminho), erro));
        return Saida::Falha;
    }
    Escreve(QDir::toNativeSeparators(caminho));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboPendencias() {
    return {{QStringLiteral("pendencias"),
             QStringLiteral("ID --pdf ARQUIVO"),
             QStringLiteral("Verifica a declaração ID e imprime a relação de pendências num arquivo PDF."),
             {{QStringLiteral("pdf"), QStringLiteral("ARQUIVO"), QStringLiteral("O arquivo PDF a gravar.")}},
             1,
             1},
            true,
            Pendencias};
}
