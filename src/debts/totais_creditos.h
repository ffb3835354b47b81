#pragma once

#include "base/moeda.h"

#include <QSqlError>
#include <QString>

// The kinds of credit linked to a debt or a quota, numbered as the totals know them.
enum class TipoCredito {
    OutraCompensacao = 1,
    CompensacaoComDarf = 2,
    Parcelamento = 3,
    Suspensao = 4,
    Pagamento = 5,
    Deducao = 7,
};

// Where the records of a kind live and what they add up.
struct TabelaCredito {
    QString tabelaDebito;  // the records of a debt
    QString tabelaQuota;   // the records of a quota; empty for the kinds quotas lack
    QString colunaValor;   // the amount each record takes of its owner
    QString colunaTotal;   // where the owner (DEBITO or QUOTA) keeps the sum
};
const TabelaCredito& TabelaDoCredito(TipoCredito tipo);

// The debt, or the quota of a debt, that credit records belong to.
struct TitularCredito {
    int idDebito = 0;
    int idQuota = 0; // 0 for the debt's own credits
    bool quota() const { return idQuota > 0; }
};

// Adds up the records of one kind of the holder and stores the sum on it.  For a quota the
// quota's total of linked credits (payments and both compensations) and the debt's total of
// its quotas' credits follow; the debt's own totals stay as they are.  Runs in the caller's
// transaction, if any; the error of the first statement that failed.
struct TotalCreditos {
    Moeda total;
    QSqlError erro;
};
TotalCreditos TotalizaCreditos(TipoCredito tipo, const TitularCredito& titular);

// The debt's total of its quotas' linked credits, after quotas came or went.
QSqlError TotalizaCreditosDasQuotas(int idDebito);
