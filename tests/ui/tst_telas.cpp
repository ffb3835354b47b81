/*
 * Drives the screen conventions of the program's sheets through real widgets: a FichaDeTeste
 * places tagged fields inside a group box, in a sheet inside a main window with Ctrl+N and Ctrl+A
 * actions, and hands the sheet to ConvencoesFicha with counting callbacks. The tests send keys,
 * mouse clicks and context-menu events to those fields, then check what text was entered, which
 * keys reached the field, which window commands and callbacks fired, and where the focus went.
 * Separate groups check ColoreCampos on a plain form per layout, state and mode, CentralizaForm
 * placement, how ApresentadorCaixas turns a numeric button code into a QMessageBox and its
 * answers, and that Qt's own strings are translated. initTestCase installs a recording document
 * opener, and cleanup resets the shared message flag and clipboard after each test.
 */
#include "base/configuracao.h"
#include "base/documentos.h"
#include "base/programa.h"
#include "support/diretorio_programa_teste.h"
#include "ui/TelaApresentador.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaCores.h"
#include "ui/TelaJanelas.h"
#include "ui/traducao_qt.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An edit box that notes the keys and context-menu requests that reach it.
class CampoEspiao : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Key codes that got through to keyPressEvent; a key missing here was taken before it reached
    // the field.
    QList<int> teclas;
    // Number of context-menu events that reached the field's own handler.
    int menus = 0;

protected:
    // Notes the key, then passes it to QLineEdit, so the box still edits as usual.
    void keyPressEvent(QKeyEvent* evento) override {
        teclas.append(evento->key());
        QLineEdit::keyPressEvent(evento);
    }
    // Counts the request and still passes it on, so a zero count means the event was stopped
    // before this handler.
    void contextMenuEvent(QContextMenuEvent* evento) override {
        ++menus;
        QLineEdit::contextMenuEvent(evento);
    }
};

// A sheet inside the main window, as the program shows them: fields nested in a group box,
// the main window's Ctrl+N and Ctrl+A commands and the sheet's callbacks.
class FichaDeTeste {
public:
    // The window owns the rest: the sheet becomes an MDI subwindow of its central area, and the
    // layouts reparent the fields created without a parent below.
    QMainWindow janela;
    QWidget* ficha = new QWidget;
    CampoEspiao* numero = new CampoEspiao;
    CampoEspiao* texto = new CampoEspiao;
    QLineEdit* email = new QLineEdit;
    QLineEdit* valor = new QLineEdit;
    QLineEdit* grupo1 = new QLineEdit;
    QComboBox* lista = new QComboBox;
    QCheckBox* marca = new QCheckBox(QStringLiteral("Marca"));
    QLineEdit* ultimo = new QLineEdit;
    // Set in the constructor once every field is in the group box.
    ConvencoesFicha* convencoes = nullptr;
    // Counts for the Ctrl+N and Ctrl+A actions and for the reload and pending-checks callbacks,
    // which the tests compare to see what a key set off.
    int novas = 0;
    int aberturas = 0;
    int recargas = 0;
    int criticas = 0;

    // cadastro goes to defineFichaCadastro; the tests show that Ctrl with a letter runs the reload
    // callback only when it is true.
    explicit FichaDeTeste(bool cadastro = true) {
        numero->setObjectName(QStringLiteral("numero"));
        // "NUM" with Separadores lets digits in and turns a typed point into a comma.
        numero->setProperty(PropriedadeCampo::Tag, QStringLiteral("NUM"));
        numero->setProperty(PropriedadeCampo::Separadores, true);
        // The tag is given in lower case; caracteresPelaTag expects it filtered as "ALF" all the
        // same.
        texto->setProperty(PropriedadeCampo::Tag, QStringLiteral("alf"));
        email->setProperty(PropriedadeCampo::Tag, QStringLiteral("ALF"));
        // An "ALF" field marked Email takes address characters only.
        email->setProperty(PropriedadeCampo::Email, true);
        valor->setProperty(PropriedadeCampo::Tag, QStringLiteral("CPO2"));
        // The value field is numeric and refuses the minus sign.
        valor->setProperty(PropriedadeCampo::Numerico, true);
        // A group tag (CPO1) is for colouring only; typed text is not filtered.
        grupo1->setProperty(PropriedadeCampo::Tag, QStringLiteral("CPO1"));
        lista->addItems({QStringLiteral("Um"), QStringLiteral("Dois")});

        // The fields sit one level down, inside a group box, so the conventions must reach nested
        // children and not only direct ones.
        auto* grupo = new QGroupBox(QStringLiteral("Campos"), ficha);
        auto* campos = new QVBoxLayout(grupo);
        for (QWidget* campo : std::initializer_list<QWidget*>{numero, texto, email, valor, grupo1,
                                                              lista, marca, ultimo})
            campos->addWidget(campo);
        auto* layout = new QVBoxLayout(ficha);
        layout->addWidget(grupo);

        convencoes = new ConvencoesFicha(ficha);
        convencoes->defineFichaCadastro(cadastro);
        convencoes->defineRecarga([this] { ++recargas; });
        convencoes->defineCriticasPendentes([this] { ++criticas; });

        // The actions are added to the main window, not the sheet, so their shortcuts fire only
        // when the sheet passes the key up.
        auto* area = new QMdiArea;
        janela.setCentralWidget(area);
        area->addSubWindow(ficha)->show();
        auto* nova = new QAction(QStringLiteral("&Nova..."), &janela);
        nova->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        QObject::connect(nova, &QAction::triggered, [this] { ++novas; });
        auto* abrir = new QAction(QStringLiteral("&Abrir..."), &janela);
        abrir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
        QObject::connect(abrir, &QAction::triggered, [this] { ++aberturas; });
        janela.addAction(nova);
        janela.addAction(abrir);
        janela.resize(500, 600);
    }

    // Returns false when the window does not become active in time; key tests need an active
    // window for focus and shortcuts.
    bool mostra() {
        janela.show();
        janela.activateWindow();
        return QTest::qWaitForWindowActive(&janela);
    }

    // Maps the names used in the data rows to the fields; an unknown name yields nullptr.
    QWidget* campo(const QString& nome) {
        const QHash<QString, QWidget*> campos = {
            {QStringLiteral("numero"), numero}, {QStringLiteral("texto"), texto},
            {QStringLiteral("email"), email},   {QStringLiteral("valor"), valor},
            {QStringLiteral("grupo1"), grupo1}, {QStringLiteral("lista"), lista},
            {QStringLiteral("marca"), marca},   {QStringLiteral("ultimo"), ultimo}};
        return campos.value(nome);
    }

    // Returns an empty string for anything that is not a QLineEdit.
    static QString textoDe(QWidget* campo) {
        if (auto* linha = qobject_cast<QLineEdit*>(campo))
            return linha->text();
        return {};
    }
};

// Types text key by key, accented letters included.
void Digita(QWidget* campo, const QString& texto) {
    for (const QChar caractere : texto) {
        // Qt's key codes for letters equal their upper-case code points, so toUpper gives Key_A
        // for 'a'; the text argument still carries the character as typed, lower-case or accented.
        const auto tecla = Qt::Key(caractere.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, campo, tecla, QString(caractere), Qt::NoModifier);
    }
}

// The Base role is the background of an edit box, the colour ColoreCampos is checked against.
QColor Fundo(const QWidget* campo) {
    return campo->palette().color(QPalette::Base);
}

} // namespace

class TestTelas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void caracteresPelaTag_data();
    void caracteresPelaTag();
    void teclasQueChegamAoCampo_data();
    void teclasQueChegamAoCampo();
    void atalhosVaoParaJanelaPrincipal_data();
    void atalhosVaoParaJanelaPrincipal();
    void atalhoSemComandoNaoChegaAoCampo();
    void colarRecusado();
    void semMenuDeContexto();
    void altF4RodaCriticasUmaVez();
    void enterPassaAoProximoCampo();
    void acaoNoCampoReativaMensagens();
    void controleCriadoDepoisSegueConvencoes();

    void coloreCampos_data();
    void coloreCampos();

    void centralizaForm();
    void dialogosDoQtEmPortugues();

    void caixaMapeiaBotoes_data();
    void caixaMapeiaBotoes();
    void caixaMostraTextoComQuebras();
    void caixaDevolveBotaoPressionado();




private:
    DiretorioProgramaTeste m_diretorio{false};
    // URLs the installed opener was asked to open, and the answer it gives back; cleanup resets
    // both.
    QList<QUrl> m_abertos;
    bool m_abridorAceita = true;
};

// Replaces the document opener with one that records the URL and returns m_abridorAceita.
void TestTelas::initTestCase() {
    InstalaAbridorDocumentos([this](const QUrl& endereco) {
        m_abertos.append(endereco);
        return m_abridorAceita;
    });
}

// Runs after each test: mensagensAtivas and the clipboard are shared by the whole program, so a
// test that changes them must not affect the next.
void TestTelas::cleanup() {
    m_abertos.clear();
    m_abridorAceita = true;
    Programa().mensagensAtivas = true;
    QApplication::clipboard()->clear();
}

// ---- Keyboard and mouse conventions of the sheets

void TestTelas::caracteresPelaTag_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");

    // Each row types the text key by key with Digita and compares the field's final text.
    QTest::newRow("NUM: point typed as comma") << "numero"
                                               << "12.50"
                                               << "12,50";
    QTest::newRow("NUM: letters and minus refused") << "numero"
                                                    << "1a-2"
                                                    << "12";
    QTest::newRow("NUM: letter alone enters nothing") << "numero"
                                                      << "a"
                                                      << "";
    // The dropped marks ; = [ ] " % are the codes 59, 61, 91, 93, 34 and 37 that the key filter
    // refuses in free text.
    QTest::newRow("ALF (lower-case tag): refused marks") << "texto"
                                                         << "A;B=C[D]\"%x"
                                                         << "ABCDx";
    QTest::newRow("ALF: accented letters kept")
        << "texto" << QString::fromUtf8("Ação") << QString::fromUtf8("Ação");
    // '+' and '!' are dropped; letters, '_', '@' and '.' are kept.
    QTest::newRow("e-mail: address characters") << "email"
                                                << "Joe_x+1@c.com!"
                                                << "Joe_x1@c.com";
    QTest::newRow("value field: minus refused") << "valor"
                                                << "-12-3"
                                                << "123";
    // The CPO1 field keeps even '-' and ';', which the other tags would drop.
    QTest::newRow("group tag: not filtered") << "grupo1"
                                             << "a-b;"
                                             << "a-b;";
}

void TestTelas::caracteresPelaTag() {
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, esperado);

    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    QWidget* controle = ficha.campo(campo);
    // Focus is given before typing so the keys follow the same path as a user's.
    controle->setFocus();
    Digita(controle, digitado);
    QCOMPARE(FichaDeTeste::textoDe(controle), esperado);
}

void TestTelas::teclasQueChegamAoCampo_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    // chega is true when the key reaches the field's keyPressEvent: F1, Alt+F4 and editing keys
    // do, while F2, F5, Shift+F5, F12, Ctrl+Z and the menu key are taken first.
    QTest::addColumn<bool>("chega");

    QTest::newRow("F1 (help)") << int(Qt::Key_F1) << Qt::KeyboardModifiers() << true;
    QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers() << false;
    QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Shift+F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                              << false;
    QTest::newRow("F12") << int(Qt::Key_F12) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier)
                            << false;
    QTest::newRow("context-menu key") << int(Qt::Key_Menu) << Qt::KeyboardModifiers() << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << true;
}

void TestTelas::teclasQueChegamAoCampo() {
    QFETCH(int, tecla);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    QFETCH(bool, chega);

    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    ficha.texto->setFocus();
    QTest::keyClick(ficha.texto, Qt::Key(tecla), modificadores);
    // Only the key code is looked for; the modifiers are not recorded.
    QCOMPARE(ficha.texto->teclas.contains(tecla), chega);
}

void TestTelas::atalhosVaoParaJanelaPrincipal_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("cadastro");

    // Ctrl+N is checked on both kinds of sheet, because the reload callback should run only on the
    // registration one.
    QTest::newRow("Ctrl+N, registration sheet") << int(Qt::Key_N) << true;
    QTest::newRow("Ctrl+N, other sheet") << int(Qt::Key_N) << false;
    // The edit box would take Ctrl+A for itself (select all).
    QTest::newRow("Ctrl+A, registration sheet") << int(Qt::Key_A) << true;
}

void TestTelas::atalhosVaoParaJanelaPrincipal() {
    QFETCH(int, tecla);
    QFETCH(bool, cadastro);

    FichaDeTeste ficha(cadastro);
    QVERIFY(ficha.mostra());
    ficha.numero->setFocus();
    // "12" is typed first so that the two final checks can show Ctrl+A neither selected the text
    // nor changed it.
    QTest::keyClicks(ficha.numero, QStringLiteral("12"));
    QTest::keyClick(ficha.numero, Qt::Key(tecla), Qt::ControlModifier);

    // Exactly the action bound to the key fires, once, and the other does not.
    QCOMPARE(ficha.novas, tecla == Qt::Key_N ? 1 : 0);
    QCOMPARE(ficha.aberturas, tecla == Qt::Key_A ? 1 : 0);
    QCOMPARE(ficha.recargas, cadastro ? 1 : 0);
    QVERIFY(!ficha.numero->teclas.contains(tecla));
    QCOMPARE(ficha.numero->text(), QStringLiteral("12"));
    QVERIFY(!ficha.numero->hasSelectedText());
}

void TestTelas::atalhoSemComandoNaoChegaAoCampo() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    ficha.texto->setFocus();
    // Ctrl+B has no action in the window; it is still kept from the field and still runs the
    // reload callback once.
    QTest::keyClick(ficha.texto, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!ficha.texto->teclas.contains(Qt::Key_B));
    QCOMPARE(ficha.recargas, 1);
}

void TestTelas::colarRecusado() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    // Clipboard text is set so that a paste would change the field visibly.
    QApplication::clipboard()->setText(QStringLiteral("999"));
    ficha.texto->setFocus();
    // setText bypasses the key path, so "12" goes in unfiltered.
    ficha.texto->setText(QStringLiteral("12"));

    // Shift+Insert is refused without the reload callback; Ctrl+V below is refused too but, as
    // Ctrl with a letter, runs the callback once.
    QTest::keyClick(ficha.texto, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(ficha.texto->text(), QStringLiteral("12"));
    QCOMPARE(ficha.recargas, 0);

    QTest::keyClick(ficha.texto, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(ficha.texto->text(), QStringLiteral("12"));
    QCOMPARE(ficha.recargas, 1);
}

void TestTelas::semMenuDeContexto() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    // Both the edit box and the combo box have their menu policy turned off.
    QCOMPARE(ficha.texto->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(ficha.lista->contextMenuPolicy(), Qt::NoContextMenu);

    // Also sends a mouse context-menu event directly; the spy's count of 0 shows it is stopped
    // before the field's handler.
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(2, 2),
                             ficha.texto->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(ficha.texto, &pedido);
    QCOMPARE(ficha.texto->menus, 0);
}

void TestTelas::altF4RodaCriticasUmaVez() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());
    ficha.texto->setFocus();
    // Alt+F4 runs the pending checks once; the plain F4 after it must not run them again.
    QTest::keyClick(ficha.texto, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(ficha.criticas, 1);
    QTest::keyClick(ficha.texto, Qt::Key_F4);
    QCOMPARE(ficha.criticas, 1);
}

void TestTelas::enterPassaAoProximoCampo() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());

    ficha.numero->setFocus();
    // Enter moves focus to the next field in the group, as Tab would.
    QTest::keyClick(ficha.numero, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ficha.texto);

    ficha.lista->setFocus();
    // Space on the combo box moves on as well, without changing the selected item.
    QTest::keyClick(ficha.lista, Qt::Key_Space);
    QCOMPARE(QApplication::focusWidget(), ficha.marca);
    QCOMPARE(ficha.lista->currentIndex(), 0);

    ficha.lista->setFocus();
    // The keypad Enter carries KeypadModifier and must act like Return.
    QTest::keyClick(ficha.lista, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), ficha.marca);

    // Space still ticks a check box; Enter moves on.
    QTest::keyClick(ficha.marca, Qt::Key_Space);
    QVERIFY(ficha.marca->isChecked());
    QCOMPARE(QApplication::focusWidget(), ficha.marca);
    QTest::keyClick(ficha.marca, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), ficha.ultimo);
    QVERIFY(ficha.marca->isChecked());
}

void TestTelas::acaoNoCampoReativaMensagens() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());

    // Either a mouse click or a key in a field must set the shared message flag back on.
    Programa().mensagensAtivas = false;
    QTest::mouseClick(ficha.texto, Qt::LeftButton);
    QVERIFY(Programa().mensagensAtivas);

    Programa().mensagensAtivas = false;
    ficha.texto->setFocus();
    QTest::keyClick(ficha.texto, Qt::Key_Left);
    QVERIFY(Programa().mensagensAtivas);
}

void TestTelas::controleCriadoDepoisSegueConvencoes() {
    FichaDeTeste ficha;
    QVERIFY(ficha.mostra());

    // The field is added after the sheet was shown; its filtering of "a1b2" to "12" and its
    // missing menu show that the conventions also reach children created later.
    auto* novo = new QLineEdit(ficha.ficha);
    novo->setProperty(PropriedadeCampo::Tag, QStringLiteral("NUM"));
    ficha.ficha->layout()->addWidget(novo);
    novo->show();
    novo->setFocus();
    QTest::keyClicks(novo, QStringLiteral("a1b2"));
    QCOMPARE(novo->text(), QStringLiteral("12"));
    QCOMPARE(novo->contextMenuPolicy(), Qt::NoContextMenu);
}

// ---- Field colours

void TestTelas::coloreCampos_data() {
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("estado");
    QTest::addColumn<QString>("modo");
    // One letter per group CPO1, CPO2, CPO3, CPO4, CPO9: B white, C grey, - unchanged.
    QTest::addColumn<QString>("cores");

    // Each row gives ColoreCampos a layout, a state and a mode, then the expected colour of the
    // five group fields in order.
    QTest::newRow("1, state 2") << 1 << 2 << ""
                                << "B----";
    QTest::newRow("1, state 1") << 1 << 1 << "Edicao"
                                << "B----";
    // In layout 1, state 1, the "GRID" mode turns CPO1 grey where "Edicao" leaves it white.
    QTest::newRow("1, state 1, grid") << 1 << 1 << "GRID"
                                      << "C----";
    QTest::newRow("1, state 3") << 1 << 3 << ""
                                << "C----";
    QTest::newRow("2, state 2") << 2 << 2 << ""
                                << "-BCC-";
    QTest::newRow("3, state 2") << 3 << 2 << ""
                                << "-BB--";
    QTest::newRow("4, state 3") << 4 << 3 << ""
                                << "CCCCC";
    QTest::newRow("5, state 2") << 5 << 2 << ""
                                << "-B-B-";
    QTest::newRow("6, state 2") << 6 << 2 << ""
                                << "-B-C-";
    QTest::newRow("7, state 2") << 7 << 2 << ""
                                << "----B";
    QTest::newRow("8, state 3") << 8 << 3 << ""
                                << "-C---";
    QTest::newRow("9, state 2") << 9 << 2 << ""
                                << "---B-";
    // Layout 10 swaps the colours between states 2 and 3, as the two rows show.
    QTest::newRow("10, state 2: inverse grey") << 10 << 2 << ""
                                               << "-BCB-";
    QTest::newRow("10, state 3: inverse white") << 10 << 3 << ""
                                                << "-CBC-";
    QTest::newRow("11, state 1 grid: inverse white") << 11 << 1 << "GRID"
                                                     << "-BCC-";
    QTest::newRow("12, state 2") << 12 << 2 << ""
                                 << "-BBC-";
    QTest::newRow("13, state 2") << 13 << 2 << ""
                                 << "CBBB-";
    QTest::newRow("13, state 3") << 13 << 3 << ""
                                 << "BCCC-";
    // Layout 14 changes nothing, so every field keeps its starting colour.
    QTest::newRow("unknown layout") << 14 << 2 << ""
                                    << "-----";
}

void TestTelas::coloreCampos() {
    QFETCH(int, layout);
    QFETCH(int, estado);
    QFETCH(QString, modo);
    QFETCH(QString, cores);

    // Starting from red, a field left alone can be told apart from one painted white or grey.
    const QColor inicial(Qt::red);
    QWidget form;
    auto* caixa = new QVBoxLayout(&form);
    QList<QWidget*> grupos;
    // "cpo1" is given in lower case; the expected colours still treat it as group CPO1.
    for (const char* tag : {"cpo1", "CPO2", "CPO3", "CPO4", "CPO9"}) {
        // The fifth field, CPO9, is a check box, to test a control that is not an edit box.
        QWidget* campo = grupos.size() == 4 ? static_cast<QWidget*>(new QCheckBox(&form))
                                            : static_cast<QWidget*>(new QLineEdit(&form));
        campo->setProperty(PropriedadeCampo::Tag, QString::fromLatin1(tag));
        PintaFundoCampo(campo, inicial);
        caixa->addWidget(campo);
        grupos.append(campo);
    }
    // A field whose tag names no group is never coloured.
    auto* semGrupo = new QLineEdit(&form);
    semGrupo->setProperty(PropriedadeCampo::Tag, QStringLiteral("NUM"));
    PintaFundoCampo(semGrupo, inicial);

    // Arguments are the form, the mode string, the layout number and the state.
    ColoreCampos(&form, modo, layout, estado);

    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QChar cor = cores.at(i);
        // 'B' means white 0xFFFFFF, 'C' grey 0xC0C0C0, and '-' the starting red.
        const QColor esperada = cor == QLatin1Char('B')   ? QColor(0xFFFFFF)
                                : cor == QLatin1Char('C') ? QColor(0xC0C0C0)
                                                          : inicial;
        QCOMPARE(Fundo(grupos.at(i)), esperada);
    }
    // On the check box the Window role must get the same colour as Base.
    QCOMPARE(grupos.at(4)->palette().color(QPalette::Window), Fundo(grupos.at(4)));
    QCOMPARE(Fundo(semGrupo), inicial);
}

// ---- Windows

void TestTelas::centralizaForm() {
    QWidget janela;
    janela.resize(300, 200);
    CentralizaForm(&janela);
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    // Centred on the primary screen, then 33 pixels lower: on a 1920×1080 screen at the origin, x
    // = (1920−300)/2 = 810 and y = (1080−200)/2 + 33 = 473.
    QCOMPARE(janela.pos(), QPoint(tela.x() + (tela.width() - 300) / 2,
                                  tela.y() + (tela.height() - 200) / 2 + 33));
}

// ---- Message boxes

void TestTelas::caixaMapeiaBotoes_data() {
    // botoes adds a button set (0–5), an icon (16, 32, 48, 64), 256 to make the second button the
    // default, and 4096 for system modal.
    QTest::addColumn<int>("botoes");
    QTest::addColumn<QStringList>("legendas"); // in the order of their answers
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<int>("icone");

    // The captions are listed in answer-code order, because the test reads them from a QMap sorted
    // by answer.
    QTest::newRow("0: OK") << 0 << QStringList{"OK"} << QList<int>{1} << "OK"
                           << int(QMessageBox::NoIcon);
    QTest::newRow("1 + 16: OK, Cancel, critical")
        << 17 << QStringList{"OK", "Cancelar"} << QList<int>{1, 2} << "OK"
        << int(QMessageBox::Critical);
    QTest::newRow("2 + 48: Abort, Retry, Ignore, exclamation")
        << 50 << QStringList{"Anular", "Repetir", "Ignorar"} << QList<int>{3, 4, 5} << "Anular"
        << int(QMessageBox::Warning);
    // 35 = 3 + 32: Yes, No and Cancel answer 6, 7 and 2, so in answer order "Cancelar" (2) comes
    // first, and the default is "Sim".
    QTest::newRow("3 + 32: Yes, No, Cancel, question")
        << 35 << QStringList{"Cancelar", "Sim", "Não"} << QList<int>{2, 6, 7} << "Sim"
        << int(QMessageBox::Question);
    QTest::newRow("4 + 32 + 256: Yes, No, second default")
        << 292 << QStringList{"Sim", "Não"} << QList<int>{6, 7} << "Não"
        << int(QMessageBox::Question);
    QTest::newRow("5 + 16: Retry, Cancel, critical")
        << 21 << QStringList{"Cancelar", "Repetir"} << QList<int>{2, 4} << "Repetir"
        << int(QMessageBox::Critical);
    QTest::newRow("64 + 4096: information, system modal")
        << 4160 << QStringList{"OK"} << QList<int>{1} << "OK" << int(QMessageBox::Information);
}

void TestTelas::caixaMapeiaBotoes() {
    QFETCH(int, botoes);
    QFETCH(QStringList, legendas);
    QFETCH(QList<int>, respostas);
    QFETCH(QString, padrao);
    QFETCH(int, icone);

    QMessageBox caixa;
    ApresentadorCaixas::preparaCaixa(caixa, QStringLiteral("Texto"), botoes, TituloAplicacao);

    QMap<int, QString> legendaDaResposta;
    // Pairs each button's caption with its answer code, so comparing keys and values checks both
    // the set of buttons and their pairing.
    for (QAbstractButton* botao : caixa.buttons())
        legendaDaResposta.insert(ApresentadorCaixas::respostaDoBotao(caixa.standardButton(botao)),
                                 botao->text());
    QCOMPARE(legendaDaResposta.keys(), respostas);
    QCOMPARE(legendaDaResposta.values(), legendas);
    QCOMPARE(caixa.defaultButton()->text(), padrao);
    QCOMPARE(int(caixa.icon()), icone);
    QCOMPARE(caixa.windowTitle(), TituloAplicacao);
    // The box is application modal in every row; 4096 only adds stay-on-top.
    QCOMPARE(caixa.windowModality(), Qt::ApplicationModal);
    QCOMPARE(bool(caixa.windowFlags() & Qt::WindowStaysOnTopHint), (botoes & 4096) != 0);
}

void TestTelas::caixaMostraTextoComQuebras() {
    QMessageBox caixa;
    ApresentadorCaixas::preparaCaixa(caixa, QStringLiteral("Primeira <b>linha</b>\r\nSegunda"), 0,
                                     TituloAplicacao);
    // "\r\n" becomes "\n" and, as plain text, the <b> tags are shown as written.
    QCOMPARE(caixa.text(), QStringLiteral("Primeira <b>linha</b>\nSegunda"));
    QCOMPARE(caixa.textFormat(), Qt::PlainText);
}

void TestTelas::caixaDevolveBotaoPressionado() {
    QString textoVisto;
    // The zero-delay timer runs once mostra's modal box is up; it notes the box's text and clicks
    // "Não".
    QTimer::singleShot(0, this, [&textoVisto] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        textoVisto = caixa->text();
        for (QAbstractButton* botao : caixa->buttons())
            if (botao->text() == QStringLiteral("Não"))
                botao->click();
    });
    ApresentadorCaixas apresentador;
    const int resposta = apresentador.mostra(
        QStringLiteral("Gravar?"), Botoes::SimNaoCancelar + Botoes::Pergunta, TituloAplicacao);
    QCOMPARE(textoVisto, QStringLiteral("Gravar?"));
    QCOMPARE(resposta, Resposta::Nao);
}

// Qt's own dialogs (print setup, file chooser, standard buttons) speak Portuguese.
void TestTelas::dialogosDoQtEmPortugues() {
    // CarregaTraducaoQt must succeed before Qt's strings come back in Portuguese.
    QVERIFY(CarregaTraducaoQt());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
}

// QTEST_MAIN builds a QApplication, which the widgets, clipboard and focus checks need.
QTEST_MAIN(TestTelas)
#include "tst_telas.moc"
