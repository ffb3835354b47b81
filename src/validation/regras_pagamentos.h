#pragma once

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;

// Rules on DARF payments and deductions with DARF.  The walk calls them with the folder,
// the sheet and the current debt (or quota) already set; each sets DescricaoCredito before
// the rules of every record and writes its rows with GravaPendencia.

// DARF payments of a debt (sheet "11").
void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito);
// DARF payments of a quota (sheet "31"); a payment sets the quota-credit flag.
void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                        const QuotaVerificada& quota);
// Deductions with DARF of a debt (sheet "16").
void VerificaDeducoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
