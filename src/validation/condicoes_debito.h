#pragma once

#include <QString>

// Options of a debt that its sheet offers only for some debts; the import refuses a file
// that sets them elsewhere, with its own codes.

// The reduction balance: monthly IRPJ ("01") and CSLL ("05") debts, but for the roots 3317,
// 9086 and 0231.
bool BalancoReducaoAdmitido(const QString& periodicidade, const QString& grupo,
                            const QString& receita);

// The balance paid in quotas: quarterly IRPJ and CSLL debts, but for variation "10" and the
// codes 208902, 208909, 562502 and 562509.
bool SaldoEmQuotasAdmitido(const QString& periodicidade, const QString& grupo,
                           const QString& receita);

// How many quotas a balance is divided into: 2 or 3.
bool QuantidadeDeQuotasValida(const QString& quantidade);

// An establishment given for a debt of a group that has none (only IPI "03" and CIDE "09"
// debts name one; zeros count as none).
bool EstabelecimentoIndevido(const QString& grupo, const QString& estabelecimento);

// The DARF code a deduction of the debt must carry: "8741" for 874101, "9438" for 933101,
// empty for the other debts.
QString CodigoDeducaoDoDebito(const QString& receitaDebito);

// A balance in quotas for the quarter in which a company in a special situation ends: that
// quarter's balance is paid at once.  sofg is the declaration's year and semester, the final
// period ddmm, the quarter (1 to 4) the debt's month of apuração.
bool QuotasNoTrimestreDoEvento(const QString& situacaoEspecial, const QString& sofg,
                               const QString& periodoFinal, const QString& anoApuracao,
                               const QString& trimestreApuracao);
