// The print screens: the choice of declarations and debts, the progress window with its
// cancel button, and the toolbar's printout of the open declaration, all printing to a PDF
// file in place of paper.
#include "import/arquivos_teste.h"
#include "printing/frmImprimir.h"
#include "printing/frmImprimir_Decla.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "support/janela_teste.h"
#include "ui/TelaImpressao.h"

#include <QCheckBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each slot opens its own test directory and database, and only the output folder m_saida is
// shared, so every printout gets a file name of its own inside it.
class TesteFrmImprimir : public QObject {
    Q_OBJECT

    QTemporaryDir m_saida;

    // The program's printer writes this PDF file.
    QString imprimeEm(const QString& nome) {
        // Points the printer returned by ImpressoraDoPrograma() at a PDF file in the temporary
        // folder. Each case calls this before it prints, and then reads the printout back from the
        // returned path.
        const QString caminho = m_saida.filePath(nome);
        ImpressoraDoPrograma().setOutputFormat(QPrinter::PdfFormat);
        ImpressoraDoPrograma().setOutputFileName(caminho);
        return caminho;
    }

private slots:
    // One declaration: whole, or the debts chosen; several: whole only.
    void escolhaDeDeclaracoesEDebitos() {
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        // The sample's id is kept so its row can be found in the list later. With the second
        // declaration inserted below, the list holds two rows.
        const int comDebitos = importacao_teste::CriaExemplo();
        QVERIFY(InsereDeclaracao(QStringLiteral("11444777000161"), QStringLiteral("200901"), QStringLiteral("Outra Empresa")));
        frmImprimir_Decla escolha;
        escolha.show();
        auto* completa = CaixaDaFicha<QCheckBox>(&escolha, "chkdeclaracaoCompleta");
        auto* debitos = CaixaDaFicha<QTableWidget>(&escolha, "grdDebito");
        auto* ok = CaixaDaFicha<QPushButton>(&escolha, "cmdOk");
        auto* declaracoes = CaixaDaFicha<TelaListaDeclaracoes>(&escolha, "grdImpressao");
        QCOMPARE(declaracoes->modelo()->rowCount(), 2);
        // Both helpers return the offending widgets or shortcuts, so an empty list means every
        // control is named and no shortcut key is used twice.
        QCOMPARE(ControlesSemNome(&escolha), QStringList());
        QCOMPARE(AtalhosRepetidos(&escolha), QStringList());
        // Nothing is chosen yet, so OK stays disabled.
        QVERIFY(!ok->isEnabled());

        // With several declarations chosen, only the whole printout is allowed. The checkbox is
        // locked and no debts are listed.
        escolha.todas();
        QVERIFY(ok->isEnabled());
        QVERIFY(!completa->isEnabled());
        QCOMPARE(debitos->rowCount(), 0);

        // Selecting only the sample's row lists its debts and unlocks the checkbox.
        declaracoes->clearSelection();
        for (int linha = 0; linha < declaracoes->modelo()->rowCount(); ++linha)
            if (declaracoes->modelo()->item(linha).id == comDebitos)
                declaracoes->selectRow(linha);
        QVERIFY(debitos->rowCount() > 0);
        QVERIFY(completa->isEnabled());
        // Without "whole", OK needs at least one chosen debt. Picking the last row enables it
        // again.
        completa->setChecked(false);
        QVERIFY(!ok->isEnabled());
        debitos->selectRow(debitos->rowCount() - 1);
        QVERIFY(ok->isEnabled());
        escolha.confirma();
        QCOMPARE(escolha.result(), int(QDialog::Accepted));
        QCOMPARE(escolha.pedido().completa, false);
        QCOMPARE(escolha.pedido().debitos.size(), 1);
        QCOMPARE(escolha.pedido().declaracoes, QList<int>{comDebitos});
    }

    // Printed under the progress window into the chosen PDF; cancelled before it starts,
    // nothing at all.
    void progressoECancelamento() {
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        ApresentadorRoteirizado apresentador;
        const int id = importacao_teste::CriaExemplo();
        const QString impressa = imprimeEm(QStringLiteral("impressa.pdf"));
        // The request is {declarations, chosen debts, whole}, here one declaration printed whole.
        // A file over 1000 bytes shows that real pages were written.
        QCOMPARE(ImprimeDeclaracoesComProgresso(nullptr, {{id}, {}, true}), ResultadoImpressao::Impressa);
        QVERIFY(QFile(impressa).size() > 1000);

        const QString cancelada = imprimeEm(QStringLiteral("cancelada.pdf"));
        // The handler runs when the progress window opens and presses its cancel button before any
        // page is drawn. The result is therefore Cancelada, and the file is never created.
        AoAbrirModal(QStringLiteral("frmMsgImpressao"),
                     [](QWidget* janela) { CaixaDaFicha<QPushButton>(janela, "CmdCancela")->click(); });
        QCOMPARE(ImprimeDeclaracoesComProgresso(nullptr, {{id}, {}, true}), ResultadoImpressao::Cancelada);
        QVERIFY(!QFile::exists(cancelada));
    }

    // The toolbar's button prints the open declaration whole, without asking.
    void impressaoDiretaDaBarra() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"),
                                        QStringLiteral("Empresa de Teste"));
        // The declaration is stored and the connection closed before the program starts and opens
        // it by id.
        FechaBanco();
        QVERIFY(programa.inicia());
        programa.abre(id);
        const QString caminho = imprimeEm(QStringLiteral("direta.pdf"));
        // The toolbar action prints straight to the file set just above, with no dialog to answer.
        programa.janela->botaoBarra(8)->trigger();
        QVERIFY(QFile(caminho).size() > 1000);
    }
};

QTEST_MAIN(TesteFrmImprimir)
#include "tst_frmImprimir.moc"
