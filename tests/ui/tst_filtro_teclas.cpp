/*
 * Checks FiltraTecla, the per-key filter that takes a character code, a mode string and two flags,
 * and returns the code to enter (sometimes changed, as '.' to ',') or 0 to drop the key. The
 * table-driven test covers each mode row by row: "1" digits, "2" free text, "3" letters and
 * digits, "4" e-mail, and any other mode, where keys pass through. The second test sweeps the
 * Latin-1 letter range 192–255 for the two-argument form with FiltroTexto and pins the exact set
 * of refused codes, plus the ASCII neighbours of the refused punctuation.
 */
#include "ui/filtro_teclas.h"

#include <QTest>

class TestFiltroTeclas : public QObject {
    Q_OBJECT

private slots:
    void filtraTecla_data();
    void filtraTecla();
    void textoRecusaCodigosDaLista();
};

void TestFiltroTeclas::filtraTecla_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("separadores");
    QTest::addColumn<bool>("menos");
    QTest::addColumn<int>("esperado");

    // FiltraTecla reports a refused key by returning 0, so every refusing row expects this value.
    const int recusado = 0;
    // Digits.
    QTest::newRow("1: digit") << int('7') << "1" << false << false << int('7');
    QTest::newRow("1: letter") << int('a') << "1" << true << true << recusado;
    QTest::newRow("1: backspace") << 8 << "1" << false << false << 8;
    // The blank is accepted in the digit, letters-and-digits and e-mail modes, though it is
    // neither a digit nor a letter.
    QTest::newRow("1: blank between the list entries")
        << int(' ') << "1" << false << false << int(' ');
    QTest::newRow("1: point without separators") << int('.') << "1" << false << false << recusado;
    // With separadores on, the point is turned into a comma rather than refused, so "12.50" typed
    // becomes "12,50".
    QTest::newRow("1: point becomes comma") << int('.') << "1" << true << false << int(',');
    QTest::newRow("1: comma with separators") << int(',') << "1" << true << false << int(',');
    // The comma depends only on separadores; menos being on does not let it through.
    QTest::newRow("1: comma without separators") << int(',') << "1" << false << true << recusado;
    QTest::newRow("1: minus not allowed") << int('-') << "1" << true << false << recusado;
    QTest::newRow("1: minus allowed") << int('-') << "1" << false << true << int('-');
    // 0xB2 is refused even with both flags on, so only ASCII digits count in mode "1".
    QTest::newRow("1: latin-1 digit look-alike") << 0xB2 << "1" << true << true << recusado;
    // Backspace (8) passes in mode "1" but Enter (13) is dropped, so Enter must be handled
    // elsewhere.
    QTest::newRow("1: enter") << 13 << "1" << false << false << recusado;

    // Free text.
    QTest::newRow("2: letter") << int('a') << "2" << false << false << int('a');
    QTest::newRow("2: blank") << int(' ') << "2" << false << false << int(' ');
    QTest::newRow("2: exclamation (33)") << 33 << "2" << false << false << 33;
    QTest::newRow("2: quote (34)") << 34 << "2" << false << false << recusado;
    QTest::newRow("2: percent (37)") << 37 << "2" << false << false << recusado;
    QTest::newRow("2: ampersand (38)") << 38 << "2" << false << false << 38;
    QTest::newRow("2: Z (90)") << 90 << "2" << false << false << 90;
    QTest::newRow("2: bracket (91)") << 91 << "2" << false << false << recusado;
    QTest::newRow("2: bracket (93)") << 93 << "2" << false << false << recusado;
    QTest::newRow("2: z (122)") << 122 << "2" << false << false << 122;
    QTest::newRow("2: brace (123)") << 123 << "2" << false << false << recusado;
    QTest::newRow("2: delete (127)") << 127 << "2" << false << false << recusado;
    QTest::newRow("2: inverted question (191)") << 191 << "2" << false << false << recusado;
    // From 192 the Latin-1 letters are accepted again, with the gaps that
    // textoRecusaCodigosDaLista lists.
    QTest::newRow("2: A grave (192)") << 192 << "2" << false << false << 192;
    QTest::newRow("2: c cedilla (231)") << 0xE7 << "2" << false << false << 0xE7;
    QTest::newRow("2: a tilde (227)") << 0xE3 << "2" << false << false << 0xE3;
    QTest::newRow("2: o tilde (245)") << 0xF5 << "2" << false << false << 0xF5;
    // Tab (9) is dropped in free text while Backspace (8) passes.
    QTest::newRow("2: tab") << 9 << "2" << false << false << recusado;
    QTest::newRow("2: backspace") << 8 << "2" << false << false << 8;
    // 0x20AC lies above 255 and is refused.
    QTest::newRow("2: euro sign, outside the code page")
        << 0x20AC << "2" << false << false << recusado;

    // Letters and digits.
    QTest::newRow("3: lower-case letter") << int('w') << "3" << false << false << int('w');
    QTest::newRow("3: digit") << int('0') << "3" << false << false << int('0');
    // Mode "3" takes only plain ASCII letters and digits, so 0xE9 is refused here although mode
    // "2" accepts accented letters.
    QTest::newRow("3: accented letter") << 0xE9 << "3" << false << false << recusado;
    QTest::newRow("3: at sign") << int('@') << "3" << false << false << recusado;
    QTest::newRow("3: point") << int('.') << "3" << false << false << recusado;
    QTest::newRow("3: blank between the list entries")
        << int(' ') << "3" << false << false << int(' ');

    // E-mail.
    QTest::newRow("4: letter") << int('k') << "4" << false << false << int('k');
    QTest::newRow("4: at sign") << int('@') << "4" << false << false << int('@');
    // Unlike mode "1", the e-mail mode keeps the point as '.' even with separadores on.
    QTest::newRow("4: point kept") << int('.') << "4" << true << false << int('.');
    QTest::newRow("4: underscore") << int('_') << "4" << false << false << int('_');
    QTest::newRow("4: hyphen") << int('-') << "4" << false << false << int('-');
    // '+' is refused while '_' and '-' pass, as caracteresPelaTag in the screen tests also shows
    // for an e-mail field.
    QTest::newRow("4: plus") << int('+') << "4" << false << false << recusado;
    QTest::newRow("4: c cedilla") << 0xE7 << "4" << false << false << recusado;
    QTest::newRow("4: blank between the list entries")
        << int(' ') << "4" << false << false << int(' ');

    // Any other mode.
    QTest::newRow("other: anything") << int('#') << "" << false << false << int('#');
    QTest::newRow("other: control") << 1 << "5" << false << false << 1;
}

void TestFiltroTeclas::filtraTecla() {
    QFETCH(int, codigo);
    QFETCH(QString, modo);
    QFETCH(bool, separadores);
    QFETCH(bool, menos);
    QFETCH(int, esperado);
    // Compares the returned code itself, so a row can check a changed character as well as accept
    // or refuse.
    QCOMPARE(FiltraTecla(codigo, modo, separadores, menos), esperado);
}

void TestFiltroTeclas::textoRecusaCodigosDaLista() {
    const QList<int> recusados = {59,  61,  94,  96,  197, 198, 208, 209, 215, 216, 221,
                                  222, 223, 229, 230, 240, 241, 247, 248, 253, 254, 255};
    // Each code from 192 to 255 must be accepted exactly when it is not in recusados; the message
    // names the failing code.
    for (int codigo = 192; codigo <= 255; ++codigo) {
        const bool aceito = FiltraTecla(codigo, FiltroTexto) == codigo;
        QVERIFY2(aceito != recusados.contains(codigo), qPrintable(QString::number(codigo)));
    }
    // The list's four entries below 192 fall outside the loop and are checked on their own.
    for (const int codigo : {59, 61, 94, 96})
        QCOMPARE(FiltraTecla(codigo, FiltroTexto), 0);
    // The neighbours of those four codes pass, so the refusal is for those codes alone and not for
    // a range around them.
    for (const int codigo : {58, 60, 62, 95, 97})
        QCOMPARE(FiltraTecla(codigo, FiltroTexto), codigo);
}

// The tests call FiltraTecla directly and create no widgets, so no QApplication is built.
QTEST_APPLESS_MAIN(TestFiltroTeclas)
#include "tst_filtro_teclas.moc"
