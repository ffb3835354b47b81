// Backup copies: written whole, read back through every check, restored under new keys, and
// an interrupted restore leaving the old declaration or the new one, never neither.
#include "backup/formato_copia.h"
#include "backup/gravacao_copia.h"
#include "backup/restauracao_copia.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "delivery/controle_zev.h"
#include "store/banco.h"
#include "store/limpeza.h"
#include "support/diretorio_programa_teste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList TabelasDeclaracao = {
    QStringLiteral("DECLARACAO"), QStringLiteral("REPRESENTANTE_RESPONSAVEL"), QStringLiteral("DEBITO"),
    QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("COMPENSACAO_SEM_DARF"),
    QStringLiteral("SUSPENSAO"), QStringLiteral("PARCELAMENTO_FORMALIZADO"), QStringLiteral("DEDUCAO_COM_DARF"),
    QStringLiteral("QUOTA"), QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
    QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF")};

// Every row of every table of the database, keys left out, sorted: two databases holding the
// same declarations under other keys give the same list.
QStringList Linhas() {
    // Tags each row with its table name, so idaEVolta can find a table's rows with the filter
    // "table|".
    QStringList linhas;
    for (const QString& tabela : TabelasDeclaracao) {
        QSqlQuery consulta(Banco());
        consulta.exec(QStringLiteral("SELECT * FROM ") + tabela);
        while (consulta.next()) {
            const QSqlRecord registro = consulta.record();
            QStringList valores{tabela};
            for (int i = 0; i < registro.count(); ++i) {
                const QString nome = registro.fieldName(i);
                // Columns named id_… and In_Decla_Excluida are skipped, so a restore that gives
                // new keys or marks rows differently still compares equal row by row.
                if (!nome.startsWith(QStringLiteral("id_")) && nome != u"In_Decla_Excluida")
                    valores << nome + u'=' + registro.value(i).toString();
            }
            linhas << valores.join(u'|');
        }
    }
    // Sorting removes the order in which the database returns rows, which can follow the keys.
    linhas.sort();
    return linhas;
}

// Reads the first column of the first row as an int; -1 when the query gives no row, which no
// COUNT(*) can return, so a failed query shows in the comparison.
int Conta(const QString& sql) {
    QSqlQuery consulta(Banco());
    consulta.exec(sql);
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

// A SHA-256 of the whole file lets copiasDanificadas prove, byte for byte, that a refused copy
// left the database file as it was.
QByteArray Hash(const QString& caminho) {
    QFile arquivo(caminho);
    arquivo.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(arquivo.readAll(), QCryptographicHash::Sha256);
}

// The lines of a copy with new content and the check value that then holds.
QByteArray Refaz(QList<QByteArray> linhas) {
    // Writes ControleCopia of the changed lines into the 10 characters at offset 28 of the first
    // line, so the copy passes its check and only the damage under test can be what refuses it.
    linhas.first().replace(28, 10, ControleCopia(linhas).toLatin1());
    // Joined with nothing between them: whatever ends each line must already be inside its
    // element.
    return linhas.join();
}

} // namespace

// Each test gets a fresh program directory and database from init, and the layout of the copy's
// tables that every build, read and restore call takes.
class TesteCopiaSeguranca : public QObject {
    Q_OBJECT

    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    // Filled once per test by init; a copy built with one layout is always read and restored with
    // the same one.
    QList<TabelaCopia> m_tabelas;
    QTemporaryDir m_copias;

    // A failed build gives an empty array instead of stopping, so the checks that follow fail and
    // say why.
    QByteArray copiaDe(int id) {
        const std::optional<QByteArray> copia = MontaCopiaSeguranca(id, m_tabelas);
        return copia.value_or(QByteArray());
    }

private slots:
    // A new database per test keeps the declarations of one test out of the rows and counts of the
    // next.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        const std::optional<QList<TabelaCopia>> tabelas = TabelasDaCopia();
        QVERIFY(tabelas);
        m_tabelas = *tabelas;
    }
    void cleanup() { m_diretorio.reset(); }

    void codificacaoDasColunas_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QByteArray>("escrito");
        QTest::addColumn<QVariant>("lido");
        const auto t = [](TipoColunaCopia tipo) { return int(tipo); };
        // A value of 12345600 is written as digits padded on the left with zeros to the width of
        // 18, and read back unchanged.
        QTest::newRow("valor 1.234,56") << t(TipoColunaCopia::Valor) << 18 << QVariant(qlonglong(12345600))
                                        << QByteArray("000000000012345600") << QVariant(qlonglong(12345600));
        // An empty value is written as zeros and read back as 0, so after a round trip it is no
        // longer empty.
        QTest::newRow("valor vazio") << t(TipoColunaCopia::Valor) << 18 << QVariant() << QByteArray(18, '0')
                                     << QVariant(qlonglong(0));
        QTest::newRow("lógico") << t(TipoColunaCopia::Logico) << 1 << QVariant(1) << QByteArray("1") << QVariant(1);
        QTest::newRow("lógico vazio") << t(TipoColunaCopia::Logico) << 1 << QVariant() << QByteArray("0") << QVariant(0);
        QTest::newRow("inteiro 16") << t(TipoColunaCopia::Inteiro16) << 2 << QVariant(7) << QByteArray("07")
                                    << QVariant(qlonglong(7));
        QTest::newRow("inteiro 32") << t(TipoColunaCopia::Inteiro32) << 10 << QVariant(123) << QByteArray("0000000123")
                                    << QVariant(qlonglong(123));
        // Four letters become four bytes, one per letter, padded on the right with two spaces to
        // the width of 6; reading drops the spaces.
        QTest::newRow("texto acentuado") << t(TipoColunaCopia::Texto) << 6 << QVariant(QStringLiteral("Ação"))
                                         << QByteArray("A\xe7\xe3o  ") << QVariant(QStringLiteral("Ação"));
    }
    void codificacaoDasColunas() {
        QFETCH(int, tipo);
        QFETCH(int, largura);
        QFETCH(QVariant, valor);
        QFETCH(QByteArray, escrito);
        QFETCH(QVariant, lido);
        ColunaCopia coluna;
        coluna.tipo = TipoColunaCopia(tipo);
        coluna.largura = largura;
        // value_or puts "?" in place of a refusal, so a refused column shows as a mismatch in the
        // message.
        QCOMPARE(CodificaColuna(coluna, valor).value_or("?"), escrito);
        QCOMPARE(DecodificaColuna(coluna, escrito).value_or(QVariant(QStringLiteral("?"))), lido);
        // What does not fit is refused, on the way out and on the way in.
        coluna.tipo = TipoColunaCopia::Texto;
        coluna.largura = 3;
        // Text longer than the width of 3 is refused, not cut.
        QVERIFY(!CodificaColuna(coluna, QStringLiteral("longo demais")));
        coluna.tipo = TipoColunaCopia::Inteiro16;
        coluna.largura = 2;
        // Two characters that are not both digits are refused when read as a 16-bit integer.
        QVERIFY(!DecodificaColuna(coluna, "1x"));
    }

    // Backup, then restore into an empty database: the same rows under new keys.  Restored
    // again over itself, it replaces the declaration.
    void idaEVolta() {
        const int id = CriaDeclaracaoExemplo({12, 9});
        QVERIFY(id > 0);
        const QStringList originais = Linhas();
        // Every table of a declaration has rows in the sample.
        for (const QString& tabela : TabelasDeclaracao)
            QVERIFY2(!originais.filter(tabela + u'|').isEmpty(), qPrintable(tabela));
        const QByteArray copia = copiaDe(id);
        QVERIFY(CopiaIntegra(copia));
        const QString pasta = PastaDaEmpresa(m_copias.path(), IdentificacaoDaDeclaracao(id)->cnpj);
        const QString caminho = QDir(pasta).filePath(ProximoNomeCopia(pasta));
        // The first copy in an empty company folder is numbered 00, and once it is written the
        // next name in line is 01.
        QVERIFY(caminho.endsWith(QStringLiteral("/BRAXS14COPSEG00")));
        QCOMPARE(GravaArquivoCopia(caminho, copia), ResultadoGravacaoCopia::Gravada);
        QCOMPARE(ProximoNomeCopia(pasta), QStringLiteral("BRAXS14COPSEG01"));
        // The written file is the one found again for this declaration's identity.
        QCOMPARE(CopiaDaMesmaDeclaracao(pasta, *IdentificacaoDaDeclaracao(id), m_tabelas.first()), caminho);

        // A new directory means a new, empty database, which the next line confirms.
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        QVERIFY(Linhas().isEmpty());
        RecusaCopia recusa;
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(copia, m_tabelas, &recusa);
        QVERIFY2(lida, qPrintable(recusa.texto + recusa.mensagem));
        // 0 means no declaration with the copy's identity exists here, and passing 0 to
        // RestauraCopia inserts one under new keys.
        QCOMPARE(DeclaracaoDaCopia(lida->identificacao), 0);
        const ResultadoRestauracao restaurada = RestauraCopia(*lida, m_tabelas, 0);
        QVERIFY2(restaurada.restaurada, qPrintable(restaurada.recusa.texto));
        QCOMPARE(Linhas(), originais);

        const int existente = DeclaracaoDaCopia(lida->identificacao);
        QCOMPARE(existente, restaurada.idNova);
        // Restoring over the declaration just restored replaces it: a new key, still one
        // DECLARACAO row, and the same rows as before.
        const ResultadoRestauracao substituta = RestauraCopia(*lida, m_tabelas, existente);
        QVERIFY(substituta.restaurada);
        QVERIFY(substituta.idNova != existente);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
        QCOMPARE(Linhas(), originais);
    }

    // Damaged copies are refused before any row goes in: the database file is unchanged.
    void copiasDanificadas_data() {
        // Each case number picks a branch of the switch below; an empty reason means reading
        // accepts the copy and only the restore must refuse it.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("truncada") << 0 << TextoCopiaAlterada;
        QTest::newRow("um caractere mudado") << 1 << TextoCopiaAlterada;
        QTest::newRow("tabela desconhecida") << 2 << TextoCopiaCorrompida;
        QTest::newRow("coluna que não decodifica") << 3 << TextoCopiaCorrompida;
        QTest::newRow("versão estranha") << 4 << QStringLiteral("999997");
        QTest::newRow("linha fora de ordem") << 5 << TextoCopiaCorrompida;
        QTest::newRow("linha mais longa") << 6 << TextoCopiaCorrompida;
        QTest::newRow("débito repetido") << 7 << QString();
    }
    void copiasDanificadas() {
        QFETCH(int, caso);
        QFETCH(QString, motivo);
        const int id = CriaDeclaracaoExemplo({3, 2});
        const QByteArray copia = copiaDe(id);
        QList<QByteArray> linhas = LinhasDaCopia(copia);
        // Index of the first line that starts with "03", or -1 when there is none; requiring more
        // than 0 keeps the first line out of the damage.
        const qsizetype debito = [&] {
            for (qsizetype i = 0; i < linhas.size(); ++i)
                if (linhas.at(i).startsWith("03"))
                    return i;
            return qsizetype(-1);
        }();
        QVERIFY(debito > 0);
        QByteArray danificada;
        switch (caso) {
        case 0:
            // Cutting 40 bytes off the end without fixing the check value must fail the check.
            danificada = copia.left(copia.size() - 40);
            break;
        case 1:
            danificada = copia;
            // Switches the byte between 'A' and 'B', so it always changes, while the check value
            // stays as it was.
            danificada[debito * 10 + 60] = danificada[debito * 10 + 60] == 'A' ? 'B' : 'A';
            break;
        case 2:
            linhas[debito].replace(0, 2, "15");
            danificada = Refaz(linhas);
            break;
        case 3:
            linhas[debito].replace(2, 3, "x#y");
            danificada = Refaz(linhas);
            break;
        case 4:
            // Replaces the 11 characters at offset 17 of the first line; the check value is
            // recomputed, so only that field is wrong.
            linhas[0].replace(17, 11, "BRAXS1.1110");
            danificada = Refaz(linhas);
            break;
        case 5:
            // Moves the line to just after the first line, ahead of the lines it should follow.
            linhas.move(debito, 1);
            danificada = Refaz(linhas);
            break;
        case 6:
            // One extra space makes the line longer than its columns allow.
            linhas[debito].insert(10, ' ');
            danificada = Refaz(linhas);
            break;
        case 7:
            // The same debt twice: the debt key refuses the second when it goes in.
            linhas.insert(debito + 1, linhas.at(debito));
            danificada = Refaz(linhas);
            break;
        }
        // Closing the database before the second hash means the file compared is what the
        // connection left on disk.
        const QString banco = m_diretorio->arquivo(NomeBancoDados);
        const QByteArray antes = Hash(banco);
        // Passing the existing declaration makes any restore that gets this far a replacement, the
        // path that also touches the old rows.
        const int existente = DeclaracaoDaCopia(*IdentificacaoDaDeclaracao(id));
        RecusaCopia recusa;
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(danificada, m_tabelas, &recusa);
        if (lida) {
            QVERIFY(motivo.isEmpty());
            const ResultadoRestauracao resultado = RestauraCopia(*lida, m_tabelas, existente);
            QVERIFY(!resultado.restaurada);
            QVERIFY(!resultado.recusa.texto.isEmpty());
        } else {
            // A message code, when the refusal has one, is what the case expects; otherwise the
            // refusal text.
            QCOMPARE(recusa.mensagem.isEmpty() ? recusa.texto : recusa.mensagem, motivo);
        }
        FechaBanco();
        QCOMPARE(Hash(banco), antes);
    }

    // A user-added code that this database has in another group stops the restore first.
    void codigoEmOutroGrupo() {
        const int id = CriaDeclaracaoExemplo({3, 1});
        // The code goes in under group '01' before the copy is built, so the copy carries it that
        // way.
        QSqlQuery(Banco()).exec(QStringLiteral(
            "INSERT INTO TRIBUTO (Co_Receita, No_Receita, In_Grupo_Tributo, In_Periodicidade, In_VYR) "
            "VALUES ('999901', 'CODIGO DO USUARIO', '01', 'M', '1')"));
        QVERIFY(QSqlQuery(Banco()).exec(
            QStringLiteral("UPDATE DEBITO SET Co_Receita = '999901' WHERE id_debito = "
                           "(SELECT MIN(id_debito) FROM DEBITO WHERE id_declaracao = %1)").arg(id)));
        const QByteArray copia = copiaDe(id);
        // The copy holds a line for the user's code right after a line break.
        QVERIFY(copia.contains("\r\n14999901"));
        // Moving the code to group '02' only in the database, after the copy was built, is the
        // conflict the restore must catch.
        QVERIFY(QSqlQuery(Banco()).exec(QStringLiteral("UPDATE TRIBUTO SET In_Grupo_Tributo = '02' WHERE Co_Receita = '999901'")));
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(copia, m_tabelas);
        QVERIFY(lida);
        const int declaracoes = Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO"));
        const ResultadoRestauracao resultado = RestauraCopia(*lida, m_tabelas, 0);
        QVERIFY(!resultado.restaurada);
        QCOMPARE(resultado.recusa.mensagem, QStringLiteral("000330"));
        // The first value in the refusal is "9999", the first four digits of 999901.
        QCOMPARE(resultado.recusa.valores.first(), QStringLiteral("9999"));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), declaracoes);
    }

    // A code of the user's own that two debts use comes twice in the copy and goes in once.
    void codigoDoUsuarioEmDoisDebitos() {
        const int id = CriaDeclaracaoExemplo({4, 1});
        QSqlQuery(Banco()).exec(QStringLiteral(
            "INSERT INTO TRIBUTO (Co_Receita, No_Receita, In_Grupo_Tributo, In_Periodicidade, In_VYR) "
            "VALUES ('999901', 'CODIGO DO USUARIO', '01', 'M', '1')"));
        // LIMIT 2 gives the same code to two debts of the declaration.
        QVERIFY(QSqlQuery(Banco()).exec(
            QStringLiteral("UPDATE DEBITO SET Co_Receita = '999901' WHERE id_debito IN "
                           "(SELECT id_debito FROM DEBITO WHERE id_declaracao = %1 LIMIT 2)").arg(id)));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE Co_Receita = '999901'")), 2);
        const QByteArray copia = copiaDe(id);
        QCOMPARE(copia.count("\r\n14999901"), 2);

        // The restore goes into an empty database, where the code does not exist yet.
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(copia, m_tabelas);
        QVERIFY(lida);
        const ResultadoRestauracao resultado = RestauraCopia(*lida, m_tabelas, 0);
        QVERIFY2(resultado.restaurada, qPrintable(resultado.recusa.texto));
        // Both lines of the copy lead to a single TRIBUTO row.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE Co_Receita = '999901'")), 1);
    }

    // Killed at any step of a replacing restore (each copy of the database is what the disk
    // holds then), the start-up cleanup leaves exactly one whole declaration.
    void restauracaoInterrompida() {
        const int id = CriaDeclaracaoExemplo({4, 3});
        const int debitos = Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO"));
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(copiaDe(id), m_tabelas);
        QVERIFY(lida);
        const QString banco = m_diretorio->arquivo(NomeBancoDados);
        QTemporaryDir fotos;
        QStringList copias;
        // Called at each step; it copies the database file and, when one exists, its -journal
        // file, which is what a kill at that moment leaves on disk, and returns true so the
        // restore goes on.
        const ResultadoRestauracao resultado = RestauraCopia(*lida, m_tabelas, id, [&](int) {
            const QString destino = fotos.filePath(QStringLiteral("f%1.mdb").arg(copias.size()));
            QFile::copy(banco, destino);
            if (QFile::exists(banco + QStringLiteral("-journal")))
                QFile::copy(banco + QStringLiteral("-journal"), destino + QStringLiteral("-journal"));
            copias << destino;
            return true;
        });
        QVERIFY(resultado.restaurada);
        // More than 10 steps show the callback is reached all through the restore, not only at its
        // ends.
        QVERIFY(copias.size() > 10);
        int antigas = 0;
        int novas = 0;
        for (const QString& copia : copias) {
            FechaBanco();
            QVERIFY(AbreArquivoBanco(copia));
            // Runs the start-up cleanup on each snapshot, as the program would after a kill.
            LimpaOperacoesPendentes();
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
            // The one declaration left must be neither mid-operation nor marked deleted.
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0 AND In_Decla_Excluida = 0")), 1);
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), debitos);
            (Conta(QStringLiteral("SELECT id_declaracao FROM DECLARACAO")) == id ? antigas : novas)++;
        }
        // Both outcomes must occur, so the snapshots cover both sides of the switch from old to
        // new.
        QVERIFY(antigas > 0);
        QVERIFY(novas > 0);
    }

    // Stopped while its rows go in, a restore leaves nothing of itself.
    void restauracaoCancelada() {
        const int id = CriaDeclaracaoExemplo({4, 3});
        const std::optional<CopiaLida> lida = LeCopiaSeguranca(copiaDe(id), m_tabelas);
        QVERIFY(lida);
        const QStringList antes = Linhas();
        int linhas = 0;
        const ResultadoRestauracao resultado =
            RestauraCopia(*lida, m_tabelas, id, [&](int) { return ++linhas < 10; });
        QVERIFY(!resultado.restaurada);
        QVERIFY(resultado.cancelada);
        // The old declaration is untouched, row for row, and no part of the new one remains.
        QCOMPARE(Linhas(), antes);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
    }
};

QTEST_MAIN(TesteCopiaSeguranca)
#include "tst_copia_seguranca.moc"
