#include "validation/regras_quotas.h"

#include "validation/contexto_verificacao.h"

void VerificaDemonstrativo(ContextoVerificacao&, const DebitoVerificado&) {}

void VerificaDemonstrativoQuotas(ContextoVerificacao&, const DebitoVerificado&,
                                 const QList<QuotaVerificada>&) {}

void VerificaQuotaZero(ContextoVerificacao&, const DebitoVerificado&, const QuotaVerificada&) {}

void VerificaSaldoQuota(ContextoVerificacao&, const DebitoVerificado&, const QuotaVerificada&) {}
