// Field checks: identifiers, dates, numbers with check digits, reference look-ups, totals.
#include "base/moeda.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"
#include "validation/criticas_campos.h"

#include <QSqlQuery>
#include <QtTest>

#include <limits>
#include <memory>

// Every type named in a QTest::addColumn call or fetched with QFETCH must be known to QMetaType.
// These declarations let the data tables below carry optional results and the validators' enums as
// columns.
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<OrdemDatas>)
Q_DECLARE_METATYPE(ClasseConteudo)
Q_DECLARE_METATYPE(ResultadoNumero)
Q_DECLARE_METATYPE(ResultadoDComp)
Q_DECLARE_METATYPE(TipoDeclarante)
Q_DECLARE_METATYPE(DisposicaoData)

namespace {

// Has the layout NumeroDComp builds in the test header: sequence 1234567890, date 150309, document
// 1, form 3, species 01, link digits 10 (from root 11222333) and check digits 54. Several tables
// use it as the number every rule accepts.
const QString DCompValida = QStringLiteral("123456789015030913011054");
// Matches DCompValida up to the species but has link digits 07 and check digits 59.
// CriticaDigitosDComp accepts those link digits for CPF 11144477735 as PessoaFisica and rejects
// them for CNPJ 11222333000181 as PessoaJuridica.
const QString DCompPessoaFisica = QStringLiteral("123456789015030913010759");

// Runs one set-up statement on the shared connection, with the statement's text as the failure
// message. QVERIFY2 returns only from this helper, so a failed statement is recorded against the
// running test while the caller keeps going.
void ExecutaSQL(const QString& sql) {
    QSqlQuery consulta(Banco());
    QVERIFY2(consulta.exec(sql), qPrintable(sql));
}

// Maps empty text to an absent amount, so a data row written as "" means "no value" both as input
// and as an expected TotalDarf result. Any other text goes to Moeda::deTexto, whose optional
// result is returned as it is.
std::optional<Moeda> Valor(const QString& texto) {
    if (texto.isEmpty())
        return std::nullopt;
    return Moeda::deTexto(texto);
}

} // namespace

// Each private slot is one QtTest test function. A slot with a matching _data slot runs once for
// every row that slot adds, and QFETCH reads that row's columns by name.
class TesteCriticasCampos : public QObject {
    Q_OBJECT

private slots:
    // In every row, posicao is one past the end of texto, so the digit is computed for the next
    // place. The maximum weight is 9 for the CNPJ and receipt rows and equals the position (10,
    // 11) for the CPF rows.
    void calculaEConfereMod11_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("posicao");
        QTest::addColumn<int>("pesoMaximo");
        QTest::addColumn<QChar>("digito");
        // The two CNPJ rows compute the check digits of 11222333000181 in turn, and the second
        // feeds the first result (8) back into the text. SufixoEstabelecimento and NumeroDComp
        // chain their calls the same way.
        QTest::newRow("CNPJ 1º dígito") << "112223330001" << 13 << 9 << QChar(u'8');
        QTest::newRow("CNPJ 2º dígito") << "1122233300018" << 14 << 9 << QChar(u'1');
        // The row's name says a remainder of 1 yields the digit 0. That digit is also the first
        // check digit of 60316981000102, which criticaCNPJ_data accepts.
        QTest::newRow("CNPJ resto 1 dá 0") << "603169810001" << 13 << 9 << QChar(u'0');
        QTest::newRow("CPF 1º dígito") << "111444777" << 10 << 10 << QChar(u'3');
        QTest::newRow("CPF 2º dígito") << "1114447773" << 11 << 11 << QChar(u'5');
        QTest::newRow("recibo 11º") << "1234567890" << 11 << 9 << QChar(u'0');
        QTest::newRow("recibo 12º") << "12345678900" << 12 << 9 << QChar(u'1');
    }
    // The computed digit is the only one the check accepts at that position.
    void calculaEConfereMod11() {
        QFETCH(QString, texto);
        QFETCH(int, posicao);
        QFETCH(int, pesoMaximo);
        QFETCH(QChar, digito);
        QCOMPARE(CalculaDigitoMod11(texto, posicao, pesoMaximo), digito);
        // Appends each digit '0' to '9' so the tested character sits exactly at posicao.
        // ConfereDigitoMod11 must accept the computed digit and refuse the other nine.
        for (char16_t c = u'0'; c <= u'9'; ++c)
            QCOMPARE(ConfereDigitoMod11(texto + QChar(c), posicao, pesoMaximo), QChar(c) == digito);
    }

    // The check answers false, without failing, whenever there is no digit to check at the given
    // place.
    void confereDigitoMod11ForaDoTexto() {
        // The text has 12 characters, so position 13 lies past its end.
        QVERIFY(!ConfereDigitoMod11(QStringLiteral("112223330001"), 13, 9));
        // Position 0 is refused even though the text ends with a right digit, so positions are
        // counted from 1.
        QVERIFY(!ConfereDigitoMod11(QStringLiteral("1122233300018"), 0, 9));
        // A letter at the checked position is refused instead of being read as a digit.
        QVERIFY(!ConfereDigitoMod11(QStringLiteral("11222333000X"), 12, 9));
        QVERIFY(!ConfereDigitoMod11(QString(), 1, 9));
    }

    // Blanks around the number are trimmed, but formatting marks, an inner blank, a letter or a
    // wrong length make it invalid. The root of zeros with establishment 0001 passes, while the
    // three repeated-digit rows are refused.
    void criticaCNPJ_data() {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<bool>("valido");
        QTest::newRow("válido") << "11222333000181" << true;
        QTest::newRow("raiz de zeros") << "00000000000191" << true;
        QTest::newRow("dígito 0 por resto 1") << "60316981000102" << true;
        QTest::newRow("brancos em volta") << "  11222333000181 " << true;
        QTest::newRow("último dígito trocado") << "11222333000182" << false;
        QTest::newRow("primeiro dígito trocado") << "11222333000171" << false;
        QTest::newRow("estabelecimento 0000") << "11222333000009" << false;
        QTest::newRow("zeros") << "00000000000000" << false;
        QTest::newRow("uns") << "11111111111111" << false;
        QTest::newRow("noves") << "99999999999999" << false;
        QTest::newRow("13 dígitos") << "1122233300018" << false;
        QTest::newRow("15 dígitos") << "112223330001810" << false;
        QTest::newRow("formatado") << "11.222.333/0001-81" << false;
        QTest::newRow("branco no meio") << "11222333 00181" << false;
        QTest::newRow("letra no lugar de zero") << "X0000000000191" << false;
        QTest::newRow("letra no dígito") << "6031698100010X" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void criticaCNPJ() {
        QFETCH(QString, cnpj);
        QFETCH(bool, valido);
        QCOMPARE(CriticaCNPJ(cnpj), valido);
    }

    // Unlike CNPJ, CPFs made of eleven 1s or eleven 2s pass here. Only the all-zero CPF is refused
    // among the repeated ones, with or without surrounding blanks.
    void criticaCPF_data() {
        QTest::addColumn<QString>("cpf");
        QTest::addColumn<bool>("valido");
        QTest::newRow("válido") << "11144477735" << true;
        QTest::newRow("outro válido") << "52998224725" << true;
        QTest::newRow("quase só zeros") << "00000000191" << true;
        QTest::newRow("onze uns") << "11111111111" << true;
        QTest::newRow("onze dois") << "22222222222" << true;
        QTest::newRow("brancos em volta") << " 11144477735 " << true;
        QTest::newRow("zeros") << "00000000000" << false;
        QTest::newRow("zeros com brancos") << " 00000000000 " << false;
        QTest::newRow("último dígito trocado") << "11144477736" << false;
        QTest::newRow("primeiro dígito trocado") << "11144477745" << false;
        QTest::newRow("10 dígitos") << "1114447773" << false;
        QTest::newRow("12 dígitos") << "111444777350" << false;
        QTest::newRow("formatado") << "111.444.777-35" << false;
        QTest::newRow("branco no meio") << "111444 7735" << false;
        QTest::newRow("letra no lugar de zero") << "X0000000191" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void criticaCPF() {
        QFETCH(QString, cpf);
        QFETCH(bool, valido);
        QCOMPARE(CriticaCPF(cpf), valido);
    }

    // An empty or blank text gives an empty optional, meaning there is nothing to judge, rather
    // than false. An 11-character CPF and a 14-character CNPJ are both judged, and 12 characters
    // give false.
    void criticaCPFouCNPJ_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<std::optional<bool>>("resultado");
        QTest::newRow("vazio") << "" << std::optional<bool>();
        QTest::newRow("brancos") << "   " << std::optional<bool>();
        QTest::newRow("CPF válido") << "11144477735" << std::optional<bool>(true);
        QTest::newRow("CPF inválido") << "11144477736" << std::optional<bool>(false);
        QTest::newRow("CNPJ válido") << "11222333000181" << std::optional<bool>(true);
        QTest::newRow("CNPJ inválido") << "11222333000182" << std::optional<bool>(false);
        QTest::newRow("12 caracteres") << "111444777350" << std::optional<bool>(false);
    }
    void criticaCPFouCNPJ() {
        QFETCH(QString, texto);
        QFETCH(std::optional<bool>, resultado);
        QCOMPARE(CriticaCPFouCNPJ(texto), resultado);
    }

    // The third column is the argument after the call, since CriticaData changes its text in
    // place. Slashes are removed whether the date passes or not: "31/04/2009" becomes "31042009"
    // and is refused. Hyphens and blanks are left alone.
    void criticaData_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("depois");
        QTest::newRow("29/02 ano comum") << "29022009" << false << "29022009";
        QTest::newRow("29/02 bissexto") << "29022008" << true << "29022008";
        // The rows expect 29 February to pass in 1900 and 2100 and in two-digit year 00, as
        // divisibility by four alone would give.
        QTest::newRow("29/02/1900") << "29021900" << true << "29021900";
        QTest::newRow("29/02/2100") << "29022100" << true << "29022100";
        QTest::newRow("29/02/00") << "290200" << true << "290200";
        QTest::newRow("29/02/09") << "290209" << false << "290209";
        QTest::newRow("28/02/09") << "280209" << true << "280209";
        QTest::newRow("31/04") << "31042009" << false << "31042009";
        QTest::newRow("30/04") << "30042009" << true << "30042009";
        QTest::newRow("31/12") << "31122009" << true << "31122009";
        QTest::newRow("dia 00") << "00012009" << false << "00012009";
        QTest::newRow("dia 32") << "32012009" << false << "32012009";
        QTest::newRow("mês 00") << "01002009" << false << "01002009";
        QTest::newRow("mês 13") << "01132009" << false << "01132009";
        QTest::newRow("barras") << "01/02/2009" << true << "01022009";
        QTest::newRow("barras, ano curto") << "01/02/09" << true << "010209";
        QTest::newRow("barras, data errada") << "31/04/2009" << false << "31042009";
        // Removing the slashes leaves "122009", six digits that are not a valid ddmmyy date, so
        // unpadded day and month fail.
        QTest::newRow("sem zeros à esquerda") << "1/2/2009" << false << "122009";
        QTest::newRow("hífens") << "01-02-2009" << false << "01-02-2009";
        QTest::newRow("7 dígitos") << "0102200" << false << "0102200";
        QTest::newRow("9 dígitos") << "010220091" << false << "010220091";
        QTest::newRow("5 dígitos") << "01022" << false << "01022";
        // Unlike the CNPJ and CPF checks, a leading blank is not trimmed and makes the date
        // invalid.
        QTest::newRow("branco antes") << " 01022009" << false << " 01022009";
        // A mask with no digits becomes empty after the slashes are removed and is refused.
        QTest::newRow("máscara vazia") << "//" << false << "";
        QTest::newRow("brancos") << "        " << false << "        ";
    }
    void criticaData() {
        QFETCH(QString, data);
        QFETCH(bool, valida);
        QFETCH(QString, depois);
        QCOMPARE(CriticaData(data), valida);
        // Checks the side effect on the argument, not just the verdict.
        QCOMPARE(data, depois);
    }

    // The expected value tells where the second date falls relative to the first. digitos is the
    // date's length without separators (8 or 6), and any mismatch in length, layout or content
    // gives an empty optional instead of an order.
    void comparaDatas_data() {
        QTest::addColumn<QString>("data1");
        QTest::addColumn<QString>("data2");
        QTest::addColumn<int>("digitos");
        QTest::addColumn<DisposicaoData>("disposicao");
        QTest::addColumn<std::optional<OrdemDatas>>("ordem");
        const auto sem = DisposicaoData::SemSeparadores;
        const auto com = DisposicaoData::ComSeparadores;
        const std::optional<OrdemDatas> vazio;
        QTest::newRow("ano anterior")
            << "01012009"
            << "31122008" << 8 << sem << std::optional(OrdemDatas::SegundaAnterior);
        QTest::newRow("ano posterior")
            << "31122008"
            << "01012009" << 8 << sem << std::optional(OrdemDatas::SegundaPosterior);
        QTest::newRow("iguais") << "15032009"
                                << "15032009" << 8 << sem << std::optional(OrdemDatas::Iguais);
        // 30/03 against 01/04 is SegundaPosterior even though day 01 is smaller, so year, then
        // month, then day decide.
        QTest::newRow("mês decide antes do dia")
            << "30032009"
            << "01042009" << 8 << sem << std::optional(OrdemDatas::SegundaPosterior);
        QTest::newRow("só o dia") << "02012009"
                                  << "01012009" << 8 << sem
                                  << std::optional(OrdemDatas::SegundaAnterior);
        QTest::newRow("ano curto")
            << "010109"
            << "311208" << 6 << sem << std::optional(OrdemDatas::SegundaAnterior);
        QTest::newRow("com barras")
            << "01/01/2009"
            << "31/12/2008" << 8 << com << std::optional(OrdemDatas::SegundaAnterior);
        QTest::newRow("com barras, ano curto")
            << "30/03/09"
            << "01/04/09" << 6 << com << std::optional(OrdemDatas::SegundaPosterior);
        // Blanks around either date are tolerated here, unlike in CriticaData.
        QTest::newRow("brancos em volta")
            << " 01012009"
            << "31122008 " << 8 << sem << std::optional(OrdemDatas::SegundaAnterior);
        QTest::newRow("tamanhos diferentes") << "01012009"
                                             << "010109" << 8 << sem << vazio;
        QTest::newRow("7 dígitos") << "01012009"
                                   << "31122008" << 7 << sem << vazio;
        QTest::newRow("datas vazias") << ""
                                      << "" << 8 << sem << vazio;
        // The row named for an unknown layout casts 2 to the enum and expects no answer.
        QTest::newRow("disposição desconhecida")
            << "01012009"
            << "31122008" << 8 << static_cast<DisposicaoData>(2) << vazio;
        QTest::newRow("curtas demais") << "0101"
                                       << "3112" << 8 << sem << vazio;
        // ComSeparadores requires the slashes, so plain 8-digit dates cannot be compared under it.
        QTest::newRow("sem barras lidas com barras") << "01012009"
                                                     << "31122008" << 8 << com << vazio;
        QTest::newRow("letras") << "01AB2009"
                                << "01012009" << 8 << sem << vazio;
    }
    void comparaDatas() {
        QFETCH(QString, data1);
        QFETCH(QString, data2);
        QFETCH(int, digitos);
        QFETCH(DisposicaoData, disposicao);
        QFETCH(std::optional<OrdemDatas>, ordem);
        QCOMPARE(ComparaDatas(data1, data2, digitos, disposicao), ordem);
    }

    // A leading minus followed only by digits is the single negative form. Any blank after it, a
    // minus alone, a minus with letters, an accented letter, a dot or a tab all fall into Outros.
    void tipoConteudo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<ClasseConteudo>("classe");
        QTest::newRow("vazio") << "" << ClasseConteudo::Vazio;
        QTest::newRow("brancos") << "   " << ClasseConteudo::Brancos;
        QTest::newRow("dígitos") << "0123" << ClasseConteudo::Digitos;
        QTest::newRow("negativo") << "-123" << ClasseConteudo::NegativoDigitos;
        QTest::newRow("letras e brancos") << "Rua Azul" << ClasseConteudo::Letras;
        QTest::newRow("dígitos e letras") << "12AB" << ClasseConteudo::DigitosELetras;
        // A blank mixed with digits counts as DigitosELetras, so "letters" here includes the
        // space.
        QTest::newRow("dígitos e brancos") << " 12" << ClasseConteudo::DigitosELetras;
        QTest::newRow("acento") << "São" << ClasseConteudo::Outros;
        QTest::newRow("ponto") << "12.5" << ClasseConteudo::Outros;
        QTest::newRow("hífen no meio") << "1-2" << ClasseConteudo::Outros;
        QTest::newRow("hífen sozinho") << "-" << ClasseConteudo::Outros;
        QTest::newRow("hífen e letras") << "-AB" << ClasseConteudo::Outros;
        QTest::newRow("negativo com branco") << "-12 " << ClasseConteudo::Outros;
        QTest::newRow("tabulação") << "\t" << ClasseConteudo::Outros;
    }
    void tipoConteudo() {
        QFETCH(QString, texto);
        QFETCH(ClasseConteudo, classe);
        QCOMPARE(TipoConteudo(texto), classe);
    }

    // "  a b  " gives 3, which is the length of "a b": only outer blanks are dropped and the inner
    // one still counts.
    void tamanhoSemBrancos() {
        QCOMPARE(TamanhoSemBrancos(QStringLiteral("  a b  ")), 3);
        QCOMPARE(TamanhoSemBrancos(QStringLiteral("    ")), 0);
        QCOMPARE(TamanhoSemBrancos(QString()), 0);
    }

    // A code must be exactly four digits with no blanks, and its last digit is checked. "2088",
    // "0221" and "1071" differ from accepted codes only in that digit.
    void criticaDigitoReceita_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("valido");
        for (const char* codigo : {"2089", "2372", "0220", "2362", "5952", "8109", "2172", "1708",
                                   "0561", "1070", "4028", "8741", "9438"})
            QTest::newRow(codigo) << QString::fromLatin1(codigo) << true;
        QTest::newRow("2088") << "2088" << false;
        QTest::newRow("0221") << "0221" << false;
        QTest::newRow("1071") << "1071" << false;
        QTest::newRow("9999") << "9999" << false;
        QTest::newRow("3 dígitos") << "208" << false;
        QTest::newRow("6 dígitos") << "208901" << false;
        QTest::newRow("branco antes") << " 2089" << false;
        QTest::newRow("branco no fim") << "208 " << false;
        QTest::newRow("letra") << "20A9" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void criticaDigitoReceita() {
        QFETCH(QString, codigo);
        QFETCH(bool, valido);
        QCOMPARE(CriticaDigitoReceita(codigo), valido);
    }

    // Both 15- and 17-digit numbers are checked, with surrounding blanks trimmed. An empty or
    // blank number comes back Valido, so the absence of a number is not flagged by this check.
    void criticaProcessoAdministrativo_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<ResultadoNumero>("resultado");
        const auto valido = ResultadoNumero::Valido;
        const auto invalido = ResultadoNumero::Invalido;
        QTest::newRow("15 dígitos") << "108800000010914" << valido;
        QTest::newRow("15 dígitos, dígitos 0") << "107687201191100" << valido;
        QTest::newRow("17 dígitos") << "10880000001200996" << valido;
        QTest::newRow("17 dígitos, outro") << "10768720119201145" << valido;
        QTest::newRow("brancos em volta") << " 108800000010914 " << valido;
        QTest::newRow("vazio") << "" << valido;
        QTest::newRow("brancos") << "    " << valido;
        // Changing the 14th character gives the row named for the first digit and the 15th gives
        // the second, so the last two characters are the check digits.
        QTest::newRow("1º dígito errado") << "108800000010904" << invalido;
        QTest::newRow("2º dígito errado") << "108800000010915" << invalido;
        QTest::newRow("17, 2º dígito errado") << "10880000001200997" << invalido;
        QTest::newRow("16 dígitos") << "1088000000109140" << invalido;
        QTest::newRow("formatado") << "10880.000001/09-14" << invalido;
        QTest::newRow("branco no meio") << "10880 000001914" << invalido;
        QTest::newRow("letra") << "1088000000109A4" << invalido;
    }
    void criticaProcessoAdministrativo() {
        QFETCH(QString, numero);
        QFETCH(ResultadoNumero, resultado);
        QCOMPARE(CriticaProcessoAdministrativo(numero), resultado);
    }

    // The position must be that of the first of the last two digits: 14 for 15 digits, 16 for 17.
    // Position 15 on a 15-digit number fails, as does 16, which lies past its end.
    void criticaDigitosProcessoPosicao() {
        QVERIFY(CriticaDigitosProcesso(QStringLiteral("108800000010914"), 14));
        QVERIFY(!CriticaDigitosProcesso(QStringLiteral("108800000010914"), 16));
        QVERIFY(CriticaDigitosProcesso(QStringLiteral("10880000001200996"), 16));
        QVERIFY(!CriticaDigitosProcesso(QStringLiteral("10880000001200996"), 14));
        QVERIFY(!CriticaDigitosProcesso(QStringLiteral("108800000010914"), 15));
    }

    // Only length and the two trailing check digits are judged. An impossible 30/02 date with
    // right digits is Valido here, while CriticaDComp refuses that same number.
    void criticaNumero24_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<ResultadoNumero>("resultado");
        const auto valido = ResultadoNumero::Valido;
        const auto invalido = ResultadoNumero::Invalido;
        QTest::newRow("válido") << DCompValida << valido;
        QTest::newRow("data impossível, dígitos certos") << "123456789030020913011067" << valido;
        QTest::newRow("vazio") << "" << valido;
        QTest::newRow("23º errado") << "123456789015030913011064" << invalido;
        QTest::newRow("24º errado") << "123456789015030913011055" << invalido;
        QTest::newRow("23 dígitos") << "12345678901503091301105" << invalido;
        QTest::newRow("branco no meio") << "1234567890 5030913011054" << invalido;
    }
    void criticaNumero24() {
        QFETCH(QString, numero);
        QFETCH(ResultadoNumero, resultado);
        QCOMPARE(CriticaNumero24(numero), resultado);
    }

    // Accepts the 20-character link (root, sequence and two digits, the form NumeroDComp computes
    // as its vínculo) or the 8-digit root alone; empty is Valido. Putting another root in front of
    // the same sequence and digits breaks the digits.
    void criticaNumero20_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<ResultadoNumero>("resultado");
        const auto valido = ResultadoNumero::Valido;
        const auto invalido = ResultadoNumero::Invalido;
        QTest::newRow("raiz, número e vínculo") << "11222333123456789010" << valido;
        QTest::newRow("só a raiz") << "11222333" << valido;
        QTest::newRow("vazio") << "" << valido;
        QTest::newRow("vínculo de outra raiz") << "60316981123456789010" << invalido;
        QTest::newRow("20º errado") << "11222333123456789011" << invalido;
        QTest::newRow("7 caracteres") << "1122233" << invalido;
        QTest::newRow("19 caracteres") << "1122233312345678901" << invalido;
        QTest::newRow("21 caracteres") << "112223331234567890100" << invalido;
        QTest::newRow("branco no meio") << "11222333 23456789010" << invalido;
    }
    void criticaNumero20() {
        QFETCH(QString, numero);
        QFETCH(ResultadoNumero, resultado);
        QCOMPARE(CriticaNumero20(numero), resultado);
    }

    // Length, letter or check-digit failures give FormaInvalida. Link digits that do not match the
    // declarant give VinculoCNPJInvalido. An empty or blank CNPJ skips the link check, the 8-digit
    // root is enough for it, and a 4-character CNPJ fails it.
    void criticaDigitosDComp_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<TipoDeclarante>("tipo");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<ResultadoDComp>("resultado");
        const auto pj = TipoDeclarante::PessoaJuridica;
        const auto pf = TipoDeclarante::PessoaFisica;
        const auto valido = ResultadoDComp::Valido;
        const auto forma = ResultadoDComp::FormaInvalida;
        const auto vinculo = ResultadoDComp::VinculoCNPJInvalido;
        QTest::newRow("sem CNPJ") << DCompValida << pj << "" << valido;
        QTest::newRow("CNPJ do declarante") << DCompValida << pj << "11222333000181" << valido;
        QTest::newRow("só a raiz") << DCompValida << pj << "11222333" << valido;
        QTest::newRow("CNPJ em branco") << DCompValida << pj << "   " << valido;
        QTest::newRow("CNPJ de outro") << DCompValida << pj << "60316981000102" << vinculo;
        QTest::newRow("CNPJ curto") << DCompValida << pj << "1122" << vinculo;
        QTest::newRow("CPF do declarante") << DCompPessoaFisica << pf << "11144477735" << valido;
        // The link digits of a person's number do not match a CNPJ root, so the declarant type
        // decides which identifier the link is compared with.
        QTest::newRow("vínculo de CPF lido como CNPJ")
            << DCompPessoaFisica << pj << "11222333000181" << vinculo;
        QTest::newRow("número vazio") << "" << pj << "11222333000181" << valido;
        QTest::newRow("24º errado")
            << "123456789015030913011055" << pj << "11222333000181" << forma;
        QTest::newRow("23 dígitos") << "12345678901503091301105" << pj << "" << forma;
        QTest::newRow("letra") << "1234567890150309130110A4" << pj << "" << forma;
    }
    void criticaDigitosDComp() {
        QFETCH(QString, numero);
        QFETCH(TipoDeclarante, tipo);
        QFETCH(QString, cnpj);
        QFETCH(ResultadoDComp, resultado);
        QCOMPARE(CriticaDigitosDComp(numero, tipo, cnpj), resultado);
    }

    // Every number below has right check digits, so only the rule named refuses it.
    void criticaDComp_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<bool>("valido");
        QTest::newRow("válido") << DCompValida << true;
        QTest::newRow("brancos em volta") << " " + DCompValida + " " << true;
        // Every number below also follows NumeroDComp's layout. Documents 1 and 2 and forms 1, 3
        // and 7 pass, and documents 3 and form 4 fail; among species, 01, 13 and 63 pass while 07
        // and 14 fail. A leap-day date such as 29/02/08 is accepted.
        QTest::newRow("29/02/08, documento 2, forma 1, espécie 13")
            << "123456789029020821131087" << true;
        QTest::newRow("forma 7, espécie 63") << "123456789015030917631090" << true;
        QTest::newRow("documento 2") << "123456789015030923011090" << true;
        // All zeros is refused even though the check digits would also be zero.
        QTest::newRow("24 zeros") << QString(24, u'0') << false;
        QTest::newRow("zeros com dígitos") << "000000000000000000001910" << false;
        QTest::newRow("30/02/09") << "123456789030020913011067" << false;
        QTest::newRow("documento 3") << "123456789015030933011025" << false;
        QTest::newRow("forma 4") << "123456789015030914011007" << false;
        QTest::newRow("espécie 07") << "123456789015030913071030" << false;
        QTest::newRow("espécie 14") << "123456789015030913141004" << false;
        QTest::newRow("dígito errado") << "123456789015030913011055" << false;
        QTest::newRow("23 dígitos") << "12345678901503091301105" << false;
        QTest::newRow("vazio") << "" << false;
    }
    void criticaDComp() {
        QFETCH(QString, numero);
        QFETCH(bool, valido);
        QCOMPARE(CriticaDComp(numero), valido);
    }

    // Types 08 and 10 accept any species. Other types accept only certain species, such as 01 with
    // 01 or 51, but 03 not with 03 and 11 not with 11. So matching numbers are no guide.
    void tipoCreditoConfere_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("especie");
        QTest::addColumn<bool>("confere");
        QTest::newRow("11 com 57") << "11"
                                   << "57" << true;
        QTest::newRow("11 com 11") << "11"
                                   << "11" << false;
        QTest::newRow("11 com 07") << "11"
                                   << "07" << false;
        QTest::newRow("08 com qualquer") << "08"
                                         << "99" << true;
        QTest::newRow("10 com qualquer") << "10"
                                         << "01" << true;
        QTest::newRow("01 com 01") << "01"
                                   << "01" << true;
        QTest::newRow("01 com 51") << "01"
                                   << "51" << true;
        QTest::newRow("01 com 02") << "01"
                                   << "02" << false;
        QTest::newRow("03 com 52") << "03"
                                   << "52" << true;
        QTest::newRow("03 com 03") << "03"
                                   << "03" << false;
        QTest::newRow("05 com 03") << "05"
                                   << "03" << true;
        QTest::newRow("06 com 04") << "06"
                                   << "04" << false;
        QTest::newRow("07 com 56") << "07"
                                   << "56" << true;
        QTest::newRow("12 com 08") << "12"
                                   << "08" << true;
        QTest::newRow("17 com 63") << "17"
                                   << "63" << true;
        QTest::newRow("99 com 54") << "99"
                                   << "54" << true;
        QTest::newRow("99 com 01") << "99"
                                   << "01" << false;
    }
    void tipoCreditoConfere() {
        QFETCH(QString, tipo);
        QFETCH(QString, especie);
        QFETCH(bool, confere);
        QCOMPARE(TipoCreditoConfere(tipo, especie), confere);
    }

    // The year is fixed to "2009" in the test call, and the result is yyyymmdd. For T, mes holds
    // the quarter number (03 starts 20090701). S starts on the 1st of the month before mes, so
    // January goes back to 20081201. E, U and B give "00000000", and unusable input gives the bare
    // year "2009".
    void inicioPeriodoApuracao_data() {
        QTest::addColumn<QString>("periodicidade");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("anual") << "A"
                               << "00"
                               << "00"
                               << "20090101";
        QTest::newRow("E") << "E"
                           << "01"
                           << "00"
                           << "00000000";
        QTest::newRow("U") << "U"
                           << "01"
                           << "00"
                           << "00000000";
        QTest::newRow("B") << "B"
                           << "02"
                           << "00"
                           << "00000000";
        QTest::newRow("1º trimestre") << "T"
                                      << "01"
                                      << "00"
                                      << "20090101";
        QTest::newRow("3º trimestre") << "T"
                                      << "03"
                                      << "00"
                                      << "20090701";
        QTest::newRow("4º trimestre") << "T"
                                      << "04"
                                      << "00"
                                      << "20091001";
        QTest::newRow("trimestre 5") << "T"
                                     << "05"
                                     << "00"
                                     << "2009";
        QTest::newRow("trimestre vazio") << "T"
                                         << ""
                                         << "00"
                                         << "2009";
        QTest::newRow("mensal") << "M"
                                << "05"
                                << "00"
                                << "20090501";
        QTest::newRow("1ª quinzena") << "Q"
                                     << "05"
                                     << "01"
                                     << "20090501";
        // The second fortnight starts on the 16th. The decêndio rows below start on the 1st, 11th
        // and 21st.
        QTest::newRow("2ª quinzena") << "Q"
                                     << "05"
                                     << "02"
                                     << "20090516";
        QTest::newRow("1º decêndio") << "X"
                                     << "05"
                                     << "01"
                                     << "20090501";
        QTest::newRow("2º decêndio") << "X"
                                     << "05"
                                     << "02"
                                     << "20090511";
        QTest::newRow("3º decêndio") << "X"
                                     << "05"
                                     << "03"
                                     << "20090521";
        QTest::newRow("diária") << "D"
                                << "05"
                                << "15"
                                << "20090515";
        QTest::newRow("semanal") << "S"
                                 << "05"
                                 << "02"
                                 << "20090401";
        QTest::newRow("semanal em janeiro") << "S"
                                            << "01"
                                            << "01"
                                            << "20081201";
        QTest::newRow("semanal mês 00") << "S"
                                        << "00"
                                        << "01"
                                        << "2009";
        QTest::newRow("desconhecida") << "Z"
                                      << "05"
                                      << "01"
                                      << "2009";
    }
    void inicioPeriodoApuracao() {
        QFETCH(QString, periodicidade);
        QFETCH(QString, mes);
        QFETCH(QString, dia);
        QFETCH(QString, inicio);
        QCOMPARE(InicioPeriodoApuracao(periodicidade, QStringLiteral("2009"), mes, dia), inicio);
    }

    // Absent parts count as zero, and all absent gives 0 rather than no value. The total must stay
    // under 10^12 in its integer part (four decimals are kept), and a negative total may have at
    // most 11 integer digits. Only the final total is bounded: 600bn + 600bn − 200000000001 =
    // 999999999999 passes.
    void totalDarf_data() {
        QTest::addColumn<QString>("principal");
        QTest::addColumn<QString>("multa");
        QTest::addColumn<QString>("juros");
        QTest::addColumn<QString>("total");
        QTest::newRow("soma") << "100,00"
                              << "10,00"
                              << "1,50"
                              << "111,50";
        QTest::newRow("sem valores") << ""
                                     << ""
                                     << ""
                                     << "0";
        QTest::newRow("só multa") << ""
                                  << "2,35"
                                  << ""
                                  << "2,35";
        QTest::newRow("maior total") << "999999999999,99"
                                     << ""
                                     << ""
                                     << "999999999999,99";
        QTest::newRow("chega ao maior") << "999999999999,98"
                                        << "0,01"
                                        << ""
                                        << "999999999999,99";
        // 999999999999,99 plus 0,01 reaches 1000000000000,00, one centavo past the limit, so no
        // total is returned.
        QTest::newRow("um centavo além") << "999999999999,99"
                                         << "0,01"
                                         << ""
                                         << "";
        QTest::newRow("um trilhão") << "1000000000000,00"
                                    << ""
                                    << ""
                                    << "";
        QTest::newRow("parcelas grandes, total cabe") << "600000000000,00"
                                                      << "600000000000,00"
                                                      << "-200000000001,00"
                                                      << "999999999999,00";
        QTest::newRow("negativo com 11 dígitos") << "-99999999999,99"
                                                 << ""
                                                 << ""
                                                 << "-99999999999,99";
        QTest::newRow("negativo com 12 dígitos") << "-999999999999,99"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("quatro casas") << "999999999999,9999"
                                      << ""
                                      << ""
                                      << "999999999999,9999";
    }
    void totalDarf() {
        QFETCH(QString, principal);
        QFETCH(QString, multa);
        QFETCH(QString, juros);
        QFETCH(QString, total);
        QCOMPARE(TotalDarf(Valor(principal), Valor(multa), Valor(juros)), Valor(total));
    }

    // Starting from the largest qint64 in ten-thousandths, one more centavo overflows the
    // underlying type and gives no value instead of wrapping. Adding its negation gives a
    // default-constructed Moeda, and an absent part in between is just skipped.
    void totalDarfForaDoTipo() {
        const Moeda maximo = Moeda::deDecimosMilesimos(std::numeric_limits<qint64>::max());
        QCOMPARE(TotalDarf(maximo, Moeda::deCentavos(1), std::nullopt), std::optional<Moeda>());
        QCOMPARE(TotalDarf(maximo, std::nullopt, -maximo), std::optional(Moeda()));
    }

    // Opens a fresh database in a test program directory. The deletes remove any TRIBUTO row whose
    // first four characters, or whole code, match the codes used, so the lookups see only the
    // three rows inserted next.
    void consultasDeTabelas() {
        DiretorioProgramaTeste diretorio;
        // QVERIFY returns from this slot on failure, so no lookup runs without an open database.
        QVERIFY(diretorio.abreBanco());
        ExecutaSQL(QStringLiteral(
            "INSERT OR REPLACE INTO CB_UF (Co_UF, No_UF) VALUES ('SP', 'São Paulo')"));
        ExecutaSQL(QStringLiteral("DELETE FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) IN "
                                  "('2089', '2372', '0220', '220', '2200')"));
        ExecutaSQL(QStringLiteral(
            "INSERT OR REPLACE INTO TRIBUTO (Co_Receita, No_Receita, In_Grupo_Tributo, "
            "In_Periodicidade) VALUES ('208901', 'IRPJ', '01', 'T'), ('237201', 'CSLL', '05', "
            "'T'), "
            "('022001', 'IRPJ', '01', 'M')"));

        QVERIFY(ExisteUF(QStringLiteral("SP")));
        QVERIFY(!ExisteUF(QStringLiteral("XX")));
        QVERIFY(!ExisteUF(QString()));
        // Quote-laden text is answered as a plain "not found", so the value is never spliced into
        // the SQL.
        QVERIFY(!ExisteUF(QStringLiteral("SP' OR '1'='1")));

        QVERIFY(
            ExisteReceitaNoGrupo(QStringLiteral("2089"), QStringLiteral("01"), ModoGrupo::NoGrupo));
        QVERIFY(!ExisteReceitaNoGrupo(QStringLiteral("2089"), QStringLiteral("05"),
                                      ModoGrupo::NoGrupo));
        // ForaDoGrupo is true when the code exists under a different group: 2089 is stored under
        // 01 and asked about 05.
        QVERIFY(ExisteReceitaNoGrupo(QStringLiteral("2089"), QStringLiteral("05"),
                                     ModoGrupo::ForaDoGrupo));
        QVERIFY(!ExisteReceitaNoGrupo(QStringLiteral("2089"), QStringLiteral("01"),
                                      ModoGrupo::ForaDoGrupo));
        // The 6-digit code is not matched against the stored 6-digit receita, so lookups take the
        // 4-digit form.
        QVERIFY(!ExisteReceitaNoGrupo(QStringLiteral("208901"), QStringLiteral("01"),
                                      ModoGrupo::NoGrupo));
        QVERIFY(!ExisteReceitaNoGrupo(QStringLiteral("2089' OR '1'='1"), QStringLiteral("01"),
                                      ModoGrupo::NoGrupo));

        const QString irpj = QStringLiteral("01");
        // The second argument gives the IRPJ group 01. With the third argument true, 2372 (stored
        // under 05) is refused, and with false it is accepted. Blanks are trimmed, an empty code
        // passes, and "220" does not match the stored 022001.
        QVERIFY(ExisteDepositoNoGrupo(QStringLiteral("2089"), irpj, true));
        QVERIFY(ExisteDepositoNoGrupo(QStringLiteral(" 2089 "), irpj, true));
        QVERIFY(!ExisteDepositoNoGrupo(QStringLiteral("2372"), irpj, true));
        QVERIFY(ExisteDepositoNoGrupo(QStringLiteral("2372"), irpj, false));
        QVERIFY(ExisteDepositoNoGrupo(QString(), irpj, true));
        QVERIFY(ExisteDepositoNoGrupo(QStringLiteral("    "), irpj, true));
        QVERIFY(ExisteDepositoNoGrupo(QStringLiteral("0220"), irpj, true));
        QVERIFY(!ExisteDepositoNoGrupo(QStringLiteral("220"), irpj, true));
    }

    // Unlike consultasDeTabelas, abreBanco is never called here before the lookups.
    void consultasSemBanco() {
        DiretorioProgramaTeste diretorio(false);
        // Without a database every lookup answers "not found", quietly.
        QVERIFY(!ExisteUF(QStringLiteral("SP")));
        QVERIFY(!ExisteReceitaNoGrupo(QStringLiteral("2089"), QStringLiteral("01"),
                                      ModoGrupo::NoGrupo));
        QVERIFY(!ExisteDepositoNoGrupo(QStringLiteral("2089"), QStringLiteral("01"), true));
    }
};

QTEST_GUILESS_MAIN(TesteCriticasCampos)
#include "tst_criticas_campos.moc"
