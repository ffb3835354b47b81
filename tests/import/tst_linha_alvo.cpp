// The import's row of a record: an update by a key column changes only the rows of that key,
// whether the key column is among the values set (to the same value or another) or not.
#include "import/linha_alvo.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

QStringList Linhas() {
    return PrimeiraColuna(QStringLiteral(
        "SELECT dono || ':' || COALESCE(texto, '-') || ':' || COALESCE(numero, '-') FROM ALVO ORDER BY rowid"));
}

} // namespace

class TesteLinhaAlvo : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE ALVO (dono INTEGER, texto TEXT, numero INTEGER)")));
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE INDEX ALVO_dono ON ALVO (dono)")));
        QVERIFY(ExecutaNoBanco(QStringLiteral("INSERT INTO ALVO VALUES (7, 'a', 1), (8, 'b', 2), (7, 'c', 3)")));
    }
    void cleanup() {
        FechaBanco();
        m_diretorio.reset();
    }

    void alteraPelaChave_data() {
        QTest::addColumn<QVariant>("donoDefinido"); // null: the key column is not set
        QTest::addColumn<QString>("texto");         // empty: not set
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("sem a chave") << QVariant() << "x"
                                     << QStringList{"7:x:1", "8:b:2", "7:x:3"};
        QTest::newRow("chave igual") << QVariant(7) << "x"
                                     << QStringList{"7:x:1", "8:b:2", "7:x:3"};
        QTest::newRow("só a chave, igual") << QVariant(7) << ""
                                           << QStringList{"7:a:1", "8:b:2", "7:c:3"};
        QTest::newRow("chave outra") << QVariant(9) << "x"
                                     << QStringList{"9:x:1", "8:b:2", "9:x:3"};
    }
    void alteraPelaChave() {
        QFETCH(QVariant, donoDefinido);
        QFETCH(QString, texto);
        QFETCH(QStringList, esperado);
        LinhaAlvo alvo(QStringLiteral("ALVO"));
        if (donoDefinido.isValid())
            alvo.define(QStringLiteral("dono"), donoDefinido);
        if (!texto.isEmpty())
            alvo.define(QStringLiteral("texto"), texto);
        QSqlError erro;
        QVERIFY2(alvo.altera(QStringLiteral("dono"), 7, &erro), qPrintable(erro.text()));
        QCOMPARE(Linhas(), esperado);
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteLinhaAlvo)
#include "tst_linha_alvo.moc"
