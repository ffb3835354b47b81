#pragma once

class ContextoVerificacao;

// Checks that compare debts of the declaration with each other, run once after the debt
// walk when every debt has a group and a revenue code.

// Folder "02", sheet "10": CPMF and IOF against the qualification, incompatible IRPJ and
// CSLL forms in one quarter, exclusive codes, SCP and RET debts against their flags.
void VerificaCruzadas(ContextoVerificacao& contexto);

// Which debts of earlier quarters paid in quotas (In_Tipo "2") VerificaTipo2 compares.
enum class TributoTipo2 { IRPJ, CSLL };

// Folder "02", sheet "20": type-2 debts of incompatible forms of taxation.
void VerificaTipo2(ContextoVerificacao& contexto, TributoTipo2 tributo);
