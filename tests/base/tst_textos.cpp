/*
 * Checks the text helpers with a recording presenter installed, so every message box a helper
 * raises is captured instead of shown. Most slots assert that no box appears for valid input.
 * parametroInvalido asserts that each out-of-range call returns its empty result and shows exactly
 * one critical "Parâmetro Inválido" box. init clears the record and installs the presenter before
 * each test function, and cleanup uninstalls it afterwards.
 */
#include "base/apresentador.h"
#include "base/textos.h"

#include <QtTest>

#include <functional>

namespace {

// Remembers every box instead of showing it.
class ApresentadorGravador final : public Apresentador {
public:
    // Text and buttons of one recorded box. The title is not kept.
    struct Caixa {
        QString texto;
        int botoes = 0;
    };

    // Always answers OK, so a helper that asks a question carries on as if confirmed.
    int mostra(const QString& texto, int botoes, const QString&) override {
        m_caixas.append({texto, botoes});
        return Resposta::OK;
    }

    QList<Caixa> m_caixas;
};

// The expected box text for invalid arguments. It is built with fromUtf8 because of its accented
// letters.
const QString ParametroInvalido = QString::fromUtf8("Parâmetro Inválido");

} // namespace

class TstTextos : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void trocaVirgulaPorPonto();
    void eUmDe_data();
    void eUmDe();
    void barraFinal_data();
    void barraFinal();
    void campos_data();
    void campos();
    void inverteTexto();
    void removeCaractere_data();
    void removeCaractere();
    void extraiDigitosCPFouCNPJ_data();
    void extraiDigitosCPFouCNPJ();
    void traduzCaracteres_data();
    void traduzCaracteres();
    void procura_data();
    void procura();
    void completaNumero_data();
    void completaNumero();
    void quebraTexto_data();
    void quebraTexto();
    void temPoucasVirgulas();
    void parametroInvalido();

private:
    void verificaSemCaixas();

    // Lives as long as the test object, but is installed only between init and cleanup.
    ApresentadorGravador m_apresentador;
};

void TstTextos::init() {
    // Clearing before installing makes each test function start with no recorded boxes.
    m_apresentador.m_caixas.clear();
    InstalaApresentador(&m_apresentador);
}

void TstTextos::cleanup() {
    // Uninstalling leaves no global pointer to this object once the test function ends.
    InstalaApresentador(nullptr);
}

void TstTextos::verificaSemCaixas() {
    // The failure message shows the first recorded text. value(0) yields an empty Caixa when the
    // list is empty, so the message can be built even when the check passes.
    QVERIFY2(m_apresentador.m_caixas.isEmpty(), qPrintable(m_apresentador.m_caixas.value(0).texto));
}

// A value is one of a list's words only when it is a whole word: not a part, not empty.
void TstTextos::eUmDe_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("lista");
    QTest::addColumn<bool>("esperado");
    QTest::newRow("primeira") << "1800" << "1800 1825 9372" << true;
    QTest::newRow("meio") << "1825" << "1800 1825 9372" << true;
    QTest::newRow("última") << "9372" << "1800 1825 9372" << true;
    QTest::newRow("parte de uma") << "182" << "1800 1825 9372" << false;
    QTest::newRow("mais longa") << "18250" << "1800 1825 9372" << false;
    QTest::newRow("vazio") << "" << "1800  1825" << false;
    // Double blanks and a trailing blank in the list do not stop a whole-word match.
    QTest::newRow("brancos seguidos") << "1825" << "1800  1825 " << true;
    QTest::newRow("lista vazia") << "01" << "" << false;
    // A ç does not match c or C, so no accent folding is applied.
    QTest::newRow("acento não é letra simples") << QString::fromUtf8("ç") << "c C" << false;
}

void TstTextos::eUmDe() {
    QFETCH(QString, valor);
    QFETCH(QString, lista);
    QFETCH(bool, esperado);
    // The Latin-1 bytes are kept in a local because QLatin1String only refers to them and does not
    // own them.
    const QByteArray latin1 = lista.toLatin1();
    QCOMPARE(EUmDe(valor, QLatin1String(latin1)), esperado);
}

// Only the first comma is replaced.
void TstTextos::trocaVirgulaPorPonto() {
    QCOMPARE(TrocaVirgulaPorPonto(QStringLiteral("1,5,6")), QStringLiteral("1.5,6"));
    QCOMPARE(TrocaVirgulaPorPonto(QStringLiteral("15")), QStringLiteral("15"));
}

void TstTextos::barraFinal_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("com");
    QTest::addColumn<QString>("sem");

    // Per these rows, both helpers uppercase the text. Acrescenta adds one backslash only when the
    // text lacks one, and Retira removes just one trailing backslash. Empty text gains a lone
    // backslash.
    QTest::newRow("sem barra") << "c:\\brax" << "C:\\BRAX\\" << "C:\\BRAX";
    QTest::newRow("com barra") << "c:\\brax\\" << "C:\\BRAX\\" << "C:\\BRAX";
    QTest::newRow("duas barras") << "a\\\\" << "A\\\\" << "A\\";
    QTest::newRow("acentos") << QString::fromUtf8("ações")
                             << QString::fromUtf8("AÇÕES\\") << QString::fromUtf8("AÇÕES");
    QTest::newRow("vazio") << "" << "\\" << "";
    // clang-format on
}

void TstTextos::barraFinal() {
    QFETCH(QString, texto);
    QFETCH(QString, com);
    QFETCH(QString, sem);
    QCOMPARE(AcrescentaBarraFinal(texto), com);
    QCOMPARE(RetiraBarraFinal(texto), sem);
}

void TstTextos::campos_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("delimitador");
    QTest::addColumn<int>("quantos");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("campo");

    // Fields are counted from 1, and a negative n counts back from the last field. Zero, or any n
    // beyond the count in either direction, gives an empty string.
    QTest::newRow("primeiro") << "a b c" << " " << 3 << 1 << "a";
    QTest::newRow("ultimo") << "a b c" << " " << 3 << 3 << "c";
    QTest::newRow("do fim") << "a b c" << " " << 3 << -1 << "c";
    QTest::newRow("primeiro pelo fim") << "a b c" << " " << 3 << -3 << "a";
    QTest::newRow("alem do fim") << "a b c" << " " << 3 << 4 << "";
    QTest::newRow("alem do inicio") << "a b c" << " " << 3 << -4 << "";
    QTest::newRow("zero") << "a b c" << " " << 3 << 0 << "";
    // Fields are trimmed, so " 34 " comes back as "34".
    QTest::newRow("aparado") << "12 ; 34 ;56" << ";" << 3 << 2 << "34";
    QTest::newRow("campo vazio entre delimitadores") << "a;;b" << ";" << 3 << 2 << "";
    QTest::newRow("delimitador longo") << "a<>b<>c" << "<>" << 3 << -2 << "b";
    QTest::newRow("sem delimitador no texto") << "abc" << ";" << 1 << 1 << "abc";
    // An empty delimiter leaves the whole text as a single field, while an empty text has zero
    // fields.
    QTest::newRow("delimitador vazio") << "abc" << "" << 1 << 1 << "abc";
    QTest::newRow("texto vazio") << "" << " " << 0 << 1 << "";
    // clang-format on
}

void TstTextos::campos() {
    QFETCH(QString, texto);
    QFETCH(QString, delimitador);
    QFETCH(int, quantos);
    QFETCH(int, n);
    QFETCH(QString, campo);
    QCOMPARE(ContaCampos(texto, delimitador), quantos);
    QCOMPARE(ExtraiCampo(texto, n, delimitador), campo);
}

void TstTextos::inverteTexto() {
    // Reverses by character, so accented letters stay whole.
    QCOMPARE(InverteTexto(QString::fromUtf8("ação")), QString::fromUtf8("oãça"));
    QCOMPARE(InverteTexto(QString()), QString());
    // A character outside the basic plane is two UTF-16 units; it must stay whole.
    QCOMPARE(InverteTexto(QString::fromUtf8("a\U0001F600b")), QString::fromUtf8("b\U0001F600a"));
}

// Every occurrence is removed only when the search is a single character. A longer or empty search
// leaves the text as it is.
void TstTextos::removeCaractere_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("todas as ocorrencias") << "1.234.567" << "." << "1234567";
    QTest::newRow("ausente") << "1234" << "." << "1234";
    QTest::newRow("procura longa") << "a.b.c" << ".b" << "a.b.c";
    QTest::newRow("procura vazia") << "a.b" << "" << "a.b";
    // clang-format on
}

void TstTextos::removeCaractere() {
    QFETCH(QString, texto);
    QFETCH(QString, caractere);
    QFETCH(QString, esperado);
    QCOMPARE(RemoveCaractere(texto, caractere), esperado);
}

void TstTextos::extraiDigitosCPFouCNPJ_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("cnpj") << "11.222.333/0001-81" << "11222333000181";
    // Dots, slash and dash are dropped while blank places are kept. "11.222.3  /    -  " gives 6
    // digits and 8 blanks, 14 characters in all, the CNPJ length.
    QTest::newRow("cnpj incompleto") << "11.222.3  /    -  " << "112223        ";
    QTest::newRow("cpf") << "123.456.789-09" << "12345678909";
    QTest::newRow("cnpj sem mascara") << "11222333000181" << "11222333000181";
    QTest::newRow("sem ponto") << "123" << "123";
    QTest::newRow("mascara pela metade") << "123.456" << "123456";
    QTest::newRow("vazio") << "" << "";
    // clang-format on
}

void TstTextos::extraiDigitosCPFouCNPJ() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(ExtraiDigitosCPFouCNPJ(texto), esperado);
}

void TstTextos::traduzCaracteres_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("fim");
    QTest::addColumn<QString>("esperado");

    // Source "abc", target "xy": "c" has no counterpart.
    QTest::newRow("texto inteiro") << "abcabc" << 1 << 6 << "xycxyc";
    // Positions are 1-based and inclusive. Positions 2 to 4 of "abcabc" are "bca", which become
    // "ycx", giving "aycxbc".
    QTest::newRow("so o meio") << "abcabc" << 2 << 4 << "aycxbc";
    // Position 6 is the final "c", which has no counterpart in the target, so nothing changes.
    QTest::newRow("um caractere") << "abcabc" << 6 << 6 << "abcabc";
    // A start one past the end is taken as an empty range with no box. A start further past the
    // end, as in the "invertido" case of parametroInvalido, is an error.
    QTest::newRow("intervalo vazio") << "abc" << 2 << 1 << "abc";
    QTest::newRow("texto vazio") << "" << 1 << 0 << "";
    // clang-format on
}

void TstTextos::traduzCaracteres() {
    QFETCH(QString, texto);
    QFETCH(int, inicio);
    QFETCH(int, fim);
    QFETCH(QString, esperado);
    QCOMPARE(TraduzCaracteres(texto, QStringLiteral("abc"), QStringLiteral("xy"), inicio, fim),
             esperado);
    verificaSemCaixas();
}

void TstTextos::procura_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("procurado");
    QTest::addColumn<int>("inicio");
    QTest::addColumn<int>("daEsquerda");
    QTest::addColumn<int>("daDireita");

    // Results are 1-based and 0 means not found. The right-hand search may find a match that
    // starts at inicio and runs past it.
    QTest::newRow("varias ocorrencias") << "abcabc" << "bc" << 6 << 2 << 5;
    QTest::newRow("comeca antes do inicio") << "abcabc" << "bc" << 5 << 2 << 5;
    // With inicio 4 the match at 5 starts too late, so the one at 2 is returned.
    QTest::newRow("so a primeira alcancada") << "abcabc" << "bc" << 4 << 2 << 2;
    QTest::newRow("na primeira posicao") << "abcabc" << "a" << 1 << 1 << 1;
    QTest::newRow("ausente") << "abcabc" << "x" << 6 << 0 << 0;
    QTest::newRow("maior que o texto") << "ab" << "abc" << 2 << 0 << 0;
    QTest::newRow("maiusculas diferem") << "abc" << "B" << 3 << 0 << 0;
    // clang-format on
}

void TstTextos::procura() {
    QFETCH(QString, texto);
    QFETCH(QString, procurado);
    QFETCH(int, inicio);
    QFETCH(int, daEsquerda);
    QFETCH(int, daDireita);
    QCOMPARE(ProcuraDaEsquerda(texto, procurado), qsizetype(daEsquerda));
    QCOMPARE(ProcuraDaDireita(texto, procurado, inicio), qsizetype(daDireita));
    // When inicio equals the length, the call with the default start must agree with it.
    if (inicio == texto.size())
        QCOMPARE(ProcuraDaDireita(texto, procurado), qsizetype(daDireita));
    // Empty text gives 0 without a box, as verificaSemCaixas confirms below.
    QCOMPARE(ProcuraDaDireita(QString(), procurado), qsizetype(0));
    verificaSemCaixas();
}

void TstTextos::completaNumero_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("esperado");

    // Mode 0 pads with zeros after the sign, and the sign counts toward the length.
    QTest::newRow("zeros") << "42" << 5 << 0 << "00042";
    QTest::newRow("zeros com sinal") << "-42" << 5 << 0 << "-0042";
    QTest::newRow("ja no tamanho") << "-42" << 3 << 0 << "-42";
    // Mode 1 pads with blanks on the right.
    QTest::newRow("brancos") << "42" << 5 << 1 << "42   ";
    QTest::newRow("brancos com sinal") << "-42" << 5 << 1 << "-42  ";
    // Text longer than the size, empty text, and any mode other than 0 or 1 all give an empty
    // string.
    QTest::newRow("mais longo") << "123456" << 5 << 0 << "";
    QTest::newRow("mais longo com brancos") << "123456" << 5 << 1 << "";
    QTest::newRow("vazio") << "" << 5 << 0 << "";
    QTest::newRow("modo dois") << "42" << 5 << 2 << "";
    QTest::newRow("modo negativo") << "42" << 5 << -1 << "";
    // clang-format on
}

void TstTextos::completaNumero() {
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(int, modo);
    QFETCH(QString, esperado);
    QCOMPARE(CompletaNumero(texto, tamanho, modo), esperado);
}

void TstTextos::quebraTexto_data() {
    // clang-format off
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QStringList>("linhas");

    QTest::newRow("cabe") << "abc def" << 10 << QStringList{"abc def"};
    QTest::newRow("exato") << "abc def" << 7 << QStringList{"abc def"};
    // Breaks at the last blank within the limit. Trace with a limit of 10: "um dois tr" breaks
    // after "dois", then "tres quatr" breaks after "tres", leaving "quatro".
    QTest::newRow("ultimo branco antes do limite")
        << "um dois tres quatro" << 10 << QStringList{"um dois", "tres", "quatro"};
    QTest::newRow("branco logo apos o limite") << "abc def" << 3 << QStringList{"abc", "def"};
    // A word longer than a line is cut at exactly the line length.
    QTest::newRow("palavra maior que a linha") << "abcdefgh ij" << 3
                                               << QStringList{"abc", "def", "gh", "ij"};
    // The blanks at a break are dropped entirely.
    QTest::newRow("brancos seguidos na quebra") << "abc    def" << 4 << QStringList{"abc", "def"};
    // Leading blanks are kept and count toward the first line's length.
    QTest::newRow("brancos no inicio") << "   abcdef" << 4 << QStringList{"   a", "bcde", "f"};
    QTest::newRow("vazio") << "" << 5 << QStringList{};
    // clang-format on
}

void TstTextos::quebraTexto() {
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QStringList, linhas);
    const QStringList resultado = QuebraTexto(texto, tamanho);
    QCOMPARE(resultado, linhas);
    // Every line must fit the requested size, whatever the row.
    for (const QString& linha : resultado)
        QVERIFY(linha.size() <= tamanho);
    verificaSemCaixas();
}

void TstTextos::temPoucasVirgulas() {
    // Per these checks, an empty text or a single comma counts as few, and two commas do not.
    QVERIFY(TemPoucasVirgulas(QString()));
    QVERIFY(TemPoucasVirgulas(QStringLiteral("1,5")));
    QVERIFY(!TemPoucasVirgulas(QStringLiteral("1,5,6")));
}

// Each case's lambda calls one helper with an out-of-range argument and reports whether the result
// is that helper's empty value. The loop then requires exactly one critical box with the
// invalid-parameter text. The lambdas capture the locals by reference, and those locals outlive
// the loop.
void TstTextos::parametroInvalido() {
    struct Caso {
        const char* nome;
        std::function<bool()> chamada; // true when the result is the empty one
    };
    const QString texto = QStringLiteral("abcabc");
    const QString a = QStringLiteral("a");
    const QString x = QStringLiteral("x");
    // clang-format off
    const QList<Caso> casos = {
        {"traduz antes do inicio", [&] { return TraduzCaracteres(texto, a, x, 0, 3).isEmpty(); }},
        {"traduz alem do fim", [&] { return TraduzCaracteres(texto, a, x, 1, 7).isEmpty(); }},
        {"traduz invertido", [&] { return TraduzCaracteres(texto, a, x, 4, 2).isEmpty(); }},
        {"esquerda sem procurado", [&] { return ProcuraDaEsquerda(texto, {}) == 0; }},
        {"direita sem procurado", [&] { return ProcuraDaDireita(texto, {}) == 0; }},
        {"direita antes do inicio", [&] { return ProcuraDaDireita(texto, a, 0) == 0; }},
        {"direita alem do fim", [&] { return ProcuraDaDireita(texto, a, 7) == 0; }},
        {"quebra sem tamanho", [&] { return QuebraTexto(texto, 0).isEmpty(); }},
    };
    // clang-format on
    for (const Caso& caso : casos) {
        // Cleared for every case, so each case's single box is counted on its own.
        m_apresentador.m_caixas.clear();
        QVERIFY2(caso.chamada(), caso.nome);
        QCOMPARE(m_apresentador.m_caixas.size(), 1);
        QCOMPARE(m_apresentador.m_caixas.at(0).texto, ParametroInvalido);
        QCOMPARE(m_apresentador.m_caixas.at(0).botoes, Botoes::Critico);
    }
}

QTEST_GUILESS_MAIN(TstTextos)
#include "tst_textos.moc"
