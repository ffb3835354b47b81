// The backup and restore dialogs from the main window's menu: the folder, the declarations or
// copies, and the questions on the way.
#include "app/MDIBrax.h"
#include "backup/TelaPastaCopias.h"
#include "backup/frmUtil_Backup.h"
#include "backup/frmUtil_Restaurar.h"
#include "base/apresentador.h"
#include "base/messages.h"
#include "declaration/exemplo_declaracao.h"
#include "support/janela_teste.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Walks every file below the folder, subfolders included, and sorts the full paths so that
// comparing with an expected list does not depend on the order the directory is read in.
QStringList Copias(const QString& pasta) {
    QStringList copias;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        copias << it.next();
    copias.sort();
    return copias;
}

// ValorSQL's value goes through toInt, so a result that is not a number reads as 0 rather than
// failing.
int Declaracoes() {
    return ValorSQL(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")).toInt();
}

} // namespace

class TesteFrmCopia : public QObject {
    Q_OBJECT

private slots:
    void copiaERestauracaoPeloMenu() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const int id = CriaDeclaracaoExemplo({5, 2});
        QTemporaryDir destino;
        auto* copiar = programa.janela->findChild<QAction*>(QStringLiteral("mnuCopiaSeguranca"));
        auto* restaurar = programa.janela->findChild<QAction*>(QStringLiteral("mnuRestaurar"));
        programa.abre(id);

        // A first copy, then the same declaration again: the question, answered No.
        for (int vez = 0; vez < 2; ++vez) {
            // The recorded boxes are cleared on each pass, so the check after the loop sees only
            // what the second copy showed.
            programa.apresentador.limpa();
            // On the second pass the planned No answers the question about the copy already in the
            // folder.
            if (vez == 1)
                programa.apresentador.planeja(Resposta::Nao);
            // Registered before the action fires; the callback points the dialog at the temporary
            // folder, confirms, then rejects it to leave the dialog.
            AoAbrirModal(QStringLiteral("frmUtil_Backup"), [&](QWidget* janela) {
                auto* dialogo = static_cast<frmUtil_Backup*>(janela);
                QCOMPARE(ControlesSemNome(dialogo), QStringList());
                QCOMPARE(AtalhosRepetidos(dialogo), QStringList());
                dialogo->pasta()->definePasta(destino.path());
                dialogo->confirma();
                dialogo->reject();
            });
            copiar->trigger();
            // Both passes must leave this one file, so answering No wrote no second copy.
            QCOMPARE(Copias(destino.path()), QStringList{destino.filePath(QStringLiteral("12345678/BRAXS14COPSEG00"))});
        }
        // Only the first 30 characters are compared, because message 000260 takes a value filled
        // in at run time.
        QVERIFY(programa.apresentador.caixas().first().texto.startsWith(
            MensagemTexto(QStringLiteral("000260")).left(30)));

        // Restored over the declaration, after its question.
        programa.apresentador.limpa();
        programa.apresentador.planeja(Resposta::Sim);
        AoAbrirModal(QStringLiteral("frmUtil_Restaurar"), [&](QWidget* janela) {
            auto* dialogo = static_cast<frmUtil_Restaurar*>(janela);
            QCOMPARE(ControlesSemNome(dialogo), QStringList());
            QCOMPARE(AtalhosRepetidos(dialogo), QStringList());
            dialogo->pasta()->definePasta(destino.path());
            // The folder holds exactly the one copy made above.
            QCOMPARE(dialogo->copias(), 1);
            dialogo->confirma();
            dialogo->reject();
        });
        restaurar->trigger();
        QCOMPARE(Declaracoes(), 1);
        // The restored declaration gets a new id, so it cannot be the original row left in place.
        QVERIFY(ValorSQL(QStringLiteral("SELECT id_declaracao FROM DECLARACAO")).toInt() != id);
        QCOMPARE(programa.apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("000340")));
    }
};

QTEST_MAIN(TesteFrmCopia)
#include "tst_frmCopia.moc"
