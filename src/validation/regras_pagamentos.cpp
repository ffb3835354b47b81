#include "validation/regras_pagamentos.h"

#include "validation/contexto_verificacao.h"

void VerificaPagamentos(ContextoVerificacao&, const DebitoVerificado&) {}

void VerificaPagamentos(ContextoVerificacao&, const DebitoVerificado&, const QuotaVerificada&) {}

void VerificaDeducoes(ContextoVerificacao&, const DebitoVerificado&) {}
