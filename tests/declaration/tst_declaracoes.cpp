// Creating, listing, opening and deleting declarations.
#include "app/MDIBrax.h"
#include "base/formatacao.h"
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "declaration/declaracoes.h"
#include "declaration/frmAbrir_Decla.h"
#include "declaration/frmConfirmaExclusao.h"
#include "declaration/frmExcluir_Decla.h"
#include "declaration/frmNova.h"
#include "declaration/lista_declaracoes.h"
#include "store/records.h"
#include "support/janela_teste.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Two distinct company identifiers, so that one company's declarations can be told apart from
// another's.
const QString CnpjA = QStringLiteral("11222333000181");
const QString CnpjB = QStringLiteral("11444777000161");

// Returns the first column of the first row as an integer. It returns -1 when the query fails or
// gives no row, which keeps a failure apart from a real count of 0.
int Conta(const QString& sql) {
    QSqlQuery consulta(Banco());
    return consulta.exec(sql) && consulta.next() ? consulta.value(0).toInt() : -1;
}

// Returns the declaration's row in the given table, or an empty record when there is none, which
// is what the isEmpty checks test.
QSqlRecord Linha(const QString& tabela, int id) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT * FROM %1 WHERE id_declaracao = %2").arg(tabela).arg(id));
    return consulta.next() ? consulta.record() : QSqlRecord();
}

// A declaration with its registration data filled in, to be copied from.
int DeclaracaoPreenchida(const QString& sofg) {
    // The UPDATE on REPRESENTANTE_RESPONSAVEL relies on InsereDeclaracao having created that row,
    // since the copy test expects its values to be carried over.
    const int id = InsereDeclaracao(CnpjA, sofg, QStringLiteral("Empresa Anterior"));
    QSqlQuery(Banco()).exec(
        QStringLiteral(
            "UPDATE DECLARACAO SET In_PJ_Inativa = 1, In_Qualificacao = '03', "
            "In_Forma_Tributacao_T1 = '1', In_Forma_Tributacao_T2 = '2', Co_Natureza_Juridica = "
            "'2062', No_Logradouro = 'Rua A', Nu_CEP_UF_Logradouro = '70000000', No_Email = "
            "'a@b.br', In_Balanco_Suspensao = 1, In_BS_Mes3 = 1, In_RET = 1, In_PJ_SCP = 1, "
            "In_Importacao = '1', In_Retificadora = 1, Nu_Retificada = '123' WHERE id_declaracao "
            "= ") +
        QString::number(id));
    QSqlQuery(Banco()).exec(
        QStringLiteral("UPDATE REPRESENTANTE_RESPONSAVEL SET No_Representante = 'Maria', "
                       "Nu_CPF_Representante = '11144477735', No_Email_Responsavel = 'c@d.br' "
                       "WHERE id_declaracao = ") +
        QString::number(id));
    return id;
}

// The new-declaration dialog, shown and filled.
struct Nova {
    // The dialog is declared before the pointer members, so it is built before their initialisers
    // look up its children by name.
    frmNova dialogo;
    QLineEdit* cnpj = dialogo.findChild<QLineEdit*>(QStringLiteral("mskCNPJ"));
    QComboBox* semestre = dialogo.findChild<QComboBox*>(QStringLiteral("cboSemestre"));
    QComboBox* ano = dialogo.findChild<QComboBox*>(QStringLiteral("cboAnoApuracao"));
    QCheckBox* especial = dialogo.findChild<QCheckBox*>(QStringLiteral("chkSituacaoEspecial"));
    QLineEdit* data = dialogo.findChild<QLineEdit*>(QStringLiteral("dateEvento"));
    QComboBox* evento = dialogo.findChild<QComboBox*>(QStringLiteral("cboEvento"));
    QPushButton* ok = dialogo.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QPushButton* cancelar = dialogo.findChild<QPushButton*>(QStringLiteral("cmdCancelar"));

    // Showing and activating the dialog lets setFocus and focus-out checks take effect in the
    // tests.
    Nova() {
        dialogo.show();
        dialogo.activateWindow();
        QApplication::setActiveWindow(&dialogo);
    }
    // Sets the fields directly, without key events, so no focus-out check runs.
    void preenche(const QString& numero, const QString& sem, const QString& exercicio) {
        cnpj->setText(numero);
        semestre->setCurrentText(sem);
        ano->setCurrentText(exercicio);
    }
    // Types into a field and leaves it for another control.
    void digitaESai(QLineEdit* campo, const QString& texto, QWidget* destino) {
        campo->setFocus();
        // Typing starts at the first position of the masked field, so the characters fill it from
        // the left.
        campo->setCursorPosition(0);
        QTest::keyClicks(campo, texto);
        destino->setFocus();
        QTest::qWait(1); // the check runs once the focus has moved
    }
};

} // namespace

class TesteDeclaracoes : public QObject {
    Q_OBJECT

private:
    // Both are remade in init for every test and every data row, so each one gets a fresh database
    // and an empty record of boxes.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
        // Clears the current records, so RegDeclaracao()->id starts at 0, which
        // declaracaoJaExistente checks after a No.
        LimpaRegistrosCorrentes();
        // The dialogs run inside a menu command.
        Programa().estadoTela = EstadoMenu;
    }
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    void novaDeclaracaoNormal() {
        Nova nova;
        // OK and the special-situation box stay disabled until identifier, semester and year are
        // all filled.
        QVERIFY(!nova.ok->isEnabled());
        QVERIFY(!nova.especial->isEnabled());
        nova.preenche(CnpjA, QStringLiteral("2"), QStringLiteral("2009"));
        QVERIFY(nova.especial->isEnabled());
        QVERIFY(nova.ok->isEnabled());
        nova.ok->click();

        QCOMPARE(nova.dialogo.result(), int(QDialog::Accepted));
        // No box is shown because the company has no other declaration whose data could be copied.
        QVERIFY(m_apresentador->caixas().isEmpty()); // no other declaration of the company
        const int id = RegDeclaracao()->id;
        QVERIFY(id != 0);
        const QSqlRecord linha = Linha(QStringLiteral("DECLARACAO"), id);
        QCOMPARE(linha.value("Nu_CNPJ").toString(), CnpjA);
        // Semester "2" of 2009 is stored as "200902".
        QCOMPARE(linha.value("In_sofg").toString(), QStringLiteral("200902"));
        QCOMPARE(linha.value("In_Situacao_Especial").toString(), QStringLiteral("0"));
        // With no special situation, the event date is stored as eight zeros.
        QCOMPARE(linha.value("Da_Evento").toString(), QStringLiteral("00000000"));
        // The second semester's period, as day-month pairs, runs from 1 July to 31 December.
        QCOMPARE(linha.value("Da_Periodo_Inicial").toString(), QStringLiteral("0107"));
        QCOMPARE(linha.value("Da_Periodo_Final").toString(), QStringLiteral("3112"));
        // The representative row is created together with the declaration.
        QVERIFY(!Linha(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), id).isEmpty());
        QCOMPARE(RegDeclaracao()->cnpj.aparado(), CnpjA);
        QCOMPARE(RegDeclaracao()->semestreAno.aparado(), QStringLiteral("200902"));
    }

    // The same identity again: the user may open the existing one instead.
    void declaracaoJaExistente_data() {
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("sim abre a existente") << int(Resposta::Sim) << true;
        QTest::newRow("não fica no diálogo") << int(Resposta::Nao) << false;
    }
    void declaracaoJaExistente() {
        QFETCH(int, resposta);
        QFETCH(bool, aceita);
        // The new declaration will have the same identifier and semester as this one.
        const int existente =
            InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        Nova nova;
        nova.preenche(CnpjA, QStringLiteral("1"), QStringLiteral("2009"));
        m_apresentador->planeja(resposta);
        nova.ok->click();

        // Only the one question about the existing declaration is asked.
        QCOMPARE(m_apresentador->caixas().size(), 1);
        QCOMPARE(m_apresentador->caixas().at(0).texto, MensagemTexto(QStringLiteral("000070")));
        QCOMPARE(m_apresentador->caixas().at(0).botoes, 36);
        // Whatever the answer, no second row is inserted.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
        // Yes closes the dialog and opens the existing declaration; No leaves the dialog open with
        // nothing current.
        QCOMPARE(nova.dialogo.isVisible(), !aceita);
        QCOMPARE(RegDeclaracao()->id, aceita ? existente : 0);
    }

    // Another declaration of the company: its registration data may be copied.
    void copiaDaDeclaracaoAnterior() {
        // The company has two older declarations and another company has one. The question offers
        // the newest of the company's own, 200802.
        const int anterior = DeclaracaoPreenchida(QStringLiteral("200802"));
        InsereDeclaracao(CnpjA, QStringLiteral("200801"), QStringLiteral("Mais Antiga"));
        InsereDeclaracao(CnpjB, QStringLiteral("200901"), QStringLiteral("Outra Empresa"));

        Nova nova;
        nova.preenche(CnpjA, QStringLiteral("1"), QStringLiteral("2009"));
        // Cancel keeps the dialog open and inserts nothing.
        m_apresentador->planeja(Resposta::Cancelar);
        nova.ok->click();
        QVERIFY(nova.dialogo.isVisible());
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 3);
        const auto& pergunta = m_apresentador->caixas().at(0);
        QCOMPARE(pergunta.botoes, 35);
        // The question lists the offered declaration's name, formatted identifier, semester, type
        // and situation, separated by CR LF. "Retificadora" comes from In_Retificadora = 1 in the
        // source.
        QCOMPARE(pergunta.texto,
                 MensagemTexto(QStringLiteral("000080"),
                               {QStringLiteral("Empresa Anterior\r\n11.222.333/0001-81\r\n"
                                               "2º Sem. 2008\r\nRetificadora\r\nNormal ")}));

        // Yes creates the declaration with the offered one's registration data.
        m_apresentador->planeja(Resposta::Sim);
        nova.ok->click();
        QCOMPARE(nova.dialogo.result(), int(QDialog::Accepted));
        const QSqlRecord nova1 = Linha(QStringLiteral("DECLARACAO"), RegDeclaracao()->id);
        const QSqlRecord origem = Linha(QStringLiteral("DECLARACAO"), anterior);
        // Each column named by ColunasCopiadasDeclaracao must match the source exactly.
        for (const QString& coluna : ColunasCopiadasDeclaracao())
            QCOMPARE(nova1.value(coluna), origem.value(coluna));
        // Identity, type, balance and regime indicators and the import marker stay the new
        // declaration's own.
        for (const char* coluna :
             {"In_Balanco_Suspensao", "In_BS_Mes3", "In_RET", "In_PJ_SCP", "In_Retificadora"})
            QCOMPARE(nova1.value(QLatin1String(coluna)).toInt(), 0);
        QVERIFY(nova1.value("In_Importacao").isNull());
        QVERIFY(nova1.value("Nu_Retificada").isNull());
        // The semester is the one typed in the dialog, not the source's.
        QCOMPARE(nova1.value("In_sofg").toString(), QStringLiteral("200901"));
        const QSqlRecord representante =
            Linha(QStringLiteral("REPRESENTANTE_RESPONSAVEL"), RegDeclaracao()->id);
        // The representative's name and e-mail are copied along with the declaration.
        QCOMPARE(representante.value("No_Representante").toString(), QStringLiteral("Maria"));
        QCOMPARE(representante.value("No_Email_Responsavel").toString(), QStringLiteral("c@d.br"));
    }

    // The second quarter's form of taxation does not apply to a period that ends within the
    // semester's first quarter.
    void regraDoNove_data() {
        // Each row gives the semester, the event index passed to MontaIdentidade, the event date
        // as day, month and year, and the expected period end and second-quarter form.
        QTest::addColumn<QString>("semestre");
        QTest::addColumn<int>("evento");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("periodoFinal");
        QTest::addColumn<QString>("formaT2");

        // An event on 15 March ends the period within the first quarter, so the copied form "2"
        // becomes "9".
        QTest::newRow("evento em 15 de março") << "1" << 2 << "15032009"
                                               << "1503"
                                               << "9";
        // 31 March is still within the first quarter.
        QTest::newRow("evento em 31 de março") << "1" << 5 << "31032009"
                                               << "3103"
                                               << "9";
        // An event in April reaches the second quarter, so the copied "2" is kept.
        QTest::newRow("evento em 15 de abril") << "1" << 2 << "15042009"
                                               << "1504"
                                               << "2";
        QTest::newRow("primeiro semestre normal") << "1" << 0 << ""
                                                  << "3006"
                                                  << "2";
        // 30 September is the last day of the second semester's first quarter.
        QTest::newRow("evento em 30 de setembro") << "2" << 1 << "30092009"
                                                  << "3009"
                                                  << "9";
        // 1 October already falls in the second semester's second quarter.
        QTest::newRow("evento em 1º de outubro") << "2" << 1 << "01102009"
                                                 << "0110"
                                                 << "2";
    }
    void regraDoNove() {
        QFETCH(QString, semestre);
        QFETCH(int, evento);
        QFETCH(QString, data);
        QFETCH(QString, periodoFinal);
        QFETCH(QString, formaT2);

        // Because init remakes the database, each data row starts with only this source
        // declaration.
        const int anterior = DeclaracaoPreenchida(QStringLiteral("200802"));
        const IdentidadeDeclaracao identidade =
            MontaIdentidade(CnpjA, semestre, QStringLiteral("2009"), evento, data);
        // Passing Sim as the answer copies from the source without showing the dialog.
        const int id = CriaNovaDeclaracao(identidade, anterior, Resposta::Sim);
        QVERIFY(id);
        const QSqlRecord linha = Linha(QStringLiteral("DECLARACAO"), id);
        QCOMPARE(linha.value("Da_Periodo_Final").toString(), periodoFinal);
        QCOMPARE(linha.value("In_Forma_Tributacao_T2").toString(), formaT2);
        // The first quarter's form is always copied as it stands.
        QCOMPARE(linha.value("In_Forma_Tributacao_T1").toString(), QStringLiteral("1"));
        if (evento) {
            QCOMPARE(linha.value("In_Situacao_Especial").toString(), QString::number(evento));
            // The stored event date is the typed date reversed, for example "15032009" becomes
            // "20090315".
            QCOMPARE(linha.value("Da_Evento").toString(), InverteData(data, 0));
        }

        // Without copying nothing is taken over, the rule included.
        const int semCopia =
            CriaNovaDeclaracao(MontaIdentidade(CnpjA, semestre, QStringLiteral("2010"), evento,
                                               data.left(4) + QStringLiteral("2010")),
                               anterior, Resposta::Nao);
        QVERIFY(
            Linha(QStringLiteral("DECLARACAO"), semCopia).value("In_Forma_Tributacao_T2").isNull());
    }

    void dataDoEvento() {
        Nova nova;
        nova.preenche(CnpjA, QStringLiteral("1"), QStringLiteral("2009"));
        nova.especial->setChecked(true);
        // Ticking the box raises one information box straight away.
        QCOMPARE(m_apresentador->caixas().size(), 1);
        QCOMPARE(m_apresentador->caixas().at(0).texto, MensagemTexto(QStringLiteral("000030")));
        QCOMPARE(m_apresentador->caixas().at(0).botoes, int(Botoes::Informacao));
        QVERIFY(nova.data->isEnabled() && nova.evento->isEnabled());
        // Only day and month are typed: the year is the chosen one.
        QCOMPARE(nova.data->text(), QStringLiteral("//2009"));
        QVERIFY(!nova.ok->isEnabled());

        const struct {
            const char* digitado;
            const char* mensagem;
        } recusas[] = {{"1507", "000060"}, {"3102", "000050"}, {"1", "000050"}};
        for (const auto& recusa : recusas) {
            m_apresentador->limpa();
            nova.digitaESai(nova.data, QString::fromLatin1(recusa.digitado), nova.evento);
            QCOMPARE(m_apresentador->caixas().size(), 1);
            QCOMPARE(m_apresentador->caixas().at(0).texto,
                     MensagemTexto(QString::fromLatin1(recusa.mensagem)));
            QCOMPARE(m_apresentador->caixas().at(0).botoes, int(Botoes::Critico));
            // A refused date is cleared back to the bare mask, and the field keeps the focus.
            QCOMPARE(nova.data->text(), QStringLiteral("//2009"));
            QVERIFY(nova.data->hasFocus());
        }

        // Leaving for the semester list does not check.
        m_apresentador->limpa();
        // This wrong date is left in place without any message, and the next call types over it.
        nova.digitaESai(nova.data, QStringLiteral("1507"), nova.semestre);
        QVERIFY(m_apresentador->caixas().isEmpty());

        nova.digitaESai(nova.data, QStringLiteral("1503"), nova.evento);
        QVERIFY(m_apresentador->caixas().isEmpty());
        // A valid date alone is not enough; the event must also be chosen.
        QVERIFY(!nova.ok->isEnabled()); // no event chosen yet
        // Index 2 is stored below as situation "3".
        nova.evento->setCurrentIndex(2);
        QVERIFY(nova.ok->isEnabled());
        nova.ok->click();
        const QSqlRecord linha = Linha(QStringLiteral("DECLARACAO"), RegDeclaracao()->id);
        QCOMPARE(linha.value("In_Situacao_Especial").toString(), QStringLiteral("3"));
        QCOMPARE(linha.value("Da_Evento").toString(), QStringLiteral("20090315"));
        QCOMPARE(linha.value("Da_Periodo_Inicial").toString(), QStringLiteral("0101"));
        // A special situation ends the period on the event date.
        QCOMPARE(linha.value("Da_Periodo_Final").toString(), QStringLiteral("1503"));

        // Unticking clears the event.
        Nova outra;
        outra.preenche(CnpjA, QStringLiteral("1"), QStringLiteral("2009"));
        outra.especial->setChecked(true);
        outra.evento->setCurrentIndex(1);
        outra.especial->setChecked(false);
        // Unticking the box clears the chosen event and disables the date. OK is enabled again
        // because the identity is complete.
        QCOMPARE(outra.evento->currentIndex(), -1);
        QVERIFY(!outra.data->isEnabled());
        QVERIFY(outra.ok->isEnabled());
    }

    // An untouched or emptied event date is no date: leaving it says nothing, and the check
    // box can always be unticked, even from a date that was typed wrong.
    void dataIntocadaNaoPrende() {
        Nova nova;
        nova.preenche(CnpjA, QStringLiteral("1"), QStringLiteral("2009"));
        nova.especial->setChecked(true);
        m_apresentador->limpa();

        // Leaving the empty date for any of these controls raises no box.
        for (QWidget* destino : std::initializer_list<QWidget*>{nova.cnpj, nova.evento, nova.especial})
            nova.digitaESai(nova.data, QString(), destino);
        QVERIFY(m_apresentador->caixas().isEmpty());

        nova.data->setFocus();
        // A single digit leaves the date incomplete before the box is unticked.
        QTest::keyClicks(nova.data, QStringLiteral("3"));
        // On the box itself: the check box spans the whole dialog.
        QTest::mouseClick(nova.especial, Qt::LeftButton, {}, QPoint(6, nova.especial->height() / 2));
        QTest::qWait(1);
        // Unticking does not check the incomplete date.
        QVERIFY(m_apresentador->caixas().isEmpty());
        QVERIFY(!nova.especial->isChecked());
        QVERIFY(!nova.data->isEnabled());
        QVERIFY(nova.ok->isEnabled());
    }

    void cnpjInvalido() {
        Nova nova;
        // An identifier with its last digit changed is refused as soon as the field is left.
        nova.digitaESai(nova.cnpj, QStringLiteral("11222333000182"), nova.semestre);
        QCOMPARE(m_apresentador->caixas().size(), 1);
        QCOMPARE(m_apresentador->caixas().at(0).texto, MensagemTexto(QStringLiteral("000020")));
        QCOMPARE(m_apresentador->caixas().at(0).botoes, int(Botoes::Critico));
        QVERIFY(nova.cnpj->hasFocus());
        // The refused identifier is cleared back to the mask's separators, and the field keeps the
        // focus.
        QCOMPARE(nova.cnpj->text(), QStringLiteral("../-"));

        // Leaving for "&Cancelar" does not check.
        m_apresentador->limpa();
        nova.digitaESai(nova.cnpj, QStringLiteral("123"), nova.cancelar);
        QVERIFY(m_apresentador->caixas().isEmpty());
        // Even with semester and year chosen, the incomplete identifier keeps OK disabled.
        nova.semestre->setCurrentIndex(0);
        nova.ano->setCurrentIndex(0);
        QVERIFY(!nova.ok->isEnabled());
    }

    void listaDeDeclaracoes() {
        InsereDeclaracao(CnpjB, QStringLiteral("200901"), QStringLiteral("Beta"));
        const int especial =
            InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Alfa"),
                             QStringLiteral("3"), QStringLiteral("20090315"));
        QSqlQuery(Banco()).exec(QStringLiteral("UPDATE DECLARACAO SET In_Retificadora = 1 WHERE "
                                               "id_declaracao = ") +
                                QString::number(especial));
        InsereDeclaracao(CnpjA, QStringLiteral("200902"), QStringLiteral("Alfa"));
        // An import still in progress is no declaration yet.
        InsereDeclaracao(CnpjA, QStringLiteral("200801"), QStringLiteral("Alfa"),
                         QStringLiteral("0"), QStringLiteral("00000000"), 3);

        ModeloListaDeclaracoes modelo;
        modelo.recarrega();
        // Three of the four declarations are listed. Company A's come first, the newer one before
        // the older, and then company B's.
        QCOMPARE(modelo.rowCount(), 3);
        auto celula = [&](int linha, int coluna) {
            return modelo.data(modelo.index(linha, coluna)).toString();
        };
        QCOMPARE(celula(0, ModeloListaDeclaracoes::SemestreAno), QStringLiteral("2º Sem./ 2009"));
        QCOMPARE(celula(1, ModeloListaDeclaracoes::CNPJ), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(celula(1, ModeloListaDeclaracoes::SemestreAno), QStringLiteral("1º Sem./ 2009"));
        // Situation "3" is shown by its name.
        QCOMPARE(celula(1, ModeloListaDeclaracoes::Situacao),
                 QStringLiteral("Incorporação/Incorporada"));
        // The stored "20090315" is shown as day/month/year.
        QCOMPARE(celula(1, ModeloListaDeclaracoes::DataEvento), QStringLiteral("15/03/2009"));
        QCOMPARE(celula(1, ModeloListaDeclaracoes::Tipo), QStringLiteral("Retificadora"));
        // A declaration without an event shows an empty date.
        QCOMPARE(celula(0, ModeloListaDeclaracoes::DataEvento), QString());
        QCOMPARE(celula(0, ModeloListaDeclaracoes::Situacao), QStringLiteral("Normal"));
        QCOMPARE(celula(2, ModeloListaDeclaracoes::NomeEmpresarial), QStringLiteral("Beta"));
        QCOMPARE(modelo.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Data do Evento"));

        // Opening: Enter on the grid chooses like "&Ok".
        frmAbrir_Decla abrir;
        auto* grade = abrir.findChild<TelaListaDeclaracoes*>(QStringLiteral("grdAbrir"));
        grade->selectRow(1);
        // Return on the selected row accepts the dialog and makes that declaration current.
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(abrir.result(), int(QDialog::Accepted));
        QCOMPARE(RegDeclaracao()->id, especial);
        QCOMPARE(RegDeclaracao()->situacaoEspecial.aparado(), QStringLiteral("3"));
    }

    void exclusaoNaoSimSim() {
        const int a = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("A"));
        const int b = InsereDeclaracao(CnpjA, QStringLiteral("200902"), QStringLiteral("B"));
        const int c = InsereDeclaracao(CnpjB, QStringLiteral("200901"), QStringLiteral("C"));
        // The debt under b checks that deleting a declaration also removes what hangs from it.
        QVERIFY(InsereDebito(b, QStringLiteral("01"), QStringLiteral("208901")));

        // The confirmation goes through the declarations one by one, in the order LeDeclaracoes
        // returns them, starting with A.
        frmConfirmaExclusao confirmacao(LeDeclaracoes());
        auto* pergunta = confirmacao.findChild<QLabel*>(QStringLiteral("lblPergunta"));
        QCOMPARE(pergunta->text(), QStringLiteral("Confirma exclusão?"));
        QVERIFY(!confirmacao.findChild<QPushButton*>(QStringLiteral("cmdTodas"))->isHidden());
        QCOMPARE(confirmacao.findChild<QLabel*>(QStringLiteral("lblNome"))->text(),
                 QStringLiteral("A"));
        // No skips A and moves on to B.
        confirmacao.nao();
        QCOMPARE(confirmacao.findChild<QLabel*>(QStringLiteral("lblNome"))->text(),
                 QStringLiteral("B"));
        confirmacao.sim();
        // After a Yes, the question changes its wording to "Confirma exclusão ?".
        QCOMPARE(pergunta->text(), QStringLiteral("Confirma exclusão ?"));
        // The second Yes deletes C, the last one, and the dialog is accepted.
        confirmacao.sim();
        QCOMPARE(confirmacao.result(), int(QDialog::Accepted));

        QVERIFY(ExisteDeclaracao(a));
        QVERIFY(!ExisteDeclaracao(b));
        QVERIFY(!ExisteDeclaracao(c));
        // Everything below a deleted declaration goes with it.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), 0);
        // Only A's representative row remains.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM REPRESENTANTE_RESPONSAVEL")), 1);
    }

    void exclusaoTodasECancelar() {
        for (const char* sofg : {"200801", "200802", "200901"})
            InsereDeclaracao(CnpjA, QString::fromLatin1(sofg), QStringLiteral("A"));
        {
            frmConfirmaExclusao confirmacao(LeDeclaracoes());
            // No keeps the first declaration, and Cancel then stops before deleting any of the
            // rest.
            confirmacao.nao();
            confirmacao.cancela();
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 3);
        }
        {
            frmConfirmaExclusao confirmacao(LeDeclaracoes());
            confirmacao.nao();
            // Todas deletes every remaining declaration after the one kept by No, leaving one.
            confirmacao.todas();
            QCOMPARE(confirmacao.result(), int(QDialog::Accepted));
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
        }
        // One declaration: only "&Sim" and "&Não".
        frmConfirmaExclusao uma(LeDeclaracoes());
        // With a single declaration, neither Todas nor Cancelar is offered.
        QVERIFY(uma.findChild<QPushButton*>(QStringLiteral("cmdTodas"))->isHidden());
        QVERIFY(uma.findChild<QPushButton*>(QStringLiteral("cmdCancelar"))->isHidden());

        // "&Todas" of the delete dialog selects every row, then none.
        InsereDeclaracao(CnpjB, QStringLiteral("200901"), QStringLiteral("B"));
        frmExcluir_Decla excluir;
        auto* ok = excluir.findChild<QPushButton*>(QStringLiteral("cmdOk"));
        auto* grade = excluir.findChild<TelaListaDeclaracoes*>(QStringLiteral("grdExcluir"));
        QVERIFY(!ok->isEnabled());
        // selecionaTodas toggles: the first call selects both rows and enables OK, and the second
        // clears the selection and disables OK again.
        excluir.selecionaTodas();
        QCOMPARE(grade->selecionadas().size(), 2);
        QVERIFY(ok->isEnabled());
        excluir.selecionaTodas();
        QVERIFY(grade->selecionadas().isEmpty());
        QVERIFY(!ok->isEnabled());
    }

    // Deleting the open declaration closes it in the main window.
    void exclusaoDaDeclaracaoAberta() {
        cleanup(); // the whole program runs, in a directory of its own
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const int mantida =
            InsereDeclaracao(CnpjB, QStringLiteral("200901"), QStringLiteral("Fica"));
        const int aberta =
            InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Aberta"));
        MDIBrax& janela = *programa.janela;
        // Opening the declaration shows it in the main window, which the checks below expect to be
        // gone after the deletion.
        programa.abre(aberta);
        QVERIFY(janela.declaracaoAberta());

        bool excluirAindaAberto = false;
        // The handler runs when the delete dialog is opened modally, and it selects only the open
        // declaration's row.
        AoAbrirModal(QStringLiteral("frmExcluir_Decla"), [&](QWidget* dialogo) {
            auto* grade = dialogo->findChild<TelaListaDeclaracoes*>(QStringLiteral("grdExcluir"));
            for (int linha = 0; linha < grade->modelo()->rowCount(); ++linha) {
                if (grade->modelo()->item(linha).id == aberta)
                    grade->selectRow(linha);
            }
            static_cast<frmExcluir_Decla*>(dialogo)->confirma();
            // One declaration is left: the dialog stays for it.
            excluirAindaAberto = dialogo->isVisible();
            dialogo->close();
        });
        // The confirmation opens during confirma(), so its handler must be registered before the
        // menu command starts.
        AoAbrirModal(QStringLiteral("frmConfirmaExclusao"),
                     [](QWidget* dialogo) { static_cast<frmConfirmaExclusao*>(dialogo)->sim(); });
        // The whole deletion runs inside this trigger, with both handlers answering the modal
        // dialogs as they open.
        janela.findChild<QAction*>(QStringLiteral("mnuExcluir"))->trigger();

        QVERIFY(excluirAindaAberto);
        // Deleting the open declaration leaves none current. The main window drops its sheets and
        // its company label, and goes back to the state where a declaration can be opened.
        QCOMPARE(RegDeclaracao()->id, 0);
        QVERIFY(!janela.declaracaoAberta());
        QVERIFY(janela.areaFichas()->subWindowList().isEmpty());
        QVERIFY(janela.findChild<QLabel*>(QStringLiteral("lblCnpj"))->isHidden());
        QVERIFY(!janela.findChild<QAction*>(QStringLiteral("mnuFechar"))->isEnabled());
        QVERIFY(janela.findChild<QAction*>(QStringLiteral("mnuAbrir"))->isEnabled());
        QVERIFY(ExisteDeclaracao(mantida));
    }

    // "&Nova..." from the main window opens the new declaration on its first sheet.
    void novaPeloMenu() {
        cleanup(); // the whole program runs, in a directory of its own
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        // The handler fills and confirms the new-declaration dialog as soon as it opens modally.
        AoAbrirModal(QStringLiteral("frmNova"), [](QWidget* dialogo) {
            dialogo->findChild<QLineEdit*>(QStringLiteral("mskCNPJ"))->setText(CnpjA);
            dialogo->findChild<QComboBox*>(QStringLiteral("cboSemestre"))->setCurrentIndex(0);
            // With semester index 0, year index 3 gives the "200901" checked below.
            dialogo->findChild<QComboBox*>(QStringLiteral("cboAnoApuracao"))->setCurrentIndex(3);
            static_cast<frmNova*>(dialogo)->confirma();
        });
        // botaoBarra(2) triggers the same dialog as the menu command.
        janela.botaoBarra(2)->trigger();
        QVERIFY(janela.declaracaoAberta());
        QCOMPARE(RegDeclaracao()->semestreAno.aparado(), QStringLiteral("200901"));
        // The new declaration opens on frmDadContr.
        QCOMPARE(janela.fichaAtiva()->objectName(), QStringLiteral("frmDadContr"));
        QCOMPARE(janela.quantidadeDeclaracoes(), 1);
        QVERIFY(janela.botaoBarra(4)->isEnabled());
    }
};

// The dialogs and the main window need a full QApplication.
QTEST_MAIN(TesteDeclaracoes)
#include "tst_declaracoes.moc"
