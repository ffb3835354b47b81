#pragma once

#include "base/moeda.h"

#include <QString>

struct ReferenciasVerificacao;

// Checks on the DARF data of credit records that the payment, compensation, deduction and
// suspension rules share.  Values come trimmed.

// The deposit codes, which belong on a suspension and nowhere else.
bool CodigoDeposito(const QString& codigo);

// A DARF code that may pay only debts of certain roots (9004 only 0220, 1599 and 3373, ...)
// given for a debt of another root.
bool CodigoRestritoAOutraRaiz(const QString& codigo, const QString& raizDebito);

// A date ddmmaaaa that does not exist (the date check of the registration data).
bool DataInvalida(const QString& data);

// Both dates usable and the due date before the period of apuração.
bool VencimentoAntesDoPeriodo(const QString& vencimento, const QString& periodo);

// The fourth digit of a four-digit revenue code under the weights (8, 4, 2) or (2, 4, 8).
bool DigitoReceitaConfere(const QString& codigo);

// Whether TRIBUTO has a code of the group beginning with the DARF code, the two compared as
// numbers ("220" finds 0220).  A code holding anything but digits finds nothing.
bool DarfNoGrupo(const QString& codigo, const QString& grupo,
                 const ReferenciasVerificacao& referencias);

// A reference number of `tamanho` digits, not all zeros, whose last digit is right.
bool ReferenciaValida(const QString& referencia, int tamanho);

// Only zeros, and at least one.
bool SoZeros(const QString& texto);

// Principal, fine and interest of a DARF.
inline Moeda TotalDoDarf(Moeda principal, Moeda multa, Moeda juros) {
    return principal + multa + juros;
}
