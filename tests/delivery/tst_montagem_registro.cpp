// Record assembly: field texts by format code, record keys, the column walk, and the
// folding and test of the characters.
#include "base/moeda.h"
#include "delivery/montagem_registro.h"
#include "store/caracteres_zev.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlField>
#include <QtTest>
#include <memory>

namespace {

// Builds an amount from a count of cents, as the variant that the field formatting reads.
QVariant Dinheiro(qint64 centavos) {
    return Moeda::deCentavos(centavos).toVariant();
}

// Builds a record whose field types follow the values, keeping the given column order; MontaCampos
// reads the columns by position.
QSqlRecord Registro(const QList<std::pair<QString, QVariant>>& colunas) {
    QSqlRecord registro;
    for (const auto& [nome, valor] : colunas) {
        QSqlField campo(nome, valor.metaType());
        campo.setValue(valor);
        registro.append(campo);
    }
    return registro;
}

// Builds a layout line with only its order, first format code and width set; each test sets the
// run limits itself.
LinhaLeiaute Linha(int ordem, int formato, int tamanho) {
    LinhaLeiaute linha;
    linha.ordemLayout = ordem;
    linha.formato[0] = formato;
    linha.tamanho = tamanho;
    return linha;
}

// Clears the current debt record and fills the fields the record keys read. The establishment and
// incorporation stay empty unless given.
void CarregaDebito(const QString& grupo, const QString& receita, const QString& periodicidade,
                   const QString& ano, const QString& mes, const QString& dia,
                   const QString& estabelecimento = {}, const QString& incorporacao = {}) {
    RegDebito().limpa();
    DadosDebito& d = *RegDebito();
    d.grupoTributo = grupo;
    d.receita = receita;
    d.periodicidade = periodicidade;
    d.anoApuracao = ano;
    d.mesApuracao = mes;
    d.diaApuracao = dia;
    d.cnpjEstabelecimento = estabelecimento;
    d.cnpjIncorporacao = incorporacao;
}

} // namespace

class TesteMontagemRegistro : public QObject {
    Q_OBJECT

private slots:
    // Sets the current declaration's CNPJ, period and two other fields, which together form the 29
    // characters shared by every key below.
    void init() {
        LimpaRegistrosCorrentes();
        DadosDeclaracao& d = *RegDeclaracao();
        d.cnpj = QStringLiteral("11222333000181");
        d.semestreAno = QStringLiteral("200901");
        d.situacaoEspecial = QStringLiteral("0");
        d.dataEvento = QStringLiteral("00000000");
    }

    // Each row gives a format code, a width, a value, a column name and the expected text.
    void formatos_data() {
        QTest::addColumn<int>("formato");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("esperado");
        const QString va = QStringLiteral("Va_Principal");
        // Format 11 writes amounts in cents, aligned right and filled with zeros; a minus sign
        // takes the first place.
        QTest::newRow("11 negativo") << 11 << 8 << Dinheiro(-1234) << va << "-0001234";
        QTest::newRow("11 positivo") << 11 << 8 << Dinheiro(1234) << va << "00001234";
        QTest::newRow("11 vazio") << 11 << 8 << QVariant() << va << "00000000";
        // A decimal text with a comma is read too: "12,34" gives 1234.
        QTest::newRow("11 texto decimal") << 11 << 8 << QVariant("12,34") << "Taxa"
                                          << "00001234";
        // A plain integer is read as having four decimal places and rounded to cents: 123456 is
        // 12,3456, which is written as 1235.
        QTest::newRow("11 quatro casas arredonda")
            << 11 << 6 << QVariant(qlonglong(123456)) << va << "001235";
        QTest::newRow("10 centavos") << 10 << 6 << Dinheiro(5) << va << "000005";
        // Format 16 keeps all four places: -123456 is written as 123456 behind the minus sign.
        QTest::newRow("16 dez milésimos")
            << 16 << 8 << QVariant(qlonglong(-123456)) << va << "-0123456";
        // Format 34 reads "1,5" with three places, giving 1500.
        QTest::newRow("34 milésimos") << 34 << 6 << QVariant("1,5") << "Aliquota"
                                      << "001500";
        // Format 21 turns an all-zero or blank text into zeros of the full width, and aligns any
        // other text right with blanks.
        QTest::newRow("21 zero") << 21 << 4 << QVariant("000") << "Co"
                                 << "0000";
        QTest::newRow("21 texto") << 21 << 4 << QVariant("AB") << "Co"
                                  << "  AB";
        QTest::newRow("21 vazio") << 21 << 3 << QVariant(" ") << "Co"
                                  << "000";
        // Format 2 trims the text, aligns it left and pads it with blanks; a null value gives only
        // blanks.
        QTest::newRow("2 texto") << 2 << 6 << QVariant(" abc ") << "No"
                                 << "abc   ";
        QTest::newRow("2 vazio") << 2 << 3 << QVariant() << "No"
                                 << "   ";
        // Formats 4 and 5 fill numbers with zeros on the left; a text that is not numeric passes
        // through unchanged.
        QTest::newRow("4 cnpj") << 4 << 14 << QVariant("11444777000161") << "Nu"
                                << "11444777000161";
        QTest::newRow("4 curto") << 4 << 6 << QVariant("262") << "Nu"
                                 << "000262";
        QTest::newRow("5 vazio") << 5 << 2 << QVariant() << "Nu"
                                 << "00";
        QTest::newRow("4 não numérico fica como está") << 4 << 8 << QVariant("12/03/09") << "Da"
                                                       << "12/03/09";
        // Formats 1 and 20 write blanks and zeros of the width without reading the value.
        QTest::newRow("1 ignora o valor") << 1 << 3 << QVariant("x") << "No"
                                          << "   ";
        QTest::newRow("20 ignora o valor") << 20 << 3 << QVariant("1") << "In"
                                           << "000";
        // Format 22 writes a single character, 1 or 0, whatever the width; a null value gives 0.
        QTest::newRow("22 verdadeiro") << 22 << 5 << QVariant(1) << "In"
                                       << "1";
        QTest::newRow("22 falso") << 22 << 1 << QVariant("0") << "In"
                                  << "0";
        QTest::newRow("22 nulo") << 22 << 1 << QVariant() << "In"
                                 << "0";
        // Format 23 trims and fills with zeros; format 38 drops commas; format 39 turns
        // day-month-year into year-month-day.
        QTest::newRow("23") << 23 << 4 << QVariant(" 7 ") << "Nu"
                            << "0007";
        QTest::newRow("38 sem vírgulas") << 38 << 6 << QVariant("1,234") << "Nu"
                                         << "001234";
        QTest::newRow("39 data") << 39 << 8 << QVariant("15042009") << "Da"
                                 << "20090415";
        // Formats 9 and 30 produce no text, yet they still count as known codes.
        QTest::newRow("9 nada") << 9 << 5 << QVariant("x") << "No"
                                << "";
        QTest::newRow("30 nada") << 30 << 5 << QVariant("x") << "No"
                                 << "";
    }
    void formatos() {
        QFETCH(int, formato);
        QFETCH(int, largura);
        QFETCH(QVariant, valor);
        QFETCH(QString, coluna);
        QFETCH(QString, esperado);
        // Starts false, so each row also proves that the formatting sets it.
        bool conhecido = false;
        QCOMPARE(TextoDoCampo(formato, largura, valor, coluna, &conhecido), esperado);
        QVERIFY(conhecido);
    }

    void formatoDesconhecido() {
        bool conhecido = true;
        // An unknown code gives an empty text and sets conhecido to false.
        QCOMPARE(TextoDoCampo(99, 4, QVariant("x"), QStringLiteral("No"), &conhecido), QString());
        QVERIFY(!conhecido);

        // In a record the field is left out and the user is told which column.
        ApresentadorRoteirizado apresentador;
        // Three lines in one run; the middle one has code 99 and maps to the column Va_Coluna.
        QList<LinhaLeiaute> linhas = {Linha(15, 2, 3), Linha(16, 99, 4), Linha(17, 2, 2)};
        for (LinhaLeiaute& l : linhas) {
            l.priCpoLayout = 15;
            l.ultCpoLayout = 17;
            l.ultCpoTabela = 2;
        }
        // Traced: "x" is padded to 3, the unknown field is left out, and "z" is padded to 2,
        // giving "x  z ".
        const QString campos = MontaCampos(QStringLiteral("11"), linhas,
                                           Registro({{"a", "x"}, {"Va_Coluna", "y"}, {"c", "z"}}));
        QCOMPARE(campos, QStringLiteral("x  z "));
        QCOMPARE(apresentador.caixas().size(), 1);
        // The message names the column, and its buttons carry the critical flag.
        QVERIFY(apresentador.caixas().first().texto.startsWith(
            QStringLiteral(" Campo: Va_Coluna  Tipo: ")));
        QVERIFY(apresentador.caixas().first().texto.endsWith(QStringLiteral("  sem tratamento.")));
        QVERIFY(apresentador.caixas().first().botoes & Botoes::Critico);
    }

    // The walk over the columns: a format-0 line takes no column, a line past the run keeps
    // the last column, and only the fields from the first after the key are assembled.
    void caminhoDasColunas() {
        QList<LinhaLeiaute> linhas = {Linha(1, 2, 3), Linha(2, 2, 4), Linha(3, 2, 2),
                                      Linha(4, 0, 5), Linha(5, 2, 2), Linha(6, 1, 3),
                                      Linha(7, 0, 10)};
        for (LinhaLeiaute& l : linhas) {
            l.priCpoLayout = 3;
            l.ultCpoLayout = 7;
            l.priCpoTabela = 1;
            l.ultCpoTabela = 2;
        }
        const QSqlRecord registro = Registro({{"id", 9}, {"A", "aa"}, {"B", "bb"}, {"C", "cc"}});
        QCOMPARE(MontaCampos(QStringLiteral("11"), linhas, registro), QStringLiteral("aabb   "));
    }

    // A quota record: the key of its debt and the last three fields, from column 10 on.
    void registroDaQuota() {
        QList<LinhaLeiaute> linhas;
        for (int ordem = 1; ordem <= 16; ++ordem)
            linhas << Linha(ordem, ordem == 16 ? 0 : (ordem == 15 ? 1 : 4),
                            ordem == 15 || ordem == 16 ? 10 : 1);
        for (LinhaLeiaute& l : linhas) {
            l.priCpoLayout = 6; // even so, the quota record starts at its third-last field
            l.ultCpoLayout = 16;
            l.priCpoTabela = 2;
            l.ultCpoTabela = 10;
        }
        QList<std::pair<QString, QVariant>> colunas;
        // Columns c0 to c12 each hold the last digit of their index, so c10 holds "0".
        for (int c = 0; c <= 12; ++c)
            colunas.append({QStringLiteral("c%1").arg(c), QString::number(c % 10)});
        QCOMPARE(MontaCampos(QStringLiteral("30"), linhas, Registro(colunas)),
                 QStringLiteral("0          "));

        CarregaDebito(QStringLiteral("01"), QStringLiteral("022001"), QStringLiteral("T"),
                      QStringLiteral("2009"), QStringLiteral("01"), QStringLiteral("00"));
        // A quota key is 69 characters long, with no digit after the establishment and
        // incorporation parts.
        QCOMPARE(Monta_CHAVE_ZEV(QStringLiteral("30")).size(), 69);
    }

    void chaves_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QString>("esperada");
        const QString d = QStringLiteral("11222333000181"
                                         "200901"
                                         "0"
                                         "00000000");
        QTest::newRow("cadastro") << "02"
                                  << "R02" + d;
        QTest::newRow("débito") << "10"
                                << "R10" + d;
        // The debt part of the key is group, revenue code, periodicity, year, month and day as
        // CarregaDebito set them. Six and fourteen zeros follow for the empty establishment and
        // incorporation, then a final 0.
        QTest::newRow("pagamento do débito")
            << "11"
            << "R11" + d + "01123401M20090300" + "000000" + QString(14, '0') + "0";
        // The quota key stops after the debt part, while its payment's key adds the quota number
        // 2.
        QTest::newRow("quota") << "30"
                               << "R30" + d + "01123401M20090300" + "000000" + QString(14, '0');
        QTest::newRow("pagamento da quota")
            << "31"
            << "R31" + d + "01123401M20090300" + "000000" + QString(14, '0') + "2";
    }
    void chaves() {
        QFETCH(QString, ficha);
        QFETCH(QString, esperada);
        CarregaDebito(QStringLiteral("01"), QStringLiteral("123401"), QStringLiteral("M"),
                      QStringLiteral("2009"), QStringLiteral("03"), QStringLiteral("00"));
        // Only the payment of the quota reads this number.
        RegQuota()->numero = QStringLiteral("2");
        QCOMPARE(Monta_CHAVE_ZEV(ficha), esperada);
        // TamanhoChave must agree with the built key's length for all five sheets.
        QCOMPARE(esperada.size(), TamanhoChave(ficha));
    }

    void chavesComEstabelecimentoEIncorporacao() {
        CarregaDebito(QStringLiteral("03"), QStringLiteral("109702"), QStringLiteral("M"),
                      QStringLiteral("2009"), QStringLiteral("02"), QStringLiteral("00"),
                      QStringLiteral(" 11222333000262 "));
        // The establishment is trimmed and its last six digits fill the six-digit part. Offset 49
        // skips the 32-character prefix and the 17-character debt part.
        QCOMPARE(Monta_CHAVE_ZEV(QStringLiteral("12")).mid(49, 21),
                 QStringLiteral("000262") + QString(14, '0') + "0");
        CarregaDebito(QStringLiteral("10"), QStringLiteral("409501"), QStringLiteral("M"),
                      QStringLiteral("2009"), QStringLiteral("04"), QStringLiteral("00"), {},
                      QStringLiteral("11444777000161"));
        // An incorporation CNPJ fills the fourteen-digit part whole, and the establishment part
        // becomes zeros.
        QCOMPARE(Monta_CHAVE_ZEV(QStringLiteral("11")).mid(49, 21),
                 QStringLiteral("000000") + "11444777000161" + "0");
    }

    // The whole record of a sheet from the shipped dictionary.
    void registroDoDicionario() {
        // Opens the program's database so that sheet 15's layout is read from its dictionary.
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        QList<std::pair<QString, QVariant>> colunas = {{"id_debito", 1}, {"In_Seq_Reg", 1}};
        colunas += {{"Nu_Processo", "10880987654200911"}, {"Va_Parcelado_Debito", Dinheiro(50000)}};
        CarregaDebito(QStringLiteral("01"), QStringLiteral("023101"), QStringLiteral("M"),
                      QStringLiteral("2009"), QStringLiteral("03"), QStringLiteral("00"));
        const QString registro = Monta_REG_ZEV(QStringLiteral("15"), Registro(colunas));
        // The record here is 118 characters, while the R15 line in the written file is 128, its
        // last ten being the check value.
        QCOMPARE(registro.size(), 130 - 12);
        // After the 70-character key come the process number padded to 24, the amount in cents,
        // and ten blanks.
        QCOMPARE(registro.mid(70), QStringLiteral("10880987654200911       ") +
                                       QStringLiteral("00000000050000") + QString(10, ' '));
    }

    void caracteres_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("modo");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("resultado");
        // In mode 1 the text is folded to uppercase without accents, in place, and the result is
        // tested. Mode 2 tests the text without changing it.
        QTest::newRow("acentos") << "São João" << 1 << true << "SAO JOAO";
        QTest::newRow("ñ maiúsculo") << "Muñoz" << 1 << true << "MUNOZ";
        QTest::newRow("ÿ e Ý") << "ÿÝ" << 1 << true << "YY";
        // Mode 1 refuses '#', brackets, braces and a character such as '€', yet still sets the
        // text in uppercase.
        QTest::newRow("cerquilha") << "Sala #3" << 1 << false << "SALA #3";
        QTest::newRow("colchete") << "a[b]" << 1 << false << "A[B]";
        QTest::newRow("chaves") << "a{b" << 1 << false << "A{B";
        QTest::newRow("ponto e vírgula no modo 1") << "a;b=c" << 1 << true << "A;B=C";
        QTest::newRow("e-mail") << "x@y.com/z-1" << 1 << true << "X@Y.COM/Z-1";
        QTest::newRow("fora do código") << "a€b" << 1 << false << "A€B";
        // Mode 2 accepts accented letters and 'ÿ', but refuses ';', '=', 'ß', braces and control
        // characters.
        QTest::newRow("modo 2 aceita acentos") << "São João" << 2 << true << "São João";
        QTest::newRow("modo 2 recusa ;") << "a;b" << 2 << false << "a;b";
        QTest::newRow("modo 2 recusa =") << "a=b" << 2 << false << "a=b";
        QTest::newRow("modo 2 recusa ß") << "Straße" << 2 << false << "Straße";
        QTest::newRow("modo 2 recusa {") << "a{" << 2 << false << "a{";
        QTest::newRow("modo 2 recusa controle") << "a\tb" << 2 << false << "a\tb";
        QTest::newRow("modo 2 aceita ÿ") << "ÿ" << 2 << true << "ÿ";
    }
    void caracteres() {
        QFETCH(QString, texto);
        QFETCH(int, modo);
        QFETCH(bool, valido);
        QFETCH(QString, resultado);
        // TestaCaracterValido changes its argument, so texto is compared after the call.
        QCOMPARE(TestaCaracterValido(texto, modo), valido);
        QCOMPARE(texto, resultado);
    }

    // Long texts are tested eight characters at a time: each character is tested (and, in
    // mode 1, folded) as it is alone, in a run of its own and among plain letters.
    void caracteresEmGrupos() {
        // Covers every UTF-16 code unit below 0x300. Nine copies cross from one eight-character
        // group into the next. In the mixed texts the character is eighth, the last of the first
        // group, with nine letters after it.
        for (char16_t u = 0; u < 0x300; ++u) {
            QString soModo2{QChar(u)};
            const bool validoModo2 = TestaCaracterValido(soModo2, 2);
            QString repetidoModo2 = QString(9, QChar(u));
            QCOMPARE(TestaCaracterValido(repetidoModo2, 2), validoModo2);
            QString mistoModo2 = QStringLiteral("ABCDEFG") + QChar(u) + QStringLiteral("HIJKLMNOP");
            QCOMPARE(TestaCaracterValido(mistoModo2, 2), validoModo2);

            QString so{QChar(u)};
            const bool validoSo = TestaCaracterValido(so, 1);
            QString repetido = QString(9, QChar(u));
            QCOMPARE(TestaCaracterValido(repetido, 1), validoSo);
            // Mode 1 folds each copy the way it folds the lone character.
            QCOMPARE(repetido, QString(9, so.at(0)));
            QString misto = QStringLiteral("abcdefg") + QChar(u) + QStringLiteral("hijklmnop");
            QCOMPARE(TestaCaracterValido(misto, 1), validoSo);
            // The plain letters around it are set in uppercase, and the character is folded just
            // as it is when alone.
            QCOMPARE(misto, QStringLiteral("ABCDEFG") + so + QStringLiteral("HIJKLMNOP"));
        }
    }
};

QTEST_GUILESS_MAIN(TesteMontagemRegistro)
#include "tst_montagem_registro.moc"
