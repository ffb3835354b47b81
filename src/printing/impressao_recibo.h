#pragma once

#include "printing/recibo_entrega.h"
#include "printing/saida_pdf.h"

#include <functional>

class PaginaCaracteres;

// The printed delivery receipt ("RECIBO DE ENTREGA"): the declaration's identification, the
// totals of its tax groups, the representative and, once the reception has answered, the
// moment and number of the reception.  When the receipt carries a late-delivery notice, the
// notice follows as a second part, on a new page.  `cancelada` is asked between sections; on
// Cancelada the caller abandons the page.  The page is ended by the caller.
ResultadoImpressao ImprimeRecibo(PaginaCaracteres& pagina, const ReciboEntrega& recibo,
                                 const std::function<bool()>& cancelada = {});
