// Messages of the catalogue: placeholders, line breaks, the fallback, the boxes and the
// shared error dialog.
#include "base/messages.h"
#include "base/programa.h"
#include "store/banco.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Inserts or overwrites one message row, with class "2" unless another is given. The values are
// bound in the order code, class, text, so the statement relies on the table's column order.
// QVERIFY inside this void helper returns only from the helper, so init goes on even after a
// failed insert.
void Cataloga(const QString& codigo, const QString& texto, const QString& classe = QStringLiteral("2")) {
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("INSERT OR REPLACE INTO CB_MENSAGENS VALUES (:codigo, :classe, :texto)"));
    consulta.bindValue(QStringLiteral(":codigo"), codigo);
    consulta.bindValue(QStringLiteral(":classe"), classe);
    consulta.bindValue(QStringLiteral(":texto"), texto);
    QVERIFY(consulta.exec());
}

// Records each navigation callback as a word, in the order it arrives, so a test can compare the
// exact sequence.
class NavegacaoRegistrada final : public ControleNavegacao {
public:
    void habilitaNavegacao(bool habilitada) override { eventos << (habilitada ? "habilita" : "desabilita"); }
    void focaArvore() override { eventos << "foco"; }
    QStringList eventos;
};

} // namespace

class TesteMensagens : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function. Programa() is global state, so the screen state and the
    // message switch are reset here after tests that change them. The five catalogued codes feed
    // the placeholder, line-break, trimming and receipt cases below.
    void init() {
        QVERIFY(m_diretorio.abreBanco());
        Programa().diretorioPrograma = m_diretorio.caminho();
        Programa().estadoTela = EstadoMenu;
        Programa().mensagensAtivas = true;
        Cataloga(QStringLiteral("100001"), QStringLiteral("Valor #1 repetido: #1."));
        Cataloga(QStringLiteral("100002"), QStringLiteral("Primeira frase.##Segunda frase."));
        Cataloga(QStringLiteral("100003"), QStringLiteral("#1, #2, #3 e #4"));
        Cataloga(QStringLiteral("100004"), QStringLiteral("  Texto com brancos  "), QStringLiteral("1"));
        Cataloga(QStringLiteral("100005"), QStringLiteral("Deseja imprimir o recibo agora?"));
    }

    // Per these rows, #n is replaced by the n-th value wherever it appears. "##" becomes CRLF. A
    // marker with no value stays as it is. A value that itself contains "#1" is not substituted
    // again. An unknown code gives a fixed not-available text that includes the code.
    void texto_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("um valor, dois lugares") << "100001" << QStringList{"X"} << "Valor X repetido: X.";
        QTest::newRow("quebra de linha") << "100002" << QStringList{} << "Primeira frase.\r\nSegunda frase.";
        QTest::newRow("quatro valores") << "100003" << QStringList{"a", "b", "c", "d"} << "a, b, c e d";
        QTest::newRow("valor ausente fica") << "100003" << QStringList{"a", "b"} << "a, b, #3 e #4";
        QTest::newRow("valor com marcador") << "100001" << QStringList{"#1"} << "Valor #1 repetido: #1.";
        QTest::newRow("código ausente") << "123456" << QStringList{"x"}
                                        << "**** Mensagem não disponível **** \r\n Código: 123456";
    }
    void texto() {
        QFETCH(QString, codigo);
        QFETCH(QStringList, valores);
        QFETCH(QString, esperado);
        QCOMPARE(MensagemTexto(codigo, valores), esperado);
    }

    // The raw text keeps its blanks, while the trimmed variant drops them. The class of an unknown
    // code is a null QString.
    void catalogo() {
        QCOMPARE(TextoMensagem(QStringLiteral("100004")), QStringLiteral("  Texto com brancos  "));
        QCOMPARE(TextoMensagemAparado(QStringLiteral("100004")), QStringLiteral("Texto com brancos"));
        QCOMPARE(ClasseMensagem(QStringLiteral("100004")), QStringLiteral("1"));
        QCOMPARE(ClasseMensagem(QStringLiteral("123456")), QString());
    }

    // The scripted presenter returns the planned answer and records each box's text, buttons and
    // title. This checks that Mensagem passes the formatted text, passes the button value through
    // unchanged and uses the application title.
    void caixa() {
        ApresentadorRoteirizado apresentador;
        apresentador.planeja(Resposta::Nao);
        QCOMPARE(Mensagem(QStringLiteral("100001"), 36, {QStringLiteral("Y")}), Resposta::Nao);
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().at(0).texto, QStringLiteral("Valor Y repetido: Y."));
        QCOMPARE(apresentador.caixas().at(0).botoes, 36);
        QCOMPARE(apresentador.caixas().at(0).titulo, TituloAplicacao);
        // Text mode shows nothing.
        QCOMPARE(Mensagem(QStringLiteral("100001"), 0, {}, QStringLiteral("vp")), std::nullopt);
        // A count still at one shows the presenter was never called at all, not just that its
        // answer was dropped.
        QCOMPARE(apresentador.caixas().size(), 1);
    }

    // While the user works in the sheets the navigation is switched off around the box and
    // back on afterwards, unless the caller takes that over.
    void navegacaoNaEdicao() {
        ApresentadorRoteirizado apresentador;
        NavegacaoRegistrada navegacao;
        // The navigation controller is registered globally, so it must be uninstalled at the end,
        // before this local object is destroyed.
        InstalaNavegacao(&navegacao);
        Programa().estadoTela = EstadoEdicao;

        // In edit state a plain message turns navigation off before the box, then turns it back on
        // and focuses the tree, in that order.
        QCOMPARE(Mensagem(QStringLiteral("100002"), 0), Resposta::OK);
        QCOMPARE(navegacao.eventos, (QStringList{"desabilita", "habilita", "foco"}));

        navegacao.eventos.clear();
        // With "ALTERAR" as the caller only the disable step happens, and restoring navigation is
        // left to the caller.
        Mensagem(QStringLiteral("100002"), 0, {}, QStringLiteral("ALTERAR"));
        QCOMPARE(navegacao.eventos, QStringList{"desabilita"});

        // Silenced while a sheet loads: no box and no answer.
        navegacao.eventos.clear();
        Programa().mensagensAtivas = false;
        // The box count stays at two, from the two earlier calls, so nothing was shown. Navigation
        // is still toggled around the silenced message.
        QCOMPARE(Mensagem(QStringLiteral("100002"), 4), std::nullopt);
        QCOMPARE(apresentador.caixas().size(), 2);
        QCOMPARE(navegacao.eventos, (QStringList{"desabilita", "habilita", "foco"}));
        InstalaNavegacao(nullptr);
    }

    void reciboNaoImprimeNaEdicao() {
        ApresentadorRoteirizado apresentador;
        Programa().estadoTela = EstadoEdicao;
        apresentador.planeja(Resposta::Sim);
        // In edit state the receipt question returns No even though Yes is planned, and a second
        // box says printing is not available.
        QCOMPARE(Mensagem(QStringLiteral("100005"), 36), Resposta::Nao);
        QCOMPARE(apresentador.caixas().size(), 2);
        QCOMPARE(apresentador.caixas().at(1).texto, QStringLiteral("Impressão não disponível"));
    }

    // Each row gives the error number, the description, the planned answer, the expected catalogue
    // code, the buttons and TrataErro's return value. Per the rows, some errors return the planned
    // answer while others return a fixed value, and some numbers map to codes that do not follow
    // the 99-prefix pattern.
    void erros_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("botoes");
        QTest::addColumn<int>("retorno");
        QTest::newRow("48 biblioteca") << 48 << "Erro ao carregar: Varnel.so" << 1 << "990048" << 16 << 7;
        QTest::newRow("52 repetir") << 52 << "" << 4 << "990052" << 37 << 4;
        QTest::newRow("53 cancelar") << 53 << "" << 2 << "990053" << 37 << 2;
        QTest::newRow("55 não") << 55 << "" << 1 << "990055" << 16 << 7;
        QTest::newRow("61 disco cheio") << 61 << "" << 4 << "990061" << 21 << 4;
        QTest::newRow("62 fim de arquivo") << 62 << "" << 1 << "999993" << 16 << 1;
        QTest::newRow("70 fora do disquete") << 70 << "" << 2 << "991070" << 21 << 2;
        QTest::newRow("76 caminho") << 76 << "" << 1 << "000120" << 16 << 1;
        QTest::newRow("419") << 419 << "" << 1 << "990075" << 16 << 1;
        QTest::newRow("3356 em uso") << 3356 << "" << 4 << "993356" << 37 << 4;
        QTest::newRow("3163 não") << 3163 << "" << 1 << "993163" << 16 << 7;
    }
    void erros() {
        QFETCH(int, numero);
        QFETCH(QString, descricao);
        QFETCH(int, resposta);
        QFETCH(QString, codigo);
        QFETCH(int, botoes);
        QFETCH(int, retorno);
        ApresentadorRoteirizado apresentador;
        apresentador.planeja(resposta);
        QCOMPARE(TrataErro(numero, descricao), retorno);
        QCOMPARE(apresentador.caixas().size(), 1);
        // Error 48 takes its one value from the library name in the description. Every other error
        // uses the current routine name.
        const QStringList valores = numero == 48 ? QStringList{QStringLiteral("Varnel.so")}
                                                 : QStringList{Programa().rotinaAtual};
        QCOMPARE(apresentador.caixas().at(0).texto, MensagemTexto(codigo, valores));
        // Each expected code must resolve to catalogued text in the opened database rather than to
        // the fallback.
        QVERIFY(!apresentador.caixas().at(0).texto.contains(QStringLiteral("não disponível")));
        QCOMPARE(apresentador.caixas().at(0).botoes, botoes);
    }

    void erroDesconhecido() {
        ApresentadorRoteirizado apresentador;
        // A number with no mapping shows its description, then " - " and the number.
        TrataErro(9, QStringLiteral("Índice fora do intervalo"));
        QCOMPARE(apresentador.caixas().at(0).texto, QStringLiteral("Índice fora do intervalo - 9"));
        QCOMPARE(apresentador.caixas().at(0).botoes, 16);
    }

private:
    // Shared by every test function. init opens its database before each one.
    DiretorioProgramaTeste m_diretorio{true};
};

QTEST_GUILESS_MAIN(TesteMensagens)
#include "tst_mensagens.moc"
