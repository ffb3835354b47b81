// Suspensions of a debt: the reason opens the panels it needs and a real change of reason
// empties what belonged to the one before; the checks on "&Ok"; the debt's total.
#include "base/messages.h"
#include "debts/frmSuspensao.h"
#include "debts/grupo_corrente.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"
#include "ui/ListaEscolha.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSqlError>
#include <QtTest>

// Every test works on the one debt loaded in initTestCase. Each test opens a fresh sheet through
// abre, and cleanup closes the sheets and deletes every suspension, so no test sees another's
// rows.
class TestFrmSuspensao : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // Records the message boxes the sheet shows, so tests can compare caixas().last() with a
    // catalogue text.
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_declaracao = 0;
    // Kept so recusas can read the suspended total of this debt's row.
    int m_debito = 0;

    // The presenter is cleared after the sheet opens, so any message shown while opening is not
    // taken as the refusal a test looks for.
    frmSuspensao* abre() {
        auto* ficha = m_area.abre(new frmSuspensao);
        m_apresentador.limpa();
        return ficha;
    }

    // Sets the code, then emits activated itself so the sheet reacts as it would to a user's
    // choice; the panel states and the emptying on a change of reason are both checked against
    // that reaction.
    static void escolheMotivo(QWidget* ficha, const QString& codigo) {
        auto* motivo = CaixaDaFicha<ListaEscolha>(ficha, "cmbMotivoSuspensao");
        motivo->defineCodigo(codigo);
        emit motivo->activated(motivo->currentIndex());
    }

    // A judicial process at a court of São Paulo.
    static void preencheProcesso(frmSuspensao* ficha) {
        CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso")->defineConteudo(QStringLiteral("123456789012345"));
        CaixaDaFicha<CampoTexto>(ficha, "TDBMVara")->setText(QStringLiteral("12"));
        CaixaDaFicha<CampoTexto>(ficha, "TDBMMunicipio")->setText(QStringLiteral("SAO PAULO"));
        CaixaDaFicha<CampoMascara>(ficha, "TDBMCo_UF")->defineConteudo(QStringLiteral("SP"));
    }

    // Fills every deposit field with fixed values and varies only the revenue code, so the recusas
    // rows differ in that code alone; dates are typed as digits only, day, month and year, for the
    // mask.
    static void preencheDeposito(frmSuspensao* ficha, const QString& codigo) {
        CaixaDaFicha<CampoTexto>(ficha, "txtCo_Identificacao_Deposito")->setText(QStringLiteral("1234567890"));
        CaixaDaFicha<CampoMascara>(ficha, "TDBMPerApuracao")->defineConteudo(QStringLiteral("31032009"));
        CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc")->defineConteudo(QStringLiteral("11222333000181"));
        CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec")->defineConteudo(codigo);
        CaixaDaFicha<CampoMascara>(ficha, "TDBMVencimento")->defineConteudo(QStringLiteral("20042009"));
        CaixaDaFicha<CampoValor>(ficha, "tdbnVaPrinc")->setText(QStringLiteral("100,00"));
    }

private slots:
    // One declaration is made current and one debt is loaded as the current debt before the area
    // is shown; every test opens its sheet on that debt.
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        m_declaracao = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        m_debito = InsereDebito(m_declaracao, QStringLiteral("11"), QStringLiteral("595201"));
        QVERIFY(CarregaDebitoCorrente(m_debito));
        QVERIFY(m_area.mostra());
    }
    // Runs after each test function and each data row, so the SELECT from SUSPENSAO in recusas
    // only ever finds the row stored by that row.
    void cleanup() {
        m_area.area->closeAllSubWindows();
        ExecutaSQL(QStringLiteral("DELETE FROM SUSPENSAO"));
    }

    void motivoAbreOsPaineis_data() {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<bool>("processo");
        QTest::addColumn<bool>("vara");
        QTest::addColumn<bool>("deposito");   // ticked
        QTest::addColumn<bool>("livre");      // the user may tick or untick it
        QTest::addColumn<bool>("documento");  // the deposit's document open

        // "none" and "7" leave every panel closed and the deposit box unticked and locked; "1"
        // opens the process and court panels but leaves the deposit box free and unticked.
        QTest::newRow("none") << "0" << false << false << false << false << false;
        QTest::newRow("court measure") << "1" << true << true << false << true << false;
        QTest::newRow("judicial deposit") << "2" << true << true << true << false << true;
        // The administrative deposit opens the process panel and the deposit's document, but not
        // the court: Picture3 is compared with vara, which is false only here among the rows with
        // a process.
        QTest::newRow("administrative deposit") << "5" << true << false << true << false << true;
        QTest::newRow("not the declarant's measure") << "7" << false << false << false << false << false;
    }
    void motivoAbreOsPaineis() {
        QFETCH(QString, motivo);
        QFETCH(bool, processo);
        QFETCH(bool, vara);
        QFETCH(bool, deposito);
        QFETCH(bool, livre);
        QFETCH(bool, documento);
        frmSuspensao* ficha = abre();
        // inclui comes first so the reason is chosen on a new record, as a user would.
        ficha->inclui();
        escolheMotivo(ficha, motivo);
        QCOMPARE(ficha->findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled(), processo);
        QCOMPARE(ficha->findChild<QWidget*>(QStringLiteral("Picture3"))->isEnabled(), vara);
        // For the deposit reasons, "2" and "5", the box is ticked and locked; for "1" it stays
        // unticked but the user may tick it.
        auto* caixaDeposito = CaixaDaFicha<QCheckBox>(ficha, "chkCDeposito");
        QCOMPARE(caixaDeposito->isChecked(), deposito);
        QCOMPARE(caixaDeposito->isEnabled(), livre);
        QCOMPARE(ficha->findChild<QGroupBox*>(QStringLiteral("Frame2"))->isEnabled(), documento);
    }

    // Another reason empties the process, the court and the deposit; the same one nothing.
    void trocaDeMotivo() {
        frmSuspensao* ficha = abre();
        ficha->inclui();
        escolheMotivo(ficha, QStringLiteral("2"));
        preencheProcesso(ficha);
        preencheDeposito(ficha, QStringLiteral("7460"));
        // Choosing the same reason again is the case that must keep the filled fields, checked
        // here on the court "12".
        escolheMotivo(ficha, QStringLiteral("2"));
        QCOMPARE(CaixaDaFicha<CampoTexto>(ficha, "TDBMVara")->text(), QStringLiteral("12"));
        // A real change, from "2" to "1", must empty the process number, the court and the deposit
        // code and untick the deposit.
        escolheMotivo(ficha, QStringLiteral("1"));
        QVERIFY(CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso")->conteudo().isEmpty());
        QVERIFY(CaixaDaFicha<CampoTexto>(ficha, "TDBMVara")->text().isEmpty());
        QVERIFY(CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec")->conteudo().isEmpty());
        QVERIFY(!CaixaDaFicha<QCheckBox>(ficha, "chkCDeposito")->isChecked());
    }

    void recusas_data() {
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<bool>("processo");
        QTest::addColumn<QString>("deposito"); // the deposit's code, empty without deposit
        QTest::addColumn<QString>("mensagem"); // a catalogue code; empty when stored

        // An amount of "0" is refused with 001900 even with a full process, so the amount is
        // checked whatever else is filled.
        QTest::newRow("nothing suspended") << "1" << "0" << true << "" << "001900";
        QTest::newRow("no reason") << "0" << "10,00" << false << "" << "001910";
        QTest::newRow("no process") << "1" << "10,00" << false << "" << "001920";
        QTest::newRow("a court measure") << "1" << "10,00" << true << "" << "";
        // Reason "7" is stored with no process at all, unlike "1", which without one is refused
        // with 001920.
        QTest::newRow("not the declarant's: amount and reason") << "7" << "10,00" << false << "" << "";
        QTest::newRow("judicial deposit of the group") << "2" << "10,00" << true << "7460" << "";
        // The deposit rows differ only in the revenue code: "7460" is stored, "7581" and "7634"
        // are refused with different messages.
        QTest::newRow("deposit code of another group") << "2" << "10,00" << true << "7581" << "001765";
        QTest::newRow("administrative code for a judicial deposit")
            << "2" << "10,00" << true << "7634" << "001770";
    }
    void recusas() {
        QFETCH(QString, motivo);
        QFETCH(QString, valor);
        QFETCH(bool, processo);
        QFETCH(QString, deposito);
        QFETCH(QString, mensagem);
        frmSuspensao* ficha = abre();
        ficha->inclui();
        CaixaDaFicha<CampoValor>(ficha, "tdbnVaSuspDeb")->setText(valor);
        escolheMotivo(ficha, motivo);
        if (processo)
            preencheProcesso(ficha);
        if (!deposito.isEmpty())
            preencheDeposito(ficha, deposito);
        // confirma reports whether the suspension was stored; the test requires that exactly when
        // the row expects no message.
        const bool gravou = ficha->confirma();
        QCOMPARE(gravou, mensagem.isEmpty());
        if (!gravou) {
            QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(mensagem));
            return;
        }
        // Each stored row typed "10,00", so the debt's suspended total must be 1000 centavos.
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT Va_Exigibilidade_Suspensa FROM DEBITO WHERE id_debito = %1")
                                            .arg(m_debito))),
                 Moeda::deCentavos(1000));
        // The suspension keeps the reason's In_Ordem from CB_MOTIVO_SUSPENSAO, not its In_Tipo
        // code, so the two are compared through that table.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_Motivo_Suspensao_Ordem FROM SUSPENSAO")).toString(),
                 ValorSQL(QStringLiteral("SELECT In_Ordem FROM CB_MOTIVO_SUSPENSAO WHERE In_Tipo = '%1'").arg(motivo))
                     .toString());
    }

    // A new suspension starts on its amount, ready to be typed over.
    void digitaOValor() {
        frmSuspensao* ficha = abre();
        ficha->inclui();
        // QTRY_COMPARE waits for the focus, which may only reach the amount once events are
        // processed after inclui.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tdbnVaSuspDeb"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150"));
        // Typing "150" must give 150,00, that is 15000 centavos.
        QCOMPARE(CaixaDaFicha<CampoValor>(ficha, "tdbnVaSuspDeb")->valor(), Moeda::deCentavos(15000));
    }

    void nomesEAtalhos() {
        frmSuspensao* ficha = abre();
        QCOMPARE(ControlesSemNome(ficha), QStringList());
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        // Shortcuts are checked again once the sheet is editing a new record.
        ficha->inclui();
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
    }
};

QTEST_MAIN(TestFrmSuspensao)
#include "tst_frmSuspensao.moc"
