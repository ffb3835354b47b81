// The published layout of the delivery file is what the dictionary says: regenerated from the
// template database, it must equal the committed document.
#include "delivery/documento_leiaute.h"
#include "support/diretorio_programa_teste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TesteDocumentoLeiaute : public QObject {
    Q_OBJECT

private slots:
    void documentoAtualizado() {
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        const std::optional<QString> gerado = GeraDocumentoLeiaute();
        QVERIFY(gerado);

        const QString caminho =
            QFileInfo(QStringLiteral(__FILE__))
                .dir()
                .filePath(QStringLiteral("../../docs/leiaute-arquivo-entrega.md"));
        QFile arquivo(caminho);
        QVERIFY2(arquivo.open(QIODevice::ReadOnly), qPrintable(caminho));
        const QString publicado = QString::fromUtf8(arquivo.readAll());
        QVERIFY2(publicado == *gerado,
                 "docs/leiaute-arquivo-entrega.md differs from the dictionary; regenerate it with "
                 "cmake --build <build> --target leiaute_documento");
    }
};

QTEST_GUILESS_MAIN(TesteDocumentoLeiaute)
#include "tst_documento_leiaute.moc"
