#pragma once

#include "validation/campos_regras.h"

#include "validation/critica_credito.h"

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;
struct RegistroDarf;

// Rules on DARF payments and deductions with DARF.  The walk calls them with the folder,
// the sheet and the current debt (or quota) already set; each writes the findings of every
// record with GravaCritica.

// The rules of one DARF payment of a debt or, when the owner names one, of a quota.
CriticaCredito CriticaPagamento(const RegistroDarf& pagamento, const DonoDoCredito& dono);
// The rules of one deduction with DARF of a debt.
CriticaCredito CriticaDeducao(const RegistroDarf& deducao, const DonoDoCredito& dono);

// DARF payments of a debt (sheet "11").
void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito);
// DARF payments of a quota (sheet "31"); a payment sets the quota-credit flag.
void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                        const QuotaVerificada& quota);
// Deductions with DARF of a debt (sheet "16").
void VerificaDeducoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);

// The fields the rules of a DARF payment ("11") and of a deduction ("16") are about.
const QList<CampoDaRegra>& CamposRegrasPagamentos();
