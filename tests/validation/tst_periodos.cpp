// Period labels of debts and their sortable form.
#include "validation/periodos.h"
#include "support/diretorio_programa_teste.h"

#include <QtTest>

// Each slot ending in _data fills a table, and QtTest then runs the slot of the same name once per
// row. In each run the row's values are read back with QFETCH.
class TestePeriodos : public QObject {
    Q_OBJECT

private slots:
    // The day column numbers the period inside the month for daily, weekly, decendial and
    // fortnightly debts. The leading zero is dropped and "º" or "ª" is added, so "05" with "D"
    // gives "5º Dia". From monthly up, the day is "00" and the month column holds either the
    // month's name or the ordinal of the period in the year, so bimonthly "06" gives "6º
    // Bimestre".
    void rotulo_data() {
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("noPa");
        QTest::newRow("diário") << "D"
                                << "05"
                                << "Janeiro"
                                << "5º Dia / Janeiro"
                                << "5º Dia / Janeiro / 2009";
        QTest::newRow("semanal") << "S"
                                 << "02"
                                 << "Março"
                                 << "2ª Semana / Março"
                                 << "2ª Semana / Março / 2009";
        QTest::newRow("decendial") << "X"
                                   << "03"
                                   << "Abril"
                                   << "3º Decêndio / Abril"
                                   << "3º Decêndio / Abril / 2009";
        QTest::newRow("quinzenal") << "Q"
                                   << "01"
                                   << "Maio"
                                   << "1ª Quinzena / Maio"
                                   << "1ª Quinzena / Maio / 2009";
        // A two-digit day keeps both digits: "31" gives "31º Dia".
        QTest::newRow("dia 31") << "D"
                                << "31"
                                << "Maio"
                                << "31º Dia / Maio"
                                << "31º Dia / Maio / 2009";
        QTest::newRow("mensal") << "M"
                                << "00"
                                << "Março"
                                << "Março"
                                << "Março / 2009";
        QTest::newRow("bimestral") << "B"
                                   << "00"
                                   << "06"
                                   << "6º Bimestre"
                                   << "6º Bimestre / 2009";
        QTest::newRow("trimestral") << "T"
                                    << "00"
                                    << "01"
                                    << "1º Trimestre"
                                    << "1º Trimestre / 2009";
        QTest::newRow("quadrimestral") << "U"
                                       << "00"
                                       << "03"
                                       << "3º Quadrimestre"
                                       << "3º Quadrimestre / 2009";
        QTest::newRow("semestral") << "E"
                                   << "00"
                                   << "02"
                                   << "2º Semestre"
                                   << "2º Semestre / 2009";
        // For annual debts the label is the year alone. MontaNoPa then returns "2009", not "2009 /
        // 2009".
        QTest::newRow("anual") << "A"
                               << "00"
                               << "00"
                               << "2009"
                               << "2009";
        // An unknown periodicity gives an empty label, but MontaNoPa still adds " / 2009" to it.
        QTest::newRow("desconhecida") << "Z"
                                      << "01"
                                      << "01"
                                      << ""
                                      << " / 2009";
    }
    // Both functions get the same day, month and periodicity with the year fixed at 2009.
    // FormatPeriodLabel must leave the year out, and MontaNoPa must add it, except in the annual
    // row.
    void rotulo() {
        QFETCH(QString, periodicidade);
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, rotulo);
        QFETCH(QString, noPa);
        const QString ano = QStringLiteral("2009");
        QCOMPARE(FormatPeriodLabel(dia, mes, ano, periodicidade), rotulo);
        QCOMPARE(MontaNoPa(dia, mes, ano, periodicidade), noPa);
    }

    // The key drops the year and anything after " - ", such as a quota. Day and week labels get
    // the two-digit number of their month in front, so "5º Dia / Janeiro / 2009" gives "01" + "5º
    // Dia". A month label keeps the month's name. A bare month name becomes its number
    // ("Fevereiro" gives "02"), a number stays as it is, and empty input gives an empty key.
    void chaveDeOrdenacao_data() {
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("chave");
        QTest::newRow("dia") << "5º Dia / Janeiro / 2009"
                             << "015º Dia";
        QTest::newRow("semana") << "2ª Semana / Dezembro / 2008"
                                << "122ª Semana";
        QTest::newRow("mês") << "Março / 2009"
                             << "Março";
        QTest::newRow("trimestre") << "1º Trimestre / 2009"
                                   << "1º Trimestre";
        QTest::newRow("quota") << "1º Trimestre / 2009 - 1ª Quota"
                               << "1º Trimestre";
        QTest::newRow("ano") << "2009"
                             << "2009";
        QTest::newRow("nome de mês") << "Fevereiro"
                                     << "02";
        QTest::newRow("número do mês") << "03"
                                       << "03";
        QTest::newRow("vazio") << ""
                               << "";
    }
    // The key is computed with the test program directory's database open. If the open fails, the
    // row fails before the comparison.
    void chaveDeOrdenacao() {
        QFETCH(QString, rotulo);
        QFETCH(QString, chave);
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        QCOMPARE(PeriodSortKey(rotulo), chave);
    }
};

// This builds main() without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestePeriodos)
#include "tst_periodos.moc"
