// The write dialogs: the choice of declarations, and the confirmation that verifies each,
// tells what it found, and writes only what no error holds back.
#include "base/messages.h"
#include "base/programa.h"
#include "delivery/escritor_zev.h"
#include "delivery/frmConfirmaGerar.h"
#include "declaration/exemplo_declaracao.h"
#include "delivery/frmGerar_Decla.h"
#include "import/arquivos_teste.h"
#include "support/janela_teste.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TesteFrmGerar : public QObject {
    Q_OBJECT

    // The confirmation for the declarations, once its first verification has run.
    static void aguardaVerificacao(frmConfirmaGerar& confirmacao) {
        confirmacao.show();
        QTRY_VERIFY(!confirmacao.findChild<QLabel*>(QStringLiteral("lblmensagem"))->text().isEmpty());
    }

    static QStringList ArquivosGravados() {
        QDir pasta(QDir(Programa().diretorioPrograma).filePath(NomePastaDeclaracoesGravadas));
        QStringList arquivos;
        for (const QString& subpasta : pasta.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            arquivos << QDir(pasta.filePath(subpasta)).entryList(QDir::Files);
        return arquivos;
    }

private slots:
    // A declaration without errors is written, and the dialog ends with the last one.
    void gravaSemErros() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        // The program's sample declaration verifies without errors.
        const int id = CriaDeclaracaoExemplo({});
        QVERIFY(id > 0);
        frmConfirmaGerar confirmacao({id});
        aguardaVerificacao(confirmacao);
        const QString mensagem = confirmacao.findChild<QLabel*>(QStringLiteral("lblmensagem"))->text();
        QVERIFY(mensagem == MensagemTexto(QStringLiteral("002360")) || mensagem == MensagemTexto(QStringLiteral("002370")));
        QVERIFY(confirmacao.findChild<QPushButton*>(QStringLiteral("cmdGravar"))->isEnabled());
        QVERIFY(!confirmacao.findChild<QPushButton*>(QStringLiteral("cmdEncerrar"))->isEnabled());
        QCOMPARE(ControlesSemNome(&confirmacao), QStringList());
        QCOMPARE(AtalhosRepetidos(&confirmacao), QStringList());
        QVERIFY(ArquivosGravados().isEmpty());
        confirmacao.grava();
        QCOMPARE(confirmacao.result(), int(QDialog::Accepted));
        QCOMPARE(ArquivosGravados().size(), 1);
        QVERIFY(ArquivosGravados().first().endsWith(QStringLiteral(".DEC"), Qt::CaseInsensitive));
        // Written from the verification's reads, the file is the one a writer reading the
        // tables itself makes.
        QDirIterator gravados(QDir(Programa().diretorioPrograma).filePath(NomePastaDeclaracoesGravadas),
                              QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(gravados.hasNext());
        QFile gravado(gravados.next());
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        QBuffer porConta;
        QVERIFY(porConta.open(QIODevice::ReadWrite));
        QCOMPARE(EscreveDeclaracaoZEV(&porConta, id), SituacaoEscrita::Ok);
        QCOMPARE(gravado.readAll(), porConta.data());
    }

    // Errors hold the write back; the pending issues can be seen; "&Cancelar" goes on.
    void errosImpedemAGravacao() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const int comErros = importacao_teste::CriaExemplo();
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = 1 WHERE In_Tipo = '1'"));
        frmConfirmaGerar confirmacao({comErros, comErros});
        aguardaVerificacao(confirmacao);
        QCOMPARE(confirmacao.findChild<QLabel*>(QStringLiteral("lblmensagem"))->text(),
                 MensagemTexto(QStringLiteral("002380")));
        QVERIFY(!confirmacao.findChild<QPushButton*>(QStringLiteral("cmdGravar"))->isEnabled());
        QVERIFY(confirmacao.findChild<QPushButton*>(QStringLiteral("cmdExibirpendencias"))->isEnabled());
        QVERIFY(confirmacao.findChild<QPushButton*>(QStringLiteral("cmdEncerrar"))->isEnabled());
        confirmacao.grava();
        QCOMPARE(confirmacao.atual(), 0);
        confirmacao.proxima();
        QCOMPARE(confirmacao.atual(), 1);
        confirmacao.proxima();
        QCOMPARE(confirmacao.result(), int(QDialog::Accepted));
        QVERIFY(ArquivosGravados().isEmpty());
    }

    // The choice: "&Ok" only with a declaration chosen; "&Todas" chooses all, then none.
    void escolhaDasDeclaracoes() {
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        importacao_teste::CriaExemplo();
        QVERIFY(InsereDeclaracao(QStringLiteral("11444777000161"), QStringLiteral("200901"), QStringLiteral("Outra")));
        frmGerar_Decla escolha;
        escolha.show();
        QCOMPARE(ControlesSemNome(&escolha), QStringList());
        auto* ok = CaixaDaFicha<QPushButton>(&escolha, "cmdOK");
        escolha.todas();
        QVERIFY(ok->isEnabled());
        escolha.todas();
        QVERIFY(!ok->isEnabled());
    }
};

QTEST_MAIN(TesteFrmGerar)
#include "tst_frmGerar.moc"
