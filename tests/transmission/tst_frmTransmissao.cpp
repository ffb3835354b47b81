// From the main window: "Transmitir Via Internet..." hands a written declaration to the
// registered transmission program (the local reception), and "Recibo..." prints its receipt.
#include "app/MDIBrax.h"
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "delivery/destino_zev.h"
#include "delivery/frmMostraDclaGerada.h"
#include "support/janela_teste.h"
#include "transmission/frmImprimirRecibo.h"
#include "ui/TelaImpressao.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs pdftotext with -layout and "-" as the output, so the text arrives on standard output; if
// the tool cannot start, the result is empty and every contains check on it fails.
QString TextoPdf(const QString& pdf) {
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished();
    return QString::fromUtf8(texto.readAllStandardOutput());
}

// Chooses the program's own location in the unit dialog and presses "&Ok".
void EscolheLocalDoPrograma(QWidget* janela) {
    auto* unidade = janela->findChild<QComboBox*>(QStringLiteral("cboUnidade"));
    // The unit combo box holds folder paths as item data; findData returns -1 when the cleaned
    // program folder is not among them, and the QVERIFY that follows catches that case.
    unidade->setCurrentIndex(unidade->findData(QDir::cleanPath(Programa().diretorioPrograma)));
    QVERIFY(unidade->currentIndex() >= 0);
    janela->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
}

} // namespace

class TesteFrmTransmissao : public QObject {
    Q_OBJECT

    QTemporaryDir m_configuracao;

private slots:
    void initTestCase() {
        // The settings of the transmission program are looked for here, not in the user's.
        qputenv("XDG_CONFIG_HOME", m_configuracao.path().toUtf8());
        qputenv("XDG_CONFIG_DIRS", m_configuracao.filePath(QStringLiteral("nenhuma")).toUtf8());
    }

    void caminhoPelosMenus() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        // The example declaration is written out, and GravarDisqueteZEV reports the path of the
        // delivery file through entrega.
        const int id = CriaDeclaracaoExemplo({});
        QString entrega;
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &entrega), ResultadoGravacao::Gravada);
        const QFileInfo arquivo(entrega);
        // The receipt is expected beside the delivery file with the same name and a .rec
        // extension; completeBaseName drops only the last suffix, so "x.y.dec" gives "x.y.rec".
        const QString recibo = arquivo.absolutePath() + u'/' + arquivo.completeBaseName() + QStringLiteral(".rec");
        QAction* transmitir = programa.janela->findChild<QAction*>(QStringLiteral("mnuTransmitir"));
        QVERIFY(transmitir);

        // Nothing registered: the window that says where to get the program.
        bool informou = false;
        // The handler is installed before trigger and ends the dialog with accept, so the modal
        // window closes and trigger returns.
        AoAbrirModal(QStringLiteral("frmTarvo"), [&](QWidget* janela) {
            informou = janela->findChild<QLabel*>(QStringLiteral("lblEndereco")) != nullptr;
            QCOMPARE(ControlesSemNome(janela), QStringList());
            static_cast<QDialog*>(janela)->accept();
        });
        transmitir->trigger();
        QVERIFY(informou);

        // The local reception registered: the unit, the list, and the receipt written.
        QFile ini(m_configuracao.filePath(QStringLiteral("tarvex.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The section header is written as [Tarvex] here, while the other test writes [TARVEX].
        // Programa points at recepcao_local in the build folder, Path is that folder, and Versao
        // 201001 lies in the usable 2006 to 2010 range.
        ini.write(QStringLiteral("[Tarvex]\nPrograma=%1\nPath=%2\nVersao=201001\n")
                      .arg(QDir(DiretorioProgramaDaCompilacao()).filePath(QStringLiteral("recepcao_local")),
                           DiretorioProgramaDaCompilacao())
                      .toUtf8());
        ini.close();
        bool listou = false;
        AoAbrirModal(QStringLiteral("frmImprimirRecibo"), [&](QWidget* janela) {
            QCOMPARE(janela->windowTitle(), QStringLiteral("Transmitir via internet"));
            // The inner handler is installed inside the outer one, before EscolheLocalDoPrograma
            // presses Ok, which is the step after which the list is expected.
            AoAbrirModal(QStringLiteral("frmMostraDclaGerada"), [&](QWidget* lista) {
                listou = lista->windowTitle().startsWith(QStringLiteral("Transmitir Via Internet"));
                QCOMPARE(ControlesSemNome(lista), QStringList());
                QCOMPARE(AtalhosRepetidos(lista), QStringList());
                lista->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            EscolheLocalDoPrograma(janela);
        });
        transmitir->trigger();
        QVERIFY(listou);
        // The reception runs as a separate process, so the receipt appears later; the check polls
        // for up to 15 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recibo), 15000);
        // After the transmission, the current declaration record is expected to have id 0.
        QCOMPARE(RegDeclaracao()->id, 0);

        // "Recibo...": the transmitted declaration's receipt printed to the chosen PDF.
        const QString pdf = QDir(programa.diretorio.caminho()).filePath(QStringLiteral("recibo.pdf"));
        // The program's printer is switched to PDF output in a file, so the printed receipt can be
        // read back as text.
        ImpressoraDoPrograma().setOutputFormat(QPrinter::PdfFormat);
        ImpressoraDoPrograma().setOutputFileName(pdf);
        AoAbrirModal(QStringLiteral("frmImprimirRecibo"), [&](QWidget* janela) {
            QCOMPARE(janela->windowTitle(), QStringLiteral("Imprimir Recibo"));
            AoAbrirModal(QStringLiteral("frmMostraDclaGerada"), [&](QWidget* lista) {
                auto* mostra = static_cast<frmMostraDclaGerada*>(lista);
                // todas and confirma hand on the listed declarations, and reject then closes the
                // list window so its modal loop ends.
                mostra->todas();
                mostra->confirma();
                mostra->reject();
            });
            EscolheLocalDoPrograma(janela);
        });
        programa.janela->findChild<QAction*>(QStringLiteral("mnuImprimirRecibo"))->trigger();
        QTRY_VERIFY(QFile::exists(pdf));
        QVERIFY(TextoPdf(pdf).contains(QStringLiteral("RECIBO DE ENTREGA")));
    }

    // A declaration not yet transmitted has no receipt to print: the list says so.
    void semTransmissaoNaoHaRecibo() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        QCOMPARE(GravarDisqueteZEV(CriaDeclaracaoExemplo({})), ResultadoGravacao::Gravada);
        // The callback fails the test if it is ever reached, because an untransmitted declaration
        // must not get as far as printing.
        frmMostraDclaGerada lista(FinalidadeLista::Recibo,
                                  QDir(programa.diretorio.caminho()).filePath(NomePastaDeclaracoesGravadas),
                                  [](const DeclaracaoGravada&) { QFAIL("nada a imprimir"); });
        QVERIFY(!lista.vazia());
        lista.todas();
        // The recorded message boxes are cleared first, so the count of 1 only covers what
        // confirma showed.
        programa.apresentador.limpa();
        lista.confirma();
        QCOMPARE(programa.apresentador.caixas().size(), 1);
        QVERIFY(programa.apresentador.caixas().first().texto.contains(
            QStringLiteral("O Recibo será impresso somente após a transmissão da declaração.")));

        // An empty folder: "000220" once shown, and the list goes.
        QTemporaryDir vazia;
        // The folder is empty and the callback is empty too, since the list is not expected to
        // reach it.
        frmMostraDclaGerada nada(FinalidadeLista::Transmissao, vazia.path(), {});
        programa.apresentador.limpa();
        nada.show();
        // The list hides itself after showing its message, so the check waits until it is no
        // longer visible.
        QTRY_VERIFY(!nada.isVisible());
        QCOMPARE(programa.apresentador.caixas().first().texto, MensagemTexto(QStringLiteral("000220")));
    }
};

QTEST_MAIN(TesteFrmTransmissao)
#include "tst_frmTransmissao.moc"
