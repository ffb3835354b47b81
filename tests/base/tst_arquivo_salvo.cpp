// A file written through QSaveFile takes its final name only when every byte was written.
#include "base/arquivo_salvo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Makes writes past a size fail (EFBIG) for this process while it lives.
class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_anterior);
        rlimit limite = m_anterior;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteTamanhoArquivo() { setrlimit(RLIMIT_FSIZE, &m_anterior); }

private:
    rlimit m_anterior{};
};

QByteArray Conteudo(const QString& caminho) {
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

class TesteArquivoSalvo : public QObject {
    Q_OBJECT

private slots:
    void completoTomaONome() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("saida.dec"));
        QSaveFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        QCOMPARE(arquivo.write("linha 1\r\nlinha 2\r\n"), qint64(18));
        QVERIFY(ConcluiArquivoSalvo(arquivo));
        QCOMPARE(Conteudo(caminho), QByteArray("linha 1\r\nlinha 2\r\n"));
    }

    // The last write sits in the buffer until the end; when the disk refuses it, the file
    // does not take its name and the older file of that name stays as it was.
    void ultimaEscritaFalhaNadaMuda() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("saida.dec"));
        {
            QFile antigo(caminho);
            QVERIFY(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo\r\n");
        }
        {
            QSaveFile arquivo(caminho);
            QVERIFY(arquivo.open(QIODevice::WriteOnly));
            const LimiteTamanhoArquivo limite(64);
            QCOMPARE(arquivo.write(QByteArray(100, 'x')), qint64(100)); // only buffered
            QVERIFY(!ConcluiArquivoSalvo(arquivo));
            QVERIFY(arquivo.error() != QFileDevice::NoError);
            QVERIFY(!arquivo.errorString().isEmpty());
        }
        QCOMPARE(Conteudo(caminho), QByteArray("antigo\r\n"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("saida.dec")});
    }
};

QTEST_MAIN(TesteArquivoSalvo)
#include "tst_arquivo_salvo.moc"
