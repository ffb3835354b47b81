/*
 * Checks the text formatting helpers by comparing each result with a fixed expected string, mostly
 * through Qt data-driven tests, where a _data slot fills a table of rows and the matching slot
 * runs once per row with QFETCH. The numbered masks of FormataMascara are tried on raw text and on
 * Moeda amounts built from ten-thousandths, so the rounding and grouping rules are checked from
 * both kinds of input. Other slots cover literal mask patterns, the choice between CPF and CNPJ
 * layouts, semester strings, declaration table cells and date reversal, whose round trip is also
 * checked.
 */
#include "base/formatacao.h"

#include <QtTest>

#include <limits>

class TstFormatacao : public QObject {
    Q_OBJECT

private slots:
    void formataMascara_data();
    void formataMascara();
    void formataMoeda_data();
    void formataMoeda();
    void aplicaMascara_data();
    void aplicaMascara();
    void formataCPFouCNPJ_data();
    void formataCPFouCNPJ();
    void formataSemestreAno();
    void formataCelulaDeclaracao_data();
    void formataCelulaDeclaracao();
    void inverteData_data();
    void inverteData();
    void formataReceitaEValor();
};

// Each row holds the raw text, the mask number and the expected output. Per these rows, a date or
// document mask whose layout does not fit the text's length switches to the layout that does fit,
// or else returns the text unchanged. Any mask outside 0 to 8 gives an empty string.
void TstFormatacao::formataMascara_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("data curta") << "311209" << 1 << "31/12/09";
    QTest::newRow("data longa pedida como curta") << "31122009" << 1 << "31/12/2009";
    QTest::newRow("data curta pedida como longa") << "311209" << 2 << "31/12/09";
    QTest::newRow("data de outro tamanho") << "3112200" << 2 << "3112200";
    QTest::newRow("cpf") << "12345678909" << 3 << "123.456.789-09";
    QTest::newRow("cnpj pedido como cpf") << "11222333000181" << 3 << "11.222.333/0001-81";
    QTest::newRow("cpf pedido como cnpj") << "12345678909" << 4 << "123.456.789-09";
    QTest::newRow("cnpj incompleto") << "1122233300018" << 4 << "1122233300018";
    // Three decimals are rounded to two and the integer part is grouped by thousands: 1234567,891
    // becomes 1.234.567,89.
    QTest::newRow("valor com milhar") << "1234567,891" << 5 << "1.234.567,89";
    QTest::newRow("valor ja formatado") << "1.234.567,89" << 5 << "1.234.567,89";
    QTest::newRow("valor com ponto decimal") << "1234.5" << 5 << "1.234,50";
    QTest::newRow("valor pequeno") << "0,5" << 5 << "0,50";
    QTest::newRow("milhar exato") << "100000" << 5 << "100.000,00";
    QTest::newRow("doze digitos") << "999999999999,99" << 5 << "999.999.999.999,99";
    // Halves round away from zero on negatives too: -1234,565 becomes -1.234,57 rather than
    // -1.234,56.
    QTest::newRow("negativo") << "-1234,565" << 5 << "-1.234,57";
    QTest::newRow("meio sobe") << "0,125" << 8 << "0,13";
    QTest::newRow("meio negativo desce") << "-0,125" << 8 << "-0,13";
    // An amount that rounds to zero loses its sign, giving 0,00 rather than -0,00.
    QTest::newRow("negativo que some") << "-0,004" << 8 << "0,00";
    // Masks 6 and 8 give two decimals without thousands groups. Mask 7 gives four decimals without
    // groups.
    QTest::newRow("sem milhar") << "1234567,8" << 6 << "1234567,80";
    QTest::newRow("quatro casas") << "12,5" << 7 << "12,5000";
    QTest::newRow("quatro casas sem milhar") << "1234,0001" << 7 << "1234,0001";
    QTest::newRow("duas casas sem milhar") << "1234" << 8 << "1234,00";
    // Text that does not parse as a number is returned as it is under a numeric mask, not emptied.
    QTest::newRow("texto que nao e numero") << "abc" << 5 << "abc";
    QTest::newRow("vazio") << "" << 5 << "";
    QTest::newRow("vazio com data") << "" << 2 << "";
    QTest::newRow("mascara zero") << "abc" << 0 << "abc";
    QTest::newRow("mascara zero vazia") << "" << 0 << "";
    QTest::newRow("mascara nove") << "12" << 9 << "";
    QTest::newRow("mascara negativa") << "12" << -1 << "";
    // clang-format on
}

void TstFormatacao::formataMascara() {
    QFETCH(QString, texto);
    QFETCH(int, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(FormataMascara(texto, mascara), esperado);
}

// Amounts are given in ten-thousandths of the unit, so 50 is half a cent and 10000000 is 1.000,00.
// The rows check rounding and the two ends of qint64.
void TstFormatacao::formataMoeda_data() {
    // clang-format off
    QTest::addColumn<qint64>("decimosMilesimos");
    QTest::addColumn<int>("mascara");
    QTest::addColumn<QString>("esperado");

    const qint64 maximo = std::numeric_limits<qint64>::max();
    const qint64 minimo = std::numeric_limits<qint64>::min();
    QTest::newRow("zero") << qint64(0) << 5 << "0,00";
    QTest::newRow("meio centavo") << qint64(50) << 5 << "0,01";
    QTest::newRow("menos meio centavo") << qint64(-50) << 5 << "-0,01";
    QTest::newRow("mil") << qint64(10000000) << 5 << "1.000,00";
    // 9999999950 is 999999,9950, which rounds up to a full million and so gains a third thousands
    // group.
    QTest::newRow("arredonda para o milhar") << qint64(9999999950) << 5 << "1.000.000,00";
    // The maximum, 9223372036854775807, is 922337203685477,5807, and with two places it is shown
    // as ...477,58.
    QTest::newRow("maximo") << maximo << 5 << "922.337.203.685.477,58";
    QTest::newRow("minimo") << minimo << 5 << "-922.337.203.685.477,58";
    // With four places the minimum keeps every digit, -922337203685477,5808, so formatting it does
    // not overflow when the sign is taken off.
    QTest::newRow("minimo em quatro casas") << minimo << 7 << "-922337203685477,5808";
    QTest::newRow("sem milhar") << qint64(-12345678) << 6 << "-1234,57";
    QTest::newRow("quatro casas") << qint64(-1) << 7 << "-0,0001";
    // A date mask applied to an amount yields an empty string.
    QTest::newRow("mascara de data") << qint64(10000) << 2 << "";
    // clang-format on
}

void TstFormatacao::formataMoeda() {
    QFETCH(qint64, decimosMilesimos);
    QFETCH(int, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(FormataMascara(Moeda::deDecimosMilesimos(decimosMilesimos), mascara), esperado);
}

// Per these rows, mask placeholders are filled from left to right. Places left over become blanks,
// as in 1234-. Characters beyond the mask are appended after it, as in 1234-5678. A mask with no
// places ends up with the whole text after its literal characters.
void TstFormatacao::aplicaMascara_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cnpj") << "11222333000181" << MascaraCNPJ << "11.222.333/0001-81";
    QTest::newRow("letras") << "ABCDEF" << MascaraReceita << "ABCD-EF";
    QTest::newRow("curto") << "1234" << MascaraReceita << "1234-  ";
    QTest::newRow("longo") << "12345678" << MascaraReceita << "1234-5678";
    QTest::newRow("vazio") << "" << MascaraCNPJ << "";
    QTest::newRow("mascara sem lugares") << "12" << "/" << "/12";
    // clang-format on
}

void TstFormatacao::aplicaMascara() {
    QFETCH(QString, texto);
    QFETCH(QString, mascara);
    QFETCH(QString, esperado);
    QCOMPARE(AplicaMascara(texto, mascara), esperado);
}

// The second argument picks the layout, but the trimmed value's length can override it. In the
// third row an 11-digit value passed with type "1" still gets the CPF layout. A short value with
// type "2" is padded with blanks into the CPF layout, and a blank value gives an empty string.
void TstFormatacao::formataCPFouCNPJ_data() {
    // clang-format off
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cnpj") << "11222333000181" << "1" << "11.222.333/0001-81";
    QTest::newRow("cpf pelo tipo") << "12345678909" << "2" << "123.456.789-09";
    QTest::newRow("cpf pelo tamanho") << "12345678909" << "1" << "123.456.789-09";
    QTest::newRow("aparado") << " 11222333000181 " << "" << "11.222.333/0001-81";
    QTest::newRow("cpf incompleto pelo tipo") << "1234" << "2" << "123.4  .   -  ";
    QTest::newRow("vazio") << "  " << "1" << "";
    // clang-format on
}

void TstFormatacao::formataCPFouCNPJ() {
    QFETCH(QString, valor);
    QFETCH(QString, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCPFouCNPJ(valor, tipo), esperado);
}

// The year comes first in the input and the semester is printed first, with a blank after the
// slash. A 4-character input yields a null QString.
void TstFormatacao::formataSemestreAno() {
    QCOMPARE(FormataSemestreAno(QStringLiteral("200901")), QStringLiteral("01/ 2009"));
    QCOMPARE(FormataSemestreAno(QStringLiteral("201002")), QStringLiteral("02/ 2010"));
    QCOMPARE(FormataSemestreAno(QStringLiteral("2009")), QString());
}

// Per these rows, column 0 gets the CNPJ layout and column 1 gets the semester label, with invalid
// values left as they are. Column 4 turns yyyymmdd into dd/mm/yyyy and blanks all-zero,
// numeric-zero or empty dates. Any other column is untouched.
void TstFormatacao::formataCelulaDeclaracao_data() {
    // clang-format off
    QTest::addColumn<int>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cnpj") << 0 << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("primeiro semestre") << 1 << "200901" << QString::fromUtf8("1º Sem./ 2009");
    QTest::newRow("segundo semestre") << 1 << "200902" << QString::fromUtf8("2º Sem./ 2009");
    QTest::newRow("semestre invalido") << 1 << "2009" << "2009";
    QTest::newRow("outra coluna") << 2 << "Empresa" << "Empresa";
    QTest::newRow("data do evento") << 4 << "20090315" << "15/03/2009";
    QTest::newRow("sem evento") << 4 << "00000000" << "";
    QTest::newRow("sem evento numerico") << 4 << "0" << "";
    QTest::newRow("sem data") << 4 << "" << "";
    // clang-format on
}

void TstFormatacao::formataCelulaDeclaracao() {
    QFETCH(int, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormataCelulaDeclaracao(coluna, valor), esperado);
}

// Direction 0 turns ddmmyyyy into yyyymmdd and direction 1 does the reverse. Input of another
// length, or any other direction, comes back unchanged.
void TstFormatacao::inverteData_data() {
    // clang-format off
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("direcao");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("ddmmaaaa para aaaammdd") << "15032009" << 0 << "20090315";
    QTest::newRow("aaaammdd para ddmmaaaa") << "20090315" << 1 << "15032009";
    QTest::newRow("outro tamanho") << "150309" << 0 << "150309";
    QTest::newRow("outra direcao") << "15032009" << 2 << "15032009";
    // clang-format on
}

void TstFormatacao::inverteData() {
    QFETCH(QString, data);
    QFETCH(int, direcao);
    QFETCH(QString, esperado);
    // Rows whose output equals their input skip the reverse check below, because for direction 2
    // the reverse 1 - 2 = -1 would not be a valid direction.
    QCOMPARE(InverteData(data, direcao), esperado);
    // Turning it back gives the original.
    if (esperado != data)
        QCOMPARE(InverteData(esperado, 1 - direcao), data);
}

// FormataReceita splits six characters as 4-2. FormataValor reads null and blank text as zero, and
// also accepts a Moeda: -100 cents is shown as -1,00.
void TstFormatacao::formataReceitaEValor() {
    QCOMPARE(FormataReceita(QStringLiteral("123401")), QStringLiteral("1234-01"));
    QCOMPARE(FormataValor(QString()), QStringLiteral("0,00"));
    QCOMPARE(FormataValor(QStringLiteral(" ")), QStringLiteral("0,00"));
    QCOMPARE(FormataValor(QStringLiteral("1234567,5")), QStringLiteral("1.234.567,50"));
    QCOMPARE(FormataValor(Moeda::deCentavos(-100)), QStringLiteral("-1,00"));
}

QTEST_GUILESS_MAIN(TstFormatacao)
#include "tst_formatacao.moc"
