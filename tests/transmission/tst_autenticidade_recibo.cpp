// Receipt numbers made under the key pass the check; a number, a CNPJ, a file value or a
// moment changed by a single unit does not, nor does any number without the key.
#include "support/diretorio_programa_teste.h"
#include "transmission/autenticidade_recibo.h"
#include "base/configuracao.h"

#include <QtTest>

namespace {

const QString Cnpj = QStringLiteral("12345678000195");
const QString Valor = QStringLiteral("1234567890");
const QDateTime Recepcao(QDate(2009, 8, 31), QTime(23, 59, 58));

// Splits the moment into day, month, year, hour, minute and second and passes them to VA5 one by
// one, after the number, CNPJ and file value; the int it returns is compared as it is with the
// table's autentico column, which holds 1 for the row as made and 0 for every other row.
int Confere(const QString& numero, const QString& cnpj, const QString& valor, const QDateTime& momento) {
    const QDate d = momento.date();
    const QTime t = momento.time();
    return VA5(numero, cnpj, valor, d.day(), d.month(), d.year(), t.hour(), t.minute(), t.second());
}

} // namespace

class TesteAutenticidadeRecibo : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    QString m_numero;

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        // outraChave shows that an empty key makes an empty number, so without a key there would
        // be no reference number for the rows to change.
        QVERIFY(!ChaveAutenticacaoRecibo().isEmpty());
        m_numero = NumeroReciboAutenticado(ChaveAutenticacaoRecibo(), {Cnpj, Valor, Recepcao});
        // The rows rely on this length: index 9 is the last character, and left(9) is exactly one
        // short.
        QCOMPARE(m_numero.size(), 10);
    }

    void conferencia_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QDateTime>("momento");
        QTest::addColumn<int>("autentico");

        QString outroNumero = m_numero;
        // Raises the last digit by one modulo 10, e.g. '7' becomes '8' and '9' wraps to '0', so
        // the number differs from the reference in exactly one place.
        outroNumero[9] = QChar(u'0' + (outroNumero.at(9).digitValue() + 1) % 10);
        QTest::newRow("as made") << m_numero << Cnpj << Valor << Recepcao << 1;
        QTest::newRow("another number") << outroNumero << Cnpj << Valor << Recepcao << 0;
        QTest::newRow("another company") << m_numero << QStringLiteral("12345678000276") << Valor << Recepcao << 0;
        QTest::newRow("another file") << m_numero << Cnpj << QStringLiteral("1234567891") << Recepcao << 0;
        // Recepcao is 23:59:58, so one second later is 23:59:59 on the same day and only the
        // seconds value changes.
        QTest::newRow("a second later") << m_numero << Cnpj << Valor << Recepcao.addSecs(1) << 0;
        QTest::newRow("a short number") << m_numero.left(9) << Cnpj << Valor << Recepcao << 0;
    }
    void conferencia() {
        QFETCH(QString, numero);
        QFETCH(QString, cnpj);
        QFETCH(QString, valor);
        QFETCH(QDateTime, momento);
        QFETCH(int, autentico);
        QCOMPARE(Confere(numero, cnpj, valor, momento), autentico);
    }

    // Another key makes other numbers; no key makes none.
    void outraChave() {
        QVERIFY(NumeroReciboAutenticado("outra chave", {Cnpj, Valor, Recepcao}) != m_numero);
        // {} passes an empty key, for which no number is made.
        QVERIFY(NumeroReciboAutenticado({}, {Cnpj, Valor, Recepcao}).isEmpty());
    }
};

QTEST_MAIN(TesteAutenticidadeRecibo)
#include "tst_autenticidade_recibo.moc"
