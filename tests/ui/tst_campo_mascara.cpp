// The masked edit box every form uses.
#include "ui/CampoMascara.h"
#include "ui/mascaras_entrada.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QtTest>

class TesteCampoMascara : public QObject {
    Q_OBJECT

private slots:
    // A stored value goes into the free positions, a short one leaving the rest blank.
    void valorGuardadoVaiParaAsPosicoesLivres_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("CNPJ") << "99.999.999/9999-99;_" << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("day and month") << "99/99;_" << "0102" << "01/02";
        QTest::newRow("short value") << "99/99/9999;_" << "0102" << "01/02/____";
        QTest::newRow("empty") << "999.999.999-99;_" << "" << "___.___.___-__";
        QTest::newRow("state, upper-cased") << ">AA;_" << "sp" << "SP";
    }
    void valorGuardadoVaiParaAsPosicoesLivres() {
        QFETCH(QString, mascara);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        CampoMascara campo(QStringLiteral("tdbmCampo"), mascara);
        campo.setProperty("conteudo", valor);
        QCOMPARE(campo.displayText(), texto);
        QCOMPARE(campo.property("conteudo").toString(), valor.toUpper());
    }

    // A click anywhere right of what was typed lands on the first free position, so the
    // digits typed next are kept.
    void cliqueAlemDoTextoVaiParaPrimeiraPosicaoLivre_data() {
        QTest::addColumn<QString>("mascara");
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("conteudo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("empty CNPJ") << "99.999.999/9999-99;_" << "" << "11222333000181"
                                    << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("half-typed CNPJ") << "99.999.999/9999-99;_" << "11222" << "333000181"
                                         << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("date with a fixed year") << "99/99/\\2\\0\\0\\9;_" << "" << "1503"
                                                << "1503" << "15/03/2009";
        QTest::newRow("free date") << "99/99/9999;_" << "" << "01022009" << "01022009"
                                   << "01/02/2009";
    }
    void cliqueAlemDoTextoVaiParaPrimeiraPosicaoLivre() {
        QFETCH(QString, mascara);
        QFETCH(QString, antes);
        QFETCH(QString, digitado);
        QFETCH(QString, conteudo);
        QFETCH(QString, texto);

        QWidget janela;
        CampoMascara campo(QStringLiteral("tdbmCampo"), mascara, &janela);
        campo.resize(300, campo.sizeHint().height());
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        if (!antes.isEmpty()) {
            campo.setFocus();
            campo.setCursorPosition(0);
            QTest::keyClicks(&campo, antes);
        }
        QCOMPARE(campo.vazio(), antes.isEmpty());

        // Near the right edge: far past the mask's last character.
        QTest::mouseClick(&campo, Qt::LeftButton, {}, QPoint(campo.width() - 4, campo.height() / 2));
        QVERIFY(campo.hasFocus());
        QCOMPARE(campo.cursorPosition(), campo.primeiraPosicaoLivre());
        QTest::keyClicks(&campo, digitado);

        QCOMPARE(campo.conteudo(), conteudo);
        QCOMPARE(campo.text(), texto);
    }

    // A click inside what was typed keeps its place, so the user can correct a digit.
    void cliqueNoTextoFicaOndeFoi() {
        QWidget janela;
        CampoMascara campo(QStringLiteral("tdbmCampo"), QStringLiteral("99/99/9999;_"), &janela);
        campo.resize(300, campo.sizeHint().height());
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        campo.setText(QStringLiteral("01022009"));
        // On the first characters of the box.
        QTest::mouseClick(&campo, Qt::LeftButton, {},
                          QPoint(campo.fontMetrics().horizontalAdvance(QStringLiteral("01")) + 4,
                                 campo.height() / 2));
        QVERIFY(campo.cursorPosition() < 4);
    }

    // The focus given by the sheet (a new record, a refused value) also lands on the first
    // free position: the keys typed next fill the box.
    void focoDoProgramaNaPrimeiraPosicaoLivre() {
        QWidget janela;
        auto* disposicao = new QVBoxLayout(&janela);
        auto* anterior = new QLineEdit(&janela);
        auto* campo = new CampoMascara(QStringLiteral("tdbmCampo"), MascaraEntrada::CNPJ, &janela);
        disposicao->addWidget(anterior);
        disposicao->addWidget(campo);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        anterior->setFocus();
        campo->setCursorPosition(campo->text().size());
        campo->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(campo->hasFocus());
        QCOMPARE(campo->cursorPosition(), 0);
        QTest::keyClicks(campo, QStringLiteral("11222333000181"));
        QCOMPARE(campo->conteudo(), QStringLiteral("11222333000181"));

        // Emptied while it has the focus (a new record): typing starts over at the left.
        campo->defineConteudo({});
        QTest::keyClicks(campo, QStringLiteral("11444777000161"));
        QCOMPARE(campo->conteudo(), QStringLiteral("11444777000161"));
    }
};

QTEST_MAIN(TesteCampoMascara)
#include "tst_campo_mascara.moc"
