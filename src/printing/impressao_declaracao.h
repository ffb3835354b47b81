#pragma once

#include "printing/saida_pdf.h"

#include <QList>
#include <QString>
#include <functional>

class PaginaCaracteres;

// What the user asked to print: declarations in the order chosen, and for a partial
// printout the debts chosen, in their order.
struct PedidoImpressao {
    QList<int> declaracoes;
    QList<int> debitos;
    bool completa = true;
};

// The declaration printout: for each declaration its registration data, then each debt with
// its credits, page by page with the page header.  `cancelada` is asked before every
// section and item.  The page is ended (or abandoned) by the caller.
ResultadoImpressao ImprimeDeclaracoes(PaginaCaracteres& pagina, const PedidoImpressao& pedido,
                                      const std::function<bool()>& cancelada = {});

// The same printout as a PDF file.  The file appears complete or not at all; `erro` says why
// it was not written.
ResultadoImpressao ImprimeDeclaracoesEmPdf(const QString& caminho, const PedidoImpressao& pedido,
                                           QString* erro = nullptr,
                                           const std::function<bool()>& cancelada = {});
