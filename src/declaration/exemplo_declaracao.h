#pragma once

#include <QString>

// A sample declaration for trying the program out and for measuring it: a company of the
// first half of 2009 with its registration data and as many debts as asked for, spread over
// the tax groups, each with its credits.  The data passes the verification: valid CNPJs,
// CPFs, process and DComp numbers, DARF periods inside each debt's period, real revenue
// codes of each group, and credits that add up to their debt.

struct OpcoesExemplo {
    int debitos = 12; // debts of type 1
    int creditos = 2; // credits of each debt
};

inline constexpr int MaximoDebitosExemplo = 100000;
inline constexpr int MaximoCreditosExemplo = 99;

// Inserts the sample into the open database in one transaction, under a CNPJ that no
// declaration of the semester uses yet.  Returns the new declaration's identifier, or 0 with
// the reason in *erro.
int CriaDeclaracaoExemplo(const OpcoesExemplo& opcoes, QString* erro = nullptr);

// Numbers the sample fills in, built with their check digits.
// A 17-digit administrative process number for a sequence number.
QString NumeroProcessoExemplo(int sequencia);
// A 24-digit DComp number: its sequence, date (a yyyymmdd date), form and kind of credit, and
// the digits that bind it to the declarant's CNPJ.
QString NumeroDCompExemplo(qint64 sequencia, const QString& data, const QString& especie,
                           const QString& cnpj);
// A CNPJ of a root (8 digits) and an establishment order (1 to 9999).
QString CNPJExemplo(const QString& raiz, int ordem);
