// The road after writing: a written declaration handed to the local reception, its receipt
// read back through every check and printed; forged and damaged receipts refused.
#include "base/configuracao.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "delivery/declaracoes_gravadas.h"
#include "delivery/destino_zev.h"
#include "printing/impressao_recibo.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "transmission/arquivo_recibo.h"
#include "transmission/autenticidade_recibo.h"
#include "transmission/envio_declaracao.h"
#include "transmission/leitura_recibo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The local reception program is built into the build folder under the name recepcao_local.
QString Recepcao() {
    return QDir(DiretorioProgramaDaCompilacao()).filePath(QStringLiteral("recepcao_local"));
}

QByteArray Le(const QString& caminho) {
    QFile arquivo(caminho);
    // A file that cannot be opened reads as an empty array, so a missing receipt gives zero lines
    // instead of an error.
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

void Grava(const QString& caminho, const QByteArray& bytes) {
    QFile arquivo(caminho);
    // Truncate makes the new bytes replace the whole file, even when they are shorter than before.
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(bytes);
}

QString TextoPdf(const QString& pdf) {
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    texto.waitForFinished();
    return QString::fromUtf8(texto.readAllStandardOutput());
}

// Runs the local reception as the program starts it; its exit code.
int Recebe(const QStringList& opcoes, const QString& legenda, const QString& caminho, QString* saida = nullptr) {
    QProcess recepcao;
    const ComandoEnvio comando = MontaComandoEnvio(Recepcao(), legenda, caminho);
    // --texto and --dir come first, then the case's options, and the single request argument from
    // MontaComandoEnvio comes last, just as the program would pass it.
    recepcao.start(comando.programa, QStringList{QStringLiteral("--texto"), QStringLiteral("--dir"),
                                                 Programa().diretorioPrograma} + opcoes + comando.argumentos);
    // Waits at most 30 seconds. The exit code is what decides each test; when saida is given,
    // standard output and standard error are joined into it.
    recepcao.waitForFinished(30000);
    if (saida)
        *saida = QString::fromUtf8(recepcao.readAllStandardOutput() + recepcao.readAllStandardError());
    return recepcao.exitCode();
}

// Lines of a file without CR LF, and back.
QList<QByteArray> Linhas(const QByteArray& bytes) {
    QList<QByteArray> linhas = bytes.split('\n');
    // A file that ends in CRLF leaves an empty last piece after the split, and removeLast drops
    // it; chop(1) then removes each '\r'. For example, "A\r\nB\r\n" becomes ["A\r", "B\r", ""] and
    // then ["A", "B"]. A file without the final newline would lose its real last line.
    linhas.removeLast();
    for (QByteArray& linha : linhas)
        linha.chop(1);
    return linhas;
}
QByteArray Junta(const QList<QByteArray>& linhas) {
    QByteArray bytes;
    // Every line, the last one included, gets CRLF, so Junta(Linhas(x)) gives x back for a file
    // that ends in CRLF.
    for (const QByteArray& linha : linhas)
        bytes += linha + "\r\n";
    return bytes;
}

// Gives a receipt line a content and the check values the chain then needs, as a forger who
// knows the format (but not the key) would.
QByteArray RefazControles(QList<QByteArray> linhas) {
    // estado starts at zero and the same variable goes to each call in file order, so every check
    // value depends on the lines before it.
    quint32 estado = 0;
    for (QByteArray& linha : linhas) {
        // Only lines longer than 10 characters that start with one of these prefixes are rebuilt;
        // every other line is kept as it is.
        if (linha.size() <= 10 || !(linha.startsWith("RECIBO") || linha.startsWith("RC") || linha.startsWith("NC") ||
                                    linha.startsWith("VC") || linha.startsWith("MC") || linha.startsWith("TC")))
            continue;
        // The last 10 characters are the check value: the rest is kept, and a new check is
        // computed from it.
        const QByteArray conteudo = linha.left(linha.size() - 10);
        linha = conteudo + CalcHash10Recibo(conteudo, estado).toLatin1();
    }
    return Junta(linhas);
}

} // namespace

class TesteRecibo : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste* m_diretorio = nullptr;
    ApresentadorRoteirizado* m_apresentador = nullptr;
    QString m_entrega; // the written declaration's file
    QString m_recibo;

private slots:
    void init() {
        // init and cleanup run around every test function, so each one gets a fresh folder,
        // database, presenter and written declaration; cleanup deletes them in the reverse order.
        m_diretorio = new DiretorioProgramaTeste;
        m_apresentador = new ApresentadorRoteirizado;
        QVERIFY(m_diretorio->abreBanco());
        const int id = CriaDeclaracaoExemplo({});
        QVERIFY(id > 0);
        QCOMPARE(GravarDisqueteZEV(id, {}, nullptr, &m_entrega), ResultadoGravacao::Gravada);
        const QFileInfo arquivo(m_entrega);
        m_recibo = arquivo.absolutePath() + u'/' + arquivo.completeBaseName() + QStringLiteral(".rec");
    }
    void cleanup() {
        delete m_apresentador;
        m_apresentador = nullptr;
        delete m_diretorio;
        m_diretorio = nullptr;
    }

    // Write, transmit to the local reception, read the receipt and print it.  The caption
    // the program passes may hold blanks, quotes and "&": the path still arrives whole.
    void caminhoCompleto() {
        QVERIFY(TestaDeclaracaoGravada(m_entrega));
        // Before any transmission, reading the folder gives no received receipt.
        QVERIFY(!LeRecibo(QFileInfo(m_entrega).absolutePath()).recibo.recebida());

        QString saida;
        // The caption mixes double quotes, single quotes and '&', yet the reception must still
        // find the delivery file.
        QCOMPARE(Recebe({}, QStringLiteral("BRAX Semestral 1.4 - \"Silva & Filhos\" 'Ltda'"), m_entrega, &saida), 0);
        QVERIFY2(saida.contains(QStringLiteral("simulação")), qPrintable(saida));
        QVERIFY(QFile::exists(m_recibo));

        const LeituraRecibo leitura = LeRecibo(QFileInfo(m_entrega).absolutePath());
        QVERIFY2(leitura.lido(), qPrintable(leitura.mensagem));
        const ReciboEntrega& recibo = leitura.recibo;
        QVERIFY(recibo.recebida());
        QCOMPARE(recibo.numeroRecibo.size(), 10);
        // The first ten characters of reciboParaRetificar must equal the file value.
        QCOMPARE(recibo.reciboParaRetificar.left(10), recibo.valorArquivo);
        QCOMPARE(recibo.dataRecepcao, QDate::currentDate());
        QVERIFY(!recibo.notificacao.existe());
        QVERIFY(!recibo.nomeEmpresarial.isEmpty());
        QVERIFY(recibo.totalDebitos > 0);

        const QString pdf = QDir(m_diretorio->caminho()).filePath(QStringLiteral("recibo.pdf"));
        QCOMPARE(ImprimeEmPdf(pdf, [&](PaginaCaracteres& pagina) { return ImprimeRecibo(pagina, recibo); }),
                 ResultadoImpressao::Impressa);
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO BRAX")));
        QVERIFY(texto.contains(recibo.numeroRecibo));
        QVERIFY(!texto.contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO")));
    }

    // A late delivery carries the notice of the model asked for.
    void notificacaoDeAtraso() {
        // Notice model 3 with 4 months of delay; the receipt then gives the months back as "04"
        // and a percentage of 8.
        QCOMPARE(Recebe({QStringLiteral("--notificacao"), QStringLiteral("3"), QStringLiteral("--meses"),
                         QStringLiteral("4")},
                        QStringLiteral("BRAX"), m_entrega),
                 0);
        const LeituraRecibo leitura = LeRecibo(QFileInfo(m_entrega).absolutePath());
        QVERIFY2(leitura.lido(), qPrintable(leitura.mensagem));
        const NotificacaoLancamento& n = leitura.recibo.notificacao;
        QCOMPARE(n.modelo, QStringLiteral("3"));
        QCOMPARE(n.mesesAtraso, QStringLiteral("04"));
        QCOMPARE(n.percentual, 8);

        const QString pdf = QDir(m_diretorio->caminho()).filePath(QStringLiteral("notificacao.pdf"));
        QCOMPARE(ImprimeEmPdf(pdf, [&](PaginaCaracteres& pagina) { return ImprimeRecibo(pagina, leitura.recibo); }),
                 ResultadoImpressao::Impressa);
        const QString texto = TextoPdf(pdf);
        QVERIFY(texto.contains(QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO")));
        // The model is printed as the Roman numeral III between dashes, with any amount of white
        // space around it.
        QVERIFY(texto.contains(QRegularExpression(QStringLiteral("- MODELO\\s+III\\s+-"))));
    }

    // The reception refuses a delivery file changed after writing, and writes no receipt.
    void recepcaoRecusaArquivoAlterado() {
        QByteArray bytes = Le(m_entrega);
        // r10 points at the CR in front of the R10 record, so offset 20 is the 19th character of
        // that record. A '1' becomes '2' and any other character becomes '1', so exactly one byte
        // changes.
        const qsizetype r10 = bytes.indexOf("\r\nR10");
        QVERIFY(r10 > 0);
        bytes[r10 + 20] = bytes[r10 + 20] == '1' ? '2' : '1';
        Grava(m_entrega, bytes);
        QString saida;
        // The reception exits with 1, reports "recusada" and writes no .rec file.
        QCOMPARE(Recebe({}, QStringLiteral("BRAX"), m_entrega, &saida), 1);
        QVERIFY(saida.contains(QStringLiteral("recusada")));
        QVERIFY(!QFile::exists(m_recibo));
    }

    // Each damaged or forged receipt is refused with its message.
    void recibosDanificados_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        // Cases 0, 1 and 3 break the layout and expect 990095; cases 2, 4, 5 and 6 expect 990020;
        // cases 7 and 8 expect 990010; case 9 expects 700030.
        QTest::newRow("primeira linha curta") << 0 << QStringLiteral("990095");
        QTest::newRow("segunda linha com tamanho errado") << 1 << QStringLiteral("990095");
        QTest::newRow("controle errado na segunda linha") << 2 << QStringLiteral("990020");
        QTest::newRow("trailer curto logo após a recepção") << 3 << QStringLiteral("990095");
        QTest::newRow("número de recibo forjado") << 4 << QStringLiteral("990020");
        QTest::newRow("recibo de outro CNPJ") << 5 << QStringLiteral("990020");
        QTest::newRow("notificação com tamanho errado") << 6 << QStringLiteral("990020");
        QTest::newRow("declaração alterada") << 7 << QStringLiteral("990010");
        QTest::newRow("recibo de outro nome") << 8 << QStringLiteral("990010");
        QTest::newRow("arquivo a mais na pasta") << 9 << QStringLiteral("700030");
    }
    void recibosDanificados() {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        const QString pasta = QFileInfo(m_entrega).absolutePath();
        // Each case starts from a real receipt with notice model 1, which must have six lines.
        QCOMPARE(Recebe({QStringLiteral("--notificacao"), QStringLiteral("1")}, QStringLiteral("BRAX"), m_entrega), 0);
        QList<QByteArray> linhas = Linhas(Le(m_recibo));
        QCOMPARE(linhas.size(), 6);
        // The values read before any damage are what cases 4 and 5 use to forge a receipt.
        const ReciboEntrega declarado = LeRecibo(pasta).recibo;

        switch (caso) {
        case 0:
            // Drops the first character of the first line and leaves the checks as they were.
            linhas[0].remove(0, 1);
            Grava(m_recibo, Junta(linhas));
            break;
        case 1:
            linhas[1].insert(20, ' ');
            // A blank is inserted at position 20 and the checks are recomputed, so only the line's
            // length is wrong.
            Grava(m_recibo, RefazControles(linhas));
            break;
        case 2:
            // One character of the second line is flipped without recomputing the check, so only
            // the check value disagrees.
            linhas[1][60] = linhas[1][60] == '1' ? '2' : '1';
            Grava(m_recibo, Junta(linhas));
            break;
        case 3:
            Grava(m_recibo, RefazControles({linhas[0], linhas[1], linhas[5].left(40)}));
            break;
        case 4:
        case 5: {
            // Every check value right, but the number does not come from the key.
            DadosArquivoRecibo forjado;
            forjado.cnpj = declarado.cnpj;
            forjado.valorArquivo = declarado.valorArquivo;
            forjado.recepcao = QDateTime(declarado.dataRecepcao, declarado.horaRecepcao);
            // Case 4 uses a fixed number. Case 5 uses a number really made with the key, but for
            // CNPJ 11222333000181, while the receipt carries the declared CNPJ.
            forjado.numeroRecibo = caso == 4 ? QStringLiteral("1234567890")
                                             : NumeroReciboAutenticado(ChaveAutenticacaoRecibo(),
                                                                       {QStringLiteral("11222333000181"),
                                                                        declarado.valorArquivo, forjado.recepcao});
            Grava(m_recibo, MontaArquivoRecibo(forjado));
            break;
        }
        case 6:
            // Chopping 11 characters takes off the 10 check characters and one content character;
            // the 10 blanks hold the place that RefazControles then fills. The notice line ends up
            // one character short but with valid checks, and 990020 is expected instead of 990095.
            linhas[2].chop(11);
            linhas[2] += "          ";
            Grava(m_recibo, RefazControles(linhas));
            break;
        case 7: {
            QByteArray bytes = Le(m_entrega);
            const qsizetype r10 = bytes.indexOf("\r\nR10");
            // The receipt is left intact, and one byte of the delivery file at R10 offset 30
            // changes, so the two no longer match.
            bytes[r10 + 30] = bytes[r10 + 30] == '1' ? '2' : '1';
            Grava(m_entrega, bytes);
            break;
        }
        case 8:
            // The receipt keeps its content, but its name no longer matches the delivery file's
            // name.
            QVERIFY(QFile::rename(m_recibo, QDir(pasta).filePath(QStringLiteral("outro.rec"))));
            break;
        case 9:
            // A stray file is added to the declaration's folder.
            Grava(QDir(pasta).filePath(QStringLiteral("nota.txt")), "x");
            break;
        }
        const LeituraRecibo leitura = LeRecibo(pasta);
        QCOMPARE(leitura.mensagem, mensagem);
        // In every case, a refused read gives no received receipt.
        QVERIFY(!leitura.recibo.recebida());
    }

    // The list of written declarations: a hand-edited file is left out, an emptied folder
    // goes, and the receipt's presence shows.
    void listaDeDeclaracoesGravadas() {
        const QString base = QDir(m_diretorio->caminho()).filePath(NomePastaDeclaracoesGravadas);
        // Right after writing, the list for receipts has the one declaration, marked as not
        // transmitted until Recebe writes its receipt.
        QList<DeclaracaoGravada> lista = ListaDeclaracoesGravadas(base, FinalidadeLista::Recibo);
        QCOMPARE(lista.size(), 1);
        QVERIFY(!lista.first().transmitida);
        QCOMPARE(Recebe({}, QStringLiteral("BRAX"), m_entrega), 0);
        QVERIFY(ListaDeclaracoesGravadas(base, FinalidadeLista::Recibo).first().transmitida);

        // An empty folder with a declaration-like name is created inside the base folder.
        const QString vazia = QDir(base).filePath(QStringLiteral("11222333000181-BRAXS14-200901-ORIGI"));
        QVERIFY(QDir().mkpath(vazia));
        QByteArray bytes = Le(m_entrega);
        // Byte 200 of the delivery file changes ('A' becomes 'B', anything else becomes 'A');
        // after that, the list for transmission is empty and the empty folder no longer exists.
        bytes[200] = bytes[200] == 'A' ? 'B' : 'A';
        Grava(m_entrega, bytes);
        QVERIFY(ListaDeclaracoesGravadas(base, FinalidadeLista::Transmissao).isEmpty());
        QVERIFY(!QFileInfo::exists(vazia));
    }
};

QTEST_MAIN(TesteRecibo)
#include "tst_recibo.moc"
