// Quotas of a quarterly IRPJ or CSLL debt: which debts offer them, the option on the amount
// screen (stated for the year before, confirmed before quotas are lost), and the quota list.
#include "base/messages.h"
#include "debts/frmDebApur.h"
#include "debts/frmOutrosInfQuotas.h"
#include "debts/grupo_corrente.h"
#include "debts/quotas_debito.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/ListaEscolha.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QSqlRecord>
#include <QtTest>

namespace {

// The declarant of every declaration and debt these tests create.
const QString Cnpj = QStringLiteral("11222333000181");

// Counts the rows of tabela that meet condicao; a condition of "1" counts them all. Both are put
// into the SQL as they are.
int QuantasLinhas(const QString& tabela, const QString& condicao) {
    return ValorSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao)).toInt();
}

} // namespace

// Starts with only a current declaration; each test makes its own debt with debito, and cleanup
// deletes all debts and clears the presenter after each test.
class TestQuotas : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_declaracao = 0;

    // A quarterly debt of the first quarter of 2009 (or of another year), paid in quotas or not.
    int debito(const QString& grupo, const QString& receita, bool quotas, const QString& ano = QStringLiteral("2009")) {
        const int id = InsereDebito(m_declaracao, grupo, receita, quotas);
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET In_Periodicidade = 'T', In_Mes_Apuracao = '01', "
                                  "In_Ano_Apuracao = '%1', Va_Debito = 30000000 WHERE id_debito = %2")
                       .arg(ano)
                       .arg(id));
        return id;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        m_declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        QVERIFY(m_area.mostra());
    }
    void cleanup() {
        m_area.area->closeAllSubWindows();
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO"));
        m_apresentador.limpa();
    }

    // Each row changes one thing from "IRPJ of the quarter". With the declaration's semester
    // 200901, a 2008 CSLL debt gets AnoAnterior but a 2007 one gets Nenhuma. An event on 15 March
    // removes the offer, one on 1 April keeps it.
    void oferta_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("evento"); // empty: no special situation
        QTest::addColumn<int>("oferta");

        const int nenhuma = int(OfertaQuotas::Nenhuma);
        const int anterior = int(OfertaQuotas::AnoAnterior);
        const int opcao = int(OfertaQuotas::Opcao);
        QTest::newRow("IRPJ of the quarter") << "01" << "208901" << "T" << "2009" << "" << opcao;
        QTest::newRow("IRPJ variation 10") << "01" << "208910" << "T" << "2009" << "" << nenhuma;
        QTest::newRow("IRPJ 2089-02") << "01" << "208902" << "T" << "2009" << "" << nenhuma;
        QTest::newRow("CSLL of the year before") << "05" << "237201" << "T" << "2008" << "" << anterior;
        QTest::newRow("CSLL of two years before") << "05" << "237201" << "T" << "2007" << "" << nenhuma;
        QTest::newRow("monthly IRRF") << "02" << "056101" << "M" << "2009" << "" << nenhuma;
        QTest::newRow("event on 15 March") << "01" << "208901" << "T" << "2009" << "20090315" << nenhuma;
        QTest::newRow("event on 1 April") << "01" << "208901" << "T" << "2009" << "20090401" << opcao;
    }
    // OfertaDeQuotas is called on plain records, with no database or screen involved.
    void oferta() {
        QFETCH(QString, grupo);
        QFETCH(QString, receita);
        QFETCH(QString, periodicidade);
        QFETCH(QString, ano);
        QFETCH(QString, evento);
        QFETCH(int, oferta);
        DadosDebito d;
        d.grupoTributo = grupo;
        d.receita = receita;
        d.periodicidade = periodicidade;
        d.anoApuracao = ano;
        d.mesApuracao = QStringLiteral("01");
        DadosDeclaracao declaracao;
        declaracao.semestreAno = QStringLiteral("200901");
        // The special situation is "1" only when the row gives an event date; otherwise it is "0"
        // and the date is empty.
        declaracao.situacaoEspecial = evento.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
        declaracao.dataEvento = evento;
        QCOMPARE(int(OfertaDeQuotas(d, declaracao)), oferta);
    }

    // A debt of the year before was divided: the screen says so and stores it, untouched.
    void anoAnteriorGravaSemPerguntar() {
        // The debt is inserted without quotas; opening the screen alone must set In_saldo_quotas
        // to 1 in the table and in RegDebito(). The frame for the year before is shown instead of
        // the option.
        const int id = debito(QStringLiteral("05"), QStringLiteral("237201"), false, QStringLiteral("2008"));
        QVERIFY(CarregaDebitoCorrente(id));
        auto* tela = m_area.abre(new frmDebApur(QStringLiteral("frmPJCSTRPPDebApur")));
        QVERIFY(tela->findChild<QGroupBox*>(QStringLiteral("fraQuotasAnoAnterior"))->isVisible());
        QVERIFY(!tela->findChild<QCheckBox*>(QStringLiteral("chkSaldoQuotas"))->isVisible());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_saldo_quotas FROM DEBITO WHERE id_debito = %1").arg(id)).toInt(), 1);
        QVERIFY(RegDebito()->saldoEmQuotas);
    }

    // Unticking the option of a debt with quotas asks first; confirmed, the quotas, their
    // credits, the number of quotas and their total go, together.
    void desmarcarApagaAsQuotas() {
        // A debt with two quotas recorded, one QUOTA row and one credit paid by DARF.
        const int id = debito(QStringLiteral("01"), QStringLiteral("208901"), true);
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Nu_Qtd_Quotas = '2', Va_Creditos_Vinculados_Quotas = 1000000 "
                                  "WHERE id_debito = %1").arg(id));
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota) VALUES (%1, '1')").arg(id));
        // The SELECT takes id_quota from the only QUOTA row, the one just inserted.
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA_PAGAMENTO_COM_DARF (id_quota, In_Seq_Reg, Va_Pago_Debito) "
                                  "SELECT id_quota, 1, 1000000 FROM QUOTA"));
        QVERIFY(CarregaDebitoCorrente(id));
        auto* tela = m_area.abre(new frmDebApur(QStringLiteral("frmPJCSTRPPDebApur")));
        auto* opcao = CaixaDaFicha<QCheckBox>(tela, "chkSaldoQuotas");
        QVERIFY(opcao->isVisible());
        QVERIFY(opcao->isChecked());

        // The scripted "no" must leave the option ticked and the quota row in place, after message
        // 002310 was shown.
        m_apresentador.planeja(Resposta::Nao);
        opcao->click();
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("002310")));
        QVERIFY(opcao->isChecked());
        QCOMPARE(QuantasLinhas(QStringLiteral("QUOTA"), QStringLiteral("1")), 1);

        // With "yes", the quotas, their credits, In_saldo_quotas, Nu_Qtd_Quotas (set to '' rather
        // than null) and the linked total all go, together.
        m_apresentador.planeja(Resposta::Sim);
        opcao->click();
        QVERIFY(!opcao->isChecked());
        QCOMPARE(QuantasLinhas(QStringLiteral("QUOTA"), QStringLiteral("1")), 0);
        QCOMPARE(QuantasLinhas(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), QStringLiteral("1")), 0);
        QCOMPARE(QuantasLinhas(QStringLiteral("DEBITO"),
                               QStringLiteral("In_saldo_quotas = 0 AND Nu_Qtd_Quotas = '' AND "
                                              "Va_Creditos_Vinculados_Quotas = 0")),
                 1);
        // The in-memory record of the current debt follows the table.
        QVERIFY(!RegDebito()->saldoEmQuotas);

        // Ticked again: no question, nothing to lose.
        m_apresentador.limpa();
        // Ticking the option again asks nothing and stores In_saldo_quotas = 1.
        opcao->click();
        QVERIFY(m_apresentador.caixas().isEmpty());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_saldo_quotas FROM DEBITO")).toInt(), 1);
    }

    // The quota list: a quota by its number, never twice; deleted with its credits, the
    // debt's total following; the current row is the current quota.
    void listaDeQuotas() {
        const int id = debito(QStringLiteral("01"), QStringLiteral("208901"), true);
        QVERIFY(CarregaDebitoCorrente(id));
        // The list is opened with the same group code as the debt, "01".
        auto* lista = m_area.abre(new frmOutrosInfQuotas(QStringLiteral("01")));
        QCOMPARE(AtalhosRepetidos(lista), QStringList());
        auto* numero = CaixaDaFicha<ListaEscolha>(lista, "cmbQuotas");

        // Confirming with no quota number is refused with 002590; with number "2" the quota is
        // stored and takes revenue, group, periodicity and year from the debt.
        lista->inclui();
        QVERIFY(!lista->confirma());
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("002590")));
        numero->defineCodigo(QStringLiteral("2"));
        QVERIFY(lista->confirma());
        QCOMPARE(QuantasLinhas(QStringLiteral("QUOTA"),
                               QStringLiteral("Nu_Quota = '2' AND Co_Receita = '208901' AND In_Grupo_Tributo = '01' "
                                              "AND In_Periodicidade = 'T' AND In_Ano_Apuracao = '2009'")),
                 1);
        QCOMPARE(RegQuota()->numero, QStringLiteral("2"));
        // The list: code, the debt's period, the quota and its credits, in this order.
        QStringList colunas, celulas;
        // Columns are read in the order they appear on screen, logicalIndex mapping each position
        // to its model column, and hidden ones are skipped, so the check follows what the user
        // sees.
        const QHeaderView* cabecalho = lista->grade()->horizontalHeader();
        for (int posicao = 0; posicao < cabecalho->count(); ++posicao) {
            const int coluna = cabecalho->logicalIndex(posicao);
            if (lista->grade()->isColumnHidden(coluna))
                continue;
            colunas << lista->grade()->model()->headerData(coluna, Qt::Horizontal).toString();
            celulas << lista->grade()->model()->index(0, coluna).data().toString();
        }
        QCOMPARE(colunas, (QStringList{"Código da Receita", "Período de Apuração", "Número da Quota",
                                       "Créditos Vinculados"}));
        // A quarterly debt of month '01' shows its period as "Março / 2009"; the quota number "2"
        // shows as "2ª Quota".
        QCOMPARE(celulas, (QStringList{"2089-01", "Março / 2009", "2ª Quota", "0,00"}));

        // A second quota numbered "2" is refused with 001270 and the choice is emptied; cancela
        // then leaves the new record.
        lista->inclui();
        numero->defineCodigo(QStringLiteral("2"));
        QVERIFY(!lista->confirma());
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("001270")));
        QVERIFY(numero->codigo().isEmpty());
        lista->cancela();

        // A credit is attached to the stored quota and the totals of the quota and the debt are
        // set to match, so the deletion can be seen to take them back.
        const int quota = RegQuota()->idQuota;
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA_PAGAMENTO_COM_DARF (id_quota, In_Seq_Reg, Va_Pago_Debito) "
                                  "VALUES (%1, 1, 1000000)").arg(quota));
        ExecutaSQL(QStringLiteral("UPDATE QUOTA SET Va_Credito_Vinculados = 1000000 WHERE id_quota = %1").arg(quota));
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Creditos_Vinculados_Quotas = 1000000"));
        m_apresentador.planeja(Resposta::Sim);
        // With "yes" to 002620, the quota's credits are deleted, the debt's linked total returns
        // to 0 and no quota is current any longer (idQuota 0).
        lista->exclui();
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("002620")));
        QCOMPARE(QuantasLinhas(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), QStringLiteral("1")), 0);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO")).toLongLong(), 0);
        QCOMPARE(RegQuota()->idQuota, 0);
    }
};

QTEST_MAIN(TestQuotas)
#include "tst_quotas.moc"
