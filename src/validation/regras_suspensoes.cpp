#include "validation/regras_suspensoes.h"

#include "validation/contexto_verificacao.h"

void VerificaSuspensoes(ContextoVerificacao&, const DebitoVerificado&) {}

void VerificaParcelamentos(ContextoVerificacao&, const DebitoVerificado&) {}
