// The rules of a debt whose balance is divided into quotas: the credits of each quota, the
// quota's balance, and the statement of the debt's balance against its quotas.  A case
// builds one debt in quotas with its quota rows and credits and expects the rows of some
// sheets, in the order written.  Also a declaration with credits of every kind, filled
// correctly, which records warnings only.
#include "base/programa.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/verificacao.h"

#include "declaracao_teste.h"

#include <QtTest>

namespace {

// A credit row for one quota: the name of the table it goes into and its column values.
// InsereQuotas inserts it under the id of the quota that holds it.
struct Credito {
    QString tabela;
    Colunas colunas;
};

// A quota row with its credits.
struct Quota {
    // The quota number as text. Cases use "0" and "3" as well as 1 and 2, so the demonstrativo
    // checks can meet numbers that are out of place.
    QString numero;
    Colunas colunas;
    // These are inserted after their quota, because each credit row needs the id that InsereQuota
    // returns for that quota.
    QList<Credito> creditos;
};
using Quotas = QList<Quota>;

// Builds debt columns from Latin-1 text through Debito and then passes them to Com with mudancas.
// The day defaults to "00", as the quarterly and monthly debts here use.
Colunas D(const char* grupo, const char* receita, const char* periodicidade, const char* ano,
          const char* mes, const char* dia = "00", const Colunas& mudancas = {}) {
    return Com(Debito(QString::fromLatin1(grupo), QString::fromLatin1(receita),
                      QString::fromLatin1(periodicidade), QString::fromLatin1(ano),
                      QString::fromLatin1(mes), QString::fromLatin1(dia)),
               mudancas);
}

// Quarterly IRPJ of the first quarter of 2009, 3.000,00, its balance in two quotas.
Colunas EmQuotas(const char* valor = "3000,00", const char* quotas = "2",
                 const Colunas& mudancas = {}) {
    // The quota columns go into the inner Com, so callers can add or override debt columns such as
    // Va_Pagamentos_DARF or VA_Parcelamento_Formalizado. With the defaults, 3000,00 in 2 quotas
    // gives each quota 1500,00, the value that the "quota no valor" case relies on.
    return D("01", "208901", "T", "2009", "01", "00",
             Com({{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", quotas}, {"Va_Debito", Valor(valor)}},
                 mudancas));
}

// The quota's copies of the debt's period, as the quota sheet stores them.
const Colunas PeriodoDoDebito = {{"In_Periodicidade", "T"},
                                 {"In_Ano_Apuracao", "2009"},
                                 {"In_Mes_Apuracao", "01"},
                                 {"In_Dia_Apuracao", "00"}};

// Lays the caller's columns over PeriodoDoDebito. This lets a case blank or change the quota's
// copy of the period, as the compensation cases do, while the debt keeps its own period.
Quota Q(const char* numero, const QList<Credito>& creditos = {}, const Colunas& colunas = {}) {
    return {QString::fromLatin1(numero), Com(PeriodoDoDebito, colunas), creditos};
}

// A 1000,00 DARF payment dated 31032009 into QUOTA_PAGAMENTO_COM_DARF. The receita argument is the
// only thing most payment cases vary, and mudancas handles the rest.
Credito Pagamento(const char* receita = "2089", const Colunas& mudancas = {}) {
    return {QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
            Com(PagamentoDarf(QStringLiteral("31032009"), QString::fromLatin1(receita), "1000,00"),
                mudancas)};
}

// A 1000,00 DComp compensation with number seed 150309, date 31012009 and receita 2089, placed in
// QUOTA_COMPENSACAO_COM_DARF.
Credito Compensacao(const Colunas& mudancas = {}) {
    return {QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
            Com(CompensacaoDComp(QStringLiteral("150309"), QStringLiteral("31012009"),
                                 QStringLiteral("2089"), "1000,00"),
                mudancas)};
}

// A 1000,00 compensation without DARF with credit origin "02". The cases override its process
// type, number and origin through mudancas.
Credito Outra(const Colunas& mudancas = {}) {
    return {QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
            Com(OutraCompensacao(QStringLiteral("02"), "1000,00"), mudancas)};
}

// The quota totals the credit sheets keep.
Colunas Creditos(const char* pagamentos, const char* comDarf = "0", const char* semDarf = "0") {
    // The three totals go in the order pagamentos, comDarf, semDarf. For example,
    // Creditos("1000,00", "500,00") makes a quota total of 1500,00.
    return {{"Va_Pagamentos_DARF", Valor(pagamentos)},
            {"Va_Compensacao_Com_Darf", Valor(comDarf)},
            {"Va_Compensacao_Sem_Darf", Valor(semDarf)}};
}

// The quotas are inserted in list order. Every quota gets the same grupo and receita, and each
// quota's credits are inserted right after it with that quota's new id.
void InsereQuotas(qlonglong debito, const QString& grupo, const QString& receita,
                  const Quotas& quotas) {
    for (const Quota& quota : quotas) {
        const qlonglong id = InsereQuota(debito, quota.numero, grupo, receita, quota.colunas);
        for (const Credito& credito : quota.creditos)
            InsereCredito(credito.tabela, id, credito.colunas);
    }
}

// The rows of ERRO on some sheets, as "sheet code", in the order written.
QStringList Linhas(const QStringList& fichas, const QStringList& sem = {}) {
    // Reads every ERRO row in rowid order, which is the order the rows were written. A row is kept
    // only when its sheet is in fichas and its message code is not in sem.
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT Nu_Ficha, Nu_Mensagem FROM ERRO ORDER BY rowid"));
    QStringList linhas;
    while (consulta.next())
        if (fichas.contains(consulta.value(0).toString()) &&
            !sem.contains(consulta.value(1).toString()))
            linhas << consulta.value(0).toString() + QLatin1Char(' ') +
                          consulta.value(1).toString();
    return linhas;
}

} // namespace

// This registration is needed so QTest data columns and QFETCH can carry a Quotas value.
Q_DECLARE_METATYPE(Quotas)

class TesteVerificacaoQuotas : public QObject {
    Q_OBJECT

private:
    // A new directory and database are made for each test function and each data row in init, and
    // dropped in cleanup.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    // This is created after the database opens and reset before the directory in cleanup, which is
    // the reverse order of creation.
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

    // Declares the data columns shared by every data-driven test. Each _data function calls this
    // first, and caso must stream its values in the same order.
    static void colunas() {
        QTest::addColumn<Colunas>("debito");
        QTest::addColumn<Quotas>("quotas");
        QTest::addColumn<QStringList>("esperados");
    }
    static void caso(const char* nome, const Colunas& debito, const Quotas& quotas,
                     const QStringList& esperados) {
        // The values are streamed in column order: debt, quotas, expected rows.
        QTest::newRow(nome) << debito << quotas << esperados;
    }

    // Builds the case and verifies it.
    static bool executa() {
        // Fetches only debito and quotas. The calling slot fetches esperados itself and picks
        // which sheets to compare.
        QFETCH(Colunas, debito);
        QFETCH(Quotas, quotas);
        const int id = InsereDeclaracao();
        const qlonglong idDebito = InsereDebito(id, debito);
        // Group and revenue come from the debt's own In_Grupo_Tributo and Co_Receita columns, so
        // each quota always matches its debt, including the CSLL and PIS cases.
        InsereQuotas(idDebito, debito.value(QStringLiteral("In_Grupo_Tributo")).toString(),
                     debito.value(QStringLiteral("Co_Receita")).toString(), quotas);
        // Returns true when VerificaPendencias yields a value. The slots wrap this in QVERIFY so
        // that a failed run stops the case before the comparison.
        return VerificaPendencias(id).has_value();
    }

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        // If the database does not open, QVERIFY stops the test here and the presenter is never
        // created.
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // DARF payments of the first quota (sheet 31).
    void pagamentos_data() {
        colunas();
        // Quota 1 holds the single credit under test with 1000,00 of payments. Quota 2 has the
        // same total but no credit rows, so the expected codes come from the tested credit.
        const auto um = [](const Credito& credito) {
            return Quotas{Q("1", {credito}, Creditos("1000,00")), Q("2", {}, Creditos("1000,00"))};
        };
        caso("pagamento correto", EmQuotas(), um(Pagamento()), {});
        caso("código do débito", EmQuotas(), um(Pagamento("2089")), {});
        caso("2807 admitido", EmQuotas(), um(Pagamento("2807")), {});
        // The quota accepts fewer codes than the debt.
        caso("9017 não admitido na quota", EmQuotas(), um(Pagamento("9017")), {"002785", "001600"});
        caso("outro código de IRPJ", EmQuotas(), um(Pagamento("2362")), {"002785"});
        caso("código de outro grupo", EmQuotas(), um(Pagamento("0561")), {"001570"});
        // The same code, 001570, is expected twice for this one payment.
        caso("2160", EmQuotas(), um(Pagamento("2160")), {"001570", "001570"});
        caso("depósito", EmQuotas(), um(Pagamento("7429")), {"002785", "001605"});
        // No 4028 rule on quotas: only the group's.
        caso("4028", EmQuotas(), um(Pagamento("4028")), {"001570"});
        // A CSLL debt, group 05 and receita 237201, accepts 1409 on its quota with no pending row.
        caso("CSLL com 1409",
             D("05", "237201", "T", "2009", "01", "00",
               {{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", "2"}, {"Va_Debito", Valor("3000,00")}}),
             um(Pagamento("1409")), {});
        // A monthly PIS debt for March, group 06, accepts 8301 from its group with no pending row.
        caso("PIS com outro código do grupo",
             D("06", "810901", "M", "2009", "03", "00",
               {{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", "2"}, {"Va_Debito", Valor("3000,00")}}),
             um(Pagamento("8301")), {});
        // The quota is paid to the cent.
        caso("pago 0,01 acima do DARF", EmQuotas(),
             um(Pagamento("2089", {{"Va_Pago_Debito", Valor("1000,01")}})), {"002790"});
        // The window is checked whatever the period holds.
        caso("período vazio", EmQuotas(),
             um(Pagamento("2089", {{"Da_Periodo_Apuracao", ""}, {"Da_Vencimento", "20042009"}})),
             {"001550", "001815"});
        caso("período do trimestre seguinte", EmQuotas(),
             um(Pagamento("2089", {{"Da_Periodo_Apuracao", "01042009"}})), {"001805"});
        caso("vencimento inexistente", EmQuotas(),
             um(Pagamento("2089", {{"Da_Vencimento", "31042009"}})), {"000040"});
        caso("vencimento antes do período", EmQuotas(),
             um(Pagamento("2089", {{"Da_Vencimento", "30032009"}})), {"001670"});
        // Blanking the CNPJ gives three codes. A CNPJ with a different root gives only 001285.
        caso("sem CNPJ", EmQuotas(), um(Pagamento("2089", {{"Nu_CNPJ_DARF", ""}})),
             {"001290", "000250", "001285"});
        caso("CNPJ de outra raiz", EmQuotas(),
             um(Pagamento("2089", {{"Nu_CNPJ_DARF", "60316981000102"}})), {"001285"});
    }
    void pagamentos() {
        QFETCH(QStringList, esperados);
        QVERIFY(executa());
        // Unlike Linhas, the expected entries here are bare codes, because only sheet 31 under
        // "02" is asked for.
        QCOMPARE(Pendencias(QStringLiteral("02"), QStringLiteral("31")), esperados);
    }

    // Compensations of the first quota (sheets 32 and 33).
    void compensacoes_data() {
        colunas();
        // Quota 1 starts at 1000,00 of compensations with DARF. The optional quota columns go over
        // that and over the period copy, which lets a case change the period the DComp date is
        // checked against.
        const auto um = [](const Credito& credito, const Colunas& quota = {}) {
            return Quotas{Q("1", {credito}, Com(Creditos("0", "1000,00"), quota)),
                          Q("2", {}, Creditos("1000,00"))};
        };
        caso("DComp correta", EmQuotas(), um(Compensacao()), {});
        // The DComp's date against the quota's copy of the period.
        caso("DComp anterior ao período da quota", EmQuotas(),
             um(Compensacao(), {{"In_Periodicidade", "M"}, {"In_Mes_Apuracao", "04"}}),
             {"32 001820"});
        // Blanking the quota's period copy is expected to give no row at all, not an error.
        caso("quota sem cópia do período", EmQuotas(),
             um(Compensacao(), {{"In_Periodicidade", ""}, {"In_Mes_Apuracao", ""}}), {});
        caso("processo judicial sem dados", EmQuotas(),
             um(Compensacao(Com(SemDadosDoDarf, {{"In_Tipo_processo", "2"},
                                                 {"Nu_Processo", "2009340001"}}))),
             {"32 001780", "32 001800", "32 000650", "32 000660", "32 001730"});
        caso("outra compensação", EmQuotas(), um(Outra()), {"33 001730"});
        caso("outra compensação sem número", EmQuotas(), um(Outra({{"Nu_Processo", ""}})),
             {"33 001760", "33 001730"});
        // A filled judicial process that the later cases reuse, changing one column each time.
        const Colunas judicial = {{"In_Tipo_processo", "2"},    {"Nu_Processo", "2009340001"},
                                  {"In_Medida_Judicial", "1"},  {"Nu_Vara", "12"},
                                  {"No_Municipio", "Brasília"}, {"Co_UF", "DF"}};
        caso("judicial com UF inexistente", EmQuotas(), um(Outra(Com(judicial, {{"Co_UF", "XX"}}))),
             {"33 999992", "33 001730"});
        caso("judicial sem número", EmQuotas(), um(Outra(Com(judicial, {{"Nu_Processo", ""}}))),
             {"33 001940", "33 001730"});
        // Origin 99 with process type 3 and an empty number gives no row, while the other
        // empty-number cases above do give rows.
        caso("DComp sem número", EmQuotas(),
             um(Outra(
                 {{"In_Origem_Credito", "99"}, {"In_Tipo_processo", "3"}, {"Nu_Processo", ""}})),
             {});
        caso("DComp de outro crédito", EmQuotas(),
             um(Outra({{"In_Origem_Credito", "01"},
                       {"In_Tipo_processo", "3"},
                       {"Nu_Processo", NumeroDComp(QStringLiteral("150309"))}})),
             {"33 001720"});
        caso("sem tipo de crédito", EmQuotas(), um(Outra({{"In_Origem_Credito", ""}})),
             {"33 001750", "33 001730"});
    }
    void compensacoes() {
        QFETCH(QStringList, esperados);
        QVERIFY(executa());
        // Both compensation sheets are compared together, so their relative order in ERRO counts.
        QCOMPARE(Linhas({"32", "33"}), esperados);
    }

    // The quota number zero, and the balance of a quota without credits.
    void quotaSemCreditos() {
        // The debt has 3000,00 with 500,00 paid directly. Quota "0" has only the period copy and
        // no totals, while quota "2" carries one payment.
        const int id = InsereDeclaracao();
        const qlonglong debito =
            InsereDebito(id, EmQuotas("3000,00", "2", {{"Va_Pagamentos_DARF", Valor("500,00")}}));
        InsereQuotas(debito, QStringLiteral("01"), QStringLiteral("208901"),
                     {Q("0"), Q("2", {Pagamento()}, Creditos("1000,00"))});
        QVERIFY(VerificaPendencias(id));
        // The quota-number row on sheet 30 comes first, then the sheet 27 balance row for the
        // quota without credits.
        QCOMPARE(Linhas({"30", "27"}), (QStringList{"30 002590", "27 002650"}));
        const QString rotulo = QStringLiteral("1º Trimestre / 2009 - 0ª Quota");
        // The first 19 characters are "1º Trimestre / 2009", so the 002590 row names the period
        // without the quota suffix.
        QCOMPARE(LinhasErro(QStringLiteral("002590")).value(0).value("No_Pa").toString(),
                 rotulo.left(19));
        // The 002650 row carries the full label with the quota, the quota number "0", and a
        // message naming that quota. QVERIFY2 prints the message when it does not match.
        const QSqlRecord saldo = LinhasErro(QStringLiteral("002650")).value(0);
        QCOMPARE(saldo.value("No_Pa").toString(), rotulo);
        QCOMPARE(saldo.value("Nu_Quota").toString(), QStringLiteral("0"));
        QVERIFY2(saldo.value("No_Mensagem").toString().startsWith(QStringLiteral("A 0ª quota")),
                 qPrintable(saldo.value("No_Mensagem").toString()));
    }

    // A balance installed in full leaves nothing to pay in the quota.
    void quotaSemCreditosParcelada() {
        const int id = InsereDeclaracao();
        // 3000,00 less 500,00 paid leaves 2500,00, which is exactly the installment amount, so
        // quotas 1 and 2 with no credits produce no rows.
        const qlonglong debito =
            InsereDebito(id, EmQuotas("3000,00", "2",
                                      {{"Va_Pagamentos_DARF", Valor("500,00")},
                                       {"VA_Parcelamento_Formalizado", Valor("2500,00")}}));
        InsereQuotas(debito, QStringLiteral("01"), QStringLiteral("208901"), {Q("1"), Q("2")});
        QVERIFY(VerificaPendencias(id));
        // An empty result covers all four sheets, including 27 where the 002650 row would appear.
        QCOMPARE(Linhas({"26", "27", "28", "30"}), QStringList());
    }

    // The statement of the balance in quotas (sheets 26, 27 and 28).
    void demonstrativo_data() {
        colunas();
        // Quotas that carry only the period copy and no credit totals.
        const Quotas duas = {Q("1"), Q("2")};
        const Quotas tres = {Q("1"), Q("2"), Q("3")};
        // 2500,00 in 3 quotas gives 002110 for IRPJ and CSLL but nothing for the PIS case below.
        // The same amount in 2 quotas gives nothing.
        caso("IRPJ de 2.500,00 em 3 quotas", EmQuotas("2500,00", "3"), tres, {"26 002110"});
        caso("IRPJ de 2.500,00 em 2 quotas", EmQuotas("2500,00", "2"), duas, {});
        caso("CSLL de 2.500,00 em 3 quotas",
             D("05", "237201", "T", "2009", "01", "00",
               {{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", "3"}, {"Va_Debito", Valor("2500,00")}}),
             tres, {"26 002110"});
        caso("PIS de 2.500,00 em 3 quotas",
             D("06", "810901", "M", "2009", "03", "00",
               {{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", "3"}, {"Va_Debito", Valor("2500,00")}}),
             tres, {});
        // 2000,00 less 0,01 paid leaves 1999,99, which gives 002260, while an exact 2000,00
        // balance gives none.
        caso("saldo de 1.999,99", EmQuotas("2000,00", "2", {{"Va_Pagamentos_DARF", Valor("0,01")}}),
             duas, {"26 002260"});
        caso("saldo de 2.000,00", EmQuotas("2000,00"), duas, {});
        // The quota set is checked for its numbers (1 and 3 of two gives 002660), its count
        // (002145) and the declared count when it is empty or 4 (002670).
        caso("quotas 1 e 3 de duas", EmQuotas(), {Q("1"), Q("3")}, {"27 002660"});
        caso("2 quotas de 3", EmQuotas("3000,00", "3"), duas, {"27 002145"});
        caso("nenhuma quota de 2", EmQuotas(), {}, {"27 002145"});
        caso("quantidade de quotas vazia", EmQuotas("3000,00", ""), duas, {"27 002670"});
        caso("4 quotas", EmQuotas("3000,00", "4"), duas, {"27 002670"});
        // One quota is worth 1.500,00.
        caso("quota 0,01 acima do valor", EmQuotas(),
             {Q("1", {}, Creditos("1000,00", "500,00", "0,01")), Q("2")}, {"27 002280"});
        caso("quota no valor", EmQuotas(), {Q("1", {}, Creditos("1000,00", "500,00")), Q("2")}, {});
        // Credits beyond the debt, 1,00 tolerated.
        caso("créditos com o parcelamento 1,00 acima",
             EmQuotas("3000,00", "2", {{"VA_Parcelamento_Formalizado", Valor("1001,00")}}),
             {Q("1", {}, Creditos("1000,00")), Q("2", {}, Creditos("1000,00"))}, {});
        caso("créditos com o parcelamento 1,01 acima",
             EmQuotas("3000,00", "2", {{"VA_Parcelamento_Formalizado", Valor("1001,01")}}),
             {Q("1", {}, Creditos("1000,00")), Q("2", {}, Creditos("1000,00"))}, {"28 001950"});
        caso("créditos das quotas acima do débito", EmQuotas(),
             {Q("1", {}, Creditos("1500,00")), Q("2", {}, Creditos("1501,01"))},
             {"28 001950", "27 001945", "27 002280"});
        caso("créditos do débito acima do débito",
             EmQuotas("3000,00", "2", {{"Va_Exigibilidade_Suspensa", Valor("3001,01")}}), duas,
             {"28 001950", "27 001945", "26 001945", "26 002260"});
        // 999999999999,99 + 0,01 sums to 1000000000000,00. That adds 27 000010 ahead of the rows
        // that the 3001,01 debt case gives.
        caso("créditos do débito fora do limite",
             EmQuotas("3000,00", "2",
                      {{"Va_Pagamentos_DARF", Valor("999999999999,99")},
                       {"Va_Compensacao_Sem_Darf", Valor("0,01")}}),
             duas, {"27 000010", "28 001950", "27 001945", "26 001945", "26 002260"});
    }
    void demonstrativo() {
        QFETCH(QStringList, esperados);
        QVERIFY(executa());
        // Quotas without credits are told on the same sheet; they have a test of their own.
        QCOMPARE(Linhas({"26", "27", "28"}, {"002650"}), esperados);
    }

    // A declaration with debts and credits of every kind, filled as the sheets fill them:
    // besides the notice about balances, only the notice every compensation by process gets.
    void declaracaoCompleta() {
        const int id = InsereDeclaracao();
        const QString estabelecimento = SufixoEstabelecimento(QStringLiteral("0002"));
        const QString dcomp = QStringLiteral("150309");

        // IRRF of 10000,00. Its four totals, 2000,00 + 1000,00 + 1000,00 + 2000,00, are matched by
        // the credit rows below, where the two SUSPENSAO rows make up the 2000,00.
        const qlonglong irrf =
            InsereDebito(id, Com(D("02", "056101", "M", "2009", "03"),
                                 {{"Va_Debito", Valor("10000,00")},
                                  {"Va_Pagamentos_DARF", Valor("2000,00")},
                                  {"Va_Compensacao_Com_Darf", Valor("1000,00")},
                                  {"Va_Compensacao_Sem_Darf", Valor("1000,00")},
                                  {"Va_Exigibilidade_Suspensa", Valor("2000,00")}}));
        InsereCredito(QStringLiteral("PAGAMENTO_COM_DARF"), irrf,
                      PagamentoDarf(QStringLiteral("31032009"), QStringLiteral("0561"), "2000,00"));
        InsereCredito(
            QStringLiteral("COMPENSACAO_COM_DARF"), irrf,
            CompensacaoDComp(dcomp, QStringLiteral("31012009"), QStringLiteral("0561"), "1000,00"));
        InsereCredito(QStringLiteral("COMPENSACAO_SEM_DARF"), irrf,
                      Com(OutraCompensacao(QStringLiteral("99"), "1000,00"),
                          {{"In_Tipo_processo", "3"}, {"Nu_Processo", NumeroDComp(dcomp)}}));
        InsereCredito(QStringLiteral("SUSPENSAO"), irrf, SuspensaoJudicial("1000,00"));
        InsereCredito(
            QStringLiteral("SUSPENSAO"), irrf,
            DepositoJudicial(QStringLiteral("31032009"), QStringLiteral("7431"), "1000,00"));

        // COFINS whose 1000,00 compensation and 4000,00 installment each have a matching credit
        // row.
        const qlonglong cofins =
            InsereDebito(id, Com(D("07", "217201", "M", "2009", "03"),
                                 {{"Va_Compensacao_Sem_Darf", Valor("1000,00")},
                                  {"VA_Parcelamento_Formalizado", Valor("4000,00")}}));
        InsereCredito(QStringLiteral("COMPENSACAO_SEM_DARF"), cofins,
                      OutraCompensacao(QStringLiteral("15"), "1000,00"));
        InsereCredito(QStringLiteral("PARCELAMENTO_FORMALIZADO"), cofins, Parcelamento("4000,00"));

        // CIDE for establishment 0002, with a 300,00 deduction and a 4700,00 payment.
        const qlonglong cide = InsereDebito(id, Com(D("09", "874101", "M", "2009", "01"),
                                                    {{"Nu_CNPJ_Estabelecimento", estabelecimento},
                                                     {"VA_Deducao_com_darf", Valor("300,00")},
                                                     {"Va_Pagamentos_DARF", Valor("4700,00")}}));
        // The deduction row starts from a payment row, drops its paid and total columns, and holds
        // Va_Deducao_Debito instead.
        Colunas deducao =
            PagamentoDarf(QStringLiteral("31012009"), QStringLiteral("8741"), "1000,00");
        deducao.remove(QStringLiteral("Va_Pago_Debito"));
        deducao.remove(QStringLiteral("Va_Total_DARF"));
        deducao.insert(QStringLiteral("Va_Deducao_Debito"), Valor("300,00"));
        InsereCredito(QStringLiteral("DEDUCAO_COM_DARF"), cide, deducao);
        InsereCredito(
            QStringLiteral("PAGAMENTO_COM_DARF"), cide,
            Com(PagamentoDarf(QStringLiteral("31012009"), QStringLiteral("8741"), "4700,00"),
                {{"Nu_CNPJ_DARF", CNPJDeclarante.left(8) + estabelecimento}}));

        // IRPJ of 6.000,00 with 1.000,00 paid at once and the balance in two quotas of
        // 2.500,00.
        const qlonglong irpj =
            InsereDebito(id, EmQuotas("6000,00", "2", {{"Va_Pagamentos_DARF", Valor("1000,00")}}));
        // This direct payment row matches the debt's 1000,00 Va_Pagamentos_DARF.
        InsereCredito(QStringLiteral("PAGAMENTO_COM_DARF"), irpj,
                      PagamentoDarf(QStringLiteral("31032009"), QStringLiteral("2089"), "1000,00"));
        InsereQuotas(irpj, QStringLiteral("01"), QStringLiteral("208901"),
                     {Q("1",
                        {Pagamento("2089", {{"Va_Principal", Valor("1500,00")},
                                            {"Va_Total_DARF", Valor("1500,00")},
                                            {"Va_Pago_Debito", Valor("1500,00")}}),
                         Outra({{"In_Origem_Credito", "99"},
                                {"In_Tipo_processo", "3"},
                                {"Nu_Processo", NumeroDComp(dcomp)}})},
                        Creditos("1500,00", "0", "1000,00")),
                      Q("2",
                        {Compensacao({{"Va_Total_DARF", Valor("2500,00")},
                                      {"Va_Compensado_Debito", Valor("2500,00")}})},
                        Creditos("0", "2500,00"))});

        QVERIFY(VerificaPendencias(id));
        // Exactly two ERRO rows are expected, in order: a sheet 10 row with no revenue and a sheet
        // 13 row for the COFINS revenue 217201.
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT Nu_Ficha || ' ' || Nu_Mensagem || ' ' || "
                                               "Co_Receita FROM ERRO ORDER BY rowid")),
                 (QStringList{"10 001965 ", "13 001730 217201"}));
        // A zero error count confirms that both rows are warnings and that the declaration has no
        // error.
        QCOMPARE(Programa().qtdErros, 0);
    }
};

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TesteVerificacaoQuotas)
#include "tst_verificacao_quotas.moc"
