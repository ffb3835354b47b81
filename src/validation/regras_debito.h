#pragma once

#include "validation/campos_regras.h"

#include <QString>

class ContextoVerificacao;
struct DebitoVerificado;
struct ReferenciasVerificacao;

// Rules on one debt of the declared period (In_Tipo "1"), run in the debt walk on sheet "10"
// with the debt as the current one.

// Identifier, group and revenue code, parts of the period, fifth week, codes against
// qualification, quarter and form of taxation, periodicity, period inside the declared
// period, totals and deferred debts.  A debt without group or revenue code, or of a group
// that does not exist, sets DebitoIncompleto.
void VerificaDebito(ContextoVerificacao& contexto, const DebitoVerificado& debito);

// Amount of the debt: zero, below R$ 10,00 with a balance, in quotas below R$ 2.000,00.
void VerificaValoresDebito(ContextoVerificacao& contexto, const DebitoVerificado& debito);

// The quarter key of a debt: the quarter ordinal of a quarterly debt, "0" and the quarter of
// the month for D, S, X, Q and M; empty for the other periodicities, which have none.
QString ChaveTrimestre(const DebitoVerificado& debito, const ReferenciasVerificacao& referencias);
bool TemChaveTrimestre(const DebitoVerificado& debito);

// The fields the rules of a debt are about; the establishment, incorporation and code are
// boxes of the group's debt list, the amount and options of the debt's own sheet.
const QList<CampoDaRegra>& CamposRegrasDebito();
