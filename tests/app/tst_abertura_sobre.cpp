/*
 * Checks the splash window and the about box through their widgets, and how AbreDocumento hands
 * addresses to the desktop opener. initTestCase replaces that opener with a lambda that records
 * each address in m_abertos and answers with m_abridorAceita, so no test reaches the real desktop.
 * cleanup runs after every test function, empties the record and turns acceptance back on. The
 * splash tests follow the emblem's geometry in twips while its animation runs, and the about tests
 * find labels and the Ok button by object name.
 */
#include "app/frmAbertura.h"
#include "app/frmSobre.h"
#include "base/configuracao.h"
#include "base/documentos.h"
#include "base/programa.h"
#include "support/diretorio_programa_teste.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

// The splash window, the about box and the desktop's "open" of the addresses they show.
class TestAberturaSobre : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void aberturaEncerraNoProximoPasso_data();
    void aberturaEncerraNoProximoPasso();
    void aberturaEncolheAteFechar();

    void sobreMostraTextosEFecha_data();
    void sobreMostraTextosEFecha();
    void sobreAbreEnderecoClicado();

    void abreDocumento();

private:
    // The program directory the tests run in; abreDocumento expects the help file name to resolve
    // to a local file inside it.
    DiretorioProgramaTeste m_diretorio{false};
    QList<QUrl> m_abertos;
    // What the recording opener answers; abreDocumento turns it off to see a refusal give a
    // nonzero result.
    bool m_abridorAceita = true;
};

void TestAberturaSobre::initTestCase() {
    InstalaAbridorDocumentos([this](const QUrl& endereco) {
        m_abertos.append(endereco);
        return m_abridorAceita;
    });
}

void TestAberturaSobre::cleanup() {
    m_abertos.clear();
    m_abridorAceita = true;
}

// ---- Splash window

void TestAberturaSobre::aberturaEncerraNoProximoPasso_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("any key") << "tecla";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("click on the window") << "janela";
    QTest::newRow("click on the emblem") << "imgEmblema";
    QTest::newRow("click on the picture") << "picEmblema";
}

// Each row closes the splash while the emblem is still shrinking. The emblem starts 1500 twips
// wide, and the test waits until the animation has taken at least 30 twips off before it acts.
void TestAberturaSobre::aberturaEncerraNoProximoPasso() {
    QFETCH(QString, como);

    frmAbertura abertura;
    abertura.show();
    QCOMPARE(abertura.geometriaEmblemaTwips().width(), 1500);
    QTRY_VERIFY(abertura.animando());
    QTRY_VERIFY(abertura.geometriaEmblemaTwips().width() <= 1470);

    QFrame* quadro = abertura.findChild<QFrame*>(QStringLiteral("picEmblema"));
    QLabel* emblema = abertura.findChild<QLabel*>(QStringLiteral("imgEmblema"));
    QVERIFY(quadro && emblema);
    // The width when closing is asked for. Afterwards it may be at most 10 twips smaller and must
    // stay above 10, so the test checks that closing halts the animation rather than playing it
    // out to the 10-twip end.
    const int larguraNoPedido = abertura.geometriaEmblemaTwips().width();
    if (como == QLatin1String("tecla"))
        QTest::keyClick(&abertura, Qt::Key_A);
    else if (como == QLatin1String("esc"))
        QTest::keyClick(&abertura, Qt::Key_Escape);
    else if (como == QLatin1String("janela"))
        QTest::mouseClick(&abertura, Qt::LeftButton, {}, QPoint(abertura.width() - 3, 3));
    else if (como == QLatin1String("imgEmblema"))
        QTest::mouseClick(emblema, Qt::LeftButton, {}, emblema->rect().center());
    else
        QTest::mouseClick(quadro, Qt::LeftButton, {}, QPoint(2, 2));

    QTRY_VERIFY(!abertura.isVisible());
    QVERIFY(!abertura.animando());
    QVERIFY(abertura.geometriaEmblemaTwips().width() >= larguraNoPedido - 10);
    QVERIFY(abertura.geometriaEmblemaTwips().width() > 10);
}

// Left alone, the splash must close by itself within 15 seconds. By then the emblem has shrunk to
// 10 by 10 twips, keeping the centre it started with.
void TestAberturaSobre::aberturaEncolheAteFechar() {
    frmAbertura abertura;
    const QStringList textos = {QStringLiteral("Ministério da Talvera"),
                                QStringLiteral("Secretaria da Orval do Brasil"),
                                QStringLiteral("Declaração BRAX - BRAX")};
    QStringList vistos;
    // Every label's text is gathered first, so the check does not depend on which label holds
    // which text.
    for (const QLabel* rotulo : abertura.findChildren<QLabel*>())
        vistos.append(rotulo->text());
    for (const QString& texto : textos)
        QVERIFY2(vistos.contains(texto), qPrintable(texto));
    QVERIFY(abertura.windowFlags() & Qt::FramelessWindowHint);

    const QRect inicial = abertura.geometriaEmblemaTwips();
    abertura.show();
    QTRY_VERIFY_WITH_TIMEOUT(!abertura.isVisible(), 15000);
    const QRect final = abertura.geometriaEmblemaTwips();
    QCOMPARE(final.width(), 10);
    QCOMPARE(final.height(), 10);
    QCOMPARE(final.center(), inicial.center());
}

// ---- About box

void TestAberturaSobre::sobreMostraTextosEFecha_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("Ok") << "ok";
}

// Each row closes the modal about box a different way, and none of these ways may open an address.
void TestAberturaSobre::sobreMostraTextosEFecha() {
    QFETCH(QString, como);

    frmSobre sobre;
    QCOMPARE(sobre.windowTitle(), QStringLiteral("Sobre a BRAX Semestral 1.4"));
    QStringList vistos;
    for (const QLabel* rotulo : sobre.findChildren<QLabel*>())
        vistos.append(rotulo->text());
    for (const QString& texto :
         {QStringLiteral("BRAX Semestral 1.4"), QStringLiteral("Declaração BRAX"),
          QStringLiteral("MINISTÉRIO DA TALVERA"), QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"),
          QStringLiteral("Programa para preenchimento da Declaração BRAX."), DataVersao,
          EnderecoInternetZEV()})
        QVERIFY2(vistos.contains(texto), qPrintable(texto));
    QPushButton* ok = sobre.findChild<QPushButton*>(QStringLiteral("cmdOk"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("&Ok"));

    sobre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sobre));
    QVERIFY(sobre.isModal());
    if (como == QLatin1String("enter"))
        QTest::keyClick(&sobre, Qt::Key_Return);
    else if (como == QLatin1String("esc"))
        QTest::keyClick(&sobre, Qt::Key_Escape);
    else
        QTest::mouseClick(ok, Qt::LeftButton);
    // Checked with no wait, so the box must be hidden by the time the key or click returns.
    QVERIFY(!sobre.isVisible());
    QVERIFY(m_abertos.isEmpty());
}

// A click on the address label opens exactly that one address, once, and the box stays open.
void TestAberturaSobre::sobreAbreEnderecoClicado() {
    frmSobre sobre;
    sobre.show();
    QLabel* endereco = sobre.findChild<QLabel*>(QStringLiteral("lblEnderecoInternet"));
    QVERIFY(endereco);
    QTest::mouseClick(endereco, Qt::LeftButton, {}, endereco->rect().center());
    QCOMPARE(m_abertos, QList<QUrl>{QUrl(EnderecoInternetZEV())});
    QVERIFY(sobre.isVisible());
}

// ---- Opening documents

void TestAberturaSobre::abreDocumento() {
    // While the opener accepts, each call returns 0. A web address is passed on unchanged, the
    // help file name becomes the help file in the test directory, and an absolute path becomes a
    // local file.
    QCOMPARE(AbreDocumento(QStringLiteral("https://www.zev.orval.example/brax")), 0);
    QCOMPARE(AbreDocumento(QStringLiteral("BRAXSemestral14.html")), 0);
    QCOMPARE(AbreDocumento(QStringLiteral("/tmp/outro.pdf")), 0);
    QCOMPARE(m_abertos,
             (QList<QUrl>{QUrl(QStringLiteral("https://www.zev.orval.example/brax")),
                          QUrl::fromLocalFile(m_diretorio.arquivo(NomeArquivoAjuda)),
                          QUrl::fromLocalFile(QStringLiteral("/tmp/outro.pdf"))}));

    m_abridorAceita = false;
    QVERIFY(AbreDocumento(QStringLiteral("https://www.zev.orval.example")) != 0);
    QVERIFY(AbreDocumento(QString()) != 0);
    // Three addresses from before plus one, so only one of the two refused calls reached the
    // opener.
    QCOMPARE(m_abertos.size(), 4);
}

QTEST_MAIN(TestAberturaSobre)
#include "tst_abertura_sobre.moc"
