// The balance statements and the summary read the totals the credit sheets keep.  Credit
// records are stored here directly and totalled as the sheets total them; the figures are
// checked against amounts worked out by hand.
#include "debts/frmDemSalPagQTA.h"
#include "debts/frmDemonstrativoSaldo.h"
#include "debts/frmResumo.h"
#include "debts/grupo_corrente.h"
#include "debts/saldos_debito.h"
#include "debts/totais_creditos.h"
#include "base/messages.h"
#include "support/janela_teste.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

namespace {

// Company identifier under which every debt and credit of this suite is filed; it is used only to
// create the one declaration in initTestCase.
const QString Cnpj = QStringLiteral("11222333000181");

// Reads a comma-decimal amount such as "1000,50" with Moeda::deTexto. The result is dereferenced
// without a check, so every literal passed here must be one that deTexto accepts.
Moeda Reais(const char* texto) {
    return *Moeda::deTexto(QString::fromLatin1(texto));
}

// Writes an amount as the integer count of ten-thousandths that the value columns hold. For
// example, 1000,00 becomes 10000000, and 925,00 becomes 9250000, which is the figure the summary
// test later reads back from wResumo.
QString Sql(Moeda valor) {
    return QString::number(valor.decimosMilesimos());
}

// A debt of the declaration with its amount.
int Debito(int declaracao, const QString& grupo, const QString& receita, const char* valor,
           bool quotas = false) {
    // InsereDebito creates the row without an amount, so the amount is set by a separate UPDATE on
    // the id it returns.
    const int id = InsereDebito(declaracao, grupo, receita, quotas);
    ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = %1 WHERE id_debito = %2").arg(Sql(Reais(valor))).arg(id));
    return id;
}

// A credit record of a kind, of the debt (or of a quota), totalled as its sheet totals it.
void Credito(TipoCredito tipo, const TitularCredito& titular, const char* valor) {
    // The table and value column depend on the credit kind, and each kind has one table for debts
    // and another for quotas.
    const TabelaCredito& tabela = TabelaDoCredito(tipo);
    // A holder that names a quota files the record under the quota's id, and otherwise under the
    // debt's id.
    const bool quota = titular.quota();
    const QString dono = quota ? QStringLiteral("id_quota") : QStringLiteral("id_debito");
    const int id = quota ? titular.idQuota : titular.idDebito;
    // In_Seq_Reg is one more than the number of records the same owner already has in that table.
    // The first payment of m_excedido therefore gets 1 and the second gets 2.
    ExecutaSQL(QStringLiteral("INSERT INTO %1 (%2, In_Seq_Reg, %3) VALUES (%4, "
                              "(SELECT COUNT(*) + 1 FROM %1 WHERE %2 = %4), %5)")
                   .arg(quota ? tabela.tabelaQuota : tabela.tabelaDebito, dono, tabela.colunaValor)
                   .arg(id)
                   .arg(Sql(Reais(valor))));
    // Totals the holder's credits of this kind the way the sheet totals them, so the stored totals
    // match what the sheets read. A QVERIFY failure here returns only from this helper, but the
    // running test is still marked as failed.
    QVERIFY(!TotalizaCreditos(tipo, titular).erro.isValid());
}

// Looks up a value box on the sheet by its object name and returns the amount it holds.
Moeda ValorDa(QWidget* tela, const char* caixa) {
    return CaixaDaFicha<CampoValor>(tela, caixa)->valor();
}

} // namespace

// All debts and credits are created once, in initTestCase, and shared by every test. A test that
// adds its own debt deletes it again so the summary counts stay as resumo expects.
class TestSaldosDebito : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // Records the message boxes shown and answers each one with the response queued by planeja.
    ApresentadorRoteirizado m_apresentador;
    // Hosts the sheets opened by the tests; cleanup closes them after each test.
    AreaDeFichas m_area;
    // The only declaration of the suite, made current before any debt is added.
    int m_declaracao = 0;
    int m_excedido = 0; // IRRF 1.000,00 with payments of 1.200,00
    int m_quase = 0;    // IOF 1.000,00 with credits of 1.000,50
    int m_quotas = 0;   // IRPJ 3.000,00 paid in quotas
    int m_cide = 0;     // CIDE 2.000,00 with a credit of every kind it takes

private slots:
    // Runs once, before every test. It builds the figures that the statements and the summary are
    // checked against.
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        // In_sofg is the year followed by the semester, so "200901" is the first semester of 2009.
        m_declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));

        // Payments of 700,00 and 500,00 add up to 1.200,00, which is 200,00 over the debt. That
        // excess is what marks the group with "*" in the summary.
        m_excedido = Debito(m_declaracao, QStringLiteral("02"), QStringLiteral("056101"), "1000,00");
        Credito(TipoCredito::Pagamento, {m_excedido, 0}, "700,00");
        Credito(TipoCredito::Pagamento, {m_excedido, 0}, "500,00");

        // A suspension of 1.000,50 exceeds the debt by only 0,50. This is not more than one unit,
        // so the summary shows this group without the mark.
        m_quase = Debito(m_declaracao, QStringLiteral("04"), QStringLiteral("115001"), "1000,00");
        Credito(TipoCredito::Suspensao, {m_quase, 0}, "1000,50");

        // The debt's own credits are a 500,00 payment and a 300,00 instalment, and the quotas'
        // credits come to 600,00 + 250,00 + 150,00 = 1.000,00. In the summary its credits are 500
        // + 300 + 1.000 = 1.800,00, leaving a balance of 1.200,00.
        m_quotas = Debito(m_declaracao, QStringLiteral("01"), QStringLiteral("208901"), "3000,00", true);
        Credito(TipoCredito::Pagamento, {m_quotas, 0}, "500,00");
        Credito(TipoCredito::Parcelamento, {m_quotas, 0}, "300,00");
        // Two quotas are created for the debt, and their credits are filed under the quota ids
        // read back below.
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota) VALUES (%1, '1'), (%1, '2')").arg(m_quotas));
        // Selecting by Nu_Quota alone relies on these being the only quotas numbered 1 and 2 in
        // the database.
        const int quota1 = ValorSQL(QStringLiteral("SELECT id_quota FROM QUOTA WHERE Nu_Quota = '1'")).toInt();
        const int quota2 = ValorSQL(QStringLiteral("SELECT id_quota FROM QUOTA WHERE Nu_Quota = '2'")).toInt();
        Credito(TipoCredito::Pagamento, {m_quotas, quota1}, "600,00");
        Credito(TipoCredito::CompensacaoComDarf, {m_quotas, quota2}, "250,00");
        Credito(TipoCredito::OutraCompensacao, {m_quotas, quota2}, "150,00");

        // The six credit kinds add up to 100 + 200 + 300 + 400 + 50 + 25 = 1.075,00, leaving
        // 925,00 of the 2.000,00 debt.
        m_cide = Debito(m_declaracao, QStringLiteral("09"), QStringLiteral("874101"), "2000,00");
        Credito(TipoCredito::Pagamento, {m_cide, 0}, "100,00");
        Credito(TipoCredito::CompensacaoComDarf, {m_cide, 0}, "200,00");
        Credito(TipoCredito::OutraCompensacao, {m_cide, 0}, "300,00");
        Credito(TipoCredito::Suspensao, {m_cide, 0}, "400,00");
        Credito(TipoCredito::Parcelamento, {m_cide, 0}, "50,00");
        Credito(TipoCredito::Deducao, {m_cide, 0}, "25,00");

        // A debt of a previous period is no part of the summary.
        const int anterior = Debito(m_declaracao, QStringLiteral("02"), QStringLiteral("056101"), "9999,00");
        // With In_Tipo set to '2', the 9.999,00 debt is left out of the summary; otherwise it
        // would raise the IRRF line and the total.
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET In_Tipo = '2' WHERE id_debito = %1").arg(anterior));
        // The sheet area must be showing before any sheet is opened in it.
        QVERIFY(m_area.mostra());
    }
    // Closing every sheet lets each test open a fresh one that reads the current debt again.
    void cleanup() { m_area.area->closeAllSubWindows(); }

    // Every credit kind of a debt not paid in quotas, CIDE's deduction included.
    void demonstrativoComTodosOsCreditos() {
        // The statement sheet reads the debt loaded here, so the debt must be loaded before the
        // sheet is opened.
        QVERIFY(CarregaDebitoCorrente(m_cide));
        // The object name passed in chooses which layout of the statement is built.
        auto* tela = m_area.abre(new frmDemonstrativoSaldo(QStringLiteral("frmDemSaldoPagarDebitoCIDE")));
        // The sum of credits is 1.075,00, and the balance to pay is 2.000,00 − 1.075,00 = 925,00.
        const QList<QPair<const char*, const char*>> esperados{
            {"tdbnVaDebApur", "2000,00"},  {"TDBNPagamDarf", "100,00"},    {"TDBNCompCDarf", "200,00"},
            {"TDBNCompSDarf", "300,00"},   {"TDBNExigSusp", "400,00"},     {"TDBNParcelamento", "50,00"},
            {"TDBNDeducao", "25,00"},      {"TDBNSomaCredVincu", "1075,00"}, {"TDBNSaldoPagar", "925,00"}};
        for (const auto& [caixa, valor] : esperados)
            QCOMPARE(ValorDa(tela, caixa), Reais(valor));
        // The message takes the balance formatted as "925,00".
        QCOMPARE(tela->findChild<QLabel*>(QStringLiteral("lblMsgSaldoPagar"))->text(),
                 MensagemTexto(QStringLiteral("001960"), {QStringLiteral("925,00")}));
        // Every control on the sheet must carry a name.
        QCOMPARE(ControlesSemNome(tela), QStringList());
    }

    // A debt paid in quotas: its own credits leave what goes to quotas, the quotas' credits
    // the debt's balance, the instalment what is left to pay.
    void demonstrativosEmQuotas() {
        QVERIFY(CarregaDebitoCorrente(m_quotas));
        // The "TA" layout is the one used for debts paid in quotas.
        auto* aPagar = m_area.abre(new frmDemonstrativoSaldo(QStringLiteral("frmDemSaldoPagarDebitoTA")));
        // The debt's own payment of 500,00 leaves 3.000 − 500 = 2.500,00 to go to quotas. The
        // quotas' credits of 1.000,00 leave a debt balance of 1.500,00, and taking off the 300,00
        // instalment leaves 1.200,00 to pay.
        const QList<QPair<const char*, const char*>> esperados{
            {"TDBNSomaCredVincu", "500,00"},      {"TDBNSaldoPagarQuotas", "2500,00"},
            {"TDBNPagamDarfQuotas", "600,00"},    {"TDBNCompCDarfQuotas", "250,00"},
            {"TDBNCompSDarfQuotas", "150,00"},    {"TDBNSomaCredVincuQuotas", "1000,00"},
            {"TDBNSaldoDebito", "1500,00"},       {"TDBNValorParcelado", "300,00"},
            {"TDBNSaldoPagar", "1200,00"}};
        for (const auto& [caixa, valor] : esperados)
            QCOMPARE(ValorDa(aPagar, caixa), Reais(valor));
        // In this layout the instalment appears only as TDBNValorParcelado, with no separate
        // instalment credit box.
        QVERIFY(!aPagar->findChild<CampoValor*>(QStringLiteral("TDBNParcelamento")));

        // The balance-only layout has the debt balance but no amount to pay, and it keeps the
        // message hidden.
        auto* saldo = m_area.abre(new frmDemonstrativoSaldo(QStringLiteral("frmDemSaldoDebitoTA")));
        QCOMPARE(ValorDa(saldo, "TDBNSaldoDebito"), Reais("1500,00"));
        QVERIFY(!saldo->findChild<CampoValor*>(QStringLiteral("TDBNSaldoPagar")));
        QVERIFY(saldo->findChild<QLabel*>(QStringLiteral("lblMsgSaldoPagar"))->isHidden());
    }

    // The quota statement: 2.500,00 to pay in quotas.  Three quotas would be too small and
    // are told so; two are confirmed first, and a No keeps the number stored before.
    void quantidadeDeQuotas() {
        QVERIFY(CarregaDebitoCorrente(m_quotas));
        auto* tela = m_area.abre(new frmDemSalPagQTA);
        // 2.500,00 is the amount the debt's own credits leave for quotas.
        QCOMPARE(ValorDa(tela, "TDBNSaldoPagar"), Reais("2500,00"));
        auto* quantidade = CaixaDaFicha<CampoTexto>(tela, "TDBMNu_Qtd_Quotas");
        auto* mensagem = tela->findChild<QLabel*>(QStringLiteral("lblMsgSaldoPagar"));
        QVERIFY(quantidade->isEnabled());
        // The debt has no stored number of quotas yet, so the box starts empty.
        QVERIFY(quantidade->text().isEmpty());

        quantidade->setText(QStringLiteral("3"));
        QVERIFY(tela->saiDoCampo(quantidade));
        // 2.500,00 / 3 gives 833,3333, which the box holds as 833,33.
        QCOMPARE(ValorDa(tela, "TDBNValorQuota"), Reais("833,33"));
        QCOMPARE(mensagem->text(), MensagemTexto(QStringLiteral("002270"), {QStringLiteral("2.500,00")}));
        // The number 3 is stored even though the message warns about it.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE id_debito = %1").arg(m_quotas)),
                 QVariant(QStringLiteral("3")));

        // Clearing the recorded boxes makes last() below the box raised by the next exit.
        m_apresentador.limpa();
        // The answer is queued before leaving the box, because the confirmation is asked during
        // saiDoCampo.
        m_apresentador.planeja(Resposta::Nao);
        quantidade->setText(QStringLiteral("2"));
        tela->saiDoCampo(quantidade);
        // The question carries the number 2 and the value of each quota, 2.500,00 / 2 = 1.250,00.
        QCOMPARE(m_apresentador.caixas().last().texto,
                 MensagemTexto(QStringLiteral("002100"), {QStringLiteral("2"), QStringLiteral("1.250,00")}));
        // Answering No puts back the number stored before, 3.
        QCOMPARE(quantidade->text(), QStringLiteral("3"));
        m_apresentador.planeja(Resposta::Sim);
        quantidade->setText(QStringLiteral("2"));
        // Answering Yes stores 2 and recalculates the quota value as 1.250,00.
        QVERIFY(tela->saiDoCampo(quantidade));
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Nu_Qtd_Quotas FROM DEBITO WHERE id_debito = %1").arg(m_quotas)),
                 QVariant(QStringLiteral("2")));
        QCOMPARE(ValorDa(tela, "TDBNValorQuota"), Reais("1250,00"));
    }

    // A balance below 2.000,00 is not divided.
    void saldoPequenoNaoSeDivide() {
        // 1.999,99 is one cent below the 2.000,00 threshold, so the number-of-quotas box stays
        // disabled.
        const int id = Debito(m_declaracao, QStringLiteral("05"), QStringLiteral("237201"), "1999,99", true);
        QVERIFY(CarregaDebitoCorrente(id));
        auto* tela = m_area.abre(new frmDemSalPagQTA);
        QVERIFY(!CaixaDaFicha<CampoTexto>(tela, "TDBMNu_Qtd_Quotas")->isEnabled());
        QCOMPARE(tela->findChild<QLabel*>(QStringLiteral("lblMsgSaldoPagar"))->text(),
                 MensagemTexto(QStringLiteral("002260"), {QStringLiteral("1.999,99")}));
        // The extra debt is removed so that the summary test still sees only the debts made in
        // initTestCase.
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO WHERE id_debito = %1").arg(id));
    }

    // A zero-value payment is pointed out on debts of 10,00 or more.
    void creditoDeValorZero_data() {
        // Each row creates a debt of the given amount with a payment of zero. The second column
        // says whether the warning is expected.
        QTest::addColumn<QString>("debito");
        QTest::addColumn<bool>("aviso");
        // The 5,00 debt is below 10,00, so no warning is expected.
        QTest::newRow("5,00") << "5,00" << false;
        // 10,00 is the boundary, and it already gets the warning.
        QTest::newRow("10,00") << "10,00" << true;
    }
    void creditoDeValorZero() {
        QFETCH(QString, debito);
        QFETCH(bool, aviso);
        // Debito takes a const char*, and qPrintable's buffer lasts until the end of this
        // statement.
        const int id = Debito(m_declaracao, QStringLiteral("06"), QStringLiteral("810901"), qPrintable(debito));
        Credito(TipoCredito::Pagamento, {id, 0}, "0");
        QVERIFY(CarregaDebitoCorrente(id));
        auto* tela = m_area.abre(new frmDemonstrativoSaldo(QStringLiteral("frmDemSaldoPagarDebito")));
        // The warning is checked only as a prefix, because the label may carry more text after it.
        QCOMPARE(tela->findChild<QLabel*>(QStringLiteral("lblMsgSaldoPagar"))->text().startsWith(
                     MensagemTexto(QStringLiteral("002640"))),
                 aviso);
        // When the warning applies, the payment box's accessible name is prefixed with "(*) ".
        QCOMPARE(CaixaDaFicha<CampoValor>(tela, "TDBNPagamDarf")->accessibleName(),
                 aviso ? QStringLiteral("(*) Pagamento com DARF") : QStringLiteral("Pagamento com DARF"));
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO WHERE id_debito = %1").arg(id));
    }

    // Sums beyond 999.999.999.999,99 are shown as 0, and so is every balance from them.
    void somaAlemDoLimite() {
        const Moeda maximo = Moeda::deCentavos(Q_INT64_C(99999999999999));
        QVERIFY(SomaLimitada({maximo}));
        // One cent more than the limit is refused.
        QVERIFY(!SomaLimitada({maximo, Moeda::deCentavos(1)}));
        // The payments reach the limit on their own, so adding a 1,00 suspension pushes the sum of
        // credits past it.
        TotaisDoDebito totais;
        totais.debito = maximo;
        totais.pagamentos = maximo;
        totais.suspensao = Reais("1,00");
        const SaldoDoDebito saldo = CalculaSaldoDoDebito(totais);
        // Once the credits overflow, no credit sum is kept and the balance falls back to a zero
        // Moeda.
        QVERIFY(!saldo.creditos);
        QCOMPARE(saldo.saldo, Moeda());
    }

    void valorDaQuota_data() {
        QTest::addColumn<QString>("saldo");
        QTest::addColumn<int>("quotas");
        QTest::addColumn<QString>("valor");
        // 2.500,00 / 3 keeps four decimals, 833,3333, as Moeda holds ten-thousandths.
        QTest::newRow("2.500,00 in 3") << "2500,00" << 3 << "833,3333";
        QTest::newRow("2.500,00 in 2") << "2500,00" << 2 << "1250,00";
        // The 0,009 is cut off before dividing, so 1.000,009 in one quota gives 1.000,00.
        QTest::newRow("cents cut before dividing") << "1000,009" << 1 << "1000,00";
        // Zero quotas gives zero instead of dividing by zero.
        QTest::newRow("no number") << "2500,00" << 0 << "0";
    }
    void valorDaQuota() {
        QFETCH(QString, saldo);
        QFETCH(int, quotas);
        QFETCH(QString, valor);
        QCOMPARE(ValorDaQuota(*Moeda::deTexto(saldo), quotas), *Moeda::deTexto(valor));
    }

    // One line per group with its debts, credits (quotas' included) and balance; the mark
    // only where credits exceed a debt by more than one unit; the debts of a previous period
    // left out.  The work table gets the same figures.
    void resumo() {
        // The summary reads every debt of the current declaration, so no debt needs to be loaded
        // first.
        auto* tela = m_area.abre(new frmResumo);
        auto* tabela = CaixaDaFicha<QTableWidget>(tela, "grdResumo");
        // There are twelve group lines and a TOTAL line.
        QCOMPARE(tabela->rowCount(), 13);
        // Returns the first four cells of a row: group, debts, credits and balance.
        const auto linha = [&](int indice) {
            QStringList celulas;
            for (int coluna = 0; coluna < 4; ++coluna)
                celulas << tabela->item(indice, coluna)->text();
            return celulas;
        };
        // The credits include the quotas' 1.000,00 along with the debt's own 800,00.
        QCOMPARE(linha(0), (QStringList{"IRPJ", "3.000,00", "1.800,00", "1.200,00"}));
        // A balance that would be negative (1.000 − 1.200) is shown as 0,00, and the mark follows
        // the group name.
        QCOMPARE(linha(1), (QStringList{"IRRF *", "1.000,00", "1.200,00", "0,00"}));
        // Credits over the debt by 0,50 give a balance of 0,00 but no mark.
        QCOMPARE(linha(3), (QStringList{"IOF", "1.000,00", "1.000,50", "0,00"}));
        QCOMPARE(linha(8), (QStringList{"CIDE", "2.000,00", "1.075,00", "925,00"}));
        // A group with no debts still has its line, with zeros.
        QCOMPARE(linha(11), (QStringList{"COSIRF", "0,00", "0,00", "0,00"}));
        // 3.000 + 1.000 + 1.000 + 2.000 = 7.000,00 of debts, 5.075,50 of credits and 2.125,00 of
        // balance. The 9.999,00 debt of the previous period is not counted.
        QCOMPARE(linha(12), (QStringList{"TOTAL", "7.000,00", "5.075,50", "2.125,00"}));
        // The footer explaining the mark is shown because at least one group carries it.
        QVERIFY(tela->findChild<QLabel*>(QStringLiteral("lblRodape"))->text().startsWith(
            QStringLiteral("( * ) Há um ou mais débitos")));
        // An unmarked group has a blank Asterix, followed by 925,00 in ten-thousandths.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Asterix || Va_Saldo FROM wResumo WHERE in_Grupo = '09'")).toString(),
                 QStringLiteral(" 9250000"));
        // The work table holds only the twelve group lines, not the TOTAL.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM wResumo")).toInt(), 12);
    }
};

// QTEST_MAIN is used because the tests open widgets, which need a QApplication.
QTEST_MAIN(TestSaldosDebito)
#include "tst_saldos_debito.moc"
