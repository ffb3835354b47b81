// The import screen opened by "I&mportar...": it lists the importable files of the program's
// location, imports the chosen one with its identification on screen, and the main window
// counts the new declaration afterwards.
#include "arquivos_teste.h"

#include "import/frmImportar.h"
#include "ui/TelaImpressao.h"
#include "support/janela_teste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Two Qt Test slots, each running the import command through the main window's menu action and
// acting on its modal dialogs from callbacks registered beforehand with AoAbrirModal.
class TesteFrmImportar : public QObject {
    Q_OBJECT

private slots:
    void importaPeloMenu() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        // A file of the delivery layout in the program's location, and one the list ignores.
        const int id = importacao_teste::CriaExemplo();
        // The file is written while the sample declaration exists, and the declaration rows are
        // deleted afterwards, so the import finds no declaration of its own to replace.
        const QByteArray arquivo = importacao_teste::Escreve(id);
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        // The name follows the delivery layout, and the test expects it to be the only entry
        // listed; notas.txt, created below, must be left out.
        const QString nome = QStringLiteral("11222333000181-BRAXS14-200901-ORIGINORMAL.dec");
        QFile destino(programa.diretorio.arquivo(nome));
        QVERIFY(destino.open(QIODevice::WriteOnly));
        destino.write(arquivo);
        destino.close();
        QFile outro(programa.diretorio.arquivo(QStringLiteral("notas.txt")));
        QVERIFY(outro.open(QIODevice::WriteOnly));
        outro.close();

        QStringList listados;
        QString cnpj;
        bool importada = false;
        QStringList semNome;
        // The callback is registered before the menu action fires because the dialog runs modally
        // inside trigger(), and only the callback can act on it while it is open.
        AoAbrirModal(QStringLiteral("frmImportar"), [&](QWidget* janela) {
            auto* tela = static_cast<frmImportar*>(janela);
            semNome = ControlesSemNome(tela);
            auto* lista = tela->findChild<QListWidget*>(QStringLiteral("lstArquivos"));
            for (int i = 0; i < lista->count(); ++i)
                listados << lista->item(i)->text();
            auto* ok = tela->findChild<QPushButton*>(QStringLiteral("cmdOk"));
            const bool okAntes = ok->isEnabled();
            // Emitting itemClicked stands in for a user's click; importada then requires OK to
            // have started disabled and to be enabled once Text1 holds the clicked file name.
            emit lista->itemClicked(lista->item(0));
            importada = okAntes == false &&
                        tela->findChild<QLineEdit*>(QStringLiteral("Text1"))->text() == nome &&
                        ok->isEnabled();
            // confirma runs the import while the dialog is still open, so resultado and lblCGC
            // read afterwards reflect the imported file; reject then closes it so that trigger()
            // returns.
            tela->confirma();
            importada = importada && tela->resultado().importada;
            cnpj = tela->findChild<QLabel*>(QStringLiteral("lblCGC"))->text();
            tela->reject();
        });
        // trigger() returns only after the callback rejects the dialog, so the values it captured
        // are set before the checks below run.
        programa.janela->findChild<QAction*>(QStringLiteral("mnuImportar"))->trigger();
        QCOMPARE(listados, QStringList{nome});
        QCOMPARE(semNome, QStringList());
        QVERIFY(importada);
        // The fourteen digits 11222333000181 are expected grouped 2.3.3/4-2 as 11.222.333/0001-81.
        QCOMPARE(cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(programa.apresentador.caixas().last().texto,
                 QStringLiteral("Importação concluída com sucesso."));
        // The command rebuilt the main window around a database that now has a declaration.
        QVERIFY(programa.janela->findChild<QAction*>(QStringLiteral("mnuAbrir"))->isEnabled());
    }

    // A refused file: its findings listed by record and field, printed, and forgotten when
    // the list closes.
    void arquivoRecusadoMostraAsPendencias() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const int id = importacao_teste::CriaExemplo();
        // An instalment of a RET debt, which the import refuses.
        QSqlQuery(Banco()).exec(
            QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (id_debito, In_Seq_Reg, Nu_Processo, "
                           "Va_Parcelado_Debito) SELECT id_debito, 1, '%1', 1000000 FROM DEBITO WHERE "
                           "In_Grupo_Tributo = '10'")
                .arg(importacao_teste::ProcessoValido(QStringLiteral("108800000032009"))));
        const QByteArray arquivo = importacao_teste::Escreve(id);
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        const QString nome = QStringLiteral("11222333000181-BRAXS14-200901-ORIGINORMAL.dec");
        QFile destino(programa.diretorio.arquivo(nome));
        QVERIFY(destino.open(QIODevice::WriteOnly));
        destino.write(arquivo);
        destino.close();
        // The program's printer is pointed at a PDF in a temporary directory, so the printed list
        // can be read back as text instead of going to a real printer.
        QTemporaryDir saida;
        const QString pdf = QDir(saida.path()).filePath(QStringLiteral("pendencias.pdf"));
        ImpressoraDoPrograma().setOutputFormat(QPrinter::PdfFormat);
        ImpressoraDoPrograma().setOutputFileName(pdf);

        int linhas = 0;
        QString erros;
        // Each callback is keyed by a dialog's object name, so the error list is handled whenever
        // it opens during the import started below.
        AoAbrirModal(QStringLiteral("FrmErroImportacao"), [&](QWidget* lista) {
            linhas = lista->findChild<QTableWidget*>(QStringLiteral("TDBGrid1"))->rowCount();
            erros = lista->findChild<QLabel*>(QStringLiteral("PanErro(0)"))->text();
            lista->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->click();
            // The list is printed before it is closed, since closing it is what drops the
            // findings, as the check on ERRO at the end shows.
            lista->findChild<QPushButton*>(QStringLiteral("ComFechar"))->click();
        });
        AoAbrirModal(QStringLiteral("frmImportar"), [&](QWidget* janela) {
            auto* tela = static_cast<frmImportar*>(janela);
            // Setting Text1 directly, with no click on the list, is enough for confirma to import
            // the named file.
            tela->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(nome);
            tela->confirma();
            tela->reject();
        });
        programa.janela->findChild<QAction*>(QStringLiteral("mnuImportar"))->trigger();
        QVERIFY(linhas > 0);
        // The label reads "Erros - N", and only "Erros - 0" is refused, so any nonzero count
        // passes.
        QVERIFY(erros.startsWith(QStringLiteral("Erros - ")) && erros != QStringLiteral("Erros - 0"));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Waits up to 30000 ms for pdftotext, which must be on the PATH; its output is read only
        // after it has finished.
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(texto.contains(QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA IMPORTAÇÃO")));
        // Either of two strings in the printout is accepted as a report of the refused instalment.
        QVERIFY(texto.contains(QStringLiteral("900045")) || texto.contains(QStringLiteral("RET")));
        // An empty ERRO table shows the findings were cleared when the list closed.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM ERRO")).toInt(), 0);
    }
};

// QTEST_MAIN creates the application object the dialogs need and runs each private slot in turn.
QTEST_MAIN(TesteFrmImportar)
#include "tst_frmImportar.moc"
