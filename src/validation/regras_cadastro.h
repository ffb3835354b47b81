#pragma once

#include "validation/campos_regras.h"

class ContextoVerificacao;

// Rules on the declaration's own data, run before the debts.

// The declaration record (folder "00", sheet "01"): CNPJ, year, event date.
void VerificaDeclaracao(ContextoVerificacao& contexto);
// The legal entity's data (folder "01", sheet "02"): name, legal nature, address, postal
// box, telephones, e-mail.
void VerificaDadosPJ(ContextoVerificacao& contexto);
// The initial data (folder "01", sheet "01"): period, rectification, forms of taxation per
// quarter, qualification, suspension balances, monthly estimates, RET and previous-year
// debts.
void VerificaDadosIniciais(ContextoVerificacao& contexto);
// The representative and the person responsible (folder "01", sheet "03").
void VerificaRepresentante(ContextoVerificacao& contexto);

// The fields the rules of the registration sheets are about.
const QList<CampoDaRegra>& CamposRegrasCadastro();
