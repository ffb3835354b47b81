// What the debt lists offer for each periodicity, and the checks of a new debt.
#include "base/textos.h"
#include "validation/oferta_periodos.h"
#include "validation/periodo_apuracao.h"

#include <QtTest>

namespace {

// Builds a 2009 declaration from a semester, a start and an end given as day and month (so "0107"
// is 1 July), plus a situation that defaults to "0". Every declaration built here shares the same
// final field, while the special ones in the round-trip test spell out their own.
DeclaracaoDoDebito Declaracao(const QString& semestre, const QString& inicio, const QString& fim,
                              const QString& situacao = QStringLiteral("0")) {
    return {QStringLiteral("2009"), semestre, situacao, inicio, fim, QStringLiteral("00000000")};
}

// Keeps the labels in the order they were offered, so the comparisons check both which periods
// appear and their sequence.
QStringList Rotulos(const QList<PeriodoOferecido>& periodos) {
    QStringList rotulos;
    for (const PeriodoOferecido& periodo : periodos)
        rotulos.append(periodo.rotulo);
    return rotulos;
}

} // namespace

// Each `_data` slot fills a table, and its paired slot runs once per row. The last slot walks
// every combination of the sample declarations and codes instead of using a table.
class TestOfertaPeriodos : public QObject {
    Q_OBJECT

private slots:
    // A row expects either a fixed year (`anoFixo`) or a list to pick from (`anos`).
    // `anoEscolhido` is the pick, and it only matters when no year is fixed.
    void periodosOferecidos_data() {
        QTest::addColumn<QString>("semestre");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("anoEscolhido");
        QTest::addColumn<QString>("anoFixo");
        QTest::addColumn<QStringList>("anos");
        QTest::addColumn<QStringList>("periodos");

        // An empty list, used where a row expects no year list or no periods. Yearly rows always
        // expect no periods.
        const QStringList nenhum;
        QTest::newRow("monthly, 2nd semester")
            << "02" << "0107" << "3112" << "0" << "236201" << "M" << "" << "2009" << nenhum
            << QStringList{"Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
        // A special situation ending on 15 September cuts the months at September, where the
        // normal second semester runs to December.
        QTest::newRow("monthly, special situation ending 15 September")
            << "02" << "0107" << "1509" << "3" << "236201" << "M" << "" << "2009" << nenhum
            << QStringList{"Julho", "Agosto", "Setembro"};
        // A yearly code in the first semester gets the year before (2008) fixed, while the
        // second-semester row below gets 2009.
        QTest::newRow("yearly, 1st semester: the year before")
            << "01" << "0101" << "3006" << "0" << "245601" << "A" << "" << "2008" << nenhum << nenhum;
        // Situation "2" ending on 31 March leaves the year open, offering 2009 first and then
        // 2008.
        QTest::newRow("yearly, special situation: this year or the one before")
            << "01" << "0101" << "3103" << "2" << "245601" << "A" << "" << "" << QStringList{"2009", "2008"}
            << nenhum;
        QTest::newRow("yearly, 2nd semester")
            << "02" << "0107" << "3112" << "0" << "245601" << "A" << "" << "2009" << nenhum << nenhum;
        // Quarterly 208901 in the first semester makes the user pick the year, and with no pick no
        // quarter is offered.
        QTest::newRow("quarterly 2089-01, no year chosen yet")
            << "01" << "0101" << "3006" << "0" << "208901" << "T" << "" << ""
            << QStringList{"2009", "2008"} << nenhum;
        // Picking 2008 offers only its last quarter. Picking 2009 offers the quarters inside 1
        // January to 30 June.
        QTest::newRow("quarterly 2089-01, the year before")
            << "01" << "0101" << "3006" << "0" << "208901" << "T" << "2008" << ""
            << QStringList{"2009", "2008"} << QStringList{"4º Trimestre"};
        QTest::newRow("quarterly 2089-01, this year")
            << "01" << "0101" << "3006" << "0" << "208901" << "T" << "2009" << ""
            << QStringList{"2009", "2008"} << QStringList{"1º Trimestre", "2º Trimestre"};
        QTest::newRow("quarterly, 2nd semester")
            << "02" << "0107" << "3112" << "0" << "208901" << "T" << "" << "2009" << nenhum
            << QStringList{"3º Trimestre", "4º Trimestre"};
        // Code 208910 lists 2006 to 2009 in ascending order, unlike the descending 2009/2008 of
        // 208901, and for the declaration's own year still offers only the first two quarters.
        QTest::newRow("deferred IRPJ: every year from 2006")
            << "01" << "0101" << "3006" << "0" << "208910" << "T" << "2009" << ""
            << QStringList{"2006", "2007", "2008", "2009"} << QStringList{"1º Trimestre", "2º Trimestre"};
        QTest::newRow("deferred IRPJ of an earlier year: every quarter")
            << "01" << "0101" << "3006" << "0" << "208910" << "T" << "2007" << ""
            << QStringList{"2006", "2007", "2008", "2009"}
            << QStringList{"1º Trimestre", "2º Trimestre", "3º Trimestre", "4º Trimestre"};
        // Bimonthly and half-yearly codes offer every period of the year, with no cut by semester.
        QTest::newRow("bimonthly, whatever the semester")
            << "02" << "0107" << "3112" << "0" << "123401" << "B" << "" << "2009" << nenhum
            << QStringList{"1º Bimestre", "2º Bimestre", "3º Bimestre", "4º Bimestre",
                           "5º Bimestre", "6º Bimestre"};
        QTest::newRow("half-yearly")
            << "01" << "0101" << "3006" << "0" << "123401" << "E" << "" << "2009" << nenhum
            << QStringList{"1º Semestre", "2º Semestre"};
    }

    void periodosOferecidos() {
        QFETCH(QString, semestre);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, situacao);
        QFETCH(QString, receita);
        QFETCH(QString, periodicidade);
        QFETCH(QString, anoEscolhido);
        QFETCH(QString, anoFixo);
        QFETCH(QStringList, anos);
        QFETCH(QStringList, periodos);

        const DeclaracaoDoDebito declaracao = Declaracao(semestre, inicio, fim, situacao);
        // The group follows the code: "01" for codes starting with 2089, "02" for any other.
        const ReceitaDoDebito codigo{receita, receita.startsWith(u"2089") ? QStringLiteral("01")
                                                                           : QStringLiteral("02"),
                                     periodicidade};
        const AnoDoDebito oferta = AnosOferecidos(declaracao, codigo);
        QCOMPARE(oferta.fixo, anoFixo);
        QCOMPARE(oferta.lista, anos);
        // Periods are asked for the fixed year when there is one, otherwise for the picked year.
        // An empty pick must yield no periods, as in the "no year chosen yet" row.
        const QString ano = anoFixo.isEmpty() ? anoEscolhido : anoFixo;
        QCOMPARE(Rotulos(PeriodosOferecidos(declaracao, codigo, ano)), periodos);
    }

    void subPeriodos() {
        const DeclaracaoDoDebito normal = Declaracao(QStringLiteral("01"), QStringLiteral("0101"),
                                                     QStringLiteral("3006"));
        // Daily sub-periods follow the month's length: February has 29 days in leap year 2008 and
        // 28 in 2009.
        QCOMPARE(SubPeriodosOferecidos(normal, QStringLiteral("D"), QStringLiteral("02"), QStringLiteral("2008")).size(), 29);
        QCOMPARE(SubPeriodosOferecidos(normal, QStringLiteral("D"), QStringLiteral("02"), QStringLiteral("2009")).size(), 28);
        // For periodicity "X" in month "02" the sub-periods are exactly "01", "02" and "03".
        QCOMPARE(SubPeriodosOferecidos(normal, QStringLiteral("X"), QStringLiteral("02"), QStringLiteral("2009")),
                 (QStringList{"01", "02", "03"}));
        // June 2009 in a normal declaration offers five weeks.
        QCOMPARE(SubPeriodosOferecidos(normal, QStringLiteral("S"), QStringLiteral("06"), QStringLiteral("2009")).size(), 5);
        // The sixth week: the closing month of a special situation ending on the 30th.
        const DeclaracaoDoDebito especial = Declaracao(QStringLiteral("01"), QStringLiteral("0101"),
                                                       QStringLiteral("3004"), QStringLiteral("2"));
        // The closing month of a special situation ending on 30 April gets a sixth week, while
        // March of the same declaration keeps five.
        QCOMPARE(SubPeriodosOferecidos(especial, QStringLiteral("S"), QStringLiteral("04"), QStringLiteral("2009")).size(), 6);
        QCOMPARE(SubPeriodosOferecidos(especial, QStringLiteral("S"), QStringLiteral("03"), QStringLiteral("2009")).size(), 5);
        // A monthly code has no sub-periods, so the list is empty.
        QVERIFY(SubPeriodosOferecidos(normal, QStringLiteral("M"), QStringLiteral("03"), QStringLiteral("2009")).isEmpty());
    }

    // `codigo` empty means the debt must be accepted. `campo` is only checked on refusals, so
    // accepted rows put 0 there.
    void criticaNovoDebito_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("subPeriodo");
        QTest::addColumn<QString>("codigo"); // or the fixed text of the refusal
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<int>("campo");

        // The field enum is stored as int because the table column is declared as int.
        const int receita = int(CampoDebito::Receita), periodo = int(CampoDebito::Periodo),
                  sub = int(CampoDebito::SubPeriodo), ano = int(CampoDebito::Ano);
        // A missing code is refused on the code field (001560) even though a year is given.
        QTest::newRow("no code") << "0101" << "" << "" << "" << "2009" << "" << "" << "001560"
                                 << QStringList() << receita;
        // Missing year, month or week all give 001230, each pointing at the field that is missing.
        QTest::newRow("no year in the 1st semester")
            << "0101" << "245601" << "02" << "A" << "" << "" << "" << "001230" << QStringList() << ano;
        QTest::newRow("monthly without month")
            << "0101" << "236201" << "02" << "M" << "2009" << "" << "" << "001230" << QStringList() << periodo;
        QTest::newRow("weekly without week")
            << "0101" << "056101" << "02" << "S" << "2009" << "02" << "" << "001230" << QStringList() << sub;
        // This refusal carries no code, so the row holds its fixed text instead.
        QTest::newRow("yearly with a period")
            << "0101" << "245601" << "02" << "A" << "2008" << "01" << ""
            << "Não existe Período de Apuração para esta Periodicidade." << QStringList() << periodo;
        // February 2009 has no fifth week: 001240 with "Março" as the message value. May 2009 has
        // one and is accepted.
        QTest::newRow("fifth week of February 2009")
            << "0101" << "056101" << "02" << "S" << "2009" << "02" << "05" << "001240"
            << QStringList{"Março"} << sub;
        QTest::newRow("fifth week of May 2009") << "0101" << "056101" << "02" << "S" << "2009"
                                                << "05" << "05" << "" << QStringList() << 0;
        // With the declaration starting on 15 February, January and 10 February are refused with
        // 001260. The 15th itself and a first quarter that only overlaps the start are accepted.
        QTest::newRow("January before a period from 15 February")
            << "1502" << "236201" << "02" << "M" << "2009" << "01" << "" << "001260" << QStringList() << periodo;
        QTest::newRow("10 February before it")
            << "1502" << "123401" << "02" << "D" << "2009" << "02" << "10" << "001260" << QStringList() << sub;
        QTest::newRow("15 February inside it")
            << "1502" << "123401" << "02" << "D" << "2009" << "02" << "15" << "" << QStringList() << 0;
        QTest::newRow("first quarter overlapping it")
            << "1502" << "208901" << "01" << "T" << "2009" << "01" << "" << "" << QStringList() << 0;
    }

    void criticaNovoDebito() {
        QFETCH(QString, inicio);
        QFETCH(QString, receita);
        QFETCH(QString, grupo);
        QFETCH(QString, periodicidade);
        QFETCH(QString, ano);
        QFETCH(QString, periodo);
        QFETCH(QString, subPeriodo);
        QFETCH(QString, codigo);
        QFETCH(QStringList, valores);
        QFETCH(int, campo);

        // Every row uses a first-semester declaration ending on 30 June, so only the start varies.
        // The year is passed with the second flag false.
        const auto recusa = CriticaNovoDebito(
            Declaracao(QStringLiteral("01"), inicio, QStringLiteral("3006")),
            {receita, grupo, periodicidade}, {ano, false, periodo, subPeriodo});
        // An empty expected code means no refusal may come back, and there is then nothing more to
        // compare.
        if (codigo.isEmpty()) {
            QVERIFY(!recusa);
            return;
        }
        QVERIFY(recusa);
        // Compares the refusal code, or the refusal text when the code is empty, matching the
        // `codigo` column.
        QCOMPARE(recusa->codigo.isEmpty() ? recusa->texto : recusa->codigo, codigo);
        QCOMPARE(recusa->valores, valores);
        QCOMPARE(int(recusa->campo), campo);
    }

    // Every period a list offers and accepts is one the import accepts, and a period the list
    // refuses as outside the declaration or as a missing fifth week the import refuses too:
    // a declaration entered by hand always reads back.
    void oQueAListaGravaAImportacaoLe() {
        // The declarations are the two normal semesters, two that start mid-semester (15 February,
        // 8 August), two special situations ending 30 April and 15 September, and one ending 29
        // February 2008, each special one with its own final field.
        const QList<DeclaracaoDoDebito> declaracoes{
            Declaracao(QStringLiteral("01"), QStringLiteral("0101"), QStringLiteral("3006")),
            Declaracao(QStringLiteral("02"), QStringLiteral("0107"), QStringLiteral("3112")),
            Declaracao(QStringLiteral("01"), QStringLiteral("1502"), QStringLiteral("3006")),
            Declaracao(QStringLiteral("02"), QStringLiteral("0808"), QStringLiteral("3112")),
            {QStringLiteral("2009"), QStringLiteral("01"), QStringLiteral("2"),
             QStringLiteral("0101"), QStringLiteral("3004"), QStringLiteral("20090430")},
            {QStringLiteral("2009"), QStringLiteral("02"), QStringLiteral("3"),
             QStringLiteral("0107"), QStringLiteral("1509"), QStringLiteral("20090915")},
            {QStringLiteral("2008"), QStringLiteral("01"), QStringLiteral("1"),
             QStringLiteral("0101"), QStringLiteral("2902"), QStringLiteral("20080229")},
        };
        // The codes cover every periodicity the lists know, across several groups, including the
        // 2089 and yearly code pairs seen in the tables above.
        const QList<ReceitaDoDebito> receitas{
            {QStringLiteral("123401"), QStringLiteral("02"), QStringLiteral("D")},
            {QStringLiteral("056101"), QStringLiteral("02"), QStringLiteral("S")},
            {QStringLiteral("123401"), QStringLiteral("12"), QStringLiteral("S")},
            {QStringLiteral("123401"), QStringLiteral("04"), QStringLiteral("X")},
            {QStringLiteral("123401"), QStringLiteral("02"), QStringLiteral("Q")},
            {QStringLiteral("236201"), QStringLiteral("02"), QStringLiteral("M")},
            {QStringLiteral("208901"), QStringLiteral("01"), QStringLiteral("T")},
            {QStringLiteral("208910"), QStringLiteral("01"), QStringLiteral("T")},
            {QStringLiteral("123401"), QStringLiteral("04"), QStringLiteral("T")},
            {QStringLiteral("123401"), QStringLiteral("04"), QStringLiteral("B")},
            {QStringLiteral("123401"), QStringLiteral("04"), QStringLiteral("U")},
            {QStringLiteral("123401"), QStringLiteral("04"), QStringLiteral("E")},
            {QStringLiteral("245601"), QStringLiteral("01"), QStringLiteral("A")},
            {QStringLiteral("245610"), QStringLiteral("01"), QStringLiteral("A")},
        };
        // Counts accepted combinations so the final check proves the loop tested something rather
        // than refusing everything.
        int aceitos = 0;
        for (const DeclaracaoDoDebito& d : declaracoes) {
            // The import check reads the same declaration fields, so both paths judge the same
            // period.
            const PeriodoDeclarado declarado{d.ano, d.semestre, d.inicio, d.fim, d.situacao,
                                             d.evento};
            for (const ReceitaDoDebito& r : receitas) {
                const AnoDoDebito oferta = AnosOferecidos(d, r);
                // Walks every offered year when the year is picked from a list, otherwise just the
                // fixed one.
                const QStringList anos = oferta.escolhido() ? oferta.lista : QStringList{oferta.fixo};
                for (const QString& ano : anos) {
                    QList<PeriodoOferecido> periodos = PeriodosOferecidos(d, r, ano);
                    // Yearly codes are offered no periods, so a single empty period stands in for
                    // the whole year and the combination is still checked once.
                    if (r.periodicidade == u"A")
                        periodos = {{QString(), QString()}};
                    for (const PeriodoOferecido& periodo : periodos) {
                        QStringList subs = SubPeriodosOferecidos(d, r.periodicidade, periodo.mes, ano);
                        // Without sub-periods, one empty sub keeps the period itself in the loop.
                        if (subs.isEmpty())
                            subs = {QString()};
                        for (const QString& sub : subs) {
                            const auto recusa = CriticaNovoDebito(
                                d, r, {ano, oferta.escolhido(), periodo.mes, sub});
                            // The import key writes a missing month or sub-period as "00".
                            const ChavePeriodo chave{
                                r.grupo, r.codigo, r.periodicidade, ano,
                                periodo.mes.isEmpty() ? QStringLiteral("00") : periodo.mes,
                                sub.isEmpty() ? QStringLiteral("00") : sub};
                            const QString importacao = CriticaPeriodoApuracao(chave, declarado);
                            // Names the combination in any failure message, for example "1502-3006
                            // 0 123401 D 2009 02 10".
                            const QString caso = d.inicio + u'-' + d.fim + u' ' + d.situacao +
                                                 u' ' + r.codigo + u' ' + r.periodicidade +
                                                 u' ' + ano + u' ' + periodo.mes + u' ' + sub;
                            // Whatever the list accepts, the import must accept too, shown by an
                            // empty message from `CriticaPeriodoApuracao`.
                            if (!recusa) {
                                ++aceitos;
                                QVERIFY2(importacao.isEmpty(),
                                         qPrintable(caso + QStringLiteral(" -> ") + importacao));
                            } else {
                                // The only refusals expected here are 001240, seen above for a
                                // missing fifth week, and 001260, seen for a period before the
                                // declaration's start. The import must refuse each of them as
                                // well.
                                QVERIFY2(EUmDe(recusa->codigo, QLatin1String("001240 001260")),
                                         qPrintable(caso + QStringLiteral(" -> ") + recusa->codigo));
                                QVERIFY2(!importacao.isEmpty(), qPrintable(caso));
                            }
                        }
                    }
                }
            }
        }
        QVERIFY(aceitos > 0);
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TestOfertaPeriodos)
#include "tst_oferta_periodos.moc"
