// The declaration file written for a small declaration that uses every kind of record:
// line order and lengths, keys, field texts, the chain of check values (recomputed here with
// zlib), header values, trailer and receipt block; faulty records and failing devices.
#include "declaracao_exemplo.h"

#include "base/apresentador.h"
#include "declaration/exemplo_declaracao.h"
#include "delivery/destino_zev.h"
#include "delivery/escritor_zev.h"
#include "delivery/valores_header.h"
#include "validation/regras_gravacao.h"
#include "validation/verificacao.h"
#include "store/conexao_leitura.h"
#include "store/linhas_da_declaracao.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <zlib.h>

namespace {

// Formats a check value as ten decimal digits with zeros on the left, the way the file stores it:
// 123 becomes "0000000123".
QString Controle(quint32 valor) {
    return QStringLiteral("%1").arg(valor, 10, 10, QLatin1Char('0'));
}

// Runs zlib crc32 over the bytes, continuing from estado. The default of 0 starts a fresh value.
// Passing in the previous result chains lines together, which is how the writer's running state is
// recomputed.
quint32 Crc(const QByteArray& bytes, quint32 estado = 0) {
    return quint32(
        crc32(estado, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// Lines without CR LF; fails the test when a line does not end with CR LF.
QList<QByteArray> Linhas(const QByteArray& conteudo) {
    // When the content ends with LF, splitting on LF leaves one empty element after the last line.
    // Any other last element means the final line lacks its terminator.
    QList<QByteArray> linhas = conteudo.split('\n');
    // QCOMPARE and QVERIFY return from a void function, so each one runs inside an immediately
    // called lambda. A failure marks the test as failed, but Linhas still returns its list.
    [&] { QCOMPARE(linhas.takeLast(), QByteArray()); }();
    for (QByteArray& linha : linhas) {
        [&] { QVERIFY(linha.endsWith('\r')); }();
        // Drops the last byte, which is the CR when the check above held, so the lengths compared
        // later leave out the terminator.
        linha.chop(1);
    }
    return linhas;
}

// 1-based positions, as the layout counts them.
QString Campo(const QByteArray& linha, int inicio, int tamanho) {
    // Layout positions count from 1, so they are shifted to QByteArray's 0-based offset: Campo(l,
    // 33, 115) reads bytes 32 to 146.
    return QString::fromLatin1(linha.mid(inicio - 1, tamanho));
}

// Computes a mod-11 check digit. Digits are weighted 2 to 9 from the right, and the weight cycles
// back to 2 after 9. For "12": 2×2 + 1×3 = 7, and 11 − 7 = 4, so the digit is '4'.
QChar DigitoMod11(const QString& texto) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        soma += texto.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // A remainder of 0 gives 11 and a remainder of 1 gives 10, and the next line turns both into
    // '0'.
    const int digito = 11 - soma % 11;
    return digito >= 10 ? QLatin1Char('0') : QChar(u'0' + digito);
}

// Keeps what the writing reports about its progress, so the test can check the last title and that
// progress ended at 100.
class Observador final : public ObservadorGravacao {
public:
    void titulo(const QString& texto) override { titulos << texto; }
    void rotulo(const QString& texto) override { rotulos << texto; }
    void progresso(double percentual) override { ultimo = percentual; }
    QStringList titulos;
    QStringList rotulos;
    // Starts at -1, so the comparison with 100 fails if no progress was ever reported.
    double ultimo = -1;
};

// A buffer whose n-th write fails (every later one too when `sempre`).
class BufferComFalha final : public QBuffer {
public:
    // chamada counts from 1. BufferComFalha(5, false) lets writes 1 to 4 and 6 onward through and
    // fails only the fifth. With sempre true, writes 5, 6, 7 and all later ones fail.
    BufferComFalha(int chamada, bool sempre) : m_chamada(chamada), m_sempre(sempre) {}

protected:
    qint64 writeData(const char* dados, qint64 tamanho) override {
        ++m_feitas;
        // When writeData returns -1, QIODevice::write reports a failure and nothing is stored.
        if (m_feitas == m_chamada || (m_sempre && m_feitas > m_chamada))
            return -1;
        return QBuffer::writeData(dados, tamanho);
    }

private:
    int m_chamada;
    bool m_sempre;
    // Counts every writeData call, whether it failed or not, so writing again after a failure is a
    // new call.
    int m_feitas = 0;
};

} // namespace

// Each slot runs the writer against a database in a fresh program directory that init builds.
class TesteGravacaoZEV : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A new program directory and database for each test keeps one test's files and rows out
        // of the next.
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        // Clears the in-memory current records, which the writing reads and the tests inspect
        // afterwards.
        LimpaRegistrosCorrentes();
    }
    // Releases the directory object before the next init creates another.
    void cleanup() { m_diretorio.reset(); }

    void declaracaoCompleta() {
        const int id = exemplo::CriaDeclaracao();
        exemplo::CriaDebitos(id);
        // Puts a marker in the current debt record. It is checked again after the write, to show
        // the writing leaves that record as it found it.
        RegDebito()->idDebito = 4242; // whatever was current stays current

        ApresentadorRoteirizado apresentador;
        Observador observador;
        QString caminho;
        // The second argument is empty. The observer receives titles and progress, and caminho
        // receives the path of the written file.
        QCOMPARE(GravarDisqueteZEV(id, {}, &observador, &caminho), ResultadoGravacao::Gravada);
        QCOMPARE(RegDebito()->idDebito, 4242);
        // Exactly one message box is shown: the success notice.
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().first().texto,
                 QStringLiteral("Declaração gravada com sucesso."));
        QCOMPARE(observador.ultimo, 100.0);
        // The last title reported is the check for pending items.
        QCOMPARE(observador.titulos.last(), QStringLiteral("Verificando pendências da declaração"));

        // The file sits in a folder of the same name under "Declaracoes Gravadas" in the program
        // directory.
        QCOMPARE(caminho,
                 QDir(m_diretorio->caminho())
                     .filePath("Declaracoes Gravadas/11222333000181-BRAXS14-200901-ORIGINORMAL/"
                               "11222333000181-BRAXS14-200901-ORIGINORMAL.dec"));
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = Linhas(arquivo.readAll());

        // Order and lengths: the debt in quotas sorts first in group 01 (022001 < 023101);
        // its empty instalment agreement hides the other; the type-2 debt is left out.
        const QList<std::pair<QByteArray, int>> esperadas = {
            {"BRAXS", 374}, {"R01", 79},  {"R02", 475},      {"R03", 503},    {"R10", 107},
            {"R30", 90},    {"R31", 211}, {"R30", 90},       {"R32", 275},    {"R30", 90},
            {"R33", 187},   {"R10", 107}, {"R11", 211},      {"R12", 275},    {"R13", 187},
            {"R14", 281},   {"R15", 128}, {"R10", 107},      {"R16", 197},    {"R10", 107},
            {"R11", 211},   {"T9", 102},  {"BRAXS   ", 213}, {"REC001", 520}, {"REC002", 156},
            {"R9", 142}};
        // This declaration gives 26 lines. The loop then pins each line's type prefix and full
        // length, and the message names the index that failed.
        QCOMPARE(linhas.size(), esperadas.size());
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            QVERIFY2(linhas[i].startsWith(esperadas[i].first), qPrintable(QString::number(i)));
            QCOMPARE(linhas[i].size(), esperadas[i].second);
        }

        // The 29 characters that follow the record type in every record checked here: the CNPJ,
        // the period, a one-digit field and an eight-digit field, all from the example
        // declaration.
        const QString d = QStringLiteral("11222333000181"
                                         "200901"
                                         "0"
                                         "00000000");
        // The first 69 characters of R01: the type, the shared part, then R01's own fields in
        // order.
        QCOMPARE(Campo(linhas[1], 1, 69), "R01" + d +
                                              "0101"
                                              "3006"
                                              "0"
                                              "000000000000"
                                              "0"
                                              "1"
                                              "1"
                                              "08"
                                              "1"
                                              "010000"
                                              "0"
                                              "0"
                                              "1"
                                              "0");
        QCOMPARE(Campo(linhas[2], 1, 32), "R02" + d);
        // Text fields are padded with blanks to their width and folded to uppercase without
        // accents; trimmed() compares only the content.
        QCOMPARE(Campo(linhas[2], 33, 115).trimmed(), QStringLiteral("INDUSTRIA SAO JOAO LTDA"));
        QCOMPARE(Campo(linhas[2], 148, 4), QStringLiteral("2062"));
        QCOMPARE(Campo(linhas[2], 289, 2), QStringLiteral("SP"));
        QCOMPARE(Campo(linhas[2], 341, 115).trimmed(), QStringLiteral("CONTATO@SAOJOAO.COM.BR"));
        QCOMPARE(Campo(linhas[3], 33, 60).trimmed(), QStringLiteral("JOSE ANTONIO NOBREGA"));
        QCOMPARE(Campo(linhas[3], 93, 11), QStringLiteral("12345678909"));
        QCOMPARE(Campo(linhas[3], 321, 15).trimmed(), QStringLiteral("SP123456/O-5"));

        // Keys of the three shapes, and of the quotas.
        const QString semEstabelecimento = QStringLiteral("000000") + QString(14, '0');
        // The key of the first R10 is 70 characters. It has the type plus the shared part (32),
        // the group, revenue code, periodicity, year, month and day (17), zeros for the missing
        // establishment and incorporation parts (6 + 14), and a final 0.
        QCOMPARE(Campo(linhas[4], 1, 70),
                 "R10" + d + "01022001T20090100" + semEstabelecimento + "0");
        // The first 17 characters after the key: an amount in cents, then three one-digit fields.
        QCOMPARE(Campo(linhas[4], 71, 17), QStringLiteral("00000000500000"
                                                          "1"
                                                          "0"
                                                          "3"));
        // This is the second quota of that debt. Its key ends with the quota number 2, and the ten
        // characters after the key are blank.
        QCOMPARE(Campo(linhas[7], 1, 70),
                 "R30" + d + "01022001T20090100" + semEstabelecimento + "2");
        QCOMPARE(Campo(linhas[7], 71, 10), QString(10, ' '));
        QCOMPARE(Campo(linhas[8], 1, 70),
                 "R32" + d + "01022001T20090100" + semEstabelecimento + "2");
        // This R11 belongs to the second R10 debt, the one with periodicity M in month 03.
        QCOMPARE(Campo(linhas[12], 1, 70),
                 "R11" + d + "01023101M20090300" + semEstabelecimento + "0");
        // R16 carries the establishment suffix 000262 in the establishment part of its key.
        QCOMPARE(Campo(linhas[18], 1, 70), "R16" + d +
                                               "09874101M20090200"
                                               "000262" +
                                               QString(14, '0') + "0");
        // This R11's key carries a full incorporation CNPJ, with the establishment part filled
        // with zeros.
        QCOMPARE(Campo(linhas[20], 1, 70), "R11" + d +
                                               "10409501M20090400"
                                               "000000"
                                               "11444777000161"
                                               "0");

        // Field texts: dates, a CNPJ, amounts in cents, a negative one, a process number.
        QCOMPARE(Campo(linhas[11], 71, 14), QStringLiteral("00000000600000"));
        // Dates are written as day, month, year.
        QCOMPARE(Campo(linhas[12], 71, 8), QStringLiteral("31032009"));
        QCOMPARE(Campo(linhas[12], 93, 4), QStringLiteral("0231"));
        QCOMPARE(Campo(linhas[12], 122, 14), QStringLiteral("00000000100000"));
        QCOMPARE(Campo(linhas[12], 150, 14), QStringLiteral("00000000000550"));
        QCOMPARE(Campo(linhas[12], 164, 14), QStringLiteral("00000000102550"));
        // A negative amount keeps its width: the minus sign takes the first of the 14 places.
        QCOMPARE(Campo(linhas[20], 136, 14), QStringLiteral("-0000000001234"));
        // The process number is aligned left and padded with blanks to 24 characters.
        QCOMPARE(Campo(linhas[16], 71, 24), QStringLiteral("10880987654200911       "));
        QCOMPARE(Campo(linhas[16], 95, 14), QStringLiteral("00000000050000"));
        QCOMPARE(Campo(linhas[15], 71, 17), QStringLiteral("00000000040000"
                                                           "1"
                                                           "0"
                                                           "2")); // no order byte

        // The chain, recomputed: every line's own value, then the running state over content
        // and value, from "R01" on.
        quint32 cadeia = 0;
        QString aposTrailler;
        QString aposRec002;
        // The loop starts at index 1, so the header stays outside the chain. Each line's last ten
        // characters must equal the CRC of the rest of that line. cadeia, by contrast, runs over
        // whole lines, check value included.
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            const QByteArray conteudo = linhas[i].chopped(10);
            QCOMPARE(QString::fromLatin1(linhas[i].right(10)), Controle(Crc(conteudo)));
            cadeia = Crc(linhas[i], cadeia);
            // The state after T9 is what the header stores, and the state after REC002 is what R9
            // stores. So R9 is not part of either value.
            if (linhas[i].startsWith("T9"))
                aposTrailler = Controle(cadeia);
            if (linhas[i].startsWith("REC002"))
                aposRec002 = Controle(cadeia);
        }
        // R9 holds the chain state after REC002 in positions 123 to 132.
        QCOMPARE(Campo(linhas.last(), 123, 10), aposRec002);

        const QByteArray& header = linhas[0];
        // The header's own check value is the CRC of "11222333.DEC" (the first eight digits of the
        // CNPJ plus a suffix) followed by the header content, not a value from the chain.
        QCOMPARE(QString::fromLatin1(header.right(10)),
                 Controle(Crc("11222333.DEC" + header.chopped(10))));
        QCOMPARE(Campo(header, 1, 21), QStringLiteral("BRAXS       200917320"));
        QCOMPARE(Campo(header, 22, 18), QStringLiteral("11222333000181"
                                                       "2"
                                                       "140"));
        QCOMPARE(Campo(header, 40, 60).trimmed(), QStringLiteral("INDUSTRIA SAO JOAO LTDA"));
        QCOMPARE(Campo(header, 100, 2), QStringLiteral("SP"));
        // The header stores the chain state after the trailer, not after R9.
        QCOMPARE(Campo(header, 102, 10), aposTrailler);
        QCOMPARE(Campo(header, 112, 59), QStringLiteral("1"
                                                        "00"
                                                        "200901"
                                                        "12345678909"
                                                        "01012009"
                                                        "30062009"
                                                        "00000000"
                                                        "0"
                                                        "1"
                                                        "1"
                                                        "          "
                                                        "08"));
        // The total of the debts in cents, that is 14 500,00.
        QCOMPARE(Campo(header, 171, 14), QStringLiteral("00000001450000"));
        QCOMPARE(Campo(header, 199, 1), QStringLiteral("1")); // March: 6 000 + 5 000

        // Rebuilds header field 185–198, 14 characters. It is "8", then ten digits of the chain
        // state after the trailer taken at 0-based positions 7, 2, 9, 4, 0, 5, 1, 8, 3, 6, then
        // '8', then two mod-11 digits. The second digit is computed over the first one included.
        const QString v = aposTrailler;
        QString controle = QStringLiteral("8");
        for (int p : {7, 2, 9, 4, 0, 5, 1, 8, 3, 6})
            controle += v.at(p);
        controle += QLatin1Char('8'); // 13th digit of 11222333000181
        controle += DigitoMod11(controle);
        controle += DigitoMod11(controle);
        QCOMPARE(Campo(header, 185, 14), controle);

        // The trailer ends with 00022, the number of lines from the header through the trailer
        // itself (indices 0 to 21).
        QCOMPARE(Campo(linhas[21], 1, 36), "T9" + d + "00022");

        // Receipt block.
        const QByteArray& identificacao = linhas[22];
        // The receipt's identification line starts with "BRAXS" padded to 8, followed by the CNPJ.
        QCOMPARE(Campo(identificacao, 1, 22), QStringLiteral("BRAXS   11222333000181"));
        // Positions 138–193 end with the 28 characters the header holds from 171, so the total,
        // the control number and the flag match the header.
        QCOMPARE(Campo(identificacao, 138, 56), QStringLiteral("200901"
                                                               "0"
                                                               "000000000000"
                                                               "0"
                                                               "00000000") +
                                                    Campo(header, 171, 28));
        const QByteArray& totais = linhas[23];
        // Each group holds three 14-character amounts after a six-character prefix. Amount k
        // (counted from 0) of group g starts at 7 + 42(g−1) + 14k; for example, group 9, amount 1
        // starts at 357.
        auto grupo = [&totais](int g, int k) {
            return Campo(totais, 7 + 42 * (g - 1) + 14 * k, 14);
        };
        QCOMPARE(grupo(1, 0), QStringLiteral("00000001100000")); // 6 000 + 5 000
        QCOMPARE(grupo(1, 1), QStringLiteral("00000000620000")); // 3 600 + (5 000 - 2 400)
        QCOMPARE(grupo(1, 2), QString(14, '0'));
        // Group 5 stays at zero because the type-2 debt is not written.
        QCOMPARE(grupo(5, 0), QString(14, '0')); // the type-2 debt
        QCOMPARE(grupo(9, 0), QStringLiteral("00000000150000"));
        QCOMPARE(grupo(9, 1), QStringLiteral("00000000120000"));
        QCOMPARE(grupo(10, 1), QStringLiteral("00000000150000"));
        const QByteArray& representante = linhas[24];
        // The phone keeps its blanks between the area code and the number. The e-mail is cut to 40
        // characters and set in uppercase.
        QCOMPARE(Campo(representante, 78, 12), QStringLiteral("11  98765432"));
        QCOMPARE(
            Campo(representante, 107, 40),
            QStringLiteral("jose.antonio.nobrega.representante@saojoao.com.br").left(40).toUpper());
        // R9 holds the company name padded with blanks, then 00004: the number of lines from the
        // receipt's identification line through R9.
        QCOMPARE(Campo(linhas.last(), 1, 122).trimmed(),
                 QStringLiteral("R9INDUSTRIA SAO JOAO LTDA") + QString(92, ' ') + "00004");
    }

    // A declaration without debts: header, R01, R02, R03, trailer and the receipt block.
    void semDebitos() {
        // Writes straight to a buffer through EscreveDeclaracaoZEV, with no folder, dialog or
        // observer involved.
        const int id = exemplo::CriaDeclaracao();
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QCOMPARE(EscreveDeclaracaoZEV(&buffer, id), SituacaoEscrita::Ok);
        const QList<QByteArray> linhas = Linhas(buffer.data());
        // Nine lines: the header, R01, R02 and R03, then T9, the receipt's identification line,
        // REC001, REC002 and R9.
        QCOMPARE(linhas.size(), 9);
        // The trailer's count is 00005, which covers the header through the trailer.
        QCOMPARE(Campo(linhas[4], 1, 36).right(5), QStringLiteral("00005"));
        // With no debts, the header's total is zero and its flag is 0.
        QCOMPARE(Campo(linhas[0], 171, 14), QString(14, '0'));
        QCOMPARE(Campo(linhas[0], 199, 1), QStringLiteral("0"));
    }

    // A record with a character the file does not take: the user is told which sheet, no file
    // is left behind and the declaration is untouched; the caller is to end the program.
    void registroInvalido_data() {
        // Each row is an SQL update that puts a '#' into one column, paired with the sheet number
        // the message must name.
        QTest::addColumn<QString>("alteracao");
        QTest::addColumn<QString>("ficha");
        QTest::newRow("nome da empresa")
            << QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'Indústria #1'") << "02";
        // A debt's records are made beside the writing; a faulty one is made again in turn.
        QTest::newRow("referência de um pagamento")
            << QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Nu_Referencia = '12#4'") << "11";
    }
    // A record that cannot be written must leave no file, nothing in the folder, and the
    // declaration rows as the test left them.
    void registroInvalido() {
        QFETCH(QString, alteracao);
        QFETCH(QString, ficha);
        const int id = exemplo::CriaDeclaracao();
        exemplo::CriaDebitos(id);
        QVERIFY(QSqlQuery(Banco()).exec(alteracao));
        ApresentadorRoteirizado apresentador;
        QString caminho;
        // No observer is passed. caminho is still filled in, so the test can check that nothing
        // remains at that path.
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &caminho), ResultadoGravacao::RegistroInvalido);
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().first().texto,
                 "Registro referente a ficha < " + ficha + " > contem algum caracter inválido.");
        QCOMPARE(apresentador.caixas().first().titulo, QStringLiteral("Gravar Declaração"));
        // Checks that there is no file at the path and nothing left in its folder.
        QVERIFY(!QFile::exists(caminho));
        QVERIFY(QDir(QFileInfo(caminho).path()).isEmpty());
        QSqlQuery consulta(Banco());
        consulta.exec(QStringLiteral("SELECT No_Nome_Empresarial FROM DECLARACAO"));
        QVERIFY(consulta.next());
        // For sheet 02 the name stays as the test's update made it. For the other row it stays as
        // the example created it.
        QCOMPARE(consulta.value(0).toString(), ficha == QLatin1String("02")
                                                   ? QStringLiteral("Indústria #1")
                                                   : QStringLiteral("Indústria São João Ltda"));
    }

    // A failing write goes to the error dialog: Cancel gives up, Repeat writes it again.
    void dispositivoComFalha() {
        const int id = exemplo::CriaDeclaracao();
        exemplo::CriaDebitos(id);
        QBuffer normal;
        QVERIFY(normal.open(QIODevice::WriteOnly));
        // A reference output from a device that does not fail, used for the byte comparison below.
        QCOMPARE(EscreveDeclaracaoZEV(&normal, id), SituacaoEscrita::Ok);

        {
            ApresentadorRoteirizado apresentador; // answers Cancel
            // The fifth write and every later one fail. With the dialog answering Cancel, the
            // writer gives up with Falha, and its message names Grava_Registro_ZEV.
            BufferComFalha buffer(5, true);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QCOMPARE(EscreveDeclaracaoZEV(&buffer, id), SituacaoEscrita::Falha);
            QVERIFY(!apresentador.caixas().isEmpty());
            QVERIFY(apresentador.caixas().first().texto.contains(
                QStringLiteral("(Grava_Registro_ZEV)")));
        }
        {
            ApresentadorRoteirizado apresentador;
            apresentador.planeja(Resposta::Repetir);
            // Only the fifth write fails. Answering Repeat once makes the writer send it again,
            // and the output matches the reference byte for byte, so nothing is lost or
            // duplicated.
            BufferComFalha buffer(5, false);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QCOMPARE(EscreveDeclaracaoZEV(&buffer, id), SituacaoEscrita::Ok);
            QCOMPARE(apresentador.caixas().size(), 1);
            QCOMPARE(buffer.data(), normal.data());
        }
    }

    // In a declaration whose records are made in several parts beside the writing, a write
    // that keeps failing skips the rest of each loop, across parts, and the file is given up.
    void dispositivoComFalhaEmDeclaracaoGrande() {
        QString erro;
        // CriaDeclaracaoExemplo returns a positive id, or fills erro when it fails.
        const int id = CriaDeclaracaoExemplo({120, 7}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        // Failures start at three different writes, and every later write fails too. Each case
        // must end in Falha with at least one message, whichever stage the failure hits.
        for (const int primeiraFalha : {6, 300, 700}) {
            ApresentadorRoteirizado apresentador; // answers Cancel
            BufferComFalha buffer(primeiraFalha, true);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QCOMPARE(EscreveDeclaracaoZEV(&buffer, id), SituacaoEscrita::Falha);
            QVERIFY(!apresentador.caixas().isEmpty());
        }
    }

    // A write that follows a verification in the same run takes the records' fields that the
    // verification measured, debts, credits, quotas and the quotas' credits alike: the file
    // is the one made from the rows alone, byte for byte, folded texts included.
    void camposMedidosNaVerificacao() {
        QString erro;
        const int id = CriaDeclaracaoExemplo({60, 6}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        // Gives every payment with an even In_Seq_Reg an accented reference. The writer must fold
        // it, so both outputs contain folded texts.
        QVERIFY(QSqlQuery(Banco()).exec(QStringLiteral(
            "UPDATE PAGAMENTO_COM_DARF SET Nu_Referencia = 'ação ' || In_Seq_Reg WHERE In_Seq_Reg % 2 = 0")));
        // First comes the file written from the rows alone, with no stored fields.
        QBuffer dasLinhas;
        QVERIFY(dasLinhas.open(QIODevice::WriteOnly));
        QCOMPARE(EscreveDeclaracaoZEV(&dasLinhas, id), SituacaoEscrita::Ok);

        // lidas holds the rows the verification reads. guardaCorpos makes it also keep the fields
        // the verification measures, as record bodies.
        LinhasDaDeclaracao lidas(id);
        lidas.guardaCorpos();
        QVERIFY(VerificaPendencias(id, nullptr, &lidas));
        const LinhasEmBloco* debitos = lidas.bloco(DebitosDaMedicao(id));
        const LinhasPorDono* pagamentos = lidas.tabela(QStringLiteral("PAGAMENTO_COM_DARF"));
        QVERIFY(debitos && pagamentos && lidas.corpos());
        // Stored bodies must exist for sheet 10 (the debts block) and sheet 11 (the payments
        // table), with a first body that is not null.
        for (const auto& [ficha, bloco] : {std::pair{"10", debitos}, std::pair{"11", &pagamentos->linhas()}}) {
            const CorposDosRegistros::DaFicha* guardados = lidas.corpos()->achada(QLatin1String(ficha), bloco);
            QVERIFY2(guardados && !guardados->corpo(0).isNull(), ficha);
        }
        QBuffer aposVerificacao;
        QVERIFY(aposVerificacao.open(QIODevice::WriteOnly));
        // The second write takes the stored bodies from lidas. Its bytes must equal those of the
        // first write.
        QCOMPARE(EscreveDeclaracaoZEV(&aposVerificacao, id, nullptr, &lidas), SituacaoEscrita::Ok);
        QCOMPARE(aposVerificacao.data(), dasLinhas.data());
    }

    // The monthly-value flag: the first month above 10 000,00 decides.
    void limiteMensal_data() {
        // Each row gives a special-situation code, an event date, the debts as triples, and the
        // expected flag.
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QStringList>("debitos"); // periodicity, period, amount
        QTest::addColumn<QString>("esperado");
        // The monthly 6 000 and the quarterly 5 000 both fall in March, 11 000 in all, which is
        // above the limit, so the flag is "1".
        QTest::newRow("mês 3: mensal e trimestral")
            << "0"
            << "00000000" << QStringList{"M", "03", "6000", "T", "01", "5000"} << "1";
        // The monthly debt is in April, away from the quarter's March, so no single month passes
        // 10 000.
        QTest::newRow("trimestres diferentes")
            << "0"
            << "00000000" << QStringList{"M", "04", "6000", "T", "01", "5000"} << "0";
        // An amount of exactly 10 000 is not above the limit.
        QTest::newRow("exatamente o limite")
            << "0"
            << "00000000" << QStringList{"M", "02", "10000"} << "0";
        // The bimonthly 5 000 and the half-yearly 5 000,01 fall together in June, totalling 10
        // 000,01, which is above the limit.
        QTest::newRow("bimestral e semestral em junho")
            << "0"
            << "00000000" << QStringList{"B", "03", "5000", "E", "01", "5000,01"} << "1";
        // With the event in April, the second quarter's 5 000 counts in April beside the monthly 6
        // 000: 11 000.
        QTest::newRow("evento em abril corta o trimestre")
            << "1"
            << "20090415" << QStringList{"M", "04", "6000", "T", "02", "5000"} << "1";
        // The May debt comes after the April event and is left out.
        QTest::newRow("meses depois do evento não contam")
            << "1"
            << "20090415" << QStringList{"M", "05", "20000"} << "0";
        // With the event on the quarter's last day, its 6 000 counts once, below the limit.
        QTest::newRow("evento em junho conta o trimestre uma vez")
            << "1"
            << "20090630" << QStringList{"T", "02", "6000"} << "0";
    }
    void limiteMensal() {
        QFETCH(QString, situacao);
        QFETCH(QString, evento);
        QFETCH(QStringList, debitos);
        QFETCH(QString, esperado);
        const int id = exemplo::CriaDeclaracao();
        // Reads the list three entries at a time; the test i + 2 < size drops a trailing
        // incomplete triple. Each triple becomes a type-1 debt of 2009 in group 01 with revenue
        // code 022001.
        for (qsizetype i = 0; i + 2 < debitos.size(); i += 3)
            exemplo::Insere("DEBITO", {{"id_declaracao", id},
                                       {"In_Tipo", "1"},
                                       {"In_Grupo_Tributo", "01"},
                                       {"Co_Receita", "022001"},
                                       {"In_Periodicidade", debitos[i]},
                                       {"In_Ano_Apuracao", "2009"},
                                       {"In_Mes_Apuracao", debitos[i + 1]},
                                       {"In_Dia_Apuracao", "00"},
                                       {"Va_Debito", Moeda::deTexto(debitos[i + 2])->toVariant()}});
        // Computes the flag through the default connection.
        QCOMPARE(IndicadorLimiteMensal(id, QStringLiteral("200901"), situacao, evento),
                 std::optional<QString>(esperado));
        // The same through the connection the write reads it on beside the records.
        ConexaoDeLeitura aoLado(ConexaoDeLeitura::arquivoDoBanco());
        // A second read connection opens on the same database file. The flag and the debt total
        // computed through it must match those from the default connection.
        QVERIFY(aoLado.aberta());
        QSqlError erro;
        QCOMPARE(IndicadorLimiteMensal(id, QStringLiteral("200901"), situacao, evento, &erro,
                                       &aoLado.comandos()),
                 std::optional<QString>(esperado));
        QCOMPARE(TotalDebitosApurados(id, nullptr, &aoLado.comandos()), TotalDebitosApurados(id));
    }

private:
    // Created fresh by init for each test and released in cleanup.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteGravacaoZEV)
#include "tst_gravacao_zev.moc"
