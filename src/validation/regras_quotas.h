#pragma once

#include <QList>

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;

// Rules on the balance statement of a debt and on its quotas.

// Balance statement of a debt paid at once (sheet "17").
void VerificaDemonstrativo(ContextoVerificacao& contexto, const DebitoVerificado& debito);
// Balance statement of a debt whose balance is divided into quotas (sheets "26", "27",
// "28"); the quotas are the debt's rows of QUOTA, read once by the walk in the order of
// their identifiers.
void VerificaDemonstrativoQuotas(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QList<QuotaVerificada>& quotas);
// Quota walk: the quota number zero (sheet "30"), before the quota's credits.
void VerificaQuotaZero(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                       const QuotaVerificada& quota);
// Quota walk: the quota's balance (sheet "27"), after its credits.
void VerificaSaldoQuota(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                        const QuotaVerificada& quota);
