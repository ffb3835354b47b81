// The three registration sheets driven as a user would: a value typed and left is checked,
// refused with its message (the stored value coming back) or written to the row.
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/frmDadContr.h"
#include "declaration/frmDadPJ.h"
#include "declaration/frmDadRepre.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/ListaEscolha.h"
#include "ui/VinculoLinha.h"
#include "validation/criticas_cadastro.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {

// The declarant CNPJ of the declaration shared by all tests.
const QString Cnpj = QStringLiteral("11222333000181");

// A receipt number with right check digits, found from its first ten digits.
QString ReciboComDigitos(const QString& inicio) {
    // Tries suffixes 00 to 99 in turn and returns the first twelve-digit number ReciboValido
    // accepts. For "1234567890" it tries "123456789000", then "123456789001", and so on. If none
    // passes, it returns an empty string.
    for (int d = 0; d < 100; ++d) {
        const QString recibo = inicio + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
        if (ReciboValido(recibo))
            return recibo;
    }
    return {};
}

// Table, column and id are formatted into the SQL text. Only the first row is read, and a missing
// row gives an invalid QVariant.
QVariant Coluna(const QString& tabela, const QString& coluna, int id) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT %1 FROM %2 WHERE id_declaracao = %3")
                      .arg(coluna, tabela)
                      .arg(id));
    return consulta.next() ? consulta.value(0) : QVariant();
}

QString Texto(const QString& tabela, const QString& coluna, int id) {
    // Trimmed so padding blanks in a stored value don't spoil comparisons. A NULL or missing value
    // reads as an empty string.
    return Coluna(tabela, coluna, id).toString().trimmed();
}

void Executa(const QString& sql) {
    QSqlQuery comando(Banco());
    // On failure QVERIFY returns from this helper only; the failure is recorded and the calling
    // test carries on.
    QVERIFY2(comando.exec(sql), qPrintable(comando.lastError().text()));
}

// The code of the last box shown, found from its text.
QString CodigoDaCaixa(const ApresentadorRoteirizado& apresentador) {
    // No box shown reads as an empty code, which is what rows expecting no message compare
    // against.
    if (apresentador.caixas().isEmpty())
        return {};
    const QString texto = apresentador.caixas().last().texto;
    // Only the codes the tests expect are tried, in this order; the first whose text matches wins.
    for (const char* codigo :
         {"000040", "000840", "000850", "000860", "000191", "000600", "999992", "001080",
          "001110", "000870", "000940", "000950", "000985", "000995", "000990"}) {
        // The catalogue's text with any value in its placeholders.
        QString padrao = QRegularExpression::escape(
            MensagemTexto(QString::fromLatin1(codigo), {QStringLiteral("\x01"), QStringLiteral("\x01")}));
        padrao.replace(QRegularExpression::escape(QStringLiteral("\x01")), QStringLiteral(".*"));
        // anchoredPattern requires the whole box text to match, not just a part of it.
        if (QRegularExpression(QRegularExpression::anchoredPattern(padrao)).match(texto).hasMatch())
            return QString::fromLatin1(codigo);
    }
    // When no code matches, the raw text is returned, so a failed comparison shows the message
    // itself.
    return texto;
}

} // namespace

class TestFichasCadastro : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    // Members are destroyed in reverse order, so the sheets area and the presenter go before the
    // directory declared above them.
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    // Id of the declaration created once in initTestCase and shared by every test.
    int m_declaracao = 0;

    // Opens a sheet as the main window would: a maximised child window, active.
    template <typename Formulario>
    Formulario* abre(const QString& titulo) {
        auto* ficha = new Formulario;
        ficha->setWindowTitle(titulo);
        m_area.abre(ficha);
        // The presenter's record is cleared after opening, so boxes raised while the sheet loads
        // are not read as the answer to typing.
        m_apresentador.limpa();
        return ficha;
    }

    // Types a value over a box and leaves it with Enter, as the user does.
    void digitaESai(QWidget* caixa, const QString& valor) {
        caixa->setFocus();
        // Waits until focus has actually arrived, since the leave handling hangs on Enter pressed
        // in the focused box.
        QTRY_COMPARE(QApplication::focusWidget(), caixa);
        // The value is put into the box directly rather than typed key by key.
        VinculoLinha::mostraNaCaixa(caixa, valor);
        // Messages are switched on right before the Enter that triggers the check.
        Programa().mensagensAtivas = true;
        QTest::keyClick(caixa, Qt::Key_Return);
        // Lets the work queued by the key run before the caller reads the row or the boxes.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        // Runs once: the declaration for the first semester of 2009, with period end '3105',
        // qualification '08' and both forms '1'. The rows below depend on this, as "after the
        // period's end" with 0106 against 3105.
        m_declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"), QStringLiteral("Empresa"));
        Executa(QStringLiteral("UPDATE DECLARACAO SET Da_Periodo_Final = '3105', "
                               "In_Qualificacao = '08', In_Forma_Tributacao_T1 = '1', "
                               "In_Forma_Tributacao_T2 = '1' WHERE id_declaracao = %1")
                    .arg(m_declaracao));
        // The declaration is made current before the sheets area is shown, so sheets opened later
        // bind to it.
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        QVERIFY(m_area.mostra());
    }

    void criticasDosCampos_data() {
        // Columns: sheet class, object name of the box, value typed, expected message code (empty
        // for none), column written, and the value expected there afterwards.
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("gravado");

        const QString contr = QStringLiteral("frmDadContr");
        const QString pj = QStringLiteral("frmDadPJ");
        const QString repre = QStringLiteral("frmDadRepre");
        QTest::newRow("start: no such date")
            << contr << "tdbmPerInic" << "3102" << "000040" << "Da_Periodo_Inicial" << "0101";
        QTest::newRow("start: outside the semester")
            << contr << "tdbmPerInic" << "0107" << "000840" << "Da_Periodo_Inicial" << "0101";
        QTest::newRow("start: after the period's end")
            << contr << "tdbmPerInic" << "0106" << "000850" << "Da_Periodo_Inicial" << "0101";
        QTest::newRow("start: later than the semester, confirmed")
            << contr << "tdbmPerInic" << "0102" << "000860" << "Da_Periodo_Inicial" << "0102";
        QTest::newRow("receipt: wrong check digits")
            << contr << "TDBMNu_Retificada" << "123456789000" << "000191" << "Nu_Retificada" << "";
        QTest::newRow("receipt: right check digits")
            << contr << "TDBMNu_Retificada" << ReciboComDigitos("1234567890") << ""
            << "Nu_Retificada" << ReciboComDigitos("1234567890");
        QTest::newRow("nature: unknown code")
            << pj << "tdbmNatJur" << "9999" << "000600" << "Co_Natureza_Juridica" << "";
        QTest::newRow("nature: known code")
            << pj << "tdbmNatJur" << "2062" << "" << "Co_Natureza_Juridica" << "2062";
        QTest::newRow("nature: a group's code passes")
            << pj << "tdbmNatJur" << "0000" << "" << "Co_Natureza_Juridica" << "0000";
        QTest::newRow("state: unknown")
            << pj << "TDBMUF_Logradouro" << "XX" << "999992" << "Co_UF_Logradouro" << "";
        QTest::newRow("state: known")
            << pj << "TDBMUF_Caixa_Postal" << "SP" << "" << "Co_UF_Caixa_Postal" << "SP";
        QTest::newRow("CEP: digits only")
            << pj << "TDBMCEP" << "70040906" << "" << "Nu_CEP_UF_Logradouro" << "70040906";
        QTest::newRow("representative CPF: wrong digits")
            << repre << "tdbmCPF(0)" << "11144477700" << "001080" << "Nu_CPF_Representante" << "";
        QTest::newRow("representative CPF: new one is pointed out")
            << repre << "tdbmCPF(0)" << "11144477735" << "001110" << "Nu_CPF_Representante"
            << "11144477735";
        QTest::newRow("responsible person's CPF")
            << repre << "tdbmCPF(1)" << "11144477735" << "" << "Nu_CPF_Responsavel" << "11144477735";
        QTest::newRow("accountant's state: unknown")
            << repre << "TDBMUF_CRC_Responsavel" << "ZZ" << "999992" << "Co_UF_CRC_Responsavel" << "";
    }

    void criticasDosCampos() {
        QFETCH(QString, ficha);
        QFETCH(QString, caixa);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, coluna);
        QFETCH(QString, gravado);

        // Each row starts from start '0101' and a rectifying declaration, so the receipt box is
        // enabled.
        Executa(QStringLiteral("UPDATE DECLARACAO SET Da_Periodo_Inicial = '0101', "
                               "In_Retificadora = 1 WHERE id_declaracao = %1").arg(m_declaracao));
        QWidget* tela = nullptr;
        if (ficha == u"frmDadContr")
            tela = abre<frmDadContr>(QStringLiteral("Dados Iniciais"));
        else if (ficha == u"frmDadPJ")
            tela = abre<frmDadPJ>(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
        else
            tela = abre<frmDadRepre>(QStringLiteral("Dados dos Responsáveis pela Pessoa Jurídica"));
        auto* campo = tela->findChild<QWidget*>(caixa);
        QVERIFY(campo);
        // The representatives sheet writes to its own table; the other two write to DECLARACAO.
        const QString tabela =
            ficha == u"frmDadRepre" ? QStringLiteral("REPRESENTANTE_RESPONSAVEL") : QStringLiteral("DECLARACAO");
        // The value before typing, used to tell a refusal from a write.
        const QString antes = Texto(tabela, coluna, m_declaracao);

        digitaESai(campo, valor);

        QCOMPARE(CodigoDaCaixa(m_apresentador), mensagem);
        QCOMPARE(Texto(tabela, coluna, m_declaracao), gravado);
        // A refusal is a stored value left unchanged although something different was typed. For
        // example, "3102" over "0101" keeps "0101". A row typing the stored value itself is not
        // checked as a refusal.
        const bool recusado = gravado == antes && valor != antes;
        if (recusado) {
            // The stored value is back in the box, and the box keeps the focus.
            QCOMPARE(VinculoLinha::valorDaCaixa(campo).toString(), antes);
            QCOMPARE(QApplication::focusWidget(), campo);
        }
        // Clears the columns the rows write, so the next row's stored value and expected result
        // start from NULL.
        Executa(QStringLiteral("UPDATE DECLARACAO SET Co_Natureza_Juridica = NULL, "
                               "Co_UF_Caixa_Postal = NULL, Nu_Retificada = NULL WHERE id_declaracao = %1")
                    .arg(m_declaracao));
        Executa(QStringLiteral("UPDATE REPRESENTANTE_RESPONSAVEL SET Nu_CPF_Representante = NULL, "
                               "Nu_CPF_Responsavel = NULL WHERE id_declaracao = %1")
                    .arg(m_declaracao));
    }

    // The rules follow what the user changes, on screen and in the row.
    void regrasSeguemAsEscolhas() {
        // Known state: not rectifying, so the receipt box is disabled, with qualification '08' and
        // both forms '1'.
        Executa(QStringLiteral("UPDATE DECLARACAO SET Da_Periodo_Inicial = '0101', "
                               "In_Retificadora = 0, In_Qualificacao = '08', "
                               "In_Forma_Tributacao_T1 = '1', In_Forma_Tributacao_T2 = '1' "
                               "WHERE id_declaracao = %1").arg(m_declaracao));
        auto* ficha = abre<frmDadContr>(QStringLiteral("Dados Iniciais"));
        auto* retificada = ficha->findChild<QWidget*>(QStringLiteral("TDBMNu_Retificada"));
        QVERIFY(!retificada->isEnabled());
        auto* balanco = ficha->findChild<QCheckBox*>(QStringLiteral("chkBalSusp"));
        QVERIFY(balanco->isEnabled());

        // A public body: both forms "8", disabled; no balance any more.
        auto* qualificacao = ficha->findChild<ListaEscolha*>(QStringLiteral("cmbQualiPJ"));
        qualificacao->defineCodigo(QStringLiteral("10"));
        // activated is emitted by hand, as a user's pick would raise it after the code is set.
        emit qualificacao->activated(qualificacao->currentIndex());
        // Qualification "10" writes "8" to both forms. The first list is then disabled, holds one
        // entry and the balance box turns off.
        QCOMPARE(Texto("DECLARACAO", "In_Forma_Tributacao_T1", m_declaracao), QStringLiteral("8"));
        QCOMPARE(Texto("DECLARACAO", "In_Forma_Tributacao_T2", m_declaracao), QStringLiteral("8"));
        auto* forma0 = ficha->findChild<ListaEscolha*>(QStringLiteral("cmbFormaTrib(0)"));
        QVERIFY(!forma0->isEnabled());
        QCOMPARE(forma0->count(), 1);
        QVERIFY(!balanco->isEnabled());
        QCOMPARE(qualificacao->toolTip(), QStringLiteral("Órgão Público"));

        // Back to a company in general: the forms start again from "not applicable".
        qualificacao->defineCodigo(QStringLiteral("08"));
        emit qualificacao->activated(qualificacao->currentIndex());
        // Back to "08", the forms are rewritten to "9", and "8" is no longer among the choices.
        QCOMPARE(Texto("DECLARACAO", "In_Forma_Tributacao_T1", m_declaracao), QStringLiteral("9"));
        QVERIFY(forma0->isEnabled());
        QVERIFY(forma0->findData(QStringLiteral("8")) < 0);

        // Monthly estimate in the first quarter: the second follows, the balance is offered.
        forma0->defineCodigo(QStringLiteral("1"));
        emit forma0->activated(forma0->currentIndex());
        // Choosing "1" for the first quarter also writes "1" to the second and enables the balance
        // box.
        QCOMPARE(Texto("DECLARACAO", "In_Forma_Tributacao_T2", m_declaracao), QStringLiteral("1"));
        QVERIFY(balanco->isEnabled());
        balanco->click();
        QCOMPARE(Texto("DECLARACAO", "In_Balanco_Suspensao", m_declaracao), QStringLiteral("1"));
        auto* junho = ficha->findChild<QCheckBox*>(QStringLiteral("chkBSMes(6)"));
        QCOMPARE(junho->text(), QStringLiteral("Junho"));
        // June stays disabled because the period ends on 31 May ('3105'), while May can be ticked.
        QVERIFY(!junho->isEnabled()); // the period ends in May
        auto* maio = ficha->findChild<QCheckBox*>(QStringLiteral("chkBSMes(5)"));
        QVERIFY(maio->isEnabled());
        maio->click();
        QCOMPARE(Texto("DECLARACAO", "In_BS_Mes5", m_declaracao), QStringLiteral("1"));

        // A period from April on drops the first quarter and its months.
        m_apresentador.planeja(Resposta::OK);
        digitaESai(ficha->findChild<QWidget*>(QStringLiteral("tdbmPerInic")), QStringLiteral("0104"));
        QCOMPARE(Texto("DECLARACAO", "Da_Periodo_Inicial", m_declaracao), QStringLiteral("0104"));
        // With the start in April, the first form goes back to "9" and is disabled. The May tick
        // survives, the January box is disabled, and the in-memory record also holds '0104'.
        QCOMPARE(Texto("DECLARACAO", "In_Forma_Tributacao_T1", m_declaracao), QStringLiteral("9"));
        QVERIFY(!forma0->isEnabled());
        QCOMPARE(Texto("DECLARACAO", "In_BS_Mes5", m_declaracao), QStringLiteral("1"));
        QVERIFY(!ficha->findChild<QCheckBox*>(QStringLiteral("chkBSMes(1)"))->isEnabled());
        QCOMPARE(RegDeclaracao()->periodoInicial.aparado(), QStringLiteral("0104"));

        // Rectification: ticking points it out and opens the receipt; unticking clears it.
        auto* retificadora = ficha->findChild<QCheckBox*>(QStringLiteral("chkRetificadora"));
        // Cleared so the code read is that of the box raised by ticking.
        m_apresentador.limpa();
        retificadora->click();
        QCOMPARE(CodigoDaCaixa(m_apresentador), QStringLiteral("000870"));
        QVERIFY(retificada->isEnabled());
        // A receipt with right digits is written. Unticking then clears the column and disables
        // the box again.
        digitaESai(retificada, ReciboComDigitos("9876543210"));
        QCOMPARE(Texto("DECLARACAO", "Nu_Retificada", m_declaracao), ReciboComDigitos("9876543210"));
        retificadora->click();
        QCOMPARE(Texto("DECLARACAO", "Nu_Retificada", m_declaracao), QString());
        QVERIFY(!retificada->isEnabled());

        // The indicators tell what they mean; the obligation names last year.
        m_apresentador.limpa();
        ficha->findChild<QCheckBox*>(QStringLiteral("chkSCP"))->click();
        QCOMPARE(CodigoDaCaixa(m_apresentador), QStringLiteral("000940"));
        ficha->findChild<QCheckBox*>(QStringLiteral("chkIn_PJ_Obrigada_Ano_Anterior"))->click();
        // The declaration's period is 200901, so the obligation message must name the year before,
        // 2008.
        QVERIFY(m_apresentador.caixas().last().texto.contains(QStringLiteral("2008")));
    }

    void arvoreDeNaturezas() {
        auto* ficha = abre<frmDadPJ>(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
        auto* arvore = ficha->findChild<QTreeWidget*>(QStringLiteral("tvwNatJur"));
        // The tree is hidden until its button is pressed; it then shows 5 top-level groups, the
        // second of them searched for code 2062.
        QVERIFY(!arvore->isVisible());
        ficha->findChild<QPushButton*>(QStringLiteral("cmdNatJur"))->click();
        QVERIFY(arvore->isVisible());
        QCOMPARE(arvore->topLevelItemCount(), 5);
        QCOMPARE(arvore->topLevelItem(1)->text(0), QStringLiteral("Entidades Empresariais"));

        QTreeWidgetItem* escolhido = nullptr;
        for (int i = 0; i < arvore->topLevelItem(1)->childCount(); ++i)
            if (arvore->topLevelItem(1)->child(i)->text(0).startsWith(QStringLiteral("2062")))
                escolhido = arvore->topLevelItem(1)->child(i);
        QVERIFY(escolhido);
        // A group is no choice.
        arvore->setCurrentItem(arvore->topLevelItem(1));
        // Enter on a group writes nothing, and the column stays empty.
        QTest::keyClick(arvore, Qt::Key_Return);
        QCOMPARE(Texto("DECLARACAO", "Co_Natureza_Juridica", m_declaracao), QString());

        arvore->setCurrentItem(escolhido);
        QTest::keyClick(arvore, Qt::Key_Return);
        QCOMPARE(Texto("DECLARACAO", "Co_Natureza_Juridica", m_declaracao), QStringLiteral("2062"));
        QVERIFY(!arvore->isVisible());
        // The name is the item's text after its first seven characters, which start with the code.
        // Both the label and the in-memory record must show it.
        const QString nome = escolhido->text(0).mid(7);
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblNatJur"))->text(), nome);
        QCOMPARE(RegDeclaracao()->nomeNaturezaJuridica.aparado(), nome);
    }

    // A failed write is reported, keeps the stored value and loses no other field.
    void falhaDoBancoNaoPerdeCampos() {
        auto* ficha = abre<frmDadPJ>(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
        // Written before the trigger exists; it proves below that the failure loses no other
        // field.
        digitaESai(ficha->findChild<QWidget*>(QStringLiteral("TDBTMunicipio")), QStringLiteral("Brasília"));
        // The trigger makes every update of No_Bairro abort with a disk error. The presenter is
        // planned to answer Cancelar to the report.
        Executa(QStringLiteral("CREATE TRIGGER falha_bairro BEFORE UPDATE OF No_Bairro ON DECLARACAO "
                               "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        m_apresentador.limpa();
        m_apresentador.planeja(Resposta::Cancelar);
        auto* bairro = ficha->findChild<QWidget*>(QStringLiteral("TDBTBairro"));
        digitaESai(bairro, QStringLiteral("Asa Norte"));
        // Dropped right away so the checks and the next write are not hit by it.
        Executa(QStringLiteral("DROP TRIGGER falha_bairro"));

        // Exactly one box, the failure report. The column stays NULL and the box shows the stored,
        // empty value.
        QCOMPARE(m_apresentador.caixas().size(), 1);
        QCOMPARE(Texto("DECLARACAO", "No_Bairro", m_declaracao), QString());
        QCOMPARE(VinculoLinha::valorDaCaixa(bairro).toString(), QString());
        QCOMPARE(Texto("DECLARACAO", "No_Municipio", m_declaracao), QStringLiteral("Brasília"));

        // The next field is written as usual.
        digitaESai(bairro, QStringLiteral("Asa Sul"));
        QCOMPARE(Texto("DECLARACAO", "No_Bairro", m_declaracao), QStringLiteral("Asa Sul"));
    }

    // Enter walks the boxes in the order they stand on the screen.
    void enterPercorreNaOrdemDaTela() {
        auto* ficha = abre<frmDadRepre>(QStringLiteral("Dados dos Responsáveis pela Pessoa Jurídica"));
        // The representatives sheet lists 18 boxes. Each Enter must move focus to the next one in
        // that list, ending on the last.
        const QList<QWidget*> caixas = ficha->caixas();
        QCOMPARE(caixas.size(), 18);
        caixas.first()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), caixas.first());
        for (QWidget* proxima : caixas.mid(1)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), proxima);
        }
    }

    // Text boxes take only the width and characters the delivery file carries.
    void caixasDeTextoSeguemOArquivo() {
        auto* ficha = abre<frmDadPJ>(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
        auto* nome = ficha->findChild<QLineEdit*>(QStringLiteral("TDBTNome"));
        // Widths the delivery file allows: 115 for the name, 6 for the number and 115 for the
        // e-mail.
        QCOMPARE(nome->maxLength(), 115);
        QCOMPARE(ficha->findChild<QLineEdit*>(QStringLiteral("TDBTNumero"))->maxLength(), 6);
        // The last column of a record, followed by reserved blanks.
        QCOMPARE(ficha->findChild<QLineEdit*>(QStringLiteral("TDBTEMail"))->maxLength(), 115);
        nome->setFocus();
        nome->clear();
        // Each character goes as a key event, with its uppercase code as key and the character as
        // text. The brackets are refused, so "Açúcar [e] Cia" leaves "Açúcar e Cia".
        for (const QChar caractere : QStringLiteral("Açúcar [e] Cia"))
            QTest::sendKeyEvent(QTest::Click, nome, Qt::Key(caractere.toUpper().unicode()),
                                QString(caractere), Qt::NoModifier);
        QCOMPARE(nome->text(), QStringLiteral("Açúcar e Cia"));
        // Every box is announced by its caption.
        for (QWidget* caixa : ficha->findChildren<QLineEdit*>())
            if (caixa->isVisible() && caixa->focusPolicy() != Qt::NoFocus)
                QVERIFY2(!caixa->accessibleName().isEmpty(), qPrintable(caixa->objectName()));
    }
};

// The sheets are real widgets, so this test needs a full GUI application.
QTEST_MAIN(TestFichasCadastro)
#include "tst_fichas_cadastro.moc"
