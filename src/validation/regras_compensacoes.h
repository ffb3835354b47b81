#pragma once

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;

// Rules on compensations.  The walk calls them with the folder, the sheet and the current
// debt (or quota) already set; each sets DescricaoCredito before the rules of every record.

// Compensations with DARF of a debt (sheet "12") and of a quota (sheet "32").
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QuotaVerificada& quota);
// Other compensations of a debt (sheet "13") and of a quota (sheet "33").
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                const QuotaVerificada& quota);
