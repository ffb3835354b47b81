// Rules of the import that need no file: the period of apuração of a debt's key against its
// periodicity and the declared period, and the names the import screen lists.
#include "import/nomes_importacao.h"
#include "validation/periodo_apuracao.h"

#include <QtTest>

class TesteRegrasImportacao : public QObject {
    Q_OBJECT

private slots:
    void periodo_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("chave");   // periodicity, year, month, day
        QTest::addColumn<QString>("periodo"); // semester, start, end, situation, event
        QTest::addColumn<QString>("codigo");
        const QString primeiro = QStringLiteral("01 0101 3006 0 00000000");
        const QString segundo = QStringLiteral("02 0107 3112 0 00000000");
        const QString extincao = QStringLiteral("01 0101 1504 1 20090415");
        // Monthly, daily, ten-day, fortnightly, weekly.
        QTest::newRow("mensal") << "01"
                                << "023101"
                                << "M 2009 03 00" << primeiro << "";
        QTest::newRow("mensal com dia") << "01"
                                        << "023101"
                                        << "M 2009 03 05" << primeiro << "900450";
        QTest::newRow("mês 00") << "01"
                                << "023101"
                                << "M 2009 00 00" << primeiro << "900455";
        QTest::newRow("mês 13") << "01"
                                << "023101"
                                << "M 2009 13 00" << primeiro << "900320";
        QTest::newRow("ano anterior") << "01"
                                      << "023101"
                                      << "M 2008 12 00" << primeiro << "900310";
        QTest::newRow("ano seguinte") << "01"
                                      << "023101"
                                      << "M 2010 01 00" << primeiro << "900315";
        QTest::newRow("mês fora") << "01"
                                  << "023101"
                                  << "M 2009 07 00" << primeiro << "900420";
        QTest::newRow("mês depois do evento") << "01"
                                              << "023101"
                                              << "M 2009 05 00" << extincao << "900420";
        QTest::newRow("diário 30 de fevereiro") << "04"
                                                << "000001"
                                                << "D 2009 02 30" << primeiro << "900480";
        QTest::newRow("diário dia 32") << "04"
                                       << "000001"
                                       << "D 2009 01 32" << primeiro << "900340";
        QTest::newRow("diário depois do evento") << "04"
                                                 << "000001"
                                                 << "D 2009 04 16" << extincao << "900380";
        QTest::newRow("diário no evento") << "04"
                                          << "000001"
                                          << "D 2009 04 15" << extincao << "";
        QTest::newRow("diário sem dia") << "04"
                                        << "000001"
                                        << "D 2009 04 00" << extincao << "900345";
        QTest::newRow("decêndio 4") << "02"
                                    << "000001"
                                    << "X 2009 01 04" << primeiro << "900355";
        QTest::newRow("decêndio depois do evento") << "02"
                                                   << "000001"
                                                   << "X 2009 04 03" << extincao << "900400";
        QTest::newRow("decêndio do evento") << "02"
                                            << "000001"
                                            << "X 2009 04 02" << extincao << "";
        QTest::newRow("quinzena 3") << "02"
                                    << "000001"
                                    << "Q 2009 01 03" << primeiro << "900350";
        QTest::newRow("quinzena depois do evento") << "02"
                                                   << "000001"
                                                   << "Q 2009 04 02" << extincao << "900410";
        QTest::newRow("semana 6") << "02"
                                  << "000001"
                                  << "S 2009 01 06" << primeiro << "900372";
        QTest::newRow("semana 6 do mês do evento") << "02"
                                                   << "000001"
                                                   << "S 2009 04 06" << extincao << "";
        QTest::newRow("semana 7") << "02"
                                  << "000001"
                                  << "S 2009 01 07" << primeiro << "900360";
        // February 2009 starts on a Sunday: four Saturdays; May 2009 has five.
        QTest::newRow("5ª semana inexistente") << "02"
                                               << "000001"
                                               << "S 2009 02 05" << primeiro << "900370";
        // Only the withheld taxes of a normal declaration are held to it, as in the lists.
        QTest::newRow("5ª semana inexistente, outro grupo") << "12"
                                                            << "000001"
                                                            << "S 2009 02 05" << primeiro << "";
        QTest::newRow("5ª semana inexistente, situação especial")
            << "02"
            << "000001"
            << "S 2009 02 05" << extincao << "";
        QTest::newRow("5ª semana") << "02"
                                   << "000001"
                                   << "S 2009 05 05" << primeiro << "";
        QTest::newRow("semana fora") << "02"
                                     << "000001"
                                     << "S 2009 08 01" << primeiro << "900390";
        // Quarterly.
        QTest::newRow("trimestre 1") << "01"
                                     << "022001"
                                     << "T 2009 01 00" << primeiro << "";
        QTest::newRow("trimestre 5") << "01"
                                     << "022001"
                                     << "T 2009 05 00" << primeiro << "900374";
        QTest::newRow("trimestre do outro semestre") << "01"
                                                     << "022001"
                                                     << "T 2009 03 00" << primeiro << "900378";
        QTest::newRow("trimestre fora, outro código") << "04"
                                                      << "000001"
                                                      << "T 2009 03 00" << primeiro << "900430";
        QTest::newRow("4º trimestre do ano anterior") << "01"
                                                      << "022001"
                                                      << "T 2008 04 00" << primeiro << "";
        QTest::newRow("3º trimestre do ano anterior") << "01"
                                                      << "022001"
                                                      << "T 2008 03 00" << primeiro << "900435";
        QTest::newRow("ano anterior no 2º semestre") << "01"
                                                     << "022001"
                                                     << "T 2008 04 00" << segundo << "900435";
        QTest::newRow("ano anterior sem a regra do código")
            << "01"
            << "023401"
            << "T 2008 04 00" << primeiro << "900435";
        QTest::newRow("dois anos antes") << "04"
                                         << "000001"
                                         << "T 2007 04 00" << primeiro << "900300";
        QTest::newRow("postergado de 2006") << "01"
                                            << "022010"
                                            << "T 2006 02 00" << segundo << "";
        QTest::newRow("postergado do ano seguinte") << "01"
                                                    << "022010"
                                                    << "T 2010 01 00" << segundo << "900436";
        QTest::newRow("postergado de 2005") << "01"
                                            << "022010"
                                            << "T 2005 02 00" << segundo << "900436";
        QTest::newRow("2º trimestre sem abril")
            << "04"
            << "000001"
            << "T 2009 02 00" << QStringLiteral("01 0101 3103 1 20090331") << "900430";
        // Two-, four-, six-monthly, yearly.
        QTest::newRow("bimestre 7") << "04"
                                    << "000001"
                                    << "B 2009 07 00" << primeiro << "900375";
        QTest::newRow("quadrimestre 4") << "04"
                                        << "000001"
                                        << "U 2009 04 00" << primeiro << "900376";
        QTest::newRow("semestre 3") << "04"
                                    << "000001"
                                    << "E 2009 03 00" << primeiro << "900377";
        QTest::newRow("semestral de outro ano") << "04"
                                                << "000001"
                                                << "E 2008 02 00" << primeiro << "900445";
        QTest::newRow("anual com mês") << "01"
                                       << "000001"
                                       << "A 2009 12 00" << primeiro << "900330";
        QTest::newRow("anual do ano anterior") << "01"
                                               << "000001"
                                               << "A 2008 00 00" << primeiro << "";
        QTest::newRow("anual do ano anterior no 2º semestre")
            << "01"
            << "000001"
            << "A 2008 00 00" << segundo << "900440";
        QTest::newRow("anual do ano") << "01"
                                      << "000001"
                                      << "A 2009 00 00" << extincao << "";
        // The years the debt lists offer, no other.
        QTest::newRow("anual do ano num 1º semestre normal") << "01"
                                                             << "000001"
                                                             << "A 2009 00 00" << primeiro << "900440";
        QTest::newRow("4º trimestre do ano anterior, período a partir de março")
            << "01"
            << "022001"
            << "T 2008 04 00" << QStringLiteral("01 0103 3006 0 00000000") << "";
        QTest::newRow("não numérico") << "01"
                                      << "023101"
                                      << "M 2O09 03 00" << primeiro << "900510";
    }

    void periodo() {
        QFETCH(QString, grupo);
        QFETCH(QString, receita);
        QFETCH(QString, chave);
        QFETCH(QString, periodo);
        QFETCH(QString, codigo);
        const QStringList c = chave.split(QLatin1Char(' '));
        const QStringList p = periodo.split(QLatin1Char(' '));
        const ChavePeriodo chavePeriodo{grupo, receita, c[0], c[1], c[2], c[3]};
        const PeriodoDeclarado declarado{QStringLiteral("2009"), p[0], p[1], p[2], p[3], p[4]};
        QCOMPARE(CriticaPeriodoApuracao(chavePeriodo, declarado), codigo);
    }

    void nomes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("listado");
        QTest::newRow("dec") << "11222333000181-BRAXS14-200901-ORIGINORMAL.dec" << true;
        QTest::newRow("ZEV") << "ARQUIVO.ZEV" << true;
        QTest::newRow("CNPJ e BRAX-") << "11222333000181 BRAX-" << true;
        QTest::newRow("CNPJ e BRAX- longo") << "11222333000181 BRAX-1" << false;
        QTest::newRow("12 algarismos") << "123456789912" << true;
        QTest::newRow("12 algarismos, fim 3") << "123456789913" << false;
        QTest::newRow("ano do exercício") << "brax2009.txt" << true;
        QTest::newRow("outro ano") << "BRAX2008.TXT" << false;
        QTest::newRow("semestral") << "BraxSemestral.txt" << true;
        QTest::newRow("semestral 14") << "braxsemestral14.TXT" << true;
        QTest::newRow("recibo") << "11222333000181-BRAXS14-200901-ORIGINORMAL.rec" << false;
        QTest::newRow("texto qualquer") << "notas.txt" << false;
    }

    void nomes() {
        QFETCH(QString, nome);
        QFETCH(bool, listado);
        QCOMPARE(ArquivoImportavel(nome, QStringLiteral("2009")), listado);
    }
};

QTEST_MAIN(TesteRegrasImportacao)
#include "tst_regras_importacao.moc"
