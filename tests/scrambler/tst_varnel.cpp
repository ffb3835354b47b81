// The receipt scrambler: the built library called directly, and as the program loads it.
#include "base/programa.h"
#include "scrambler/carrega_varnel.h"
#include "scrambler/varnel.h"
#include "support/diretorio_programa_teste.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSettings>
#include <QtTest>

#include <dlfcn.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Lets ErroVarnel travel as a QTest data column, which falhas_data and falhas need for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(ErroVarnel)

class TesteVarnel : public QObject {
    Q_OBJECT

private:
    // The library of the build, resolved by name as the program does.
    QLibrary m_biblioteca;
    // Set once by initTestCase from the loaded library, then called directly by the tests that
    // bypass the program's loader. It stays null if loading or resolving fails, and initTestCase
    // reports that before any test runs.
    VarnelCriptografiaFuncao m_funcao = nullptr;

    // Returns the values 0..255 in order, so index i holds byte i and the expected output at index
    // i is simply i ^ key.
    static Bytes TodosOsBytes() {
        Bytes bytes(256);
        for (int i = 0; i < 256; ++i)
            bytes[i] = static_cast<unsigned char>(i);
        return bytes;
    }

    // Decodes the bytes 0..255 as Windows-1252, the code page the program converts texts through.
    // The result is a text built from every byte value of that code page.
    static QString TodosOsCaracteres() {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return QStringDecoder("windows-1252").decode(bytes);
    }

    // Puts the built library into a test program directory, under the name the program looks for.
    // The failure message names the source path, so a missing build output shows at once.
    static void CopiaBiblioteca(const DiretorioProgramaTeste& diretorio) {
        const QString origem = QDir(DiretorioProgramaDaCompilacao()).filePath(VARNEL_NOME_ARQUIVO);
        QVERIFY2(QFile::copy(origem, diretorio.arquivo(VARNEL_NOME_ARQUIVO)), qPrintable(origem));
    }

    // The QSettings object is local, so its destructor writes the INI file before the function
    // returns, and so before Criptografia reads the setting.
    static void GravaChave(const DiretorioProgramaTeste& diretorio, const QString& valor) {
        QSettings configuracao(diretorio.arquivo(NomeArquivoConfiguracao), QSettings::IniFormat);
        configuracao.setValue(ChaveConfiguracaoEmbaralhamento, valor);
    }

    // Removing the key, rather than writing an empty value, is how these tests get the default
    // key; falhas shows that a blank value is refused instead.
    static void RemoveChave(const DiretorioProgramaTeste& diretorio) {
        QSettings configuracao(diretorio.arquivo(NomeArquivoConfiguracao), QSettings::IniFormat);
        configuracao.remove(ChaveConfiguracaoEmbaralhamento);
    }

private slots:
    // Runs once, before every other slot. It loads the library from the build directory and
    // resolves the exported function by the name the program uses. If either step fails, the whole
    // run stops with the loader's message.
    void initTestCase() {
        m_biblioteca.setFileName(
            QDir(DiretorioProgramaDaCompilacao()).filePath(VARNEL_NOME_ARQUIVO));
        QVERIFY2(m_biblioteca.load(), qPrintable(m_biblioteca.errorString()));
        m_funcao =
            reinterpret_cast<VarnelCriptografiaFuncao>(m_biblioteca.resolve(VARNEL_NOME_FUNCAO));
        QVERIFY(m_funcao != nullptr);
    }

    // Every byte value, under keys that include the identity and the all-ones key: each byte
    // becomes byte ^ key in its own place, so the same call undoes it.
    void todosOsBytes_data() {
        QTest::addColumn<int>("chave");
        QTest::newRow("0") << 0;
        QTest::newRow("default") << int(VarnelChaveDefault);
        QTest::newRow("255") << 255;
    }
    // saida starts zeroed, so a byte the function failed to write would only pass where i ^ chave
    // is 0. The second call reads from saida and writes into a separate buffer, volta.
    void todosOsBytes() {
        QFETCH(int, chave);
        const Bytes entrada = TodosOsBytes();
        Bytes saida(entrada.size(), 0);
        QCOMPARE(m_funcao(entrada.data(), entrada.size(), saida.data(), chave), int(VarnelOk));
        for (int i = 0; i < 256; ++i)
            QCOMPARE(int(saida[i]), i ^ chave);
        Bytes volta(entrada.size(), 0);
        QCOMPARE(m_funcao(saida.data(), saida.size(), volta.data(), chave), int(VarnelOk));
        QVERIFY(volta == entrada);
    }

    // Input and output are the same buffer here, so the function must support in-place use.
    void noProprioBuffer() {
        Bytes texto = {'R', 'e', 'c', 'i', 'b', 'o'};
        QCOMPARE(m_funcao(texto.data(), texto.size(), texto.data(), VarnelChaveDefault),
                 int(VarnelOk));
        // With the key 167 (0xA7), which the chaves rows expect to equal the default, 'R' 0x52
        // becomes 0x52 ^ 0xA7 = 0xF5 and 'e' 0x65 becomes 0xC2.
        QVERIFY((texto == Bytes{0xF5, 0xC2, 0xC4, 0xCE, 0xC5, 0xC8}));
    }

    // The 16-bit limit: 32,767 bytes pass, anything longer is refused and nothing written.
    void tamanhos_data() {
        QTest::addColumn<qulonglong>("tamanho");
        QTest::addColumn<int>("status");
        QTest::newRow("vazio") << 0ull << int(VarnelOk);
        QTest::newRow("32767") << 32767ull << int(VarnelOk);
        // 32768 is the first length past the limit. 65535 and 65536 sit at and just past the
        // 16-bit unsigned range, so a length cut to 16 bits would show up as a wrong status; 65536
        // would become 0 and pass.
        QTest::newRow("32768") << 32768ull << int(VarnelErroTamanho);
        QTest::newRow("65535") << 65535ull << int(VarnelErroTamanho);
        QTest::newRow("65536") << 65536ull << int(VarnelErroTamanho);
    }
    void tamanhos() {
        QFETCH(qulonglong, tamanho);
        QFETCH(int, status);
        // Both buffers hold one byte more than the length passed, and saida is prefilled with
        // 0x55. Any write past the length, or any write on a refusal, therefore stays visible.
        const Bytes entrada(tamanho + 1, 'a');
        Bytes saida(tamanho + 1, 0x55);
        QCOMPARE(m_funcao(entrada.data(), tamanho, saida.data(), 0x01), status);
        // On success each byte within the length must be 'a' ^ 0x01; on refusal the whole range
        // must still hold the 0x55 fill. For length 0 the range is empty, so only the sentinel
        // check at saida[0] matters.
        const unsigned char esperado = status == VarnelOk ? 'a' ^ 0x01 : 0x55;
        QCOMPARE(std::count(saida.begin(), saida.begin() + tamanho, esperado), qint64(tamanho));
        QCOMPARE(int(saida[tamanho]), 0x55); // not one byte beyond the length
    }

    // SIZE_MAX is passed with a single real byte. The length must be refused before any access,
    // and the byte left as 'a' shows nothing was written.
    void tamanhoEnorme() {
        unsigned char byte = 'a';
        QCOMPARE(m_funcao(&byte, SIZE_MAX, &byte, 0x01), int(VarnelErroTamanho));
        QCOMPARE(byte, 'a');
    }

    void ponteirosNulos_data() {
        QTest::addColumn<bool>("entradaNula");
        QTest::addColumn<bool>("saidaNula");
        QTest::addColumn<qulonglong>("tamanho");
        QTest::newRow("entrada") << true << false << 4ull;
        QTest::newRow("saida") << false << true << 4ull;
        QTest::newRow("ambos, vazio") << true << true << 0ull;
    }
    // Every row expects the null-pointer status, including both pointers null with length 0. A
    // null pointer is therefore refused even when no byte would be touched.
    void ponteirosNulos() {
        QFETCH(bool, entradaNula);
        QFETCH(bool, saidaNula);
        QFETCH(qulonglong, tamanho);
        Bytes entrada(4, 'a');
        Bytes saida(4, 0);
        QCOMPARE(m_funcao(entradaNula ? nullptr : entrada.data(), tamanho,
                          saidaNula ? nullptr : saida.data(), 0x01),
                 int(VarnelErroPonteiroNulo));
    }

    // The wrapper refuses a missing function instead of calling through null.
    void envoltorioSemFuncao() {
        // Prefilled with "x" so the empty check afterwards proves the wrapper clears its output
        // when it refuses.
        std::string resultado = "x";
        QCOMPARE(CCriptografa(nullptr).Criptografia("abc", resultado), int(VarnelErroPonteiroNulo));
        QVERIFY(resultado.empty());
    }

    // As the program does it: the library copied into a fresh program directory, found there
    // by name, texts converted through Windows-1252.
    void pelaAplicacao_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("vazio") << QString();
        QTest::newRow("acentos e euro") << QStringLiteral("Recibo nº 12 – João € ÿ");
        QTest::newRow("todos os caracteres") << TodosOsCaracteres();
        QTest::newRow("32767") << QString(32767, QLatin1Char('x'));
    }
    // Goes through Criptografia as the program does. RemoveChave makes the default key apply,
    // whatever an earlier row wrote.
    void pelaAplicacao() {
        QFETCH(QString, texto);
        DiretorioProgramaTeste diretorio(false);
        CopiaBiblioteca(diretorio);
        RemoveChave(diretorio);

        const ResultadoVarnel ida = Criptografia(texto);
        QCOMPARE(ida.erro, ErroVarnel::Nenhum);
        QVERIFY(ida.texto.has_value());
        // Windows-1252 maps one character to one byte, so the scrambled text keeps the input's
        // length.
        QCOMPARE(ida.texto->size(), texto.size());
        // Skipped for the empty text, whose scrambled form is also empty.
        if (!texto.isEmpty())
            QVERIFY(*ida.texto != texto);
        // Position by position: a prefix scrambles to the prefix of the whole.
        const ResultadoVarnel prefixo = Criptografia(texto.left(5));
        QVERIFY(prefixo.texto.has_value());
        QCOMPARE(*prefixo.texto, ida.texto->left(5));

        // Scrambling the scrambled text with the same key restores the input, since each byte is
        // XORed twice with the same value.
        const ResultadoVarnel volta = Criptografia(*ida.texto);
        QCOMPARE(volta.erro, ErroVarnel::Nenhum);
        QCOMPARE(*volta.texto, texto);
    }

    // The receipt format: with no setting the default key applies; a setting replaces it,
    // in decimal or hexadecimal.
    void chaves_data() {
        QTest::addColumn<std::optional<QString>>("valor");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem configuração")
            << std::optional<QString>() << QStringLiteral("\u00F5\u00C2\u00C4\u00CE\u00C5\u00C8");
        QTest::newRow("167") << std::optional<QString>(QStringLiteral("167"))
                             << QStringLiteral("\u00F5\u00C2\u00C4\u00CE\u00C5\u00C8");
        // Key 0 leaves every byte as it was.
        QTest::newRow("0 deixa igual")
            << std::optional<QString>(QStringLiteral("0")) << QStringLiteral("Recibo");
        // 0x20 flips the bit that separates ASCII upper and lower case, so 'R' becomes 'r' and 'e'
        // becomes 'E'. "032" read as octal would be 26 and give a different text.
        QTest::newRow("0x20 troca a caixa")
            << std::optional<QString>(QStringLiteral("0x20")) << QStringLiteral("rECIBO");
        // A leading zero is still decimal, not octal.
        QTest::newRow("032 decimal")
            << std::optional<QString>(QStringLiteral("032")) << QStringLiteral("rECIBO");
    }
    // Each row gets a fresh directory, so a key written by one row never reaches the next.
    void chaves() {
        QFETCH(std::optional<QString>, valor);
        QFETCH(QString, esperado);
        DiretorioProgramaTeste diretorio(false);
        CopiaBiblioteca(diretorio);
        if (valor)
            GravaChave(diretorio, *valor);
        else
            RemoveChave(diretorio);
        const ResultadoVarnel resultado = Criptografia(QStringLiteral("Recibo"));
        QCOMPARE(resultado.erro, ErroVarnel::Nenhum);
        QCOMPARE(*resultado.texto, esperado);
    }

    // Failures come back as values with a message, and never as a crash.
    void falhas_data() {
        QTest::addColumn<QString>("arquivo"); // what lies at the library's name
        QTest::addColumn<QString>("chave");   // empty: the settings' default
        QTest::addColumn<QString>("texto");
        QTest::addColumn<ErroVarnel>("erro");
        const QString texto = QStringLiteral("Recibo");
        // "nada" leaves nothing at the library's name, and "texto" puts a plain text file there.
        // "outra" puts a real library without the function there. "varnel" uses the built library,
        // for rows that must fail later on the text or the key.
        QTest::newRow("sem biblioteca") << "nada"
                                        << "" << texto << ErroVarnel::BibliotecaAusente;
        QTest::newRow("arquivo de texto") << "texto"
                                          << "" << texto << ErroVarnel::BibliotecaInvalida;
        QTest::newRow("outra biblioteca") << "outra"
                                          << "" << texto << ErroVarnel::FuncaoAusente;
        QTest::newRow("32768") << "varnel"
                               << "" << QString(32768, QLatin1Char('x')) << ErroVarnel::TextoLongo;
        // 'Ł' and 'ź' have no Windows-1252 byte, so the text cannot be converted.
        QTest::newRow("fora da página")
            << "varnel"
            << "" << QStringLiteral("Łódź") << ErroVarnel::CaractereForaDaPagina;
        // 256 and -1 fall outside a single byte. " " in a later row is a blank value, which is
        // distinct from the absent key that an empty column means.
        QTest::newRow("chave 256") << "varnel"
                                   << "256" << texto << ErroVarnel::ChaveInvalida;
        QTest::newRow("chave -1") << "varnel"
                                  << "-1" << texto << ErroVarnel::ChaveInvalida;
        QTest::newRow("chave texto") << "varnel"
                                     << "abc" << texto << ErroVarnel::ChaveInvalida;
        QTest::newRow("chave vazia") << "varnel"
                                     << " " << texto << ErroVarnel::ChaveInvalida;
    }
    void falhas() {
        QFETCH(QString, arquivo);
        QFETCH(QString, chave);
        QFETCH(QString, texto);
        QFETCH(ErroVarnel, erro);
        DiretorioProgramaTeste diretorio(false);
        const QString destino = diretorio.arquivo(VARNEL_NOME_ARQUIVO);
        if (arquivo == QLatin1String("varnel")) {
            CopiaBiblioteca(diretorio);
        } else if (arquivo == QLatin1String("texto")) {
            QFile arquivoTexto(destino);
            QVERIFY(arquivoTexto.open(QIODevice::WriteOnly));
            arquivoTexto.write("Isto não é uma biblioteca.\r\n");
        } else if (arquivo == QLatin1String("outra")) {
            // A real shared library of the system, only not ours.
            Dl_info info{};
            // dladdr on a zlib function gives the path of the zlib shared library loaded into this
            // test. That is a real library that lacks the scrambler's function.
            QVERIFY(dladdr(reinterpret_cast<void*>(&zlibVersion), &info) != 0);
            QVERIFY(QFile::copy(QString::fromLocal8Bit(info.dli_fname), destino));
        }
        // An empty column removes the key so the default applies; otherwise the row's text is
        // written as it stands.
        if (chave.isEmpty())
            RemoveChave(diretorio);
        else
            GravaChave(diretorio, chave);

        const ResultadoVarnel resultado = Criptografia(texto);
        QCOMPARE(resultado.erro, erro);
        // A failure never carries a text and always has a description. For a missing library, that
        // description names the path where the library was expected.
        QVERIFY(!resultado.texto.has_value());
        QVERIFY(!DescricaoErroVarnel(resultado).isEmpty());
        if (erro == ErroVarnel::BibliotecaAusente)
            QVERIFY(DescricaoErroVarnel(resultado).contains(destino));
    }
};

QTEST_GUILESS_MAIN(TesteVarnel)
#include "tst_varnel.moc"
