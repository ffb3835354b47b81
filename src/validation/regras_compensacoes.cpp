#include "validation/regras_compensacoes.h"

#include "validation/contexto_verificacao.h"

void VerificaCompensacoesComDarf(ContextoVerificacao&, const DebitoVerificado&) {}

void VerificaCompensacoesComDarf(ContextoVerificacao&, const DebitoVerificado&,
                                 const QuotaVerificada&) {}

void VerificaOutrasCompensacoes(ContextoVerificacao&, const DebitoVerificado&) {}

void VerificaOutrasCompensacoes(ContextoVerificacao&, const DebitoVerificado&,
                                const QuotaVerificada&) {}
