#pragma once

#include "printing/saida_pdf.h"

#include <functional>

class PaginaCaracteres;

// The printed "RELAÇÃO DE PENDÊNCIAS" of a declaration: the rows of ERRO its last
// verification left, in the report's order, with the declaration's header on every page.
// Without rows nothing is printed (Falhou is not it: `semPendencias` is set).
ResultadoImpressao ImprimePendencias(PaginaCaracteres& pagina, int idDeclaracao,
                                     const std::function<bool()>& cancelada = {},
                                     bool* semPendencias = nullptr);
