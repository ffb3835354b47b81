// The list-sheet cycle every credit, debt and quota sheet shares, on a small payment sheet:
// include, alter, confirm, cancel and delete, the record check, the total line, and what a
// database failure on "&Ok" leaves behind.
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"
#include "ui/FichaLista.h"
#include "ui/VinculoLinha.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QTableView>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A payment sheet cut down to two boxes; it keeps the debt's total in step, as the credit
// sheets do.
class FichaPagamentoDeTeste final : public FichaLista {
public:
    CampoTexto* receita;
    CampoValor* valor;
    bool recusaRegistro = false;

    // The debt id given here sets which payments the list shows and which debt's total gravaJunto
    // updates.
    explicit FichaPagamentoDeTeste(int debito)
        : FichaLista(QStringLiteral("PAGAMENTO_COM_DARF"), &EstadoFichas::creditos),
          m_debito(debito) {
        receita = declara(new CampoTexto(QStringLiteral("tdbmCoRec"), QStringLiteral("CPO1"),
                                         painelEntrada()),
                          QStringLiteral("Co_Receita"), QStringLiteral("Código da Receita"));
        valor = declara(new CampoValor(QStringLiteral("tdbnVaCompDeb"), painelEntrada()),
                        QStringLiteral("Va_Pago_Debito"), QStringLiteral("Valor Pago do Débito"));
        auto* layout = new QVBoxLayout(painelEntrada());
        layout->addWidget(receita);
        layout->addWidget(valor);
        // The list holds the given debt's rows, sorted by Co_Receita and then In_Seq_Reg; after
        // two inclusions the test expects the largest In_Seq_Reg to be 2.
        defineLista(QStringLiteral("id_debito"), debito, QStringLiteral("Co_Receita, In_Seq_Reg"),
                    {QStringLiteral("id_debito"), QStringLiteral("In_Seq_Reg")},
                    QStringLiteral("In_Seq_Reg"));
        mostraNaGrade(QStringLiteral("Co_Receita"), QStringLiteral("Código"));
        mostraNaGrade(QStringLiteral("Va_Pago_Debito"), QStringLiteral("Valor"),
                      ModeloGrade::Formato::Valor);
        // The total label sums Va_Pago_Debito: 123456 and 10 cents show as "1.234,66".
        defineTotal(QStringLiteral("Va_Pago_Debito"), QStringLiteral("Total"));
        // Called last, after the fields, list, grid columns and total are all defined.
        abre();
    }

protected:
    // When recusaRegistro is set, confirma fails and the include stays pending with its typed
    // values.
    bool criticaRegistro() override { return !recusaRegistro; }
    // Sums this debt's payments into DEBITO; COALESCE gives 0 once every payment is deleted. The
    // "the total" row of falhaDoBancoNoOk shows that an error returned here stores neither the
    // total nor the record.
    QSqlError gravaJunto() override {
        QSqlQuery comando(Banco());
        comando.prepare(QStringLiteral(
            "UPDATE DEBITO SET Va_Pagamentos_DARF = (SELECT COALESCE(SUM(Va_Pago_Debito), 0) "
            "FROM PAGAMENTO_COM_DARF WHERE id_debito = :debito) WHERE id_debito = :debito"));
        comando.bindValue(QStringLiteral(":debito"), m_debito);
        return comando.exec() ? QSqlError() : comando.lastError();
    }

private:
    // Id of the debt whose payments are listed and totalled.
    int m_debito;
};

// Returns the first column of the first row, or -1 when the query fails or returns no row, so a
// real 0 can be told apart.
qlonglong Valor(const QString& sql) {
    QSqlQuery consulta(Banco());
    return consulta.exec(sql) && consulta.next() ? consulta.value(0).toLongLong() : -1;
}

void Executa(const QString& sql) {
    QSqlQuery comando(Banco());
    // On failure QVERIFY2 records it and returns from this helper only; the calling test goes on.
    QVERIFY2(comando.exec(sql), qPrintable(comando.lastError().text()));
}

} // namespace

class TestFichaLista : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // planeja sets the next answer to a box, caixas() keeps the boxes shown, and limpa clears
    // them.
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_debito = 0;

    // Empties the payments and zeroes every debt's total, so each test starts from no records and
    // a total of 0.
    FichaPagamentoDeTeste* abre() {
        Executa(QStringLiteral("DELETE FROM PAGAMENTO_COM_DARF"));
        Executa(QStringLiteral("UPDATE DEBITO SET Va_Pagamentos_DARF = 0"));
        auto* ficha = m_area.abre(new FichaPagamentoDeTeste(m_debito));
        // Boxes shown while the sheet opens are dropped, so a test can count only its own.
        m_apresentador.limpa();
        return ficha;
    }

    // Includes a record with the two values and confirms it.
    static bool Inclui(FichaPagamentoDeTeste* ficha, const QString& receita, Moeda valor) {
        ficha->inclui();
        ficha->receita->setText(receita);
        ficha->valor->defineValor(valor);
        // False when the record check or the database refuses the record.
        return ficha->confirma();
    }

    // The stored total is in hundredths of a cent: 500 cents read back as 50000.
    qlonglong totalDoDebito() {
        return Valor(QStringLiteral("SELECT Va_Pagamentos_DARF FROM DEBITO WHERE id_debito = %1")
                         .arg(m_debito));
    }
    // Counts payments of every debt; abre empties the table, so only this test's records are
    // counted.
    qlonglong registros() { return Valor(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF")); }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        // One declaration and one debt are shared by every test; abre resets their payments.
        const int declaracao = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"));
        m_debito = InsereDebito(declaracao, QStringLiteral("01"), QStringLiteral("236201"));
        QVERIFY(m_area.mostra());
    }

    void incluiAlteraCancelaExclui() {
        FichaPagamentoDeTeste* ficha = abre();
        auto* ok = ficha->findChild<QPushButton*>(QStringLiteral("cmdOk"));
        auto* incluir = ficha->findChild<QPushButton*>(QStringLiteral("cmdIncluir"));
        auto* total = ficha->findChild<QLabel*>(QStringLiteral("lblValorTotal"));
        // A sheet with no records opens in grid mode, with Alterar and the entry panel off.
        QCOMPARE(ficha->estado(), EdicaoGrid);
        QVERIFY(!ficha->findChild<QPushButton*>(QStringLiteral("cmdAlterar"))->isEnabled());
        QVERIFY(!ficha->painelEntrada()->isEnabled());

        ficha->inclui();
        // The constructor tied this sheet to EstadoFichas::creditos, so its edit state shows
        // there.
        QCOMPARE(EstadosEdicao().creditos, EdicaoIncluir);
        QVERIFY(ok->isVisible() && !incluir->isVisible());
        QVERIFY(ficha->painelEntrada()->isEnabled());
        // The grid is off while a record is being included.
        QVERIFY(!ficha->findChild<QWidget*>(QStringLiteral("PicGrid"))->isEnabled());
        ficha->receita->setText(QStringLiteral("2362"));
        ficha->valor->defineValor(Moeda::deCentavos(123456));
        QVERIFY(ficha->confirma());
        QCOMPARE(EstadosEdicao().creditos, EdicaoGrid);
        QVERIFY(!ok->isVisible() && incluir->isVisible());
        QVERIFY(Inclui(ficha, QStringLiteral("1234"), Moeda::deCentavos(10)));

        QCOMPARE(registros(), 2);
        QCOMPARE(Valor(QStringLiteral("SELECT MAX(In_Seq_Reg) FROM PAGAMENTO_COM_DARF")), 2);
        // 123456 + 10 = 123466 cents, stored in hundredths of a cent.
        QCOMPARE(totalDoDebito(), 123466 * 100);
        QCOMPARE(total->text(), QStringLiteral("1.234,66"));
        // The grid keeps its order and shows the new record.
        QCOMPARE(ficha->grade()->currentIndex().row(), 0);
        // "1234" sorts before "2362", so the new record lands in row 0 and is shown in the entry
        // panel.
        QCOMPARE(ficha->receita->text(), QStringLiteral("1234"));

        // Altering and cancelling leaves the record as it was.
        ficha->altera();
        QCOMPARE(ficha->estado(), EdicaoAlterar);
        ficha->valor->defineValor(Moeda::deCentavos(999));
        ficha->cancela();
        // Cancelling puts the record's stored value of 10 cents back in the box.
        QCOMPARE(ficha->valor->valor(), Moeda::deCentavos(10));
        QCOMPARE(totalDoDebito(), 123466 * 100);

        // Altering and confirming changes that record only.
        ficha->altera();
        ficha->valor->defineValor(Moeda::deCentavos(20));
        QVERIFY(ficha->confirma());
        QCOMPARE(registros(), 2);
        QCOMPARE(total->text(), QStringLiteral("1.234,76"));
        QCOMPARE(totalDoDebito(), 123476 * 100);

        // Deleting asks first; No keeps the record.
        m_apresentador.planeja(Resposta::Nao);
        ficha->exclui();
        QCOMPARE(registros(), 2);
        QCOMPARE(m_apresentador.caixas().last().texto,
                 QStringLiteral("Confirma exclusão do registro selecionado?"));
        m_apresentador.planeja(Resposta::Sim);
        ficha->exclui();
        // The current record is "1234" in row 0; deleting it leaves 123456 cents.
        QCOMPARE(registros(), 1);
        QCOMPARE(total->text(), QStringLiteral("1.234,56"));
        QCOMPARE(totalDoDebito(), 123456 * 100);
        QCOMPARE(ficha->receita->text(), QStringLiteral("2362"));
        m_apresentador.planeja(Resposta::Sim);
        ficha->exclui();
        QCOMPARE(registros(), 0);
        QCOMPARE(total->text(), QStringLiteral("0,00"));
        // With no record left, Excluir is off.
        QVERIFY(!ficha->findChild<QPushButton*>(QStringLiteral("cmdExcluir"))->isEnabled());
    }

    // Enter walks the entry panel and then reaches "&Ok".
    void enterChegaAoOk() {
        FichaPagamentoDeTeste* ficha = abre();
        ficha->inclui();
        // QTRY_COMPARE polls, because focus reaches the first box only after inclui returns.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ficha->receita));
        QTest::keyClick(ficha->receita, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ficha->valor));
        QTest::keyClick(ficha->valor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), ficha->findChild<QWidget*>(QStringLiteral("cmdOk")));
        // Cancelled, so nothing is stored.
        ficha->cancela();
    }

    void criticaDoRegistroMantemPendente() {
        FichaPagamentoDeTeste* ficha = abre();
        // The refused check leaves the include pending with its typed text; once allowed, the same
        // confirma stores one record.
        ficha->recusaRegistro = true;
        QVERIFY(!Inclui(ficha, QStringLiteral("2362"), Moeda::deCentavos(500)));
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        QCOMPARE(registros(), 0);
        QCOMPARE(ficha->receita->text(), QStringLiteral("2362"));
        ficha->recusaRegistro = false;
        QVERIFY(ficha->confirma());
        QCOMPARE(registros(), 1);
    }

    // A failure stores neither the record nor the total; the record stays as typed and a
    // later "&Ok" stores it once.
    void falhaDoBancoNoOk_data() {
        // Each row's trigger aborts one of the two writes on "&Ok": the payment insert or the
        // update of the debt's total.
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("the record") << "CREATE TRIGGER falha BEFORE INSERT ON PAGAMENTO_COM_DARF "
                                       "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
        QTest::newRow("the total") << "CREATE TRIGGER falha BEFORE UPDATE ON DEBITO "
                                      "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
    }
    void falhaDoBancoNoOk() {
        QFETCH(QString, gatilho);
        FichaPagamentoDeTeste* ficha = abre();
        // Created after abre, whose update of DEBITO would otherwise fire the "the total" trigger.
        Executa(gatilho);
        // Answers the error box with Cancelar.
        m_apresentador.planeja(Resposta::Cancelar);
        const bool gravou = Inclui(ficha, QStringLiteral("2362"), Moeda::deCentavos(500));
        // Dropped before the checks, so a failing check cannot leave the trigger for later rows.
        Executa(QStringLiteral("DROP TRIGGER falha"));
        QVERIFY(!gravou);
        // Exactly one box, the one reporting the failure.
        QCOMPARE(m_apresentador.caixas().size(), 1);
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        QCOMPARE(registros(), 0);
        QCOMPARE(totalDoDebito(), 0);
        QCOMPARE(ficha->receita->text(), QStringLiteral("2362"));
        QCOMPARE(ficha->valor->valor(), Moeda::deCentavos(500));

        // Without the trigger the same pending record is stored once: 500 cents become 50000.
        QVERIFY(ficha->confirma());
        QCOMPARE(registros(), 1);
        QCOMPARE(totalDoDebito(), 500 * 100);
    }

    // The money box: exact amounts in, pt_BR text out, nothing a column cannot hold.
    void caixaDeValor() {
        // A standalone box, with no sheet or database.
        CampoValor caixa(QStringLiteral("tdbnVaPrinc"));
        caixa.defineValor(Moeda::deCentavos(123456789));
        QCOMPARE(caixa.text(), QStringLiteral("1.234.567,89"));
        // The column value is in hundredths of a cent: 123456789 cents give 12345678900.
        QCOMPARE(caixa.valorColuna(), QVariant(qlonglong(12345678900)));
        caixa.defineValorColuna(QVariant(qlonglong(10000)));
        // 10000 hundredths of a cent are 100 cents, shown as "1,00".
        QCOMPARE(caixa.text(), QStringLiteral("1,00"));

        int posicao = 0;
        const auto aceita = [&](QString texto) {
            return caixa.validator()->validate(texto, posicao) != QValidator::Invalid;
        };
        // Twelve integer digits with two decimals are accepted, with or without thousands points;
        // thirteen digits, three decimals and a minus sign are refused.
        QVERIFY(aceita(QStringLiteral("999999999999,99")));
        QVERIFY(aceita(QStringLiteral("999.999.999.999,99")));
        QVERIFY(!aceita(QStringLiteral("1000000000000")));
        QVERIFY(!aceita(QStringLiteral("1,234")));
        QVERIFY(!aceita(QStringLiteral("-1")));
        caixa.setText(QStringLiteral("0,1"));
        // "0,1" reads as 10 cents, not 1.
        QCOMPARE(caixa.valor(), Moeda::deCentavos(10));
    }
};

QTEST_MAIN(TestFichaLista)
#include "tst_ficha_lista.moc"
