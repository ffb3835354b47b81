// The identification of a declaration in the import and restore confirmations.
#include "declaration/descricao_declaracao.h"
#include "support/diretorio_programa_teste.h"

#include <QtTest>

class TesteDescricaoDeclaracao : public QObject {
    Q_OBJECT

private slots:
    void descricao_data() {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<bool>("retificadora");
        QTest::addColumn<QString>("esperado");
        const QString inicio = QStringLiteral("Nome Empresarial: \r\nACME LTDA\r\nCNPJ: 11.222.333/0001-81") +
                               QString(30, QLatin1Char(' ')) + QStringLiteral("Semestre/Ano: 02/ 2009\r\n");
        QTest::newRow("normal original") << "0" << "00000000" << false
                                         << inicio + "Situação: Normal\r\nTipo: Original\r\n";
        QTest::newRow("fusão retificadora") << "2" << "20091015" << true
                                            << inicio + "Situação: Fusão   Data: 15/10/2009\r\nTipo: Retificadora\r\n";
    }
    // Each row opens the test program's database before the call, and the test stops there if it
    // cannot be opened.
    void descricao() {
        QFETCH(QString, situacao);
        QFETCH(QString, evento);
        QFETCH(bool, retificadora);
        QFETCH(QString, esperado);
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        // The bare digits "11222333000181" must come back as 11.222.333/0001-81, and period
        // "200902" as "Semestre/Ano: 02/ 2009". The event date appears only in the second row's
        // expected text: 20091015 is printed as "Data: 15/10/2009" after the situation.
        QCOMPARE(DescreveDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("ACME LTDA"),
                                    QStringLiteral("200902"), situacao, evento, retificadora),
                 esperado);
    }
};

// No widget is involved, so the test runs under a core application.
QTEST_GUILESS_MAIN(TesteDescricaoDeclaracao)
#include "tst_descricao_declaracao.moc"
