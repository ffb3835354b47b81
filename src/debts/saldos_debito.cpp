/*
 * Computes the balances of a debt, of a debt paid in quotas, and of a declaration's summary by tax
 * group, from the totals stored on DEBITO and QUOTA rows. Every sum goes through Acrescenta. Once
 * a part is empty or the total passes LimiteValor, the sum stays empty to the end, and balances
 * derived from it fall to zero. CalculaResumo builds the twelve group rows and GravaResumo writes
 * them to wResumo in one transaction. The CreditosZerados functions only test whether credit rows
 * with a zero amount exist.
 */
#include "debts/saldos_debito.h"

#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "validation/dados_verificacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

Moeda Coluna(const QSqlQuery& linha, const char* coluna) {
    return Moeda::deVariant(linha.value(QString::fromLatin1(coluna)));
}

// A sum carried on: empty once a part is, or once it goes beyond what can be shown.
SomaExibida Acrescenta(SomaExibida soma, SomaExibida parcela) {
    // Empty absorbs: once a running sum is empty, later parts cannot bring it back.
    if (!soma || !parcela)
        return std::nullopt;
    const std::optional<Moeda> total = soma->soma(*parcela);
    // An empty result from Moeda::soma, or a total above LimiteValor, both make the sum empty.
    return total && *total <= LimiteValor() ? total : std::nullopt;
}

bool ExisteLinha(const QString& texto, int id) {
    ConsultaSQL consulta{texto, {}};
    consulta.vincula(QStringLiteral(":id"), id);
    return Executa(consulta).next();
}

// The kinds with a zero amount among the credit tables named, for the owners the condition
// selects (":id" bound to `id`).
CreditosDeValorZero CreditosZerados(const QString& pagamentos, const QString& comDarf,
                                    const QString& semDarf, const QString& condicao, int id) {
    // Table, condition and column are pasted into the statement text; the only callers are the two
    // functions below, which pass fixed names. Only ":id" is bound.
    const auto zerado = [&](const QString& tabela, const char* coluna) {
        return ExisteLinha(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3 = 0 LIMIT 1")
                               .arg(tabela, condicao, QLatin1String(coluna)),
                           id);
    };
    CreditosDeValorZero zerados;
    zerados.pagamento = zerado(pagamentos, "Va_Pago_Debito");
    zerados.compensacaoComDarf = zerado(comDarf, "Va_Compensado_Debito");
    zerados.compensacaoSemDarf = zerado(semDarf, "Va_Compensado_Debito");
    return zerados;
}

// The credits of one DEBITO row as the summary counts them: its own and its quotas'.
struct CreditosNoResumo {
    Moeda debito;
    SomaExibida creditos;
};

CreditosNoResumo CreditosDaLinha(const QSqlQuery& d) {
    // The six own credits are summed with overflow checking. The quotas' stored total is then
    // added through Acrescenta, so an overflow in either part empties the row's credits.
    const SomaExibida proprios =
        SomaLimitada({Coluna(d, "Va_Pagamentos_DARF"), Coluna(d, "Va_Exigibilidade_Suspensa"),
                      Coluna(d, "VA_Parcelamento_Formalizado"), Coluna(d, "Va_Compensacao_Sem_Darf"),
                      Coluna(d, "Va_Compensacao_Com_Darf"), Coluna(d, "VA_Deducao_com_darf")});
    return {Coluna(d, "Va_Debito"), Acrescenta(proprios, Coluna(d, "Va_Creditos_Vinculados_Quotas"))};
}

} // namespace

SomaExibida SomaLimitada(std::initializer_list<Moeda> parcelas) {
    // The sum starts at zero, so an empty list gives zero rather than an empty sum.
    SomaExibida soma = Moeda();
    for (Moeda parcela : parcelas)
        soma = Acrescenta(soma, parcela);
    return soma;
}

Moeda PartePositiva(Moeda valor) {
    return valor > Moeda() ? valor : Moeda();
}

TotaisDoDebito LeTotaisDoDebito(int idDebito) {
    TotaisDoDebito t;
    ConsultaSQL debito{QStringLiteral("SELECT * FROM DEBITO WHERE id_debito = :id"), {}};
    debito.vincula(QStringLiteral(":id"), idDebito);
    // A debt id with no DEBITO row leaves every field of t at a default Moeda.
    if (QSqlQuery d = Executa(debito); d.next()) {
        t.debito = Coluna(d, "Va_Debito");
        t.pagamentos = Coluna(d, "Va_Pagamentos_DARF");
        t.compensacaoComDarf = Coluna(d, "Va_Compensacao_Com_Darf");
        t.compensacaoSemDarf = Coluna(d, "Va_Compensacao_Sem_Darf");
        t.suspensao = Coluna(d, "Va_Exigibilidade_Suspensa");
        t.parcelamento = Coluna(d, "VA_Parcelamento_Formalizado");
        t.deducao = Coluna(d, "VA_Deducao_com_darf");
        t.creditosQuotas = Coluna(d, "Va_Creditos_Vinculados_Quotas");
    }
    ConsultaSQL quotas{QStringLiteral("SELECT Va_Pagamentos_DARF, Va_Compensacao_Com_Darf, "
                                      "Va_Compensacao_Sem_Darf FROM QUOTA WHERE id_debito = :id"),
                       {}};
    quotas.vincula(QStringLiteral(":id"), idDebito);
    QSqlQuery q = Executa(quotas);
    bool temQuotas = false;
    SomaExibida pagamentos = Moeda(), comDarf = Moeda(), semDarf = Moeda(), todos = Moeda();
    while (q.next()) {
        temQuotas = true;
        const Moeda p = Coluna(q, "Va_Pagamentos_DARF");
        const Moeda c1 = Coluna(q, "Va_Compensacao_Com_Darf");
        const Moeda c2 = Coluna(q, "Va_Compensacao_Sem_Darf");
        pagamentos = Acrescenta(pagamentos, p);
        comDarf = Acrescenta(comDarf, c1);
        semDarf = Acrescenta(semDarf, c2);
        // Each quota's three amounts are summed on their own first, so an overflow inside one
        // quota empties the combined total even when the per-kind sums stay shown.
        todos = Acrescenta(todos, SomaLimitada({p, c1, c2}));
    }
    // Without quota rows the four sums are zero, not empty, so CalculaSaldoEmQuotas still runs to
    // the end.
    if (temQuotas) {
        t.quotasPagamentos = pagamentos;
        t.quotasCompensacaoComDarf = comDarf;
        t.quotasCompensacaoSemDarf = semDarf;
        t.quotasCreditos = todos;
    } else {
        t.quotasPagamentos = t.quotasCompensacaoComDarf = t.quotasCompensacaoSemDarf = t.quotasCreditos = Moeda();
    }
    return t;
}

SaldoDoDebito CalculaSaldoDoDebito(const TotaisDoDebito& t) {
    SaldoDoDebito s;
    // Deductions and instalments are counted here; the quotas' stored credits are not.
    s.creditos = SomaLimitada(
        {t.pagamentos, t.suspensao, t.parcelamento, t.compensacaoSemDarf, t.compensacaoComDarf, t.deducao});
    // Debt 1.000,00 with credits 1.200,00 gives a balance of 0, and credits that cannot be shown
    // also give 0.
    s.saldo = s.creditos ? PartePositiva(t.debito - *s.creditos) : Moeda();
    return s;
}

SaldoEmQuotas CalculaSaldoEmQuotas(const TotaisDoDebito& t) {
    SaldoEmQuotas s;
    // Instalments and deductions are left out here, and the instalment is subtracted only at the
    // last step.
    s.creditosDoDebito =
        SomaLimitada({t.pagamentos, t.suspensao, t.compensacaoSemDarf, t.compensacaoComDarf});
    if (!s.creditosDoDebito)
        return s;
    s.aPagarEmQuotas = PartePositiva(t.debito - *s.creditosDoDebito);
    // Each early return leaves the later members at their defaults.
    if (!t.quotasCreditos)
        return s;
    // Debt 1.000,00 with own credits 200,00 gives 800,00 to pay in quotas. Quota credits of 300,00
    // leave a debt balance of 500,00, and an instalment of 100,00 leaves 400,00 to pay.
    s.saldoDoDebito = PartePositiva(s.aPagarEmQuotas - *t.quotasCreditos);
    s.aPagar = PartePositiva(s.saldoDoDebito - t.parcelamento);
    return s;
}

Moeda ValorDaQuota(Moeda saldo, int quotas) {
    if (quotas <= 0)
        return Moeda();
    // The balance is first cut to whole cents, then divided in ten-thousandths with integer
    // division. 100,00 in 3 parts is 10000 cents × 100 / 3 = 333333, that is 33,3333.
    const qint64 centavos = saldo.decimosMilesimos() / 100;
    return Moeda::deDecimosMilesimos(centavos * 100 / quotas);
}

CreditosDeValorZero CreditosZeradosDoDebito(int idDebito) {
    return CreditosZerados(QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("COMPENSACAO_COM_DARF"),
                           QStringLiteral("COMPENSACAO_SEM_DARF"), QStringLiteral("id_debito = :id"),
                           idDebito);
}

CreditosDeValorZero CreditosZeradosDasQuotas(int idDebito) {
    return CreditosZerados(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
                           QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
                           QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
                           QStringLiteral("id_quota IN (SELECT id_quota FROM QUOTA WHERE id_debito = :id)"),
                           idDebito);
}

bool ResumoDebitos::algumExcede() const {
    for (const LinhaResumo& linha : grupos)
        if (linha.creditosExcedem)
            return true;
    return false;
}

ResumoDebitos CalculaResumo(int idDeclaracao) {
    ResumoDebitos resumo;
    for (int indice = 1; indice <= 12; ++indice) {
        // Zero-padded to two digits, so 1 becomes "01".
        const QString grupo = QStringLiteral("%1").arg(indice, 2, 10, QLatin1Char('0'));
        // Each group starts with zero sums, so a group without debts shows zeros rather than empty
        // values.
        resumo.grupos.append({grupo, GrupoTributo(4, grupo), false, Moeda(), Moeda(), Moeda()});
    }
    resumo.debitos = resumo.creditos = resumo.saldo = Moeda();

    // Debts of a previous period (In_Tipo "2") are not part of it.
    ConsultaSQL texto{QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id AND In_Tipo = '1'"), {}};
    texto.vincula(QStringLiteral(":id"), idDeclaracao);
    QSqlQuery d = Executa(texto);
    // A tolerance of minus one unit of currency (-100 cents).
    const Moeda tolerancia = Moeda::deCentavos(-100);
    while (d.next()) {
        const int indice = d.value(QStringLiteral("In_Grupo_Tributo")).toString().trimmed().toInt();
        // A row whose group is outside "01" to "12" is skipped entirely and counts in no total
        // either.
        if (indice < 1 || indice > 12)
            continue;
        LinhaResumo& linha = resumo.grupos[indice - 1];
        const CreditosNoResumo c = CreditosDaLinha(d);
        linha.debitos = Acrescenta(linha.debitos, c.debito);
        resumo.debitos = Acrescenta(resumo.debitos, c.debito);
        linha.creditos = Acrescenta(linha.creditos, c.creditos);
        resumo.creditos = Acrescenta(resumo.creditos, c.creditos);
        // One debt whose credits cannot be shown empties both its group's balance and the total
        // balance for the rest of the loop.
        if (!c.creditos) {
            linha.saldo = resumo.saldo = std::nullopt;
            continue;
        }
        const Moeda resto = c.debito - *c.creditos;
        // A negative remainder adds nothing to the balance. Only a remainder below -1,00 flags the
        // group: -0,50 and -1,00 are ignored, while -1,01 marks it.
        if (resto >= Moeda()) {
            linha.saldo = Acrescenta(linha.saldo, resto);
            resumo.saldo = Acrescenta(resumo.saldo, resto);
        } else if (resto < tolerancia) {
            linha.creditosExcedem = true;
        }
    }
    return resumo;
}

bool GravaResumo(const ResumoDebitos& resumo) {
    QSqlDatabase banco = Banco();
    if (!banco.transaction())
        return false;
    QSqlQuery comando(banco);
    // If the delete fails, the loop stops at once and the rollback below runs.
    bool certo = comando.exec(QStringLiteral("DELETE FROM wResumo"));
    comando.prepare(QStringLiteral("INSERT INTO wResumo (in_Grupo, Co_grupo, Asterix, Va_Debito, Va_Credito, "
                                   "Va_Saldo, Va_Saldo_em_Quotas) VALUES (?, ?, ?, ?, ?, ?, NULL)"));
    // Empty sums are written as zero, matching how they are shown; Va_Saldo_em_Quotas is always
    // written as NULL.
    const auto valor = [](const SomaExibida& soma) { return soma.value_or(Moeda()).toVariant(); };
    for (const LinhaResumo& linha : resumo.grupos) {
        if (!certo)
            break;
        comando.addBindValue(linha.grupo);
        comando.addBindValue(linha.nome);
        // "*" marks a group where credits exceed a debt; other groups get a single space.
        comando.addBindValue(linha.creditosExcedem ? QStringLiteral("*") : QStringLiteral(" "));
        comando.addBindValue(valor(linha.debitos));
        comando.addBindValue(valor(linha.creditos));
        comando.addBindValue(valor(linha.saldo));
        certo = comando.exec();
    }
    // Any failed statement or commit rolls back, so wResumo keeps its previous rows.
    if (certo && banco.commit())
        return true;
    banco.rollback();
    return false;
}
