#pragma once

#include <QList>
#include <QString>

// The field a rule is about: each rule family lists, beside its rules, the column of the
// record that a message code of one of its sheets points at, so that a pending issue can
// take the user straight to the box to correct.  Codes without an entry, or with an empty
// field, point at the sheet as a whole.
struct CampoDaRegra {
    const char* ficha;  // Nu_Ficha the rule writes on
    const char* codigo; // the message code
    const char* campo;  // the column of the sheet's record
};

// The column of a finding, looked up in the tables of every family; empty when the rule
// names no field.  The credit sheets of a quota (31 to 33) share the tables of the same
// kinds of the debt (11 to 13).
QString CampoDaPendencia(const QString& ficha, const QString& codigo);
