#pragma once

#include <QString>
#include <functional>

class PaginaCaracteres;

enum class ResultadoImpressao {
    Impressa,
    Cancelada, // the user stopped it: nothing of it is to be kept
    Falhou,    // the device failed or the file could not be written
};

// What a printout draws on its page.
using ConteudoImpressao = std::function<ResultadoImpressao(PaginaCaracteres& pagina)>;

// The page every printout is set on when it goes to a file: A4, portrait.
struct FormatoPdf {
    double larguraMm = 210;
    double alturaMm = 297;
    double margemHorizontalMm = 10;
    double margemVerticalMm = 6;
};

// Draws a printout into a PDF file.  The file appears complete or not at all: a cancelled
// or failed run leaves whatever was at the path untouched.  `erro` says why it was not
// written.
ResultadoImpressao ImprimeEmPdf(const QString& caminho, const ConteudoImpressao& conteudo, QString* erro = nullptr,
                                const FormatoPdf& formato = {});
