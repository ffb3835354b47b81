// The declaration printout drawn on PDF and read back as text: the page header and numbers,
// the sections, a printout of chosen debts, the wrapping of long texts, and a run that is
// cancelled or cannot write its file leaving nothing behind.
#include "base/formatacao.h"
#include "import/arquivos_teste.h"
#include "printing/impressao_declaracao.h"
#include "printing/impressao_pendencias.h"
#include "printing/impressao_tabela_codigos.h"
#include "validation/verificacao.h"
#include "printing/pagina_caracteres.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The text of a PDF as it stands on the page.
QString TextoDoPdf(const QString& caminho) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

int Conta(const QString& texto, const QString& trecho) {
    return int(texto.count(trecho));
}

// The closing line, set in a larger font: its blanks come back as the reader sees them.
const QRegularExpression Fim(QStringLiteral("FIM\\s+DE\\s+IMPRESSÃO"));

} // namespace

class TesteImpressaoDeclaracao : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    QTemporaryDir m_saida;
    int m_declaracao = 0;

    QString imprime(const PedidoImpressao& pedido, const QString& nome) {
        const QString caminho = m_saida.filePath(nome);
        QString erro;
        [&] { QCOMPARE(ImprimeDeclaracoesEmPdf(caminho, pedido, &erro), ResultadoImpressao::Impressa); }();
        return TextoDoPdf(caminho);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        m_declaracao = importacao_teste::CriaExemplo();
        QVERIFY(m_declaracao > 0);
    }

    void quebraDeTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("excede");
        QTest::newRow("fits") << "  um texto curto " << 20 << QStringList{"um texto curto"} << false;
        QTest::newRow("cut at the last blank") << "aaa bbb ccc ddd" << 9 << QStringList{"aaa bbb", "ccc ddd"} << false;
        QTest::newRow("a word as long as the line") << "aaaa bbbb" << 4 << QStringList{"aaaa", "bbbb"} << false;
        QTest::newRow("## breaks the line") << "primeira##segunda parte" << 40
                                            << QStringList{"primeira", "segunda parte"} << false;
        QTest::newRow("a word too long") << "curto palavraenorme fim" << 8 << QStringList{"curto"} << true;
        QTest::newRow("nothing") << "   " << 10 << QStringList{} << false;
    }
    void quebraDeTexto() {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QStringList, linhas);
        QFETCH(bool, excede);
        const TextoQuebrado quebrado = QuebraTexto(texto, largura);
        QCOMPARE(quebrado.linhas, linhas);
        QCOMPARE(quebrado.excede, excede);
    }

    // The whole declaration: the first page without a label, the following ones numbered,
    // every section, every debt, and the closing line.
    void declaracaoCompleta() {
        const QString texto = imprime({{m_declaracao}, {}, true}, QStringLiteral("completa.pdf"));
        QVERIFY(texto.contains(QStringLiteral("MINISTÉRIO DA TALVERA")));
        for (const char* secao : {"Dados Iniciais", "Dados Cadastrais do Estabelecimento Matriz",
                                  "Dados do Representante da Pessoa Jurídica", "Dados do Responsável pelo Preenchimento",
                                  "Débito Apurado e Créditos Vinculados-R$", "Pagamento com DARF-R$",
                                  "Outras Compensações-R$", "Suspensão-R$"})
            QVERIFY2(texto.contains(QString::fromUtf8(secao)), secao);
        QVERIFY(!texto.contains(QStringLiteral("Página: 1")));
        QVERIFY(texto.contains(QStringLiteral("Página: 2")));
        const int debitos = ValorSQL(QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE In_Tipo = '1'")).toInt();
        QCOMPARE(Conta(texto, QStringLiteral("Débito Apurado e Créditos Vinculados-R$")), debitos);
        QCOMPARE(int(texto.count(Fim)), 1);
    }

    // Chosen debts only, in the order chosen; two declarations start each on its first page.
    void debitosEscolhidosEDuasDeclaracoes() {
        QSqlQuery debitos(Banco());
        QVERIFY(debitos.exec(QStringLiteral("SELECT id_debito, Co_Receita FROM DEBITO WHERE In_Tipo = '1' "
                                            "ORDER BY id_debito DESC LIMIT 2")));
        QList<int> escolhidos;
        QStringList receitas;
        while (debitos.next()) {
            escolhidos << debitos.value(0).toInt();
            receitas << FormataReceita(debitos.value(1).toString());
        }
        const QString parcial = imprime({{m_declaracao}, escolhidos, false}, QStringLiteral("parcial.pdf"));
        QCOMPARE(Conta(parcial, QStringLiteral("Débito Apurado e Créditos Vinculados-R$")), 2);
        QVERIFY(parcial.indexOf(QStringLiteral("CÓDIGO DA RECEITA: ") + receitas.at(0)) <
                parcial.indexOf(QStringLiteral("CÓDIGO DA RECEITA: ") + receitas.at(1)));

        const QString duas = imprime({{m_declaracao, m_declaracao}, escolhidos, false}, QStringLiteral("duas.pdf"));
        QCOMPARE(Conta(duas, QStringLiteral("Dados Iniciais")), 2);
        QCOMPARE(Conta(duas, QStringLiteral("Página: 2")), 2);
    }

    // The pending-issue report: the header on every page, each row with its sheet, what it
    // concerns, its severity and message; nothing printed when there is nothing to report.
    void relacaoDePendencias() {
        const QString caminho = m_saida.filePath(QStringLiteral("pendencias.pdf"));
        const auto imprime = [&](bool* vazia) {
            return ImprimeEmPdf(caminho, [&](PaginaCaracteres& p) { return ImprimePendencias(p, m_declaracao, {}, vazia); });
        };
        QVERIFY(VerificaPendencias(m_declaracao));
        ExecutaSQL(QStringLiteral("DELETE FROM ERRO"));
        bool vazia = false;
        QCOMPARE(imprime(&vazia), ResultadoImpressao::Cancelada);
        QVERIFY(vazia);
        QVERIFY(!QFile::exists(caminho));

        // A debt worth less than its credits, its error repeated enough for two pages.
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = Va_Debito + 1"));
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Va_Debito = 1 WHERE id_debito = (SELECT MIN(id_debito) FROM "
                                  "DEBITO WHERE In_Tipo = '1' AND Va_Pagamentos_DARF > 0)"));
        QVERIFY(VerificaPendencias(m_declaracao));
        for (int vez = 0; vez < 4; ++vez)
            ExecutaSQL(QStringLiteral("INSERT INTO ERRO SELECT * FROM ERRO"));
        const int erros = ValorSQL(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE In_Mensagem IN ('2', '3')")).toInt();
        QVERIFY(erros >= 16);
        QCOMPARE(imprime(&vazia), ResultadoImpressao::Impressa);
        const QString texto = TextoDoPdf(caminho);
        QCOMPARE(Conta(texto, QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA BRAX Semestral 1.4")),
                 Conta(texto, QStringLiteral("ERROS = %1").arg(erros)));
        QVERIFY(texto.contains(QStringLiteral("Página 2")));
        QVERIFY(texto.contains(QStringLiteral("Erro - ")));
        QVERIFY(texto.contains(QStringLiteral("CNPJ: ") + AplicaMascara(ValorSQL(QStringLiteral(
                                                               "SELECT Nu_CNPJ FROM DECLARACAO")).toString(),
                                                           MascaraCNPJ)));
        QCOMPARE(int(texto.count(Fim)), 1);
    }

    // The code table: a page run per group, the date and page number, a group's 40th code
    // line closing its page, codes of four digits padded, the program's own groups left out.
    void tabelaDeCodigos() {
        ExecutaSQL(QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('97', 'INTERNO', 'Grupo interno')"));
        ExecutaSQL(QStringLiteral("INSERT INTO TRIBUTO (Co_Receita, In_Grupo_Tributo, In_Periodicidade, No_Receita) "
                                  "SELECT '9797', '97', 'M', 'CODIGO INTERNO'"));
        ExecutaSQL(QStringLiteral("INSERT INTO TRIBUTO (Co_Receita, In_Grupo_Tributo, In_Periodicidade, No_Receita) "
                                  "SELECT '1234', '02', 'M', 'CODIGO CURTO'"));
        const int irpj = ValorSQL(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE In_Grupo_Tributo = '01'")).toInt();
        QVERIFY(irpj > 40);
        const QString caminho = m_saida.filePath(QStringLiteral("tabela.pdf"));
        QCOMPARE(ImprimeEmPdf(caminho, [](PaginaCaracteres& p) { return ImprimeTabelaCodigos(p, QDate(2009, 7, 15)); }),
                 ResultadoImpressao::Impressa);
        const QString texto = TextoDoPdf(caminho);
        QVERIFY(texto.contains(QStringLiteral("Data: 15/07/2009")));
        QVERIFY(texto.contains(QStringLiteral("Página: 002")));
        QVERIFY(!texto.contains(QStringLiteral("CODIGO INTERNO")));
        QVERIFY(texto.contains(QStringLiteral("1234    - M - CODIGO CURTO")));
        QVERIFY(texto.contains(QStringLiteral("2089-01 - T - ")));
        // The first two pages are IRPJ's; the long legend closes every page but the last.
        const QStringList paginas = texto.split(u'\f');
        QVERIFY(paginas.at(0).contains(QStringLiteral("IRPJ")) && paginas.at(1).contains(QStringLiteral("IRPJ")));
        QVERIFY(paginas.at(0).contains(QStringLiteral("B-Bimestral")));
        const QString ultima = paginas.size() > 1 && paginas.last().trimmed().isEmpty() ? paginas.at(paginas.size() - 2)
                                                                                       : paginas.last();
        QVERIFY(!ultima.contains(QStringLiteral("B-Bimestral")));
        QVERIFY(ultima.contains(QRegularExpression(QStringLiteral("T-Trimestral\\s+A-Anual"))));
    }

    // Blocks are kept whole across page breaks: with many payments, every DARF's lines end on
    // the page they began, and no page holds more lines than the paper.
    void quebraDePaginaGuardaOsBlocos() {
        ExecutaSQL(QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (id_debito, In_Seq_Reg, Da_Periodo_Apuracao, "
                                  "Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, Va_Principal, Va_Total_DARF, Va_Pago_Debito) "
                                  "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                                  "SELECT (SELECT MIN(id_debito) FROM DEBITO WHERE In_Tipo = '1'), i, '31012009', "
                                  "'11222333000181', '0561', '20022009', 10000, 10000, 10000 FROM n"));
        const QString texto = imprime({{m_declaracao}, {}, true}, QStringLiteral("muitos.pdf"));
        const QStringList paginas = texto.split(u'\f');
        int darfs = 0;
        for (const QString& pagina : paginas) {
            QVERIFY(pagina.count(u'\n') <= 70);
            const int inicios = Conta(pagina, QStringLiteral("Relação de DARF vinculados"));
            int fins = 0;
            for (const char* fim : {"Valor Pago do Débito:", "Valor Pago da Quota:", "Valor Deduzido do Débito:"})
                fins += Conta(pagina, QString::fromUtf8(fim));
            QCOMPARE(fins, inicios);
            darfs += inicios;
        }
        QVERIFY(darfs >= 31);
        ExecutaSQL(QStringLiteral("DELETE FROM PAGAMENTO_COM_DARF WHERE In_Seq_Reg >= 10"));
    }

    // A word longer than its line is not pushed off the page: the printout says so instead.
    void palavraMaiorQueALinha() {
        const QString nome = ValorSQL(QStringLiteral("SELECT No_Nome_Empresarial FROM DECLARACAO")).toString();
        ExecutaSQL(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = '%1'").arg(QString(90, u'X')));
        const QString texto = imprime({{m_declaracao}, {}, true}, QStringLiteral("palavra.pdf"));
        QVERIFY(texto.contains(QStringLiteral("PALAVRA EXCEDE O TAMANHO DA LINHA DE IMPRESSÃO")));
        QVERIFY(!texto.contains(QString(90, u'X')));
        ExecutaSQL(QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = '%1'").arg(nome));
    }

    // The first page as the eye sees it, at low resolution, against the stored picture.
    void primeiraPaginaComoAReferencia() {
        const QString pdf = m_saida.filePath(QStringLiteral("referencia.pdf"));
        QCOMPARE(ImprimeDeclaracoesEmPdf(pdf, {{m_declaracao}, {}, true}), ResultadoImpressao::Impressa);
        QProcess pdftoppm;
        const QString base = m_saida.filePath(QStringLiteral("pagina"));
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-gray"),
                                                    QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                    QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                                    pdf, base});
        QVERIFY(pdftoppm.waitForFinished(30000));
        const QImage obtida = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
        const QImage esperada =
            QImage(QStringLiteral(BRAX_FONTES_TESTES "/printing/referencia/declaracao_pagina1.png"))
                .convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!esperada.isNull());
        QCOMPARE(obtida.size(), esperada.size());
        // Type rasterised by another version of the tools may move a pixel; the form may not.
        qint64 diferentes = 0;
        for (int y = 0; y < obtida.height(); ++y)
            for (int x = 0; x < obtida.width(); ++x)
                if (std::abs(obtida.pixelColor(x, y).value() - esperada.pixelColor(x, y).value()) > 96)
                    ++diferentes;
        QVERIFY2(diferentes * 100 < qint64(obtida.width()) * obtida.height() * 2,
                 qPrintable(QString::number(diferentes)));
    }

    // Cancelled, or with a target that cannot be written: no file, not even a part of one.
    void nadaFicaDeUmaImpressaoInterrompida() {
        const QString cancelado = m_saida.filePath(QStringLiteral("cancelada.pdf"));
        int perguntas = 0;
        QCOMPARE(ImprimeDeclaracoesEmPdf(cancelado, {{m_declaracao}, {}, true}, nullptr,
                                         [&] { return ++perguntas > 5; }),
                 ResultadoImpressao::Cancelada);
        QVERIFY(!QFile::exists(cancelado));

        const QString semPasta = m_saida.filePath(QStringLiteral("nao/existe/decl.pdf"));
        QString erro;
        QCOMPARE(ImprimeDeclaracoesEmPdf(semPasta, {{m_declaracao}, {}, true}, &erro), ResultadoImpressao::Falhou);
        QVERIFY(!erro.isEmpty());
        QVERIFY(!QFile::exists(semPasta));
    }
};

QTEST_MAIN(TesteImpressaoDeclaracao)
#include "tst_impressao_declaracao.moc"
