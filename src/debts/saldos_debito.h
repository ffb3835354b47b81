#pragma once

#include "base/moeda.h"

#include <QList>
#include <QString>
#include <optional>

// The balances the statements and the summary show.  They read the credit totals a debt and
// its quotas keep (TotalizaCreditos) and write nothing back.
//
// A sum above 999.999.999.999,99 cannot be shown: it is empty here, shown as 0, and every
// balance computed from it is 0.
using SomaExibida = std::optional<Moeda>;

// The stored totals of one debt and the sums over its quotas.
struct TotaisDoDebito {
    Moeda debito;             // Va_Debito
    Moeda pagamentos;         // Va_Pagamentos_DARF
    Moeda compensacaoComDarf; // Va_Compensacao_Com_Darf
    Moeda compensacaoSemDarf; // Va_Compensacao_Sem_Darf
    Moeda suspensao;          // Va_Exigibilidade_Suspensa
    Moeda parcelamento;       // VA_Parcelamento_Formalizado
    Moeda deducao;            // VA_Deducao_com_darf
    Moeda creditosQuotas;     // Va_Creditos_Vinculados_Quotas
    // Over the debt's QUOTA rows; empty sums without quotas.
    SomaExibida quotasPagamentos;
    SomaExibida quotasCompensacaoComDarf;
    SomaExibida quotasCompensacaoSemDarf;
    SomaExibida quotasCreditos; // the three together
};
TotaisDoDebito LeTotaisDoDebito(int idDebito);

// The sum of the amounts, empty above what can be shown.
SomaExibida SomaLimitada(std::initializer_list<Moeda> parcelas);
// The amount when above zero, else zero.
Moeda PartePositiva(Moeda valor);

// A debt not paid in quotas: every credit linked to it (payments, suspensions, instalments,
// both compensations and deductions) and what is left to pay.
struct SaldoDoDebito {
    SomaExibida creditos;
    Moeda saldo;
};
SaldoDoDebito CalculaSaldoDoDebito(const TotaisDoDebito& totais);

// A debt paid in quotas: its own credits (instalments and deductions aside) leave the balance
// paid in quotas; the quotas' credits leave the debt's balance; the instalment, what is left
// to pay.
struct SaldoEmQuotas {
    SomaExibida creditosDoDebito;
    Moeda aPagarEmQuotas;
    Moeda saldoDoDebito;
    Moeda aPagar;
};
SaldoEmQuotas CalculaSaldoEmQuotas(const TotaisDoDebito& totais);

// One quota's share of the balance in `quotas` parts, cut (not rounded) to the cent of the
// balance; zero without a number.
Moeda ValorDaQuota(Moeda saldo, int quotas);

// Credits of value zero among those linked to a debt or to its quotas, by kind.
struct CreditosDeValorZero {
    bool pagamento = false;
    bool compensacaoComDarf = false;
    bool compensacaoSemDarf = false;
    bool algum() const { return pagamento || compensacaoComDarf || compensacaoSemDarf; }
};
CreditosDeValorZero CreditosZeradosDoDebito(int idDebito);
CreditosDeValorZero CreditosZeradosDasQuotas(int idDebito);

// The summary of a declaration by tax group, over its debts of the declared period.
struct LinhaResumo {
    QString grupo; // "01" … "12"
    QString nome;  // the group's short name
    // A debt of the group has credits beyond it by more than one unit of currency.
    bool creditosExcedem = false;
    SomaExibida debitos;
    SomaExibida creditos;
    SomaExibida saldo;
};
struct ResumoDebitos {
    QList<LinhaResumo> grupos; // the twelve, in order
    SomaExibida debitos;
    SomaExibida creditos;
    SomaExibida saldo;
    bool algumExcede() const;
};
ResumoDebitos CalculaResumo(int idDeclaracao);
// The summary's rows written over the work table wResumo (its twelve rows rewritten); the
// printed summary reads them there.  False when the store refused.
bool GravaResumo(const ResumoDebitos& resumo);
