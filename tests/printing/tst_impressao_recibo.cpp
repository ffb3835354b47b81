// The delivery receipt and its late-delivery notice drawn on PDF and read back: what each
// kind of receipt says and leaves out, the fine of each notice model, a run cancelled at any
// of its questions, and long data kept inside the printable area.
#include "base/programa.h"
#include "printing/impressao_recibo.h"
#include "printing/pagina_caracteres.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// Lets ReciboEntrega serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ReciboEntrega)

namespace {

// Runs pdftotext with the given arguments and returns what it wrote. If it cannot start, or does
// not finish within 30 seconds, the result is empty, so the checks that follow fail instead of
// waiting.
QString Pdftotext(const QStringList& argumentos) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), argumentos);
    if (!pdftotext.waitForFinished(30000))
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// An on-time declaration, received, unsigned, with amounts in two tax groups.
ReciboEntrega ReciboRecebido() {
    ReciboEntrega r;
    r.cnpj = QStringLiteral("11222333000181");
    r.nomeEmpresarial = QStringLiteral("COMERCIAL DE TESTE LTDA");
    r.sofg = QStringLiteral("200901");
    // No rectified receipt, situation "0" and no event date: the receipt is expected to say "NÃO"
    // for both and to show no event date.
    r.reciboRetificado = QStringLiteral("000000000000");
    r.situacaoEspecial = QStringLiteral("0");
    r.dataEvento = QStringLiteral("00000000");
    // Amounts are in cents: 123456789 prints as 1.234.567,89.
    r.totalDebitos = 123456789;
    r.numeroControle = QStringLiteral("12345678901234");
    // The first two values of an entry are the two amounts printed on that group's row. Entry 0
    // prints as IRPJ 1.234.567,89 and 100,50, and entry 11 as COSIRF 5,00 and 0,00.
    r.grupos[0] = {123456789, 10050, 0};
    r.grupos[11] = {500, 0, 0};
    r.nomeRepresentante = QStringLiteral("MARIA DA SILVA");
    r.cpfRepresentante = QStringLiteral("12345678909");
    r.dddTelefone = QStringLiteral("61");
    r.telefone = QStringLiteral("33334444");
    r.ramal = QStringLiteral("12");
    r.dddFax = QStringLiteral("61");
    r.fax = QStringLiteral("33335555");
    r.email = QStringLiteral("maria@exemplo.com.br");
    // valorArquivo prints as 10.29.38.47.56, and reciboParaRetificar as 10.29.38.47.56-12 after
    // "exigido este número de recibo".
    r.valorArquivo = QStringLiteral("1029384756");
    r.reciboParaRetificar = QStringLiteral("102938475612");
    r.numeroRecibo = QStringLiteral("9876543210");
    // The mark must not appear in front of the receipt number; "REC 9876543210" is among the texts
    // the first row rejects.
    r.marcaRecibo = QStringLiteral("REC");
    r.dataRecepcao = QDate(2009, 8, 20);
    r.horaRecepcao = QTime(10, 20, 30);
    r.agenteReceptor = QStringLiteral("AGENTE DE TESTE");
    return r;
}

// The same receipt delivered late, with a notice of the model given.
ReciboEntrega ReciboComNotificacao(const QString& modelo, const QString& indicadorMulta) {
    ReciboEntrega r = ReciboRecebido();
    NotificacaoLancamento& n = r.notificacao;
    n.modelo = modelo;
    n.mesesAtraso = QStringLiteral("02");
    // multa 2469136 cents prints as 24.691,36, and valorAPagar as 18.518,52. percentual 4 on
    // 1.234.567,89 gives the 49.382,72 the model III row expects.
    n.multa = Moeda::deCentavos(2469136);
    n.indicadorMulta = indicadorMulta;
    n.vencimento = QDate(2009, 9, 30);
    n.valorAPagar = Moeda::deCentavos(1851852);
    n.periodoApuracao = QDate(2009, 8, 20);
    n.prazoFinalEntrega = QDate(2009, 8, 7);
    n.matriculaAuditor = QStringLiteral("01234567");
    n.local = QStringLiteral("DELEGACIA DE TESTE");
    n.nomeAuditor = QStringLiteral("JOSE AUDITOR");
    n.cargoAuditor = QStringLiteral("AUDITOR-FISCAL");
    n.codigoLocal = QStringLiteral("0812300");
    n.codigoMunicipio = QStringLiteral("7107");
    n.percentual = 4;
    return r;
}

} // namespace

class TesteImpressaoRecibo : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    QTemporaryDir m_saida;

    // The optional callback is handed to ImprimeRecibo, which asks it at each of its questions.
    // Returning true stops the run, and the result is Cancelada.
    ResultadoImpressao imprime(const QString& caminho, const ReciboEntrega& recibo,
                               const std::function<bool()>& cancelada = {}) {
        return ImprimeEmPdf(caminho, [&](PaginaCaracteres& p) { return ImprimeRecibo(p, recibo, cancelada); });
    }

private slots:
    void initTestCase() {
        // The database and the output folder must both exist before any case runs.
        QVERIFY(m_diretorio.abreBanco());
        QVERIFY(m_saida.isValid());
    }

    void recibo_data() {
        QTest::addColumn<ReciboEntrega>("recibo");
        QTest::addColumn<int>("paginas");
        QTest::addColumn<QStringList>("presentes");
        QTest::addColumn<QStringList>("ausentes");

        // The printed version is escaped so that its dots match only themselves in the regular
        // expressions below.
        const QString versao = QRegularExpression::escape(VersaoImpressa());
        // Each row holds a receipt, its expected page count, the patterns that must match the page
        // text, and the patterns that must not.
        QTest::newRow("received on time")
            << ReciboRecebido() << 1
            << QStringList{"RECIBO DE ENTREGA DA DECLARAÇÃO BRAX", "CNPJ: 11\\.222\\.333/0001-81",
                           "Semestre/Ano: 01/ 2009", "Nome Empresarial: COMERCIAL DE TESTE LTDA",
                           "Declaração Retificadora: NÃO", "Situação Especial: NÃO",
                           "IRPJ\\s+1\\.234\\.567,89\\s+100,50\\n", "COSIRF\\s+5,00\\s+0,00\\n", "IPI\\s+0,00\\s+0,00\\n",
                           "Os débitos informados nesta declaração constituem", "CPF: 123\\.456\\.789-09",
                           "Telefone: \\(61\\) 33334444\\s+Ramal: 12\\s+FAX: \\(61\\) 33335555",
                           "Declaração recebida via Internet\\s+9876543210",
                           "pelo Agente Receptor AGENTE DE TESTE", "em 20/08/2009 às 10:20:30",
                           "exigido este número de recibo:\\s+10\\.29\\.38\\.47\\.56-12", versao,
                           "10\\.29\\.38\\.47\\.56\\n"}
            << QStringList{"NOTIFICAÇÃO", "fora\\s+de\\s+prazo", "Retificada", "certificado",
                           "Data do Evento:[^\\n]*\\d", "REC\\s*9876543210"};

        // Situation "2" prints as Fusão, and the event date 15032009 as 15/03/2009. The rectified
        // receipt 111111111122 prints as 11.11.11.11.11-22, and an 11-digit certificate is shown
        // with the CPF mask.
        ReciboEntrega retificadora = ReciboRecebido();
        retificadora.retificadora = true;
        retificadora.reciboRetificado = QStringLiteral("111111111122");
        retificadora.situacaoEspecial = QStringLiteral("2");
        retificadora.dataEvento = QStringLiteral("15032009");
        retificadora.certificado = QStringLiteral("12345678909");
        QTest::newRow("rectifying, special situation, signed")
            << retificadora << 1
            << QStringList{"Declaração Retificadora: SIM",
                           "Número do Recibo da Declaração Retificada: 11\\.11\\.11\\.11\\.11-22",
                           "Situação Especial: Fusão\\s+Data do Evento:\\s+15/03/2009",
                           "Essa declaração foi assinada com o certificado", "digital do NI 123\\.456\\.789-09"}
            << QStringList{"Situação Especial: NÃO"};

        // Without a receipt number, nothing about the reception is printed: no number, no agent
        // and no certificate text. The warning "Atenção! Para retificar" appears instead, and the
        // rectified number's line is expected to end empty.
        ReciboEntrega semNumero = ReciboRecebido();
        semNumero.retificadora = true;
        semNumero.certificado = QStringLiteral("11222333000181");
        semNumero.numeroRecibo.clear();
        QTest::newRow("rectified number unknown, not received")
            << semNumero << 1
            << QStringList{"Número do Recibo da Declaração Retificada:\\s*\\n", "Atenção! Para retificar"}
            << QStringList{"Retificada:[^\\n]*\\d", "recebida via Internet", "Agente Receptor", "9876543210",
                           "certificado"};

        // A 14-digit certificate is shown with the CNPJ mask.
        ReciboEntrega assinadaPorCnpj = ReciboRecebido();
        assinadaPorCnpj.certificado = QStringLiteral("11222333000181");
        QTest::newRow("signed by a company")
            << assinadaPorCnpj << 1 << QStringList{"digital do NI 11\\.222\\.333/0001-81"} << QStringList{};

        // 1.234.567,89 at 4% is 49.382,7156.
        QTest::newRow("notice, model III")
            << ReciboComNotificacao(QStringLiteral("3"), QStringLiteral("0")) << 2
            << QStringList{"fora\\s+de\\s+prazo", "Lançamento\\s+número\\s+12\\.34\\.56\\.78\\.90\\.12-34",
                           "MINISTÉRIO DA TALVERA\\s+NOTIFICAÇÃO DE LANÇAMENTO",
                           "SECRETARIA DA ORVAL DO BRASIL\\s+- MODELO III -",
                           "MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO BRAX", "1 - IDENTIFICAÇÃO DO CONTRIBUINTE",
                           "Local/Município: 08\\.12\\.3\\.00 / 7107",
                           "Semestre:\\s+1ºSemestre\\s+Ano: 2009\\s+N° de meses em atraso: 02",
                           "Prazo Final Entrega: 07/08/2009\\s+Data Entrega: 20/08/2009",
                           "\\(montante dos impostos e contribuições informado na BRAX\\):\\s+1\\.234\\.567,89",
                           "limitado a 20%:\\s+4%", "entrega da declaração:\\s+49\\.382,72",
                           "entrega da declaração \\(sem redução\\):\\s+24\\.691,36",
                           "depois\\s+do\\s+prazo\\s+da\\s+intimação", "Enquadramento Legal", "5 - INTIMAÇÃO",
                           "Nome: JOSE AUDITOR", "Matrícula Sipe/Siape: 01234567", "Local: DELEGACIA DE TESTE",
                           "Código da Receita Principal: 1345\\s+Período de Apuração: 20/08/2009",
                           "Data de Vencimento: 30/09/2009", "Valor: 18\\.518,52",
                           "Nº do Recibo de Entrega da Declaração:\\s+10\\.29\\.38\\.47\\.56-12",
                           "Nº da\\s+Notificação\\s+de\\s+Lançamento:\\s+12\\.34\\.56\\.78\\.90\\.12-34"}
            << QStringList{"com redução", "\\(multa mínima\\)"};

        // With indicadorMulta "1", the percentage and computed-fine lines end empty. The stored
        // 24.691,36 is printed as the minimum fine, and the "reduzida à metade" wording appears.
        QTest::newRow("notice, model I, minimum fine")
            << ReciboComNotificacao(QStringLiteral("1"), QStringLiteral("1")) << 2
            << QStringList{"- MODELO I -", "reduzida\\s+à\\s+metade", "limitado a 20%:\\n",
                           "Valor da multa por atraso na entrega da declaração:\\n",
                           "entrega da declaração \\(multa mínima\\):\\s+24\\.691,36"}
            << QStringList{"MODELO III", "sem redução", "com redução", "49\\.382,72"};

        // 1,25 at 2% is 0,025: the half cent goes up.
        ReciboEntrega metade = ReciboComNotificacao(QStringLiteral("2"), QStringLiteral("0"));
        // Only the fine changes: 1,25 at 2% prints as 0,03. The stored multa still prints
        // 24.691,36, here as the reduced value.
        metade.totalDebitos = 125;
        metade.notificacao.percentual = 2;
        QTest::newRow("notice, model II, half a cent")
            << metade << 2
            << QStringList{"- MODELO II -", "BRAX\\):\\s+1,25\\n", "limitado a 20%:\\s+2%",
                           "entrega da declaração:\\s+0,03\\n", "\\(com redução\\):\\s+24\\.691,36",
                           "vinte\\s+e\\s+cinco\\s+por\\s+cento"}
            << QStringList{"MODELO III", "sem redução"};

        ReciboEntrega semMulta = ReciboComNotificacao(QStringLiteral("3"), QStringLiteral("0"));
        // With nothing declared, the computed-fine line is expected to end empty.
        semMulta.totalDebitos = 0;
        QTest::newRow("notice, nothing declared")
            << semMulta << 2 << QStringList{"Valor da multa por atraso na entrega da declaração:\\n"}
            << QStringList{};
    }
    void recibo() {
        QFETCH(ReciboEntrega, recibo);
        QFETCH(int, paginas);
        QFETCH(QStringList, presentes);
        QFETCH(QStringList, ausentes);
        const QString caminho = m_saida.filePath(QStringLiteral("recibo.pdf"));
        QCOMPARE(imprime(caminho, recibo), ResultadoImpressao::Impressa);
        const QString texto = Pdftotext({QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        // pdftotext ends every page with a form feed, so their count is the page count. When there
        // are two pages, the second must begin the notice.
        QCOMPARE(int(texto.count(u'\f')), paginas);
        if (paginas == 2)
            QVERIFY(texto.split(u'\f').at(1).contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO")));
        for (const QString& trecho : presentes)
            QVERIFY2(texto.contains(QRegularExpression(trecho)), qPrintable(trecho));
        for (const QString& trecho : ausentes)
            QVERIFY2(!texto.contains(QRegularExpression(trecho)), qPrintable(trecho));
    }

    // Every question may stop the run, the last one between the notice's sections; nothing of a
    // stopped run is written.
    void cancelamentoEmQualquerSecao() {
        const ReciboEntrega recibo = ReciboComNotificacao(QStringLiteral("3"), QStringLiteral("0"));
        const QString caminho = m_saida.filePath(QStringLiteral("cancelado.pdf"));
        int perguntas = 0;
        // A run that never cancels counts how many questions the receipt asks. Removing its file
        // also checks that the file was written.
        QCOMPARE(imprime(caminho, recibo, [&] { ++perguntas; return false; }), ResultadoImpressao::Impressa);
        QVERIFY(perguntas > 10);
        QVERIFY(QFile::remove(caminho));
        // Each pass cancels at a different question. feitas == parada shows that no question is
        // asked after the stop, and no file may remain.
        for (int parada = 1; parada <= perguntas; ++parada) {
            int feitas = 0;
            QCOMPARE(imprime(caminho, recibo, [&] { return ++feitas == parada; }), ResultadoImpressao::Cancelada);
            QCOMPARE(feitas, parada);
            QVERIFY(!QFile::exists(caminho));
        }
    }

    // Long names and long texts stay inside the printable area: the receipt runs on to a
    // second page rather than past the bottom, and no word passes the right margin.
    void dadosLongosFicamNaPagina() {
        // The original messages are saved first so they can be restored after printing.
        const QStringList codigos{"801250", "801251", "801252", "801253", "801260", "801263", "801264"};
        QHash<QString, QString> originais;
        for (const QString& codigo : codigos)
            originais.insert(codigo, ValorSQL(QStringLiteral("SELECT No_Mensagem FROM CB_MENSAGENS WHERE "
                                                             "CO_MENSAGEM = '%1'").arg(codigo)).toString());
        // Each text five times over: more than the receipt's page holds.
        ExecutaSQL(QStringLiteral("UPDATE CB_MENSAGENS SET No_Mensagem = %1 WHERE CO_MENSAGEM IN ('%2')")
                       .arg(QStringList(5, QStringLiteral("No_Mensagem")).join(QStringLiteral(" || ' ' || ")),
                            codigos.join(QStringLiteral("', '"))));

        ReciboEntrega recibo = ReciboComNotificacao(QStringLiteral("3"), QStringLiteral("0"));
        // Names and fields far longer than a line, to force wrapping and page breaks.
        recibo.nomeEmpresarial = QStringLiteral("EMPRESA ") + QStringLiteral("MMMMMMMMMM ").repeated(10);
        recibo.agenteReceptor = QString(60, u'W');
        recibo.certificado = QStringLiteral("11222333000181");
        recibo.nomeRepresentante = QString(60, u'R');
        recibo.email = QString(60, u'e');
        recibo.notificacao.nomeAuditor = QString(60, u'A');
        recibo.notificacao.local = QString(50, u'L');
        recibo.notificacao.cargoAuditor = QString(50, u'C');
        const QString caminho = m_saida.filePath(QStringLiteral("longo.pdf"));
        const ResultadoImpressao resultado = imprime(caminho, recibo);

        // The messages are restored before the result is compared, because a failing QCOMPARE
        // leaves the slot and would skip the restore. Quotes are doubled for the SQL literal.
        for (auto i = originais.cbegin(); i != originais.cend(); ++i)
            ExecutaSQL(QStringLiteral("UPDATE CB_MENSAGENS SET No_Mensagem = '%1' WHERE CO_MENSAGEM = '%2'")
                           .arg(QString(i.value()).replace(u'\'', QStringLiteral("''")), i.key()));
        QCOMPARE(resultado, ResultadoImpressao::Impressa);

        const QString texto = Pdftotext({QStringLiteral("-layout"), caminho, QStringLiteral("-")});
        const QStringList paginas = texto.split(u'\f');
        // The receipt's overflow moves the warning to page 2, and the notice begins only after
        // that, so at least four pages.
        QVERIFY(paginas.size() >= 4);
        QVERIFY(!paginas.at(0).contains(QStringLiteral("Atenção!")));
        QVERIFY(paginas.at(1).contains(QStringLiteral("Atenção!")));
        QVERIFY(!paginas.at(1).contains(QStringLiteral("NOTIFICAÇÃO")));
        QVERIFY(texto.contains(QString(60, u'A')));

        // The page less the writer's margins (10 mm at the sides, 6 mm at top and bottom).
        const QString caixas = Pdftotext({QStringLiteral("-bbox"), caminho, QStringLiteral("-")});
        // The -bbox output gives the page size in points. At 72/25.4 points per millimetre, the
        // limits are the right and bottom margins plus half a point of tolerance.
        const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
        const QRegularExpressionMatch medida = pagina.match(caixas);
        QVERIFY(medida.hasMatch());
        const double milimetro = 72 / 25.4;
        const double direita = medida.captured(1).toDouble() - 10 * milimetro + 0.5;
        const double fundo = medida.captured(2).toDouble() - 6 * milimetro + 0.5;
        const QRegularExpression palavra(
            QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
        int palavras = 0;
        // Each word's right and bottom edges must stay within those limits, and the word itself is
        // named in any failure message.
        for (auto m = palavra.globalMatch(caixas); m.hasNext(); ++palavras) {
            const QRegularExpressionMatch p = m.next();
            QVERIFY2(p.captured(1).toDouble() <= direita, qPrintable(p.captured(3)));
            QVERIFY2(p.captured(2).toDouble() <= fundo, qPrintable(p.captured(3)));
        }
        // More than 300 matched words shows that the pattern really read the output, so the loop
        // above actually checked something.
        QVERIFY(palavras > 300);
    }
};

QTEST_MAIN(TesteImpressaoRecibo)
#include "tst_impressao_recibo.moc"
