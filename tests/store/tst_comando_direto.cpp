// Statements run straight on the connection and whole reads kept in blocks: the same values,
// the same bindings and the same error codes as the connection's generic statements.
#include "store/banco.h"
#include "store/campos_leiaute.h"
#include "store/comando_direto.h"
#include "store/linhas_em_bloco.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

// How SQLite stored a value: its storage class and its literal.
QString Guardado(const QString& tabela, int id) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT typeof(v) || ':' || quote(v) FROM %1 WHERE id = %2")
                      .arg(tabela)
                      .arg(id));
    return consulta.next() ? consulta.value(0).toString() : QStringLiteral("<sem linha>");
}

} // namespace

class TesteComandoDireto : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, dono INTEGER, "
                                       "texto VARCHAR(20), valor CURRENCY, real REAL, bytes BLOB)")));
    }
    void cleanup() {
        FechaBanco();
        m_diretorio.reset();
    }

    // Each kind of stored value reads back as the generic result layer reads it.
    void leComoAConexao() {
        QVERIFY(ExecutaNoBanco(QStringLiteral(
            "INSERT INTO T VALUES (1, 7, 'Ação', 123456789012, 0.5, x'00ff'), "
            "(2, 7, '', NULL, NULL, NULL), (3, 8, '  0012 ', -4, 3, ''), (4, 9, 'ü€ 𝄞', 0, -2.25, x'')")));
        const std::optional<LinhasEmBloco> bloco =
            LeEmBloco(ConsultaSQL{QStringLiteral("SELECT * FROM T ORDER BY id"), {}});
        QVERIFY(bloco);
        QCOMPARE(bloco->size(), 4);
        QSqlQuery consulta(Banco());
        QVERIFY(consulta.exec(QStringLiteral("SELECT * FROM T ORDER BY id")));
        for (qsizetype linha = 0; consulta.next(); ++linha) {
            QCOMPARE(bloco->colunas(), consulta.record().count());
            for (int coluna = 0; coluna < bloco->colunas(); ++coluna) {
                const QVariant direto = bloco->valor(linha, coluna);
                const QVariant generico = consulta.value(coluna);
                QCOMPARE(bloco->nomes().at(coluna), consulta.record().fieldName(coluna));
                QCOMPARE(direto.metaType(), generico.metaType());
                QCOMPARE(direto.isNull(), generico.isNull());
                QCOMPARE(direto.toString().isNull(), generico.toString().isNull());
                QCOMPARE(direto, generico);
                // The typed reads agree with the value: a text where it lies, a whole number.
                switch (bloco->tipo(linha, coluna)) {
                case LinhasEmBloco::Tipo::Texto:
                    QCOMPARE(bloco->texto(linha, coluna).toString(), generico.toString());
                    break;
                case LinhasEmBloco::Tipo::Inteiro:
                    QCOMPARE(bloco->inteiro(linha, coluna), generico.toLongLong());
                    break;
                case LinhasEmBloco::Tipo::Nulo:
                    QVERIFY(generico.isNull());
                    break;
                default:
                    QVERIFY(bloco->texto(linha, coluna).isEmpty());
                }
            }
        }
        // Columns by name in any case; a column the read lacks is invalid, not an error.
        const LinhasEmBloco::Linha primeira = bloco->linha(0);
        QCOMPARE(primeira.value(QStringLiteral("TEXTO")).toString(), QStringLiteral("Ação"));
        QVERIFY(!primeira.value(QStringLiteral("falta")).isValid());
        QVERIFY(!bloco->valor(9, 0).isValid());
    }

    // Values bind as the generic layer binds them: a null text is NULL, an empty one is ''.
    void vinculaComoAConexao_data() {
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("texto nulo") << QVariant(QString());
        QTest::newRow("texto vazio") << QVariant(QStringLiteral(""));
        QTest::newRow("texto acentuado") << QVariant(QStringLiteral("Ção \"x\" 'y'"));
        QTest::newRow("fora do primeiro plano") << QVariant(QStringLiteral("a𝄞b"));
        QTest::newRow("sem valor") << QVariant();
        QTest::newRow("verdadeiro") << QVariant(true);
        QTest::newRow("inteiro") << QVariant(-42);
        QTest::newRow("inteiro longo") << QVariant(Q_INT64_C(99999999999999));
        QTest::newRow("real") << QVariant(2.25);
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02", 2));
        QTest::newRow("bytes nulos") << QVariant(QByteArray());
        QTest::newRow("data e hora")
            << QVariant(QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5, 6)));
    }
    void vinculaComoAConexao() {
        QFETCH(QVariant, valor);
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE D (id INTEGER PRIMARY KEY, v)")));
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE G (id INTEGER PRIMARY KEY, v)")));
        qint64 id = 0;
        QVERIFY(ExecutaDireto(ConsultaSQL{QStringLiteral("INSERT INTO D (v) VALUES (?)"), {}}.vincula(valor),
                              nullptr, &id));
        QCOMPARE(id, 1);
        QSqlQuery generica(Banco());
        generica.prepare(QStringLiteral("INSERT INTO G (v) VALUES (:v)"));
        generica.bindValue(QStringLiteral(":v"), valor);
        QVERIFY(generica.exec());
        QCOMPARE(Guardado(QStringLiteral("D"), 1), Guardado(QStringLiteral("G"), 1));
    }

    // Half of a character outside the first plane, alone, is stored as "?" and what follows
    // it is kept (the connection's own statements would merge it with the next character).
    void substitutoSoltoViraInterrogacao() {
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE D (id INTEGER PRIMARY KEY, v)")));
        const QString texto = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("bç");
        QVERIFY(ExecutaDireto(ConsultaSQL{QStringLiteral("INSERT INTO D (v) VALUES (?), (?)"), {}}
                                  .vincula(texto)
                                  .vincula(QStringLiteral("depois")),
                              nullptr));
        QCOMPARE(Guardado(QStringLiteral("D"), 1), QStringLiteral("text:'a?bç'"));
        QCOMPARE(Guardado(QStringLiteral("D"), 2), QStringLiteral("text:'depois'"));
    }

    // A failure carries the connection's code, so the usual retry and messages apply, and
    // the statement is usable again afterwards.
    void falhasTrazemOCodigo() {
        QSqlError erro;
        QVERIFY(!LeEmBloco(ConsultaSQL{QStringLiteral("SELECT * FROM Nada"), {}}, &erro));
        QCOMPARE(erro.nativeErrorCode().toInt() & 0xff, 1); // SQLITE_ERROR
        QVERIFY(erro.databaseText().contains(QStringLiteral("Nada")));

        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE UNIQUE INDEX T_dono ON T (dono)")));
        const ConsultaSQL insere =
            ConsultaSQL{QStringLiteral("INSERT INTO T (dono) VALUES (:dono)"), {}}.vincula(
                QStringLiteral(":dono"), 5);
        QVERIFY(ExecutaDireto(insere));
        QVERIFY(!ExecutaDireto(insere, &erro));
        QCOMPARE(erro.nativeErrorCode().toInt() & 0xff, 19); // SQLITE_CONSTRAINT
        QVERIFY(ExecutaDireto(ConsultaSQL{QStringLiteral("INSERT INTO T (dono) VALUES (:dono)"), {}}
                                  .vincula(QStringLiteral(":dono"), 6)));

        QVERIFY(!ExecutaDireto(
            ConsultaSQL{QStringLiteral("INSERT INTO T (dono) VALUES (:dono)"), {}}.vincula(
                QStringLiteral(":outro"), 1),
            &erro));
        QVERIFY(erro.text().contains(QStringLiteral(":outro")));
    }

    // A read leaves nothing locked, and closing the database lets the kept statements go:
    // another process may write at once, and the reopened database reads again.
    void nadaFicaPreso() {
        QVERIFY(ExecutaNoBanco(QStringLiteral("INSERT INTO T (dono) VALUES (1), (2)")));
        QVERIFY(LeEmBloco(ConsultaSQL{QStringLiteral("SELECT * FROM T"), {}}));
        {
            QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
            outra.setDatabaseName(Banco().databaseName());
            outra.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(outra.open());
            QSqlQuery escrita(outra);
            QVERIFY2(escrita.exec(QStringLiteral("INSERT INTO T (dono) VALUES (3)")),
                     qPrintable(escrita.lastError().text()));
            outra.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));

        FechaBanco();
        QVERIFY(m_diretorio->abreBanco());
        const std::optional<LinhasEmBloco> bloco =
            LeEmBloco(ConsultaSQL{QStringLiteral("SELECT dono FROM T ORDER BY dono"), {}});
        QVERIFY(bloco);
        QCOMPARE(bloco->size(), 3);
    }

    // The column names are kept per statement, and follow it when a change of the schema
    // has it prepared again.
    void nomesDasColunasSeguemOEsquema() {
        const ConsultaSQL todas{QStringLiteral("SELECT * FROM T"), {}};
        const std::optional<LinhasEmBloco> antes = LeEmBloco(todas);
        QVERIFY(antes);
        QCOMPARE(antes->nomes().size(), 6);
        QVERIFY(ExecutaNoBanco(QStringLiteral("ALTER TABLE T ADD COLUMN extra TEXT")));
        const std::optional<LinhasEmBloco> depois = LeEmBloco(todas);
        QVERIFY(depois);
        QCOMPARE(depois->nomes().size(), 7);
        QCOMPARE(depois->nomes().last(), QStringLiteral("extra"));
        QCOMPARE(antes->nomes().size(), 6); // an earlier read keeps its own
    }

    // Rows by owner keep the block's order; an owner without rows has none.
    void linhasPorDono() {
        QVERIFY(ExecutaNoBanco(QStringLiteral(
            "INSERT INTO T (id, dono, texto) VALUES (1, 7, 'a'), (2, 8, 'b'), (3, 7, 'c')")));
        std::optional<LinhasEmBloco> bloco =
            LeEmBloco(ConsultaSQL{QStringLiteral("SELECT * FROM T ORDER BY id"), {}});
        QVERIFY(bloco);
        const LinhasPorDono porDono(std::move(*bloco), u"DONO");
        QStringList textos;
        for (const LinhasEmBloco::Linha linha : porDono.doDono(7))
            textos << linha.value(QStringLiteral("texto")).toString();
        QCOMPARE(textos, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(porDono.doDono(9).size(), 0);
    }

    // Each owner's rows ordered in memory come out as the database orders them: nothing
    // first, numbers by value, texts by code point (a character beyond the first plane after
    // the private-use ones), descending terms reversed, ties in the block's order.
    void ordenadasComoOBanco() {
        QVERIFY(ExecutaNoBanco(QStringLiteral(
            "INSERT INTO T (id, dono, texto, valor) VALUES "
            "(1, 7, 'b', 1), (2, 7, NULL, 5), (3, 7, 'B', 2), (4, 7, '10', 3), (5, 7, '9', 3), "
            "(6, 7, 'é', 0), (7, 7, char(57344), 0), (8, 7, char(119070), 0), (9, 7, '', 7), "
            "(10, 7, 'b', 9), (11, 7, 'b', NULL), (12, 7, 'b', 2.5), (13, 8, 'z', 1), "
            "(14, 8, 'a', 1), (15, 7, 'B', 2), (16, 7, 'Bb', -1)")));
        std::optional<LinhasEmBloco> bloco = LeEmBloco(
            ConsultaSQL{QStringLiteral("SELECT * FROM T ORDER BY dono, rowid"), {}});
        QVERIFY(bloco);
        const LinhasPorDono porDono(std::move(*bloco), u"dono");
        const LinhasEmBloco& linhas = porDono.linhas();
        const std::unique_ptr<LinhasPorDono> ordenadas = porDono.ordenadas(
            {TermoOrdem{linhas.indice(u"texto"), false}, TermoOrdem{linhas.indice(u"valor"), true}});
        for (const int dono : {7, 8}) {
            QList<qlonglong> emMemoria;
            for (const LinhasEmBloco::Linha linha : ordenadas->doDono(dono))
                emMemoria << linha.value(QStringLiteral("id")).toLongLong();
            QList<qlonglong> peloBanco;
            QSqlQuery consulta(Banco());
            QVERIFY(consulta.exec(
                QStringLiteral("SELECT id FROM T WHERE dono = %1 ORDER BY texto, valor DESC, rowid")
                    .arg(dono)));
            while (consulta.next())
                peloBanco << consulta.value(0).toLongLong();
            QCOMPARE(emMemoria, peloBanco);
        }
        // The rows in the order they were stored are left as they were.
        QCOMPARE((*porDono.doDono(8).begin()).value(QStringLiteral("id")).toLongLong(), 13);
    }

    // A field built from a block's row, its values read where they lie, is the field built
    // from the same value as the connection gives it, for every format and kind of value.
    void camposIguaisPorBlocoEPorValor() {
        QVERIFY(ExecutaNoBanco(QStringLiteral(
            "INSERT INTO T (id, dono, texto, valor, real, bytes) VALUES "
            "(1, 0, NULL, NULL, NULL, NULL), (2, -7, '', 0, 2.5, x'41'), "
            "(3, 12, '  12,5 ', -123456, -0.25, 'a'), (4, 3, '01022009', 99999999999, 1e3, ''), "
            "(5, 1, 'Ação x', 5, 0, 'true'), (6, 9, ' 0 ', 1, 3, '1,234')")));
        const std::optional<LinhasEmBloco> bloco =
            LeEmBloco(ConsultaSQL{QStringLiteral("SELECT * FROM T ORDER BY id"), {}});
        QVERIFY(bloco);
        const QList<int> formatos = {1,  2,  4,  10, 11, 12, 13, 15, 16, 17, 20,
                                     21, 22, 23, 31, 32, 34, 35, 38, 39, 99};
        for (qsizetype l = 0; l < bloco->size(); ++l) {
            for (int c = 0; c < bloco->colunas(); ++c) {
                const QVariant valor = bloco->valor(l, c);
                for (const QString& coluna : {QStringLiteral("Va_Total"), QStringLiteral("Nu_X")}) {
                    for (const int formato : formatos) {
                        QString porBloco = QStringLiteral("R");
                        bool conhecidoBloco = true;
                        AcrescentaTextoDoCampo(porBloco, formato, 8, ValorDoCampo(bloco->linha(l), c),
                                               coluna, &conhecidoBloco);
                        bool conhecido = true;
                        const QString porValor =
                            QStringLiteral("R") + TextoDoCampo(formato, 8, valor, coluna, &conhecido);
                        QCOMPARE(porBloco, porValor);
                        QCOMPARE(conhecidoBloco, conhecido);
                    }
                }
            }
        }
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteComandoDireto)
#include "tst_comando_direto.moc"
