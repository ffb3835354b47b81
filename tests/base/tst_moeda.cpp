/*
 * Checks Moeda, a fixed-point amount held as a qint64 count of ten-thousandths of the unit. The
 * tests cover parsing Brazilian-style text, exact sums, overflow reported by soma and subtrai,
 * saturating operators, rounding to cents, counting integer digits, ordering, and a round trip
 * through SQLite. DM builds a value from a raw count, and toString makes failed QCOMPAREs print
 * that count.
 */
#include "base/moeda.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <limits>

namespace {

constexpr qint64 Minimo = std::numeric_limits<qint64>::min();
constexpr qint64 Maximo = std::numeric_limits<qint64>::max();

Moeda DM(qint64 decimosMilesimos) {
    return Moeda::deDecimosMilesimos(decimosMilesimos);
}

} // namespace

// Readable failures for QCOMPARE.
char* toString(const Moeda& valor) {
    // QTest looks up this overload when a QCOMPARE on Moeda fails, and prints the raw count
    // followed by " dm".
    return QTest::toString(QByteArray::number(valor.decimosMilesimos()) + " dm");
}

class TstMoeda : public QObject {
    Q_OBJECT

private slots:
    void textoValido_data();
    void textoValido();
    void textoInvalido_data();
    void textoInvalido();
    void somaDeCentavosEhExata();
    void somaSinalizaEstouro();
    void operadoresSaturam();
    void arredondaCentavos_data();
    void arredondaCentavos();
    void digitosInteiros_data();
    void digitosInteiros();
    void ordena();
    void idaEVoltaPeloSQLite();
};

// Per these rows, a comma is the decimal separator, and dots are thousands separators in groups of
// three when a comma is present. A lone dot with no comma is read as the decimal point. Blanks
// around the text and a leading sign are accepted, and up to four decimals are allowed.
void TstMoeda::textoValido_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("esperado");

    QTest::newRow("milhar e virgula") << "1.234,56" << qint64(12345600);
    QTest::newRow("so virgula") << "1234,56" << qint64(12345600);
    QTest::newRow("ponto decimal") << "1234.56" << qint64(12345600);
    // 12340 ten-thousandths is 1,234, so even exactly three digits after a single dot are read as
    // decimals, not as a thousands group.
    QTest::newRow("ponto com tres casas sem virgula") << "1.234" << qint64(12340);
    QTest::newRow("varios milhares") << "999.999.999.999,99" << qint64(9999999999999900);
    QTest::newRow("negativo") << "-0,5" << qint64(-5000);
    QTest::newRow("sinal mais") << "+3" << qint64(30000);
    QTest::newRow("brancos em volta") << "  12,3 \t" << qint64(123000);
    QTest::newRow("quatro casas") << "0,0001" << qint64(1);
    QTest::newRow("sem parte inteira") << ",5" << qint64(5000);
    QTest::newRow("virgula final") << "7," << qint64(70000);
    QTest::newRow("zeros a esquerda") << "000,10" << qint64(1000);
    QTest::newRow("zero negativo") << "-0" << qint64(0);
    QTest::newRow("maximo") << "922337203685477,5807" << Maximo;
    // Both ends of qint64 parse exactly, with and without grouping.
    QTest::newRow("minimo") << "-922.337.203.685.477,5808" << Minimo;
    // clang-format on
}

void TstMoeda::textoValido() {
    QFETCH(QString, texto);
    QFETCH(qint64, esperado);
    const auto valor = Moeda::deTexto(texto);
    QVERIFY(valor.has_value());
    QCOMPARE(valor->decimosMilesimos(), esperado);
}

// Per these rows, parsing fails on empty or sign-only text, on a bad grouping, on more than one
// dot without a comma, on five decimals, on non-ASCII digits, and on values one step outside the
// qint64 range.
void TstMoeda::textoInvalido_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");

    QTest::newRow("vazio") << "";
    QTest::newRow("brancos") << "   ";
    QTest::newRow("so sinal") << "-";
    QTest::newRow("so virgula") << ",";
    QTest::newRow("letras") << "12a";
    QTest::newRow("branco no meio") << "1 234,56";
    QTest::newRow("grupo curto") << "1.23,4";
    QTest::newRow("grupo longo") << "1.2345,6";
    QTest::newRow("primeiro grupo longo") << "1234.567,8";
    QTest::newRow("ponto inicial") << ".234,5";
    QTest::newRow("ponto antes da virgula") << "1.,5";
    QTest::newRow("formato ingles") << "1,234.56";
    QTest::newRow("duas virgulas") << "1,2,3";
    QTest::newRow("dois pontos sem virgula") << "1.234.567";
    QTest::newRow("cinco casas") << "0,00001";
    QTest::newRow("dois sinais") << "--1";
    QTest::newRow("digito arabe") << QString::fromUtf8("\u0661");
    QTest::newRow("acima do maximo") << "922337203685477,5808";
    QTest::newRow("abaixo do minimo") << "-922337203685477,5809";
    QTest::newRow("muitos digitos") << "99999999999999999999";
    // clang-format on
}

void TstMoeda::textoInvalido() {
    QFETCH(QString, texto);
    QVERIFY(!Moeda::deTexto(texto).has_value());
}

// Ten additions of 0,1 give exactly one unit, which summing 0.1 in double would not.
void TstMoeda::somaDeCentavosEhExata() {
    Moeda total;
    for (int i = 0; i < 10; ++i)
        total += *Moeda::deTexto(u"0,1");
    QCOMPARE(total, Moeda::deCentavos(100));
    QCOMPARE(Moeda::deCentavos(-123).decimosMilesimos(), qint64(-12300));
    QCOMPARE(DM(30000) - DM(10000), DM(20000));
    QCOMPARE(-DM(5), DM(-5));
}

void TstMoeda::somaSinalizaEstouro() {
    QCOMPARE(DM(1).soma(DM(2)), std::optional<Moeda>(DM(3)));
    QCOMPARE(DM(1).subtrai(DM(2)), std::optional<Moeda>(DM(-1)));
    QVERIFY(!DM(Maximo).soma(DM(1)).has_value());
    QVERIFY(!DM(Minimo).soma(DM(-1)).has_value());
    QVERIFY(!DM(Minimo).subtrai(DM(1)).has_value());
    // 0 minus the minimum overflows because the minimum's magnitude exceeds the maximum by one.
    QVERIFY(!DM(0).subtrai(DM(Minimo)).has_value());
}

void TstMoeda::operadoresSaturam() {
    // A total that leaves the range must not wrap into a small or negative amount.
    QCOMPARE(DM(Maximo) + DM(1), DM(Maximo));
    QCOMPARE(DM(Minimo) + DM(-1), DM(Minimo));
    QCOMPARE(DM(Minimo) - DM(1), DM(Minimo));
    QCOMPARE(DM(1) - DM(Minimo), DM(Maximo));
    // Negating the minimum clamps to the maximum instead of wrapping back to the minimum.
    QCOMPARE(-DM(Minimo), DM(Maximo));
    // Converting from cents multiplies by 100 and clamps on overflow.
    QCOMPARE(Moeda::deCentavos(Maximo), DM(Maximo));
    QCOMPARE(Moeda::deCentavos(Minimo), DM(Minimo));
    // Max plus Max clamps at Max, whose integer part has 15 digits, so a check for more than 12
    // digits still catches the overflowed total.
    QVERIFY((DM(Maximo) + DM(Maximo)).digitosInteiros() > 12);
}

// Halves round away from zero: 50 gives 1 cent and -50 gives -1. For Maximo the count ends in
// ,5807, which is ...58,07 cents and rounds down to Maximo / 100.
void TstMoeda::arredondaCentavos_data() {
    // clang-format off
    QTest::addColumn<qint64>("decimosMilesimos");
    QTest::addColumn<qint64>("centavos");

    QTest::newRow("meio sobe") << qint64(50) << qint64(1);
    QTest::newRow("abaixo do meio") << qint64(49) << qint64(0);
    QTest::newRow("meio negativo desce") << qint64(-50) << qint64(-1);
    QTest::newRow("abaixo do meio negativo") << qint64(-49) << qint64(0);
    QTest::newRow("exato") << qint64(12300) << qint64(123);
    QTest::newRow("2,345") << qint64(23450) << qint64(235);
    QTest::newRow("-2,345") << qint64(-23450) << qint64(-235);
    QTest::newRow("maximo") << Maximo << Maximo / 100;
    QTest::newRow("minimo") << Minimo << Minimo / 100;
    // clang-format on
}

void TstMoeda::arredondaCentavos() {
    QFETCH(qint64, decimosMilesimos);
    QFETCH(qint64, centavos);
    QCOMPARE(DM(decimosMilesimos).centavos(), centavos);
    // The rounded Moeda must equal the value built from the rounded cent count.
    QCOMPARE(DM(decimosMilesimos).arredondaCentavos(), Moeda::deCentavos(centavos));
}

// Digits of the integer part are counted without the sign, and zero counts as one digit. The rows
// name 12 digits as the largest accepted and 13 as overflow.
void TstMoeda::digitosInteiros_data() {
    // clang-format off
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("digitos");

    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("centavos") << "0,99" << 1;
    QTest::newRow("negativo") << "-12,5" << 2;
    QTest::newRow("maior aceito") << "999.999.999.999,99" << 12;
    QTest::newRow("estouro") << "1.000.000.000.000,00" << 13;
    QTest::newRow("estouro negativo") << "-1.000.000.000.000,00" << 13;
    QTest::newRow("minimo") << "-922337203685477,5808" << 15;
    // clang-format on
}

void TstMoeda::digitosInteiros() {
    QFETCH(QString, valor);
    QFETCH(int, digitos);
    // The row texts are all valid, so the optional is dereferenced without a check.
    QCOMPARE(Moeda::deTexto(valor)->digitosInteiros(), digitos);
}

void TstMoeda::ordena() {
    QVERIFY(DM(-1) < DM(0));
    QVERIFY(DM(10000) > DM(9999));
    QVERIFY(DM(Minimo) < DM(Maximo));
    QVERIFY(DM(7) == DM(7));
    QVERIFY(DM(7) != DM(8));
    // A default-constructed Moeda equals zero.
    QCOMPARE(Moeda(), DM(0));
}

void TstMoeda::idaEVoltaPeloSQLite() {
    // Amounts beyond what a double holds exactly must come back unchanged, and NULL reads as 0.
    const QString conexao = QStringLiteral("tst_moeda");
    {
        // A named connection keeps this test's database separate from any default connection.
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        banco.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(banco.open());
        QSqlQuery consulta(banco);
        // In SQLite a declared type of CURRENCY gets NUMERIC affinity, so bound integers are
        // stored as integers rather than as reals.
        QVERIFY(consulta.exec(QStringLiteral("CREATE TABLE T (v CURRENCY)")));
        QVERIFY(consulta.prepare(QStringLiteral("INSERT INTO T (v) VALUES (:v)")));
        // 2^53 + 1 is the first integer a double cannot represent, so a round trip through
        // floating point would change it.
        const Moeda grande = DM((qint64(1) << 53) + 1);
        for (const Moeda valor : {grande, DM(-12345), DM(Minimo)}) {
            consulta.bindValue(QStringLiteral(":v"), valor.toVariant());
            QVERIFY(consulta.exec());
        }
        QVERIFY(consulta.exec(QStringLiteral("INSERT INTO T (v) VALUES (NULL)")));

        QVERIFY(consulta.exec(QStringLiteral("SELECT v FROM T ORDER BY rowid")));
        QList<Moeda> lidos;
        while (consulta.next())
            lidos << Moeda::deVariant(consulta.value(0));
        QCOMPARE(lidos, (QList<Moeda>{grande, DM(-12345), DM(Minimo), Moeda()}));
    }
    // Called after the database and query objects have gone out of scope, as Qt requires before a
    // connection is removed.
    QSqlDatabase::removeDatabase(conexao);
    // A null QVariant reads as zero.
    QCOMPARE(Moeda::deVariant(QVariant()), Moeda());
}

QTEST_GUILESS_MAIN(TstMoeda)
#include "tst_moeda.moc"
