#pragma once

class ContextoVerificacao;
struct DebitoVerificado;

// Rules on suspensions of enforceability and instalment agreements of a debt.

// Suspensions (sheet "14"); sets DescricaoCredito before the rules of every record.
void VerificaSuspensoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
// The debt's instalment agreement (sheet "15"); not called for group "10".
void VerificaParcelamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito);
