#pragma once

#include <QString>

// The tax group the user works in, as the navigation makes it current for the debt sheets.

// Makes a group ("01" … "12") current: RegDebito takes the group and In_Tipo "1".  When the
// current debt belongs to another group, the group's first debt (in the order of its debt
// list) becomes the current debt, with its first quota as the current quota, so that the
// sheets under the group never work on a debt of another group; a group without debts
// leaves no current debt.  Returns true when the current debt changed.
bool TornaGrupoCorrente(const QString& grupo);

// Makes a debt current, with its first quota (by Nu_Quota) as the current quota.
bool CarregaDebitoCorrente(int idDebito);
