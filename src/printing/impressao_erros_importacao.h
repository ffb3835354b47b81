#pragma once

#include "import/leitura_declaracao.h"
#include "printing/saida_pdf.h"

#include <functional>

class PaginaCaracteres;

// The printed "RELAÇÃO DE PENDÊNCIAS DA IMPORTAÇÃO": the findings of the last import, under
// the identification read from the file.  Without findings nothing is printed and `vazia`
// is set.
ResultadoImpressao ImprimeErrosImportacao(PaginaCaracteres& pagina, const IdentificacaoImportada& identificacao,
                                          const std::function<bool()>& cancelada = {}, bool* vazia = nullptr);
