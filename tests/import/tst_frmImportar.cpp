// The import screen opened by "I&mportar...": it lists the importable files of the program's
// location, imports the chosen one with its identification on screen, and the main window
// counts the new declaration afterwards.
#include "arquivos_teste.h"

#include "import/frmImportar.h"
#include "support/janela_teste.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class TesteFrmImportar : public QObject {
    Q_OBJECT

private slots:
    void importaPeloMenu() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        // A file of the delivery layout in the program's location, and one the list ignores.
        const int id = importacao_teste::CriaExemplo();
        const QByteArray arquivo = importacao_teste::Escreve(id);
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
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
        AoAbrirModal(QStringLiteral("frmImportar"), [&](QWidget* janela) {
            auto* tela = static_cast<frmImportar*>(janela);
            semNome = ControlesSemNome(tela);
            auto* lista = tela->findChild<QListWidget*>(QStringLiteral("lstArquivos"));
            for (int i = 0; i < lista->count(); ++i)
                listados << lista->item(i)->text();
            auto* ok = tela->findChild<QPushButton*>(QStringLiteral("cmdOk"));
            const bool okAntes = ok->isEnabled();
            emit lista->itemClicked(lista->item(0));
            importada = okAntes == false &&
                        tela->findChild<QLineEdit*>(QStringLiteral("Text1"))->text() == nome &&
                        ok->isEnabled();
            tela->confirma();
            importada = importada && tela->resultado().importada;
            cnpj = tela->findChild<QLabel*>(QStringLiteral("lblCGC"))->text();
            tela->reject();
        });
        programa.janela->findChild<QAction*>(QStringLiteral("mnuImportar"))->trigger();
        QCOMPARE(listados, QStringList{nome});
        QCOMPARE(semNome, QStringList());
        QVERIFY(importada);
        QCOMPARE(cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(programa.apresentador.caixas().last().texto,
                 QStringLiteral("Importação concluída com sucesso."));
        // The command rebuilt the main window around a database that now has a declaration.
        QVERIFY(programa.janela->findChild<QAction*>(QStringLiteral("mnuAbrir"))->isEnabled());
    }
};

QTEST_MAIN(TesteFrmImportar)
#include "tst_frmImportar.moc"
