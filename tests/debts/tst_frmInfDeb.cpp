// The debt list of a group driven as a user does: a new debt is checked and stored with its
// label and its instalment record, a repeated or incomplete one is refused, deleting takes
// the debt's credits with it, and the grid derives what is linked and what is left to pay.
#include "debts/frmDebApur.h"
#include "debts/frmInfDeb.h"
#include "debts/grupo_corrente.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "validation/criticas_campos.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/ListaEscolha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlError>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

namespace {

// Chooses an entry of a list by its code, as a click on it does.
void Escolhe(QWidget* ficha, const QString& lista, const QString& codigo) {
    // Sets a list's entry by its code, then emits activated as a user's click would. QComboBox
    // raises activated only on user interaction, so defineCodigo alone does not run the sheet's
    // reaction to a choice.
    auto* caixa = ficha->findChild<ListaEscolha*>(lista);
    // A failing QVERIFY here returns only from this helper. The calling test is already marked
    // failed, but it goes on to its next step.
    QVERIFY(caixa);
    caixa->defineCodigo(codigo);
    // An index of -1 means the code is not among the entries offered, for example a month outside
    // the declaration's range.
    QVERIFY(caixa->currentIndex() >= 0);
    emit caixa->activated(caixa->currentIndex());
}

} // namespace

// The declaration's initial period is set to '1502', so a debt dated before 15 February falls
// outside it. Cleanup deletes all debts between tests but leaves opened sheets in the area.
class TestFrmInfDeb : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    ApresentadorRoteirizado m_apresentador;
    // Hosts every sheet a test opens; initTestCase shows it once.
    AreaDeFichas m_area;
    int m_declaracao = 0;

    // Opens the list of debts for a group, "02" by default, under the sheet name frmOutrosInfDeb.
    // The recorded boxes are cleared afterwards, so each test sees only its own messages.
    frmInfDeb* abre(const QString& grupo = QStringLiteral("02")) {
        auto* ficha = m_area.abre(new frmInfDeb(QStringLiteral("frmOutrosInfDeb"), grupo));
        m_apresentador.limpa();
        return ficha;
    }

    // Enters a debt: its code, then the period and sub-period when given.
    bool inclui(frmInfDeb* ficha, const QString& receita, const QString& periodo,
                const QString& subPeriodo = {}) {
        // The code is chosen first because the period lists depend on it: a daily code also offers
        // CmbDia. An empty periodo or subPeriodo leaves that list unchosen, which the recusas rows
        // rely on.
        ficha->inclui();
        Escolhe(ficha, QStringLiteral("cmbCoRec"), receita);
        if (!periodo.isEmpty())
            Escolhe(ficha, QStringLiteral("cmbMes"), periodo);
        if (!subPeriodo.isEmpty())
            Escolhe(ficha, QStringLiteral("CmbDia"), subPeriodo);
        return ficha->confirma();
    }

    // Returns an empty QString when no box was shown, so a row that expects no message can compare
    // against it.
    QString ultimaMensagem() const {
        return m_apresentador.caixas().isEmpty() ? QString() : m_apresentador.caixas().last().texto;
    }
    int debitos() { return ValorSQL(QStringLiteral("SELECT COUNT(*) FROM DEBITO")).toInt(); }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        // Only the declaration's initial period is changed here. '1502' puts its start on 15
        // February, which the recusas rows test on both sides.
        m_declaracao = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"));
        ExecutaSQL(QStringLiteral("UPDATE DECLARACAO SET Da_Periodo_Inicial = '1502' "
                               "WHERE id_declaracao = %1").arg(m_declaracao));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        QVERIFY(m_area.mostra());
    }

    // The declaration stays; only debts go, and the stored credits of a debt are not removed here.
    void cleanup() { ExecutaSQL(QStringLiteral("DELETE FROM DEBITO")); }

    void incluiExcluiDebito() {
        frmInfDeb* ficha = abre();
        // The spy is attached before inclui, so it catches the signal sent when the new debt
        // becomes current.
        QSignalSpy mudancas(ficha, &frmInfDeb::debitoCorrenteMudou);
        QVERIFY(inclui(ficha, QStringLiteral("056101"), QStringLiteral("03")));

        // After cleanup this debt is the only row, so the first row read is the one just stored.
        const QSqlRecord debito = [] {
            QSqlQuery consulta(Banco());
            consulta.exec(QStringLiteral("SELECT * FROM DEBITO"));
            consulta.next();
            return consulta.record();
        }();
        const auto coluna = [&](const char* nome) { return debito.value(QLatin1String(nome)).toString(); };
        QCOMPARE(coluna("Co_Receita"), QStringLiteral("056101"));
        QCOMPARE(coluna("In_Grupo_Tributo"), QStringLiteral("02"));
        QCOMPARE(coluna("In_Tipo"), QStringLiteral("1"));
        QCOMPARE(coluna("In_Periodicidade"), QStringLiteral("M"));
        // A monthly debt stores day "00": year "2009" + month "03" + "00" gives "20090300".
        QCOMPARE(coluna("In_Ano_Apuracao") + coluna("In_Mes_Apuracao") + coluna("In_Dia_Apuracao"),
                 QStringLiteral("20090300"));
        QCOMPARE(coluna("No_Pa"), QStringLiteral("Março / 2009"));
        const int id = debito.value(QStringLiteral("id_debito")).toInt();
        // Each new debt in this group gets exactly one instalment record.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE id_debito = %1").arg(id)).toInt(), 1);
        // The new debt is the current one, and the navigation heard of it.
        QCOMPARE(RegDebito()->idDebito, id);
        QVERIFY(!mudancas.isEmpty());
        // The signal's first argument is the group of the debt that became current.
        QCOMPARE(mudancas.last().at(0).toString(), QStringLiteral("02"));

        // The same code and period again is refused; another month is not.
        QVERIFY(!inclui(ficha, QStringLiteral("056101"), QStringLiteral("03")));
        QVERIFY(ultimaMensagem().startsWith(QStringLiteral("Já existe registro")));
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        // Cancel leaves the refused entry, so the next inclui starts from a clean record.
        ficha->cancela();
        QVERIFY(inclui(ficha, QStringLiteral("056101"), QStringLiteral("02")));
        QCOMPARE(debitos(), 2);
        // The new debt, listed first, is the current one.
        QCOMPARE(ficha->grade()->currentIndex().row(), 0);
        QCOMPARE(RegDebito()->idDebito, ValorSQL(QStringLiteral("SELECT MAX(id_debito) FROM DEBITO")).toInt());

        // Deleting asks, then takes the debt's credits with it.
        ficha->grade()->setCurrentIndex(ficha->grade()->model()->index(0, 3));
        const int atual = RegDebito()->idDebito;
        // A payment is inserted directly so the delete can be shown to remove it along with the
        // debt.
        ExecutaSQL(QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (id_debito, In_Seq_Reg, Va_Pago_Debito) "
                               "VALUES (%1, 1, 10000)").arg(atual));
        // The planned Yes answers the delete confirmation asked by exclui.
        m_apresentador.planeja(Resposta::Sim);
        ficha->exclui();
        QVERIFY(ultimaMensagem().startsWith(QStringLiteral("Confirma a exclusão")));
        QCOMPARE(debitos(), 1);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF")).toInt(), 0);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO WHERE id_debito = %1").arg(atual)).toInt(), 0);
        // Once the debt is gone, the current debt moves to another one.
        QVERIFY(RegDebito()->idDebito != atual);
    }

    // An empty expected message means the debt must be stored. Otherwise the last box must start
    // with the given text and nothing may be stored.
    void recusas_data() {
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("subPeriodo");
        QTest::addColumn<QString>("inicioDaMensagem");

        QTest::newRow("no period") << "056101" << "" << "" << "Período de apuração incompleto";
        // Code "042201" also asks for a day (see diasDeFevereiro), so month "03" alone is
        // incomplete.
        QTest::newRow("no day") << "042201" << "03" << "" << "Período de apuração incompleto";
        QTest::newRow("January, before a period from 15 February")
            << "056101" << "01" << "" << "O período de apuração do débito está fora";
        QTest::newRow("10 February, before it") << "042201" << "02" << "10"
                                                << "O período de apuração do débito está fora";
        // With the start at '1502', 15 February is inside: the first day counts, while the 10th in
        // the row above does not.
        QTest::newRow("15 February, inside it") << "042201" << "02" << "15" << "";
    }
    void recusas() {
        QFETCH(QString, receita);
        QFETCH(QString, periodo);
        QFETCH(QString, subPeriodo);
        QFETCH(QString, inicioDaMensagem);
        frmInfDeb* ficha = abre();
        const bool gravou = inclui(ficha, receita, periodo, subPeriodo);
        // Storing must happen exactly when no message is expected, and the count must agree: 1
        // debt if stored, 0 if not.
        QCOMPARE(gravou, inicioDaMensagem.isEmpty());
        QCOMPARE(debitos(), gravou ? 1 : 0);
        if (!gravou) {
            QVERIFY2(ultimaMensagem().startsWith(inicioDaMensagem), qPrintable(ultimaMensagem()));
            QCOMPARE(ficha->estado(), EdicaoIncluir);
        }
    }

    // What a daily debt offers for February: the days of that month.
    void diasDeFevereiro() {
        frmInfDeb* ficha = abre();
        ficha->inclui();
        QCOMPARE(ControlesSemNome(ficha), QStringList());
        Escolhe(ficha, QStringLiteral("cmbCoRec"), QStringLiteral("042201"));
        auto* meses = ficha->findChild<ListaEscolha*>(QStringLiteral("cmbMes"));
        // For this declaration the month list starts at January and holds six entries.
        QCOMPARE(meses->count(), 6);
        QCOMPARE(meses->itemText(0), QStringLiteral("Janeiro"));
        Escolhe(ficha, QStringLiteral("cmbMes"), QStringLiteral("02"));
        // February 2009 is not a leap year, so 28 days are offered.
        QCOMPARE(ficha->findChild<ListaEscolha*>(QStringLiteral("CmbDia"))->count(), 28);
        Escolhe(ficha, QStringLiteral("CmbDia"), QStringLiteral("16"));

        // Enter walks code, period and day, then reaches "&Ok".
        const QStringList caminho = {QStringLiteral("cmbCoRec"), QStringLiteral("cmbMes"),
                                     QStringLiteral("CmbDia"), QStringLiteral("cmdOk")};
        ficha->findChild<QWidget*>(caminho.first())->setFocus();
        // Focus arrives through events on the shown window, so QTRY_COMPARE polls until it does.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), caminho.first());
        for (const QString& proximo : caminho.mid(1)) {
            // Each Return must move the focus to the next name in caminho, ending on "&Ok".
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), proximo);
        }
        // Enter on "&Ok" presses it: the 16th of February is stored.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The sheet returns to the grid state after storing.
        QCOMPARE(ficha->estado(), EdicaoGrid);
        QCOMPARE(debitos(), 1);
    }

    // A deferred IRPJ chooses its year first; each year offers its own quarters, and the
    // debt stores the year chosen.
    void anoDoDebitoPostergado() {
        // Group "01" offers the deferred code "208910".
        frmInfDeb* ficha = abre(QStringLiteral("01"));
        ficha->inclui();
        Escolhe(ficha, QStringLiteral("cmbCoRec"), QStringLiteral("208910"));
        auto* anos = ficha->findChild<QComboBox*>(QStringLiteral("cmbAno"));
        auto* periodos = ficha->findChild<ListaEscolha*>(QStringLiteral("cmbMes"));
        QVERIFY(anos->isVisible());
        // Four years are offered, starting with 2006. The period list stays disabled until a year
        // is chosen.
        QCOMPARE(anos->count(), 4);
        QCOMPARE(anos->itemText(0), QStringLiteral("2006"));
        QVERIFY(!periodos->isEnabled());

        const auto escolheAno = [&](const QString& ano) {
            // cmbAno is a plain QComboBox, so activated is emitted by hand after setCurrentText,
            // as Escolhe does for ListaEscolha.
            anos->setCurrentText(ano);
            emit anos->activated(anos->currentIndex());
        };
        escolheAno(QStringLiteral("2007"));
        QCOMPARE(periodos->count(), 4);
        escolheAno(QStringLiteral("2009"));
        QCOMPARE(periodos->count(), 2);
        // Choosing 2007 again must restore its four quarters after 2009 offered only two.
        escolheAno(QStringLiteral("2007"));
        Escolhe(ficha, QStringLiteral("cmbMes"), QStringLiteral("03"));
        QVERIFY(ficha->confirma());
        // The concatenation is year "2007" + month "03" + label "3º Trimestre / 2007", which gives
        // "2007033º Trimestre / 2007".
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_Ano_Apuracao || In_Mes_Apuracao || No_Pa FROM DEBITO"))
                     .toString(),
                 QStringLiteral("2007033º Trimestre / 2007"));
    }

    // IPI asks for the establishment (the declarant's root is fixed), RET for the
    // incorporation's whole CNPJ.
    void cnpjDoDebito_data() {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("inicioDaMensagem");
        QTest::addColumn<QString>("coluna");

        // Tries suffixes "000200" to "000299" after the root "11222333" and keeps the first that
        // CriticaCNPJ accepts as a whole CNPJ. The loop stops as soon as one is found.
        QString estabelecimento;
        for (int d = 0; d < 100 && estabelecimento.isEmpty(); ++d) {
            const QString digitos = QStringLiteral("0002%1").arg(d, 2, 10, QLatin1Char('0'));
            if (CriticaCNPJ(QStringLiteral("11222333") + digitos))
                estabelecimento = digitos;
        }
        QTest::newRow("IPI: no establishment") << "frmIPIInfDeb" << "03" << "066802" << ""
                                               << "CNPJ não informado" << "Nu_CNPJ_Estabelecimento";
        QTest::newRow("IPI: wrong check digits") << "frmIPIInfDeb" << "03" << "066802" << "000299"
                                                 << "CNPJ do estabelecimento inválido" << "Nu_CNPJ_Estabelecimento";
        QTest::newRow("IPI: an establishment") << "frmIPIInfDeb" << "03" << "066802" << estabelecimento
                                               << "" << "Nu_CNPJ_Estabelecimento";
        QTest::newRow("RET: wrong check digits") << "frmRETInfDeb" << "10" << "409501" << "11222333000100"
                                                 << "CNPJ inválido" << "Nu_CNPJ_Incorporacao";
        QTest::newRow("RET: an incorporation") << "frmRETInfDeb" << "10" << "409501" << "11222333000181"
                                               << "" << "Nu_CNPJ_Incorporacao";
    }
    void cnpjDoDebito() {
        QFETCH(QString, formulario);
        QFETCH(QString, grupo);
        QFETCH(QString, receita);
        QFETCH(QString, cnpj);
        QFETCH(QString, inicioDaMensagem);
        QFETCH(QString, coluna);
        // Opened directly rather than through abre, since the sheet name varies per row. limpa is
        // called by hand, as abre does.
        auto* ficha = m_area.abre(new frmInfDeb(formulario, grupo));
        m_apresentador.limpa();
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        ficha->inclui();
        // Every Alt letter of the entry panel acts at once.
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        // The first box of the sheet is taken as the CNPJ box. The cast fails, and the test stops,
        // if that box is not a CampoMascara.
        auto* caixa = qobject_cast<CampoMascara*>(ficha->caixas().first());
        QVERIFY(caixa);
        caixa->defineConteudo(cnpj);
        Escolhe(ficha, QStringLiteral("cmbCoRec"), receita);
        Escolhe(ficha, QStringLiteral("cmbMes"), QStringLiteral("03"));
        const bool gravou = ficha->confirma();
        QCOMPARE(gravou, inicioDaMensagem.isEmpty());
        if (!gravou) {
            // contains is used here, rather than startsWith, so the expected text may appear
            // anywhere in the message.
            QVERIFY2(ultimaMensagem().contains(inicioDaMensagem), qPrintable(ultimaMensagem()));
            return;
        }
        // The column stores exactly the digits typed: six for an establishment, fourteen for an
        // incorporation.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT %1 FROM DEBITO").arg(coluna)).toString(), cnpj);
        // RET keeps no instalment record.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO")).toInt(),
                 grupo == u"10" ? 0 : 1);
    }

    // The amount of the current debt is typed, checked and stored as the box is left.
    void valorDoDebito() {
        const int debito = InsereDebito(m_declaracao, QStringLiteral("01"), QStringLiteral("236201"));
        // Monthly periodicity is what lets the title show "Março / 2009".
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET In_Periodicidade = 'M' WHERE id_debito = %1").arg(debito));
        QVERIFY(CarregaDebitoCorrente(debito));
        // This sheet works on the debt loaded as current just above.
        auto* ficha = m_area.abre(new frmDebApur(QStringLiteral("frmPJCSTRPPDebApur")));
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTituloForm"))->text(),
                 QStringLiteral("Valor do Débito - IRPJ / 2362-01 / Março / 2009"));
        QVERIFY(ficha->findChild<QLabel*>(QStringLiteral("lblMsgDebito"))->text().endsWith(
            QStringLiteral("Total do Imposto apurado mensalmente, antes de efetuadas as compensações")));
        QVERIFY(ficha->findChild<QCheckBox*>(QStringLiteral("chkBalRedu"))->isVisible());
        QVERIFY(!ficha->findChild<QCheckBox*>(QStringLiteral("chkSaldoQuotas"))->isVisible());
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());

        auto* valor = ficha->findChild<CampoValor*>(QStringLiteral("tdbnVaCompDeb"));
        valor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), valor);
        // The dots are thousands separators: 1.234.567,89 is stored in ten-thousandths as
        // 1234567,89 × 10000 = 12345678900.
        valor->setText(QStringLiteral("1.234.567,89"));
        QTest::keyClick(valor, Qt::Key_Return);
        // Runs pending events so any handling queued by the Return finishes before the stored
        // value is read.
        QCoreApplication::processEvents();
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Va_Debito FROM DEBITO WHERE id_debito = %1").arg(debito)).toLongLong(),
                 12345678900LL);
        // Enter stored the amount and handed the keyboard to the reduction balance.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkBalRedu"));
    }

    void colunasDerivadas() {
        // Values are in ten-thousandths: 1000000 is 100,00, with 30,00 paid and 20,00 suspended,
        // so the grid shows 50,00 linked and 50,00 left.
        const int debito = InsereDebito(m_declaracao, QStringLiteral("02"), QStringLiteral("056101"));
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = 1000000, Va_Pagamentos_DARF = 300000, "
                               "Va_Exigibilidade_Suspensa = 200000 WHERE id_debito = %1").arg(debito));
        const int excedido = InsereDebito(m_declaracao, QStringLiteral("02"), QStringLiteral("058801"));
        // Here 15,00 is compensated against a 10,00 debt. The grid shows 15,00 linked and 0,00
        // left, never a negative balance.
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = 100000, Va_Compensacao_Com_Darf = 150000 "
                               "WHERE id_debito = %1").arg(excedido));
        frmInfDeb* ficha = abre();
        QAbstractItemModel* grade = ficha->grade()->model();
        const QHeaderView* cabecalho = ficha->grade()->horizontalHeader();
        QStringList linhas;
        for (int linha = 0; linha < grade->rowCount(); ++linha) {
            QStringList celulas;
            for (int visual = 0; visual < grade->columnCount(); ++visual) {
                // Reads columns in visual order through logicalIndex and skips hidden ones, so
                // each line matches what a user sees.
                const int coluna = cabecalho->logicalIndex(visual);
                if (!ficha->grade()->isColumnHidden(coluna))
                    celulas << grade->index(linha, coluna).data().toString();
            }
            linhas << celulas.join(u'|');
        }
        QCOMPARE(linhas, (QStringList{"0561-01|Março / 2009|100,00|50,00|50,00",
                                      "0588-01|Março / 2009|10,00|15,00|0,00"}));
    }
};

// Creates the application and runs each private slot. The .moc include is needed for the Q_OBJECT
// class declared in this .cpp.
QTEST_MAIN(TestFrmInfDeb)
#include "tst_frmInfDeb.moc"
