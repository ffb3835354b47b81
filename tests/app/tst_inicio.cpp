// The start-up sequence and the main window's load step, end to end.
#include "app/MDIBrax.h"
#include "app/inicializacao.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

// Qt Test case run by QTEST_MAIN below. Each private slot is a test, and a slot ending in _data
// supplies the rows that its namesake reads with QFETCH.
class TesteInicio : public QObject {
    Q_OBJECT

private slots:
    void inicioCompleto() {
        DiretorioProgramaTeste diretorio(false);
        ApresentadorRoteirizado apresentador;
        RegDeclaracao()->id = 12;   // left over from nothing: start-up clears it

        std::unique_ptr<TravaDiretorio> bloqueio;
        // The path is passed with a trailing slash, yet the next two comparisons expect it without
        // one, so start-up drops the separator before it stores the folder and changes into it.
        QVERIFY(IniciaPrograma(diretorio.caminho() + QStringLiteral("/"), bloqueio));
        QVERIFY(bloqueio);
        QCOMPARE(Programa().diretorioPrograma, diretorio.caminho());
        QCOMPARE(QDir::currentPath(), diretorio.caminho());
        QVERIFY(QFile::exists(diretorio.arquivo(NomeBancoDados)));
        // Start-up resets the current declaration record, so the 12 set above reads back as 0.
        QCOMPARE(RegDeclaracao()->id, 0);

        // A second instance is refused while the first holds the lock.
        std::unique_ptr<TravaDiretorio> segundo;
        // bloqueio still holds the lock here, so this call must fail, leave segundo empty and
        // record exactly one message box.
        QVERIFY(!IniciaPrograma(diretorio.caminho(), segundo));
        QVERIFY(!segundo);
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().at(0).texto, QStringLiteral("Já existe uma seção aberta para o aplicativo. "));
        QCOMPARE(apresentador.caixas().at(0).titulo, QStringLiteral("BRAX Semestral 1.4 - Declaração BRAX."));
        // The button flags are compared as the plain sum that the message call passes.
        QCOMPARE(apresentador.caixas().at(0).botoes, 64 + 4096);

        // The load step runs only after IniciaPrograma has opened the database and taken the lock.
        // It must create the saved-declarations folder and raise no message, so the box count
        // stays at the 1 left by the refused start.
        MDIBrax janela;
        QVERIFY(janela.carrega());
        QCOMPARE(janela.windowTitle(), TituloAplicacao);
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
        QVERIFY(BancoAberto());
        QCOMPARE(janela.quantidadeDeclaracoes(), 0);
        QVERIFY(QDir(diretorio.arquivo(NomePastaDeclaracoesGravadas)).exists());
        QCOMPARE(apresentador.caixas().size(), 1);
    }

    // A lock file left by a run that was killed, whatever it holds, does not keep the
    // program out: only a live holder does.
    void travaAbandonadaRetomada_data() {
        // Each row writes a different leftover into the lock file before start-up runs.
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x01\xff not a lock");
        QTest::newRow("a process that ended") << QByteArray("999999\nBRAXSemestral14\nhost\n");
    }
    void travaAbandonadaRetomada() {
        QFETCH(QByteArray, conteudo);
        DiretorioProgramaTeste diretorio(false);
        ApresentadorRoteirizado apresentador;
        QFile sobra(diretorio.arquivo(NomeArquivoBloqueio));
        QVERIFY(sobra.open(QIODevice::WriteOnly));
        sobra.write(conteudo);
        sobra.close();

        std::unique_ptr<TravaDiretorio> bloqueio;
        QVERIFY(IniciaPrograma(diretorio.caminho(), bloqueio));
        // Taking over a leftover lock raises no message box.
        QVERIFY(apresentador.caixas().isEmpty());
        std::unique_ptr<TravaDiretorio> segundo;
        // Once start-up holds the lock, a direct attempt on the same file reports Ocupada.
        QCOMPARE(TravaDiretorio::obtem(diretorio.arquivo(NomeArquivoBloqueio), segundo),
                 TravaDiretorio::Resultado::Ocupada);
        // Releasing the holder deletes the lock file, so the same attempt then succeeds, and
        // segundo keeps that lock until the test ends.
        bloqueio.reset();
        QVERIFY(!QFile::exists(diretorio.arquivo(NomeArquivoBloqueio)));
        QCOMPARE(TravaDiretorio::obtem(diretorio.arquivo(NomeArquivoBloqueio), segundo),
                 TravaDiretorio::Resultado::Obtida);
    }

    // The load step finishes what an interrupted import left and counts what remains.
    void cargaLimpaOperacoesPendentes() {
        DiretorioProgramaTeste diretorio;
        // The rows are seeded with the database opened directly, then closed, so start-up opens it
        // itself.
        QVERIFY(diretorio.abreBanco());
        QSqlQuery comando(Banco());
        comando.exec(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('1', '200901')"));
        // Two declarations go in, one without In_Operacao and one with In_Operacao 3. After the
        // load step only one row is left.
        comando.exec(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, In_Operacao) VALUES ('2', '200901', 3)"));
        FechaBanco();

        ApresentadorRoteirizado apresentador;
        std::unique_ptr<TravaDiretorio> bloqueio;
        QVERIFY(IniciaPrograma(diretorio.caminho(), bloqueio));
        MDIBrax janela;
        QVERIFY(janela.carrega());
        QCOMPARE(janela.quantidadeDeclaracoes(), 1);
        QSqlQuery contagem(Banco());
        // Counting the table directly shows the row has left the database, not just the window's
        // count.
        QVERIFY(contagem.exec(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")) && contagem.next());
        QCOMPARE(contagem.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TesteInicio)
#include "tst_inicio.moc"
