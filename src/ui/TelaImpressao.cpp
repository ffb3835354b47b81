#include "ui/TelaImpressao.h"

#include "base/impressoras.h"
#include "base/messages.h"

#include "printing/pagina_caracteres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPrinter* g_impressora = nullptr;

void DescartaImpressora() {
    delete g_impressora;
    g_impressora = nullptr;
}

} // namespace

QPrinter& ImpressoraDoPrograma() {
    if (!g_impressora) {
        g_impressora = new QPrinter(QPrinter::HighResolution);
        // Released with the application, while the printing system is still there.
        qAddPostRoutine(DescartaImpressora);
    }
    return *g_impressora;
}

ImpressorasDisponiveis ImpressorasDaPlataforma() {
    // Qt always writes PDF files, so a desktop without printers can still print.
    return {QPrinterInfo::availablePrinterNames(), true};
}

bool VerificaImpressora() {
    if (ExisteImpressoraInstalada(ImpressorasDoSistema()))
        return true;
    Mensagem(QStringLiteral("990401"), Botoes::Critico);
    return false;
}

namespace {

// The page of the printer's paper, for a PDF written in its place.
FormatoPdf FormatoDaImpressora(const QPrinter& impressora) {
    const QPageLayout pagina = impressora.pageLayout();
    const QSizeF tamanho = pagina.fullRect(QPageLayout::Millimeter).size();
    const QMarginsF margens = pagina.margins(QPageLayout::Millimeter);
    FormatoPdf formato;
    if (tamanho.width() > 0 && tamanho.height() > 0) {
        formato.larguraMm = tamanho.width();
        formato.alturaMm = tamanho.height();
    }
    // The printer's own margins only when they leave the form its width.
    if (margens.left() > 0 && margens.left() < 20)
        formato.margemHorizontalMm = margens.left();
    if (margens.top() > 0 && margens.top() < 15)
        formato.margemVerticalMm = margens.top();
    return formato;
}

void ErroDaImpressora(const QString& nome) {
    Mensagem(QStringLiteral("990482"), Botoes::OK + Botoes::Critico, {nome});
}

} // namespace

ResultadoImpressao ImprimeNaImpressoraDoPrograma(QWidget* pai, const ConteudoImpressao& conteudo) {
    QPrinter& impressora = ImpressoraDoPrograma();
    const bool semImpressora = ImpressorasDoSistema().impressoras.isEmpty();
    if (impressora.outputFormat() == QPrinter::PdfFormat || semImpressora) {
        // A PDF file stands for the paper: written whole, or not at all.
        QString caminho = impressora.outputFileName();
        if (caminho.isEmpty())
            caminho = QFileDialog::getSaveFileName(pai, QStringLiteral("Imprimir em Arquivo PDF"),
                                                   QDir::home().filePath(QStringLiteral("BRAX.pdf")),
                                                   QStringLiteral("Arquivo PDF (*.pdf)"));
        if (caminho.isEmpty())
            return ResultadoImpressao::Cancelada;
        QString erro;
        const ResultadoImpressao resultado = ImprimeEmPdf(caminho, conteudo, &erro, FormatoDaImpressora(impressora));
        if (resultado == ResultadoImpressao::Falhou)
            MostraTexto(QStringLiteral("O arquivo %1 não pôde ser gravado: %2")
                            .arg(QDir::toNativeSeparators(caminho), erro),
                        Botoes::OK + Botoes::Critico);
        return resultado;
    }
    PaginaCaracteres pagina(&impressora);
    if (!pagina.ativa()) {
        ErroDaImpressora(impressora.printerName());
        return ResultadoImpressao::Falhou;
    }
    const ResultadoImpressao resultado = conteudo(pagina);
    if (resultado == ResultadoImpressao::Cancelada) {
        // Nothing of an abandoned document reaches the paper.
        impressora.abort();
        pagina.abandona();
        return resultado;
    }
    if (resultado == ResultadoImpressao::Falhou || !pagina.termina()) {
        impressora.abort();
        ErroDaImpressora(impressora.printerName());
        return ResultadoImpressao::Falhou;
    }
    return resultado;
}
