// Finding the transmission program and the command line it is started with.
#include "transmission/envio_declaracao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TesteEnvioDeclaracao : public QObject {
    Q_OBJECT

    static QString GravaIni(const QTemporaryDir& pasta, const QByteArray& texto) {
        // The file is always named tarvex.ini inside the temporary folder, and any earlier content
        // is truncated; the path is returned so the caller can pass it to
        // LeConfiguracaoTransmissor.
        const QString caminho = pasta.filePath(QStringLiteral("tarvex.ini"));
        QFile arquivo(caminho);
        arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate);
        arquivo.write(texto);
        return caminho;
    }

private slots:
    void regraDaVersao_data() {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<bool>("utilizavel");
        // By these rows, 2005 is accepted only from 06 on (200505 and a bare 2005 are refused),
        // any suffix is accepted for 2006 to 2010, and 2004, 2011, an empty string and a
        // non-numeric year are all refused.
        QTest::newRow("2005 06") << QStringLiteral("200506") << true;
        QTest::newRow("2005 05") << QStringLiteral("200505") << false;
        QTest::newRow("2005 sem número") << QStringLiteral("2005") << false;
        QTest::newRow("2006") << QStringLiteral("200601") << true;
        QTest::newRow("2010 qualquer") << QStringLiteral("2010zz") << true;
        QTest::newRow("2011") << QStringLiteral("201101") << false;
        QTest::newRow("2004") << QStringLiteral("200499") << false;
        QTest::newRow("vazia") << QString() << false;
        QTest::newRow("letras") << QStringLiteral("abcd06") << false;
    }
    void regraDaVersao() {
        QFETCH(QString, versao);
        QFETCH(bool, utilizavel);
        QCOMPARE(VersaoTransmissorUtilizavel(versao), utilizavel);
    }

    // Values are taken as written (commas, quotes inside, blanks), cut at 128 characters;
    // the program counts as installed only with its library in its folder.
    void leituraDaConfiguracao() {
        QTemporaryDir pasta;
        // The value holds a comma, a blank and a non-ASCII letter, and it is 22 + 140 = 162
        // characters long, so the cut to 128 is exercised.
        const QString programa = QStringLiteral("/opt/Tarvix, versão 2/") + QString(140, u'x');
        // The [Outra] section comes first with its own Programa key, so only the TARVEX section
        // may be read; the lower-case "programa" key must still be found, and the quoted Versao
        // must come back without its quotes.
        const QString ini = GravaIni(pasta, QStringLiteral("[Outra]\nPrograma=nao\n[TARVEX]\nprograma=%1\nPath=%2\nVersao=\"200601\"\n")
                                                .arg(programa, pasta.path())
                                                .toUtf8());
        ConfiguracaoTransmissor configuracao = LeConfiguracaoTransmissor(ini);
        QVERIFY(configuracao.registrado);
        QCOMPARE(configuracao.programa, programa.left(128));
        QCOMPARE(configuracao.versao, QStringLiteral("200601"));
        // At this point Path names a folder that holds only the ini file, so the program does not
        // count as installed.
        QVERIFY(!TransmissorInstalado(configuracao));
        QFile biblioteca(pasta.filePath(QStringLiteral("paldor21.dll")));
        QVERIFY(biblioteca.open(QIODevice::WriteOnly));
        biblioteca.close();
        // An empty paldor21.dll is enough: it only has to exist in the Path folder.
        QVERIFY(TransmissorInstalado(configuracao));
        configuracao.versao = QStringLiteral("201101");
        // The same folder with version 201101 is refused, so a usable version is needed as well as
        // the library.
        QVERIFY(!TransmissorInstalado(configuracao));
        // When the ini file does not exist, the result is not registered.
        QVERIFY(!LeConfiguracaoTransmissor(pasta.filePath(QStringLiteral("falta.ini"))).registrado);
    }

    // The command is one argument after the program, whatever the caption and path hold,
    // and the receiving side gets the path back whole.
    void linhaDeComando() {
        QTemporaryDir pasta;
        // The folder name holds shell metacharacters and both kinds of quotes, and mkpath creates
        // it so the delivery file can really exist.
        const QString caminho = pasta.filePath(QStringLiteral("a & b \"c\" 'd' $(x)/11222333000181-BRAXS14-200901-ORIGI.dec"));
        QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        const QString legenda = QStringLiteral("  BRAX Semestral 1.4 - Silva & Filhos \"Ltda\" ; rm -rf / ");
        const ComandoEnvio comando = MontaComandoEnvio(QStringLiteral("/opt/Tarvix/tarvix"), legenda, caminho);
        QCOMPARE(comando.programa, QStringLiteral("/opt/Tarvix/tarvix"));
        // The command has a single argument: the trimmed caption, '&', the path, then "&BRAX21"
        // followed by two blanks.
        QCOMPARE(comando.argumentos,
                 QStringList{legenda.trimmed() + u'&' + caminho + QStringLiteral("&BRAX21  ")});
        // The caption itself holds an '&' ("Silva & Filhos"), yet both parts must come back whole,
        // so the request is not split at its first '&'.
        const PedidoEnvio pedido = InterpretaPedidoEnvio(comando.argumentos.first());
        QVERIFY(pedido.valido);
        QCOMPARE(pedido.legenda, legenda.trimmed());
        QCOMPARE(pedido.caminho, caminho);
        // A bare path with no caption or suffix is not a valid request.
        QVERIFY(!InterpretaPedidoEnvio(caminho).valido);
    }
};

QTEST_MAIN(TesteEnvioDeclaracao)
#include "tst_envio_declaracao.moc"
