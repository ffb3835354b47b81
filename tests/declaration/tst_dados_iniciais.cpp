// The rules of the initial-data sheet as plain functions: which boxes apply for a semester,
// period and qualification, and the checks of the declared period.
#include "declaration/dados_iniciais.h"
#include "validation/periodo_declaracao.h"

#include <QtTest>

namespace {

// Writes the six month flags as characters in order; for example, three ticked months followed by
// three unticked gives "111000".
QString Meses(const bool (&marcas)[6]) {
    QString texto;
    for (bool marca : marcas)
        texto += marca ? u'1' : u'0';
    return texto;
}

} // namespace

class TestDadosIniciais : public QObject {
    Q_OBJECT

private slots:
    // In each row, sofg is the year and semester, start and end are day-month pairs, the forms are
    // those of the two quarters, and the flags are the balance box and inactivity as loaded.
    void regrasNaCarga_data() {
        QTest::addColumn<QString>("sofg");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("qualificacao");
        QTest::addColumn<QStringList>("formas");
        QTest::addColumn<bool>("balanco");
        QTest::addColumn<bool>("inativa");
        // Outcome: forms and which are enabled, inactivity, balance box, months enabled.
        QTest::addColumn<QStringList>("formasDepois");
        // Whether each quarter's form can be changed, written as two '1'/'0' characters.
        QTest::addColumn<QString>("formasHabilitadas");
        QTest::addColumn<QString>("inativaDepois");      // value and enabled
        QTest::addColumn<QString>("balancoDepois");      // value and enabled
        // Whether each of the semester's six months can be ticked.
        QTest::addColumn<QString>("mesesHabilitados");

        // A period that ends on 31 March closes within the first quarter. The second quarter's
        // form becomes "9" and is disabled, and only the three months up to March stay enabled.
        QTest::newRow("1st semester ending 31 March")
            << "200901" << "0101" << "3103" << "08" << QStringList{"1", "1"} << true << true
            << QStringList{"1", "9"} << "10" << "10" << "11" << "111000";
        // The public-body qualification forces form "8" in both quarters, disables everything, and
        // clears the balance and inactivity boxes.
        QTest::newRow("public body: 8 in both quarters")
            << "200901" << "0101" << "3006" << "10" << QStringList{"9", "9"} << false << false
            << QStringList{"8", "8"} << "00" << "00" << "00" << "000000";
        // A period that starts in May begins within the second quarter, so the first quarter keeps
        // its "9".
        QTest::newRow("public body, period from May: first quarter stays 9")
            << "200901" << "0105" << "3006" << "10" << QStringList{"9", "9"} << false << false
            << QStringList{"9", "8"} << "00" << "00" << "00" << "000000";
        // A period that does not start on the semester's first day loses the inactivity mark, and
        // the box is disabled.
        QTest::newRow("2nd semester from 1 August: inactivity cleared")
            << "200902" << "0108" << "3112" << "08" << QStringList{"2", "2"} << false << true
            << QStringList{"2", "2"} << "11" << "00" << "00" << "000000";
        // Starting on 1 July, the first day of the second semester, keeps inactivity ticked and
        // enabled.
        QTest::newRow("2nd semester from 1 July: inactivity applies")
            << "200902" << "0107" << "3112" << "08" << QStringList{"2", "2"} << false << true
            << QStringList{"2", "2"} << "11" << "11" << "00" << "000000";
        // With the period starting in May, the first quarter's form becomes "9" and only the
        // second quarter's form stays enabled.
        QTest::newRow("period from May: no first-quarter form")
            << "200901" << "0105" << "3006" << "08" << QStringList{"2", "2"} << false << false
            << QStringList{"9", "2"} << "01" << "00" << "00" << "000000";
        // Neither quarter has the form that offers the balance, so the box is unticked and
        // disabled.
        QTest::newRow("balance without a monthly estimate is unticked")
            << "200901" << "0101" << "3006" << "08" << QStringList{"2", "2"} << true << false
            << QStringList{"2", "2"} << "11" << "00" << "00" << "000000";
        // Only the second quarter has form "1", so only its three months are enabled.
        QTest::newRow("estimate in the 2nd quarter only")
            << "200901" << "0102" << "3006" << "08" << QStringList{"0", "1"} << true << false
            << QStringList{"0", "1"} << "11" << "00" << "11" << "000111";
        // The period runs from August to November, so July and December stay disabled even though
        // both quarters allow monthly balances.
        QTest::newRow("months outside the period stay off")
            << "200902" << "0108" << "3011" << "08" << QStringList{"1", "1"} << true << false
            << QStringList{"1", "1"} << "11" << "00" << "11" << "011110";
        // The balance box is offered because the first quarter has form "1". It is not ticked, so
        // no month is enabled.
        QTest::newRow("estimate not ticked: box offered, months off")
            << "200901" << "0101" << "3006" << "08" << QStringList{"1", "2"} << false << false
            << QStringList{"1", "2"} << "11" << "00" << "01" << "000000";
    }

    // Every month starts ticked, so the last loop can check that any month left disabled was also
    // unticked.
    void regrasNaCarga() {
        QFETCH(QString, sofg);
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, qualificacao);
        QFETCH(QStringList, formas);
        QFETCH(bool, balanco);
        QFETCH(bool, inativa);

        EstadoDadosIniciais estado;
        estado.sofg = sofg;
        estado.inicio = inicio;
        estado.fim = fim;
        estado.qualificacao = qualificacao;
        estado.forma[0] = formas.at(0);
        estado.forma[1] = formas.at(1);
        estado.balanco = balanco;
        estado.inativa = inativa;
        for (bool& mes : estado.mes)
            mes = true;
        // AcertaDadosIniciais changes the state in place, setting values and enabled flags
        // together.
        AcertaDadosIniciais(estado);

        QFETCH(QStringList, formasDepois);
        QFETCH(QString, formasHabilitadas);
        QFETCH(QString, inativaDepois);
        QFETCH(QString, balancoDepois);
        QFETCH(QString, mesesHabilitados);
        // Writes a value and its enabled flag as two characters, for example ticked and disabled
        // as "10".
        const auto par = [](bool valor, bool habilitado) {
            return QString(valor ? u'1' : u'0') + (habilitado ? u'1' : u'0');
        };
        QCOMPARE((QStringList{estado.forma[0], estado.forma[1]}), formasDepois);
        QCOMPARE(par(estado.formaHabilitada[0], estado.formaHabilitada[1]),
                 formasHabilitadas);
        QCOMPARE(par(estado.inativa, estado.inativaHabilitada), inativaDepois);
        QCOMPARE(par(estado.balanco, estado.balancoHabilitado), balancoDepois);
        QCOMPARE(Meses(estado.mesHabilitado), mesesHabilitados);
        // A month that ends up disabled must not stay ticked.
        for (int i = 0; i < 6; ++i)
            QVERIFY(!estado.mes[i] || estado.mesHabilitado[i]);
    }

    // The state starts as a public body, then the user's changes are applied one at a time, each
    // on the result of the one before.
    void mudancasDoUsuario() {
        EstadoDadosIniciais estado;
        estado.sofg = QStringLiteral("200901");
        estado.inicio = QStringLiteral("0101");
        estado.fim = QStringLiteral("3006");
        estado.qualificacao = QStringLiteral("10");
        AcertaDadosIniciais(estado);
        // As a public body, both quarters take form "8".
        QCOMPARE(estado.forma[0], QStringLiteral("8"));

        // Leaving "public body" puts both forms back to "not applicable", enabled again.
        MudaQualificacao(estado, QStringLiteral("08"));
        QCOMPARE(estado.forma[0], QStringLiteral("9"));
        QCOMPARE(estado.forma[1], QStringLiteral("9"));
        QVERIFY(estado.formaHabilitada[0] && estado.formaHabilitada[1]);

        // The second quarter follows the first; the estimate offers the balance.
        MudaFormaTributacao(estado, 0, QStringLiteral("1"));
        QCOMPARE(estado.forma[1], QStringLiteral("1"));
        QVERIFY(estado.balancoHabilitado);
        estado.balanco = true;
        // With the balance ticked and both quarters on form "1", all six months become available.
        AcertaBalSusp(estado);
        QCOMPARE(Meses(estado.mesHabilitado), QStringLiteral("111111"));

        // A different second quarter turns its months off.
        MudaFormaTributacao(estado, 1, QStringLiteral("0"));
        QCOMPARE(estado.forma[0], QStringLiteral("1"));
        QCOMPARE(Meses(estado.mesHabilitado), QStringLiteral("111000"));
    }

    // An empty code means the period is accepted; otherwise the code is the message the check
    // returns.
    void periodoDeclarado_data() {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("sofg");
        QTest::addColumn<QString>("codigo");

        QTest::newRow("first day") << "0101" << "3006" << "200901" << "";
        // The year is taken from sofg, so 29 February passes in 2008 and fails in 2009.
        QTest::newRow("29 February of a leap year") << "2902" << "3006" << "200801" << "";
        QTest::newRow("29 February of another year") << "2902" << "3006" << "200901" << "000040";
        QTest::newRow("31 April") << "3104" << "3006" << "200901" << "000040";
        QTest::newRow("empty") << "" << "3006" << "200901" << "000040";
        QTest::newRow("day only") << "01" << "3006" << "200901" << "000040";
        // A start in July lies outside the first semester.
        QTest::newRow("July in the first semester") << "0107" << "3006" << "200901" << "000840";
        QTest::newRow("June in the second semester") << "0106" << "3112" << "200902" << "000840";
        // A start of 1 June after an end of 31 May is refused with its own code.
        QTest::newRow("after the end") << "0106" << "3105" << "200901" << "000850";
        // A period that starts and ends on the same day is accepted.
        QTest::newRow("on the end") << "3105" << "3105" << "200901" << "";
    }

    void periodoDeclarado() {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(QString, sofg);
        QFETCH(QString, codigo);
        QCOMPARE(CriticaPeriodoDeclarado(inicio, fim, sofg), codigo);
    }
};

// The rules are plain functions, so no widgets and no GUI application are needed.
QTEST_GUILESS_MAIN(TestDadosIniciais)
#include "tst_dados_iniciais.moc"
