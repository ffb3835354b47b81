// Other compensations of a debt: the process type opens its panels, a DComp must name the
// credit type its digits carry, and the debt keeps the total.
#include "base/messages.h"
#include "debts/frmCompSDarf.h"
#include "debts/grupo_corrente.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/ListaEscolha.h"
#include "validation/criticas_campos.h"

#include <QGroupBox>
#include <QtTest>

namespace {

// The declarant's CNPJ. The declaration and every DComp number built by these tests use it.
const QString Cnpj = QStringLiteral("11222333000181");

// Builds a DComp number for this declarant carrying the given credit type. The leading :: is
// needed: an unqualified call would find this one-argument wrapper first and stop looking.
QString NumeroDComp(const QString& especie) {
    return ::NumeroDComp(Cnpj, especie);
}

} // namespace

// Every test works on the one debt made in initTestCase. Cleanup closes the sheets and deletes
// every stored compensation, so each test starts from an empty table.
class TestFrmCompSDarf : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // Records each message box a sheet shows (caixas, read through .texto) and gives the answer
    // planned with planeja to any question.
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_debito = 0;

    // Clears the recorded boxes after the sheet opens, so caixas().last() in a test can only be a
    // box raised by that test's own steps.
    frmCompSDarf* abre() {
        auto* ficha = m_area.abre(new frmCompSDarf(false));
        m_apresentador.limpa();
        return ficha;
    }

private slots:
    // Order matters: open the database, insert the declaration, make it current, then insert the
    // debt (group "02", code "056101") and load it as the current debt. Only then is the area
    // shown.
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        const int declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(declaracao));
        m_debito = InsereDebito(declaracao, QStringLiteral("02"), QStringLiteral("056101"));
        QVERIFY(CarregaDebitoCorrente(m_debito));
        QVERIFY(m_area.mostra());
    }
    // Sheets are closed before the rows are deleted, so no open sheet still holds a record that is
    // being removed.
    void cleanup() {
        m_area.area->closeAllSubWindows();
        ExecutaSQL(QStringLiteral("DELETE FROM COMPENSACAO_SEM_DARF"));
    }

    void compensacaoPorDComp() {
        frmCompSDarf* ficha = abre();
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        QCOMPARE(ControlesSemNome(ficha), QStringList());
        // Shortcuts are checked again after inclui, because in the entry state other boxes become
        // active.
        ficha->inclui();
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        // A new compensation is asked for by DComp: the number open, the court closed.
        QCOMPARE(CaixaDaFicha<ListaEscolha>(ficha, "cmbProcesso")->codigo(), QStringLiteral("3"));
        QVERIFY(ficha->findChild<QWidget*>(QStringLiteral("picNuProcesso"))->isEnabled());
        QVERIFY(!ficha->findChild<QGroupBox*>(QStringLiteral("picProcJudic"))->isEnabled());

        // The credit type "02" matches the type built into NumeroDComp("02"). The recusas row that
        // chooses "04" for the same number shows that a mismatch is refused.
        EscolheNaLista(ficha, "cmbOrigCred", QStringLiteral("02"));
        CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso")->defineConteudo(NumeroDComp(QStringLiteral("02")));
        // The value is typed with a decimal comma: "100,00" is stored as Moeda::deCentavos(10000),
        // i.e. 10000 cents.
        CaixaDaFicha<CampoValor>(ficha, "tdbnVaCompDeb")->setText(QStringLiteral("100,00"));
        QVERIFY(ficha->confirma());
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("001730")));
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT Va_Compensacao_Sem_Darf FROM DEBITO"))),
                 Moeda::deCentavos(10000));
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_Origem_Credito_Ordem FROM COMPENSACAO_SEM_DARF")).toString(),
                 QStringLiteral("02"));
    }

    // Another process type empties the number typed for the one before.
    void outroTipoEsvaziaONumero() {
        frmCompSDarf* ficha = abre();
        ficha->inclui();
        auto* numero = CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso");
        numero->defineConteudo(NumeroDComp(QStringLiteral("02")));
        // Choosing process type "1" both empties the number and swaps the box's input mask. The
        // ";_" in the mask sets '_' as the blank character.
        EscolheNaLista(ficha, "cmbProcesso", QStringLiteral("1"));
        QVERIFY(numero->conteudo().isEmpty());
        QCOMPARE(numero->inputMask(), QStringLiteral("99999999999999999;_"));
    }

    // Each row breaks one condition and names the catalogue message expected in the last box
    // shown.
    void recusas_data() {
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");

        const QString dcomp = NumeroDComp(QStringLiteral("02"));
        // An empty origin makes recusas skip EscolheNaLista, so no credit type is chosen at all.
        QTest::newRow("no credit type") << "" << dcomp << "10,00" << "001750";
        QTest::newRow("no number") << "02" << "" << "10,00" << "001760";
        QTest::newRow("a DComp of another credit") << "04" << dcomp << "10,00" << "001720";
        QTest::newRow("nothing compensated") << "02" << dcomp << "0" << "002205";
    }
    void recusas() {
        QFETCH(QString, origem);
        QFETCH(QString, numero);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        frmCompSDarf* ficha = abre();
        ficha->inclui();
        if (!origem.isEmpty())
            EscolheNaLista(ficha, "cmbOrigCred", origem);
        CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso")->defineConteudo(numero);
        CaixaDaFicha<CampoValor>(ficha, "tdbnVaCompDeb")->setText(valor);
        // If the sheet asks a question before refusing, the answer is No, so a question can never
        // turn the attempt into a stored record.
        m_apresentador.planeja(Resposta::Nao);
        QVERIFY(!ficha->confirma());
        QCOMPARE(m_apresentador.caixas().last().texto, MensagemTexto(mensagem));
        // A refusal must leave no compensation row behind.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM COMPENSACAO_SEM_DARF")).toInt(), 0);
    }
};

// Creates the application and runs each private slot. The .moc include is required because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFrmCompSDarf)
#include "tst_frmCompSDarf.moc"
