// Opening the working database: workgroup, version, repair of damaged or held files.
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "store/banco.h"
#include "store/banco_trabalho.h"
#include "store/grupo_trabalho.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Counts the rows of a table. It returns -1 when the query fails or yields no row, for instance
// for a missing table.
int ContaLinhas(const QString& tabela) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

// Adds a declaration with the given CNPJ, plus one representative and one debt under it, so a
// cascade delete or a recovery has child rows to work on.
void InsereDeclaracao(const QString& cnpj) {
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, No_Nome_Empresarial) "
                                    "VALUES (:cnpj, '200901', 'EMPRESA')"));
    consulta.bindValue(QStringLiteral(":cnpj"), cnpj);
    QVERIFY(consulta.exec());
    // The id is read before the query object is reused, since the next exec replaces lastInsertId.
    const int id = consulta.lastInsertId().toInt();
    QVERIFY(consulta.exec(QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao) VALUES (%1)").arg(id)));
    QVERIFY(consulta.exec(QStringLiteral("INSERT INTO DEBITO (id_declaracao, Va_Debito) VALUES (%1, 10000)").arg(id)));
}

// Rows of the tables a recovery copies, all together.
int LinhasDasDeclaracoes() {
    // Sums thirteen tables. A -1 from an unreadable table lowers the sum, and the test uses only
    // the difference between two sums taken this way.
    int total = 0;
    for (const char* tabela : {"DECLARACAO", "REPRESENTANTE_RESPONSAVEL", "DEBITO", "QUOTA",
                               "PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                               "DEDUCAO_COM_DARF", "SUSPENSAO", "PARCELAMENTO_FORMALIZADO",
                               "QUOTA_PAGAMENTO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF",
                               "QUOTA_COMPENSACAO_SEM_DARF"})
        total += ContaLinhas(QString::fromLatin1(tabela));
    return total;
}

// Reads a whole file. The open result is unchecked, so an unreadable file gives an empty array.
QByteArray Conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    arquivo.open(QIODevice::ReadOnly);
    return arquivo.readAll();
}

} // namespace

class TesteBanco : public QObject {
    Q_OBJECT

private slots:
    // Credentials are built from configuration, the workgroup is accepted and the database loads
    // without a single box. Afterwards the saved-declarations folder exists.
    void abreComCredenciaisDoGrupoTrabalho() {
        DiretorioProgramaTeste diretorio;
        ApresentadorRoteirizado apresentador;
        MontaCredenciais();
        QVERIFY(CredenciaisPrograma().completas());
        QVERIFY(CarregaBancoDeTrabalho());
        QVERIFY(apresentador.caixas().isEmpty());
        QCOMPARE(Programa().anoExercicio, QStringLiteral("2009"));
        QVERIFY(QDir(diretorio.arquivo(NomePastaDeclaracoesGravadas)).exists());

        // Deleting a declaration removes everything below it.
        InsereDeclaracao(QStringLiteral("11222333000181"));
        // The empty child tables rely on ON DELETE CASCADE, with foreign keys enabled on the
        // program's connection.
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        QCOMPARE(ContaLinhas(QStringLiteral("REPRESENTANTE_RESPONSAVEL")), 0);
        QCOMPARE(ContaLinhas(QStringLiteral("DEBITO")), 0);
    }

    // A check started ahead answers only for the file and credentials it was started for.
    void conferenciaAntecipada() {
        DiretorioProgramaTeste diretorio;
        MontaCredenciais();
        const Credenciais certas = CredenciaisPrograma();
        const Credenciais erradas{certas.usuario, QStringLiteral("XXXXXXXXX")};
        const QString arquivo = diretorio.arquivo(NomeGrupoTrabalho);

        // A check started with the right credentials must not answer for wrong ones: the next call
        // checks again and refuses.
        AntecipaConferenciaGrupoTrabalho(arquivo, certas);
        QCOMPARE(ConfereGrupoTrabalho(arquivo, erradas), ConferenciaGrupoTrabalho::Recusada);
        // The reverse case: after a check started with wrong credentials, a call with the right
        // ones is accepted.
        AntecipaConferenciaGrupoTrabalho(arquivo, erradas);
        QCOMPARE(ConfereGrupoTrabalho(arquivo, certas), ConferenciaGrupoTrabalho::Aceita);
        AntecipaConferenciaGrupoTrabalho(arquivo, certas);
        // A path other than the one the check was started for is answered on its own, and here
        // comes back unreadable.
        QCOMPARE(ConfereGrupoTrabalho(arquivo + QStringLiteral(".outro"), certas),
                 ConferenciaGrupoTrabalho::Ilegivel);

        // The program's own start: the check runs ahead and the database opens.
        AntecipaAberturaBanco();
        QVERIFY(AbreBanco());
    }

    void grupoTrabalhoAusente() {
        DiretorioProgramaTeste diretorio;
        QFile::remove(diretorio.arquivo(NomeGrupoTrabalho));
        ApresentadorRoteirizado apresentador;
        MontaCredenciais();
        // Without the workgroup file, opening fails with exactly one box and the database stays
        // closed.
        QVERIFY(!AbreBanco());
        QCOMPARE(apresentador.caixas().size(), 1);
        // The text comes from the catalogue even though the database is not open yet.
        QCOMPARE(apresentador.caixas().at(0).texto,
                 MensagemTexto(QStringLiteral("999994"),
                               {QDir::toNativeSeparators(diretorio.arquivo(NomeGrupoTrabalho))}));
        QVERIFY(!apresentador.caixas().at(0).texto.contains(QStringLiteral("não disponível")));
        QCOMPARE(apresentador.caixas().at(0).botoes, 16);
        QVERIFY(!BancoAberto());
    }

    void credenciaisErradasRecusadas() {
        DiretorioProgramaTeste diretorio;
        {
            // The settings object lives in its own block, so the changed password indices are on
            // disk before MontaCredenciais reads them.
            QSettings configuracao(diretorio.arquivo(NomeArquivoConfiguracao), QSettings::IniFormat);
            configuracao.setValue(QStringLiteral("Credenciais/IndicesSenha"),
                                  QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9"));
        }
        ApresentadorRoteirizado apresentador;
        MontaCredenciais();
        QVERIFY(!AbreBanco());
        QVERIFY(!BancoAberto());
        QCOMPARE(apresentador.caixas().size(), 1);
        QVERIFY(apresentador.caixas().at(0).texto.endsWith(QStringLiteral(" - 3029")));
    }

    // Builds credentials from an explicit configuration, with no files involved.
    void credenciaisMontadas() {
        ConfiguracaoCredenciais configuracao{QStringLiteral("38527"), {1, 26, 27, 31, 2, 3, 4, 5},
                                             {1, 2, 3, 4, 5, 6, 7, 8, 9}};
        const Credenciais credenciais = MontaCredenciais(configuracao);
        // The expected user matches indices 1..26 naming A..Z and 27..31 naming the characters of
        // "38527" in order: 27 gives '3' and 31 gives '7'. Likewise the indices 1..9 give the
        // password A..I.
        QCOMPARE(credenciais.usuario, QStringLiteral("AZ37BCDE"));
        QCOMPARE(credenciais.senha, QStringLiteral("ABCDEFGHI"));
        configuracao.indicesUsuario[0] = 32;   // outside the alphabet
        QVERIFY(!MontaCredenciais(configuracao).completas());
    }

    void versaoDiferente() {
        DiretorioProgramaTeste diretorio;
        {
            QVERIFY(diretorio.abreBanco());
            // The version is changed and the database closed, so CarregaBancoDeTrabalho opens the
            // file fresh and sees the changed HEADER.
            QSqlQuery(Banco()).exec(QStringLiteral("UPDATE HEADER SET Versao = 'BRAXS1.3130'"));
            FechaBanco();
        }
        ApresentadorRoteirizado apresentador;
        MontaCredenciais();
        QVERIFY(!CarregaBancoDeTrabalho());
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().at(0).texto, MensagemTexto(QStringLiteral("998007")));
    }

    void bancoAusenteCriadoDoModelo() {
        // With false, the directory starts without a working database, as the next line checks.
        // CriaBancoSeAusente must create it, and the repair and load that follow raise no box and
        // find no declarations.
        DiretorioProgramaTeste diretorio(false);
        QVERIFY(!QFile::exists(diretorio.arquivo(NomeBancoDados)));
        QVERIFY(CriaBancoSeAusente());
        ApresentadorRoteirizado apresentador;
        ReparaBanco();
        MontaCredenciais();
        QVERIFY(CarregaBancoDeTrabalho());
        QVERIFY(apresentador.caixas().isEmpty());
        QCOMPARE(ContaLinhas(QStringLiteral("DECLARACAO")), 0);
    }

    // A file that is not a database is reported, left untouched, and the version check ends
    // the program.
    void arquivoEstranho() {
        DiretorioProgramaTeste diretorio;
        const QString caminho = diretorio.arquivo(NomeBancoDados);
        QFile::remove(caminho);
        {
            QFile arquivo(caminho);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            // 15 bytes repeated 400 times make a 6,000-byte file that is not an SQLite database.
            arquivo.write(QByteArray("Standard Jet DB").repeated(400));
        }
        // The content is captured before repair, so the last check can prove the file was never
        // modified.
        const QByteArray antes = Conteudo(caminho);
        ApresentadorRoteirizado apresentador;
        ReparaBanco();
        QCOMPARE(apresentador.caixas().size(), 1);
        QVERIFY(apresentador.caixas().at(0).texto.startsWith(
            QStringLiteral("Não foi possível reparar o Banco de Dados!\rErro numero: 26\r")));
        MontaCredenciais();
        QVERIFY(!CarregaBancoDeTrabalho());
        QCOMPARE(apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("998007")));
        // The connection is closed before the file is read again.
        FechaBanco();
        QCOMPARE(Conteudo(caminho), antes);
    }

    void bancoEmUsoPorOutroProcesso() {
        DiretorioProgramaTeste diretorio;
        const QString caminho = diretorio.arquivo(NomeBancoDados);
        {
            // A second named connection to the same file takes an exclusive lock, standing in for
            // another process that holds the database.
            QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
            outro.setDatabaseName(caminho);
            QVERIFY(outro.open());
            QSqlQuery trava(outro);
            QVERIFY(trava.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            ApresentadorRoteirizado apresentador;
            // The held file must produce exactly one box, naming its path.
            ReparaBanco();
            QCOMPARE(apresentador.caixas().size(), 1);
            QCOMPARE(apresentador.caixas().at(0).texto,
                     MensagemTexto(QStringLiteral("993356"), {QDir::toNativeSeparators(caminho)}));
            QCOMPARE(apresentador.caixas().at(0).botoes, 16);
            // The lock is released and the query finished before closing. The block ends before
            // removeDatabase, so no QSqlDatabase object for "outro" is still alive.
            trava.exec(QStringLiteral("ROLLBACK"));
            trava.finish();
            outro.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    }

    // A damaged file is never overwritten: its readable rows go to a new working database
    // and the damaged file stays beside it.
    // Damage inside a declaration table: every row the pages still hold comes back, the
    // damaged file is kept as it was, and the user is told how many rows were lost.
    void bancoDanificadoRecuperado() {
        DiretorioProgramaTeste diretorio;
        const QString caminho = diretorio.arquivo(NomeBancoDados);
        QVERIFY(diretorio.abreBanco());
        // Three small declarations with one debt each, plus the example declaration below, make
        // the four declarations counted after recovery.
        for (int i = 0; i < 3; ++i)
            InsereDeclaracao(QStringLiteral("1122233300018%1").arg(i));
        // Full debt rows with their credits, as the program keeps them.
        OpcoesExemplo opcoes;
        opcoes.debitos = 1500;
        QVERIFY(CriaDeclaracaoExemplo(opcoes) != 0);
        QSqlQuery comando(Banco());
        // Clears any debt whose value lies in 0..2999, so the 3000 rows inserted next are the only
        // ones in that range.
        QVERIFY(comando.exec(QStringLiteral("DELETE FROM DEBITO WHERE Va_Debito BETWEEN 0 AND 2999")));
        // All 3000 inserts run in one transaction. The values i run from 0 to 2999 and are spread
        // over declaration ids 1, 2 and 3 in turn.
        Banco().transaction();
        for (int i = 0; i < 3000; ++i)
            QVERIFY(comando.exec(QStringLiteral("INSERT INTO DEBITO (id_declaracao, Va_Debito) "
                                                "VALUES (%1, %2)").arg(1 + i % 3).arg(i)));
        Banco().commit();
        // These counts are taken before the damage, and the recovered counts are judged against
        // them.
        const int debitos = ContaLinhas(QStringLiteral("DEBITO"));
        const int linhas = LinhasDasDeclaracoes();
        // A leaf page of DEBITO in the middle of the table.
        QVERIFY(comando.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'DEBITO' AND "
                                            "pagetype = 'leaf' ORDER BY pageno")));
        QList<int> folhas;
        while (comando.next())
            folhas << comando.value(0).toInt();
        QVERIFY(folhas.size() > 4);
        QVERIFY(comando.exec(QStringLiteral("PRAGMA page_size")) && comando.next());
        const qint64 tamanhoPagina = comando.value(0).toInt();
        // The statement is finished and the database closed, so the file on disk is complete
        // before its bytes are overwritten.
        comando.finish();
        FechaBanco();

        QByteArray danificado;
        {
            QFile arquivo(caminho);
            QVERIFY(arquivo.open(QIODevice::ReadWrite));
            // SQLite numbers pages from 1, so page n starts at (n - 1) * page size. Skipping the
            // 8-byte leaf header keeps the page type and overwrites the 400 bytes after it. With
            // 4096-byte pages and leaf 10, writing starts at byte 36,872.
            arquivo.seek((folhas.at(folhas.size() / 2) - 1) * tamanhoPagina + 8);
            arquivo.write(QByteArray(400, '\x5a'));
            arquivo.close();
            danificado = Conteudo(caminho);
        }

        ApresentadorRoteirizado apresentador;
        // Repair runs on the damaged file and must end with exactly one box saying the data was
        // recovered.
        ReparaBanco();
        QCOMPARE(apresentador.caixas().size(), 1);
        const QString texto = apresentador.caixas().at(0).texto;
        QVERIFY2(texto.contains(QStringLiteral("foi recuperado")), qPrintable(texto));

        // The damaged file is kept under the database's name with a ".danificado" suffix. There
        // must be exactly one such file, byte for byte what was written.
        const QStringList guardados =
            QDir(diretorio.caminho()).entryList({NomeBancoDados + QStringLiteral(".danificado*")});
        QCOMPARE(guardados.size(), 1);
        QCOMPARE(Conteudo(diretorio.arquivo(guardados.first())), danificado);

        QVERIFY(diretorio.abreBanco());
        // Four declarations: the three inserted above plus the example one.
        QCOMPARE(ContaLinhas(QStringLiteral("DECLARACAO")), 4);
        const int recuperados = ContaLinhas(QStringLiteral("DEBITO"));
        // One damaged page holds a few hundred rows at most; the pages after it come back.
        QVERIFY2(recuperados < debitos && recuperados > debitos - 400,
                 qPrintable(QStringLiteral("%1 of %2").arg(recuperados).arg(debitos)));
        // The message counts the rows of the damaged page and the credits left without
        // their debt.
        QVERIFY2(texto.contains(QStringLiteral("Registros que não puderam ser lidos: %1.")
                                    .arg(linhas - LinhasDasDeclaracoes())),
                 qPrintable(texto));
        // The values 2990..2999 were inserted last, so they lie on pages after the damaged middle
        // leaf, and all ten must come back.
        QSqlQuery ultimo(Banco());
        QVERIFY(ultimo.exec(QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE Va_Debito BETWEEN 2990 AND 2999")) &&
                ultimo.next());
        QCOMPARE(ultimo.value(0).toInt(), 10); // the last rows, behind the damage
        QSqlQuery verificacao(Banco());
        // The new working database must pass SQLite's own integrity check.
        QVERIFY(verificacao.exec(QStringLiteral("PRAGMA integrity_check")) && verificacao.next());
        QCOMPARE(verificacao.value(0).toString(), QStringLiteral("ok"));
    }
};

QTEST_MAIN(TesteBanco)
#include "tst_banco.moc"
