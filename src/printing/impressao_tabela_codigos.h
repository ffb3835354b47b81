#pragma once

#include "printing/saida_pdf.h"

#include <QDate>
#include <functional>

class PaginaCaracteres;

// The table of revenue codes by tax group, each group on its own run of pages with the date
// of `hoje`, and the legend of the periodicities at the foot.  Without codes nothing is
// printed and `vazia` is set.
ResultadoImpressao ImprimeTabelaCodigos(PaginaCaracteres& pagina, const QDate& hoje,
                                        const std::function<bool()>& cancelada = {}, bool* vazia = nullptr);
