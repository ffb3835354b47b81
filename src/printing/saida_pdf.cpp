#include "printing/saida_pdf.h"

#include "printing/pagina_caracteres.h"

#include <QPdfWriter>
#include <QSaveFile>

ResultadoImpressao ImprimeEmPdf(const QString& caminho, const ConteudoImpressao& conteudo, QString* erro,
                                const FormatoPdf& formato) {
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = arquivo.errorString();
        return ResultadoImpressao::Falhou;
    }
    ResultadoImpressao resultado;
    {
        QPdfWriter pdf(&arquivo);
        pdf.setPageSize(QPageSize(QSizeF(formato.larguraMm, formato.alturaMm), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(formato.margemHorizontalMm, formato.margemVerticalMm, formato.margemHorizontalMm,
                                     formato.margemVerticalMm),
                           QPageLayout::Millimeter);
        pdf.setResolution(600);
        pdf.setTitle(QStringLiteral("BRAX Semestral 1.4"));
        pdf.setCreator(QStringLiteral("BRAX Semestral 1.4"));
        PaginaCaracteres pagina(&pdf);
        resultado = pagina.ativa() ? conteudo(pagina) : ResultadoImpressao::Falhou;
        if (resultado == ResultadoImpressao::Impressa && !pagina.termina())
            resultado = ResultadoImpressao::Falhou;
        if (resultado != ResultadoImpressao::Impressa)
            pagina.abandona();
    }
    if (resultado != ResultadoImpressao::Impressa) {
        arquivo.cancelWriting();
        if (erro && resultado == ResultadoImpressao::Falhou)
            *erro = arquivo.errorString();
        return resultado;
    }
    if (!arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return ResultadoImpressao::Falhou;
    }
    return ResultadoImpressao::Impressa;
}
