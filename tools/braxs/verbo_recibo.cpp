/*
 * Implements the recibo verb. From a saved delivery file it reads the delivery receipt kept in
 * that file's folder, makes sure the receipt belongs to that same file, and prints it into a PDF.
 * A missing option or file, or a failed print, ends with Saida::Falha. An unreadable receipt, or
 * one for another declaration, ends with Saida::Recusa. VerboRecibo registers the verb as using
 * the database and as drawing pages.
 */
#include "base/messages.h"
#include "printing/impressao_recibo.h"
#include "saida.h"
#include "transmission/leitura_recibo.h"
#include "verbos.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Recibo(Execucao&, const Argumentos& argumentos) {
    if (!argumentos.tem(QStringLiteral("pdf"))) {
        Informa(QStringLiteral("braxs recibo: falta --pdf SAIDA."));
        return Saida::Falha;
    }
    const QFileInfo entrega(argumentos.posicionais().first());
    if (!entrega.isFile()) {
        Informa(QStringLiteral("braxs recibo: o arquivo %1 não existe.").arg(QDir::toNativeSeparators(entrega.filePath())));
        return Saida::Falha;
    }
    // The receipt is read from the place that holds the declaration, as the program does.
    const LeituraRecibo leitura = LeRecibo(entrega.absolutePath());
    // When the receipt cannot be read, its message and values are formatted and folded into a
    // single line for the terminal.
    if (!leitura.lido()) {
        Informa(QStringLiteral("braxs recibo: ") + UmaLinha(MensagemTexto(leitura.mensagem, leitura.valores)));
        return Saida::Recusa;
    }
    // LeRecibo is given only the folder, so that folder may hold a receipt for a different .dec;
    // comparing the two file infos refuses that case.
    if (QFileInfo(leitura.arquivoEntrega) != entrega) {
        Informa(QStringLiteral("braxs recibo: a pasta de %1 guarda outra declaração.").arg(QDir::toNativeSeparators(entrega.filePath())));
        return Saida::Recusa;
    }
    const QString caminho = QFileInfo(argumentos.valor(QStringLiteral("pdf"))).absoluteFilePath();
    QString erro;
    const ResultadoImpressao resultado = ImprimeEmPdf(
        caminho, [&](PaginaCaracteres& pagina) { return ImprimeRecibo(pagina, leitura.recibo); }, &erro);
    if (resultado != ResultadoImpressao::Impressa) {
        Informa(QStringLiteral("braxs recibo: o arquivo %1 não foi gravado: %2").arg(QDir::toNativeSeparators(caminho), erro));
        return Saida::Falha;
    }
    // A receipt not yet received is still printed and the verb still succeeds; only this note
    // tells the user that the reception data are absent.
    if (!leitura.recibo.recebida())
        Escreve(QStringLiteral("A declaração ainda não tem recibo de entrega: impresso sem os dados da recepção."));
    Escreve(QDir::toNativeSeparators(caminho));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboRecibo() {
    return {{QStringLiteral("recibo"),
             QStringLiteral("ARQUIVO.dec --pdf SAIDA"),
             QStringLiteral("Confere a declaração gravada e o seu recibo de entrega e imprime o recibo (e a "
                            "notificação de lançamento, quando houver) num arquivo PDF."),
             {{QStringLiteral("pdf"), QStringLiteral("SAIDA"), QStringLiteral("O arquivo PDF a gravar.")}},
             1,
             1},
            true,
            Recibo,
            true};
}
