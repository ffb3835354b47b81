// Compensations of an undue or excess DARF payment on their sheet: the process type opens its
// panels and empties what the type before had, the number takes the mask of its type, the
// DARF of a DComp is checked box by box and on "&Ok", and a reference of code 1070 goes through
// to the verification.
#include "base/messages.h"
#include "debts/frmCompCDarf.h"
#include "debts/grupo_corrente.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/ListaEscolha.h"
#include "validation/criticas_campos.h"
#include "validation/verificacao.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace {

// This CNPJ is used for the declaration made in initTestCase, for the txtcpfcgc box and for the
// DComp numbers.
const QString Cnpj = QStringLiteral("11222333000181");

// A reference of code 1070, with its check digit or with a wrong one.
QString Referencia1070(bool certa = true) {
    const QString inicio = QStringLiteral("1234567");
    // CalculaDigitoMod11 returns a character, and digitValue turns it into the integer that is
    // appended to the seven digits.
    const int digito = CalculaDigitoMod11(inicio, 8, 9).digitValue();
    // The wrong variant adds one modulo ten, so a right digit of 9 becomes 0 and never equals the
    // right one.
    return inicio + QString::number(certa ? digito : (digito + 1) % 10);
}

// What the boxes of a good DComp compensation get, by box name; a case changes some.
using Caixas = QList<QPair<QString, QString>>;

Caixas DCompCorreta() {
    // The good case compensates 300,00 against a DARF principal of 1000,00. It has an empty
    // reference and a DComp number built from the declaration's CNPJ with "04".
    return {{QStringLiteral("tdbnVaCompDeb"), QStringLiteral("300,00")},
            {QStringLiteral("tdbmNuProcesso"), NumeroDComp(Cnpj, QStringLiteral("04"))},
            {QStringLiteral("TDBMPerApuracao"), QStringLiteral("31122008")},
            {QStringLiteral("txtcpfcgc"), Cnpj},
            {QStringLiteral("tdbmCoRec"), QStringLiteral("2089")},
            {QStringLiteral("TDBMNuRef"), QString()},
            {QStringLiteral("TDBMVencimento"), QStringLiteral("30012009")},
            {QStringLiteral("tdbnVaPrinc"), QStringLiteral("1000,00")}};
}

// The list is a copy, so DCompCorreta stays intact. A name that is not in the list is ignored, not
// added, and when a name is given twice the last value wins.
Caixas Com(Caixas caixas, const Caixas& mudancas) {
    for (const auto& [nome, valor] : mudancas)
        for (auto& caixa : caixas)
            if (caixa.first == nome)
                caixa.second = valor;
    return caixas;
}

} // namespace

class TestFrmCompCDarf : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // This records every message box and supplies scripted answers. It is shared by all tests, so
    // each new sheet clears it.
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    // The declaration and debt are created once in initTestCase and reused by every test. init
    // makes the debt current again before each test.
    int m_declaracao = 0;
    int m_debito = 0;

    // The message boxes are cleared after the sheet opens, so messages raised while opening are
    // not counted by mensagens().
    frmCompCDarf* abre(bool modoQuota = false) {
        auto* ficha = m_area.abre(new frmCompCDarf(modoQuota));
        m_apresentador.limpa();
        return ficha;
    }

    // A new compensation of the process type with the boxes filled; `saindo` leaves each box
    // as a user does, so that its own check runs.
    static void preenche(frmCompCDarf* ficha, const Caixas& caixas, bool saindo = false,
                         const QString& tipo = QStringLiteral("3")) {
        // The type is chosen before any box is filled, because choosing a type empties the boxes
        // of the previous type, as tipoDeProcessoAbreEEsvaziaPaineis shows.
        ficha->inclui();
        EscolheNaLista(ficha, "cmbProcesso", tipo);
        for (const auto& [nome, valor] : caixas) {
            auto* caixa = CaixaDaFicha<QLineEdit>(ficha, qPrintable(nome));
            // Masked boxes take raw digits through defineConteudo, so the mask's separators are
            // not typed. Plain line edits take setText.
            if (auto* mascara = qobject_cast<CampoMascara*>(caixa))
                mascara->defineConteudo(valor);
            else
                caixa->setText(valor);
            if (saindo)
                ficha->saiDoCampo(caixa);
        }
    }

    // The texts are returned in the order they were shown since the last limpa.
    QStringList mensagens() const {
        QStringList textos;
        for (const auto& caixa : m_apresentador.caixas())
            textos.append(caixa.texto);
        return textos;
    }

    // The result is -1 when VerificaPendencias fails, so a count of 0 means the verification ran
    // and found none of the codes. The join produces a quoted list, for example
    // '002180','001590','000470'.
    int errosDaVerificacao(const QStringList& codigos) const {
        if (!VerificaPendencias(m_declaracao))
            return -1;
        return ValorSQL(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE Nu_Mensagem IN ('%1')")
                            .arg(codigos.join(QStringLiteral("','"))))
            .toInt();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        m_declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        // This debt, with receita 056101, is the one every compensation belongs to unless a test
        // loads another.
        m_debito = InsereDebito(m_declaracao, QStringLiteral("02"), QStringLiteral("056101"));
        QVERIFY(m_area.mostra());
    }
    void init() { QVERIFY(CarregaDebitoCorrente(m_debito)); }
    // All compensations are deleted after each test, so the next one starts empty. This matters
    // because later tests count rows and read COMPENSACAO_COM_DARF without a WHERE.
    void cleanup() {
        m_area.area->closeAllSubWindows();
        ExecutaSQL(QStringLiteral("DELETE FROM COMPENSACAO_COM_DARF"));
    }

    // A new compensation starts without process: only the amount and the type are open.  A
    // DComp opens the number and the DARF; another type empties both again.
    void tipoDeProcessoAbreEEsvaziaPaineis() {
        frmCompCDarf* ficha = abre();
        ficha->inclui();
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        QCOMPARE(ControlesSemNome(ficha), QStringList());
        auto* painelNumero = ficha->findChild<QWidget*>(QStringLiteral("picNuProcesso"));
        auto* painelDarf = ficha->findChild<QGroupBox*>(QStringLiteral("picInformacoesDARF"));
        auto* painelJudicial = ficha->findChild<QGroupBox*>(QStringLiteral("picProcJudic"));
        // The type list starts on "0". Its items include no judicial process, so that type only
        // comes from imported data.
        QCOMPARE(CaixaDaFicha<ListaEscolha>(ficha, "cmbProcesso")->codigo(), QStringLiteral("0"));
        QVERIFY(!painelNumero->isEnabled());
        QVERIFY(!painelDarf->isEnabled());
        QVERIFY(!painelJudicial->isVisible());
        QCOMPARE(CaixaDaFicha<ListaEscolha>(ficha, "cmbProcesso")->findText(QStringLiteral("Processo Judicial")), -1);

        EscolheNaLista(ficha, "cmbProcesso", QStringLiteral("3"));
        QVERIFY(painelNumero->isEnabled());
        QVERIFY(painelDarf->isEnabled());
        auto* numero = CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso");
        auto* receita = CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec");
        numero->defineConteudo(NumeroDComp(Cnpj, QStringLiteral("04")));
        receita->defineConteudo(QStringLiteral("2089"));
        CaixaDaFicha<CampoValor>(ficha, "tdbnVaPrinc")->setText(QStringLiteral("10,00"));

        // Switching from type 3 to type 1 empties the number, the code and the principal. It also
        // gives the number the 17-digit mask, and it keeps the number panel open while closing the
        // DARF panel.
        EscolheNaLista(ficha, "cmbProcesso", QStringLiteral("1"));
        QVERIFY(numero->conteudo().isEmpty());
        QCOMPARE(numero->inputMask(), QStringLiteral("99999999999999999;_"));
        QVERIFY(receita->conteudo().isEmpty());
        // A default-built Moeda is what an emptied value box reads back as.
        QCOMPARE(CaixaDaFicha<CampoValor>(ficha, "tdbnVaPrinc")->valor(), Moeda());
        QVERIFY(painelNumero->isEnabled());
        QVERIFY(!painelDarf->isEnabled());
    }

    // The issue that kept every 1070 compensation in error: its reference is stored, and the
    // verification finds nothing wrong with it.
    void dcompDeCodigo1070ComReferencia() {
        frmCompCDarf* ficha = abre();
        const QString referencia = Referencia1070();
        preenche(ficha, Com(DCompCorreta(), {{QStringLiteral("tdbmCoRec"), QStringLiteral("1070")},
                                             {QStringLiteral("TDBMNuRef"), referencia}}),
                 true);
        // Each box was left as a user leaves it, and the confirmation showed no message at all.
        QVERIFY(ficha->confirma());
        QCOMPARE(mensagens(), QStringList());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Nu_Referencia FROM COMPENSACAO_COM_DARF")).toString(), referencia);
        // The period 31122008, given as day, month and year, is stored reversed as 20081231.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT PA_Invertido FROM COMPENSACAO_COM_DARF")).toString(),
                 QStringLiteral("20081231"));
        // Both the DARF total and its principal come from tdbnVaPrinc's 1000,00, that is 100000
        // centavos.
        for (const char* coluna : {"Va_Total_DARF", "Va_Principal"})
            QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT %1 FROM COMPENSACAO_COM_DARF")
                                                   .arg(QLatin1String(coluna)))),
                     Moeda::deCentavos(100000));
        // The debt's compensated total becomes tdbnVaCompDeb's 300,00, that is 30000 centavos.
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT Va_Compensacao_Com_Darf FROM DEBITO"))),
                 Moeda::deCentavos(30000));
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("Total Compensado do Débito:"));
        // None of the three messages appears among the verification's errors for this declaration.
        QCOMPARE(errosDaVerificacao({QStringLiteral("002180"), QStringLiteral("001590"), QStringLiteral("000470")}), 0);
    }

    // The number in the list with the separators of its length, and while the record is
    // changed with the digits its type takes (a number of another length is emptied).
    void mascarasDoNumero_data() {
        // Columns: the process type of the stored row, the length of its number, the mask shown
        // while browsing, the mask used by altera, and whether altera keeps the number.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<QString>("naLista");
        QTest::addColumn<QString>("aoAlterar");
        QTest::addColumn<bool>("mantido");

        const QString quinze = QStringLiteral("99999.999999/99-99;_");
        const QString dezessete = QStringLiteral("99999.999999/9999-99;_");
        const QString dcomp = QStringLiteral("99999.99999.999999.9.9.99-9999;_");
        const QString digitos15 = QStringLiteral("999999999999999;_");
        const QString digitos17 = QStringLiteral("99999999999999999;_");
        const QString digitos24 = QStringLiteral("999999999999999999999999;_");
        QTest::newRow("administrative, 15 digits") << "1" << 15 << quinze << digitos17 << true;
        QTest::newRow("administrative, 17 digits") << "1" << 17 << dezessete << digitos17 << true;
        // A 24-digit number under type 1 is shown with the DComp separators. It is emptied on
        // altera because that type edits 17 digits.
        QTest::newRow("administrative, a DComp's 24") << "1" << 24 << dcomp << digitos17 << false;
        QTest::newRow("DComp") << "3" << 24 << dcomp << digitos24 << true;
        QTest::newRow("DComp of 15 digits") << "3" << 15 << quinze << digitos24 << false;
        QTest::newRow("DComp without DARF") << "4" << 24 << dcomp << digitos24 << true;
        // Without a process the browsing mask is empty.
        QTest::newRow("no process") << "0" << 15 << "" << digitos15 << true;
    }
    void mascarasDoNumero() {
        QFETCH(QString, tipo);
        QFETCH(int, digitos);
        QFETCH(QString, naLista);
        QFETCH(QString, aoAlterar);
        QFETCH(bool, mantido);
        // The number is the first digitos characters of the 24-digit string, so 15 gives
        // 123456789012345.
        const QString numero = QStringLiteral("123456789012345678901234").left(digitos);
        // The row is inserted directly rather than through the sheet, so the sheet must format a
        // number it did not store itself.
        ExecutaSQL(QStringLiteral("INSERT INTO COMPENSACAO_COM_DARF (id_debito, In_Seq_Reg, In_Tipo_processo, "
                                  "Nu_Processo, Va_Compensado_Debito) VALUES (%1, 1, '%2', '%3', 10000)")
                       .arg(m_debito)
                       .arg(tipo, numero));
        frmCompCDarf* ficha = abre();
        // The list starts on its first column as shown, not scrolled sideways.
        QCOMPARE(ficha->grade()->horizontalHeader()->visualIndex(ficha->grade()->currentIndex().column()), 0);
        auto* caixa = CaixaDaFicha<CampoMascara>(ficha, "tdbmNuProcesso");
        QCOMPARE(caixa->inputMask(), naLista);
        QCOMPARE(caixa->conteudo(), numero);
        // altera switches the sheet to editing, where the mask becomes the digits-only one for the
        // type.
        ficha->altera();
        QCOMPARE(caixa->inputMask(), aoAlterar);
        QCOMPARE(caixa->conteudo(), mantido ? numero : QString());
    }

    // Boxes checked as they are left.
    void caixasRecusadasAoSair_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fica");

        // The fica column is empty in every row, so each refused box is expected to be emptied.
        QTest::newRow("code 9004 pays other debts") << "tdbmCoRec" << "9004" << "001590" << "";
        QTest::newRow("code 2160") << "tdbmCoRec" << "2160" << "001575" << "";
        QTest::newRow("a person's CPF") << "txtcpfcgc" << "11144477735" << "000020" << "";
        QTest::newRow("a 1070 reference with a wrong digit") << "TDBMNuRef" << Referencia1070(false) << "002180"
                                                            << "";
        QTest::newRow("a malformed DComp") << "tdbmNuProcesso" << QStringLiteral("1").repeated(24) << "001680"
                                           << "";
    }
    void caixasRecusadasAoSair() {
        QFETCH(QString, caixa);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        frmCompCDarf* ficha = abre();
        // The code is set to 1070 and the boxes are filled without being left, so only the target
        // box's own check runs when saiDoCampo is called.
        preenche(ficha, Com(DCompCorreta(), {{QStringLiteral("tdbmCoRec"), QStringLiteral("1070")}}));
        auto* alvo = CaixaDaFicha<CampoMascara>(ficha, qPrintable(caixa));
        alvo->defineConteudo(valor);
        // Messages are cleared after filling so that only the message raised on leaving the box is
        // compared.
        m_apresentador.limpa();
        ficha->saiDoCampo(alvo);
        QCOMPARE(mensagens(), QStringList{MensagemTexto(mensagem)});
        QCOMPARE(alvo->conteudo(), fica);
    }

    // The checks on "&Ok": the message, and nothing stored.
    void recusas_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Caixas>("caixas");
        QTest::addColumn<QString>("mensagem");

        const Caixas dcomp = DCompCorreta();
        // Each case changes one box of the good DComp, so the expected message belongs to that box
        // alone.
        const auto com = [&](const QString& caixa, const QString& valor) { return Com(dcomp, {{caixa, valor}}); };
        // For types 0 and 1 only the compensated amount is filled, or only the number, so the
        // first missing requirement decides the message.
        const Caixas valor{{QStringLiteral("tdbnVaCompDeb"), QStringLiteral("10,00")}};
        QTest::newRow("no process") << "0" << valor << "001790";
        QTest::newRow("administrative process without number") << "1" << valor << "001760";
        QTest::newRow("administrative process of wrong digits")
            << "1" << Caixas{{QStringLiteral("tdbmNuProcesso"), QStringLiteral("123456789012345")}} << "001940";
        QTest::newRow("a DComp of another credit")
            << "3" << com(QStringLiteral("tdbmNuProcesso"), NumeroDComp(Cnpj, QStringLiteral("01"))) << "001720";
        QTest::newRow("no CNPJ") << "3" << com(QStringLiteral("txtcpfcgc"), {}) << "000250";
        QTest::newRow("no code") << "3" << com(QStringLiteral("tdbmCoRec"), {}) << "001560";
        QTest::newRow("code 1070 without reference") << "3" << com(QStringLiteral("tdbmCoRec"), "1070") << "002180";
        QTest::newRow("code 4028 without reference") << "3" << com(QStringLiteral("tdbmCoRec"), "4028") << "001580";
        QTest::newRow("a code that pays other debts") << "3" << com(QStringLiteral("tdbmCoRec"), "9004") << "001590";
        QTest::newRow("a DARF of nothing") << "3" << com(QStringLiteral("tdbnVaPrinc"), "0") << "001620";
        QTest::newRow("nothing compensated") << "3" << com(QStringLiteral("tdbnVaCompDeb"), "0") << "002205";
    }
    void recusas() {
        QFETCH(QString, tipo);
        QFETCH(Caixas, caixas);
        QFETCH(QString, mensagem);
        frmCompCDarf* ficha = abre();
        preenche(ficha, caixas, false, tipo);
        m_apresentador.limpa();
        // Nao is queued for any question the confirmation asks, so a question that offers to
        // continue is declined.
        m_apresentador.planeja(Resposta::Nao);
        // Besides returning false, the sheet must stay in inclusion mode and no row may be stored.
        QVERIFY(!ficha->confirma());
        QCOMPARE(mensagens(), QStringList{MensagemTexto(mensagem)});
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM COMPENSACAO_COM_DARF")).toInt(), 0);
    }

    // A DComp whose DARF lacks its dates is stored after the user is told of each.
    void dcompSemDatasDoDarf() {
        frmCompCDarf* ficha = abre();
        // The period and the due date are both emptied. The confirmation is still expected to
        // succeed, after one message for each date, in that order.
        preenche(ficha, Com(DCompCorreta(), {{QStringLiteral("TDBMPerApuracao"), {}},
                                             {QStringLiteral("TDBMVencimento"), {}}}));
        QVERIFY(ficha->confirma());
        QCOMPARE(mensagens(), (QStringList{MensagemTexto(QStringLiteral("002210")),
                                           MensagemTexto(QStringLiteral("002220"))}));
    }

    // A judicial process (brought by an import) shows its court to be corrected; a state
    // outside the table is refused with this sheet's message.
    void processoJudicialImportado() {
        // Type '2' is inserted directly with a court, a city and DF, because the sheet's type list
        // offers no judicial process.
        ExecutaSQL(QStringLiteral("INSERT INTO COMPENSACAO_COM_DARF (id_debito, In_Seq_Reg, In_Tipo_processo, "
                                  "Nu_Processo, In_Medida_Judicial, Nu_Vara, No_Municipio, Co_UF, "
                                  "Va_Compensado_Debito) VALUES (%1, 1, '2', '200934000123456', '1', '12', "
                                  "'Brasília', 'DF', 10000)")
                       .arg(m_debito));
        frmCompCDarf* ficha = abre();
        ficha->altera();
        QVERIFY(ficha->findChild<QGroupBox*>(QStringLiteral("picProcJudic"))->isVisible());
        auto* uf = CaixaDaFicha<CampoMascara>(ficha, "TDBMCo_UF");
        // A state outside the table is refused on leaving the box, and the box returns to its
        // previous DF rather than being emptied.
        uf->defineConteudo(QStringLiteral("XX"));
        ficha->saiDoCampo(uf);
        QCOMPARE(mensagens(), QStringList{MensagemTexto(QStringLiteral("001180"))});
        QCOMPARE(uf->conteudo(), QStringLiteral("DF"));
        QVERIFY(ficha->confirma());
        // Only the last message is compared, because the refusal of XX is still in the recorded
        // list.
        QCOMPARE(mensagens().last(), MensagemTexto(QStringLiteral("001730")));
    }

    // In quota mode the record belongs to the quota, and the quota keeps the total.
    void compensacaoDaQuota() {
        // A second debt, with a final true argument, and a QUOTA row for it are created. This debt
        // then becomes the current one, replacing the shared debt until the next init.
        const int debito = InsereDebito(m_declaracao, QStringLiteral("01"), QStringLiteral("208901"), true);
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota) VALUES (%1, '1')").arg(debito));
        QVERIFY(CarregaDebitoCorrente(debito));
        // abre(true) opens the sheet in quota mode, which changes the total's label.
        frmCompCDarf* ficha = abre(true);
        preenche(ficha, DCompCorreta());
        QVERIFY(ficha->confirma());
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("Total Compensado da Quota:"));
        // The 300,00 compensated is added to the quota's total, and one link row is written to
        // QUOTA_COMPENSACAO_COM_DARF.
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT Va_Compensacao_Com_Darf FROM QUOTA"))),
                 Moeda::deCentavos(30000));
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM QUOTA_COMPENSACAO_COM_DARF")).toInt(), 1);
        // The extra debt is deleted so that only the shared debt remains for the tests that
        // follow.
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO WHERE id_debito = %1").arg(debito));
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(TestFrmCompCDarf)
#include "tst_frmCompCDarf.moc"
