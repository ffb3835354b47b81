// The instalment agreement of a debt: its amount goes to the debt's total as it is left, and
// its process number is kept only when it is one.
#include "debts/frmParcelamento.h"
#include "debts/grupo_corrente.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"

#include <QSqlError>
#include <QtTest>

class TestFrmParcelamento : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_debito = 0;

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        const int declaracao = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(declaracao));
        m_debito = InsereDebito(declaracao, QStringLiteral("02"), QStringLiteral("056101"));
        ExecutaSQL(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (id_debito, In_Seq_Reg) VALUES (%1, 1)")
                    .arg(m_debito));
        QVERIFY(CarregaDebitoCorrente(m_debito));
        QVERIFY(m_area.mostra());
    }

    void valorENumero() {
        auto* ficha = m_area.abre(new frmParcelamento);
        QCOMPARE(AtalhosRepetidos(ficha), QStringList());
        QCOMPARE(ControlesSemNome(ficha), QStringList());
        auto* valor = ficha->findChild<CampoValor*>(QStringLiteral("tdbnVaParcDeb"));
        auto* numero = ficha->findChild<CampoMascara*>(QStringLiteral("tdbmNuProcesso"));

        valor->setText(QStringLiteral("500,00"));
        QVERIFY(ficha->saiDoCampo(valor));
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT VA_Parcelamento_Formalizado FROM DEBITO"))),
                 Moeda::deCentavos(50000));

        // 17 digits beginning "00": the 15-digit number is kept, shown with its separators.
        numero->defineConteudo(QStringLiteral("00108800000010914"));
        QVERIFY(ficha->saiDoCampo(numero));
        QCOMPARE(ValorSQL(QStringLiteral("SELECT Nu_Processo FROM PARCELAMENTO_FORMALIZADO")).toString(),
                 QStringLiteral("108800000010914"));

        // A wrong check digit: told, and the number is not kept.
        m_apresentador.limpa();
        numero->defineConteudo(QStringLiteral("108800000010915"));
        QVERIFY(ficha->saiDoCampo(numero));
        QCOMPARE(m_apresentador.caixas().size(), 1);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COALESCE(Nu_Processo, '') FROM PARCELAMENTO_FORMALIZADO")).toString(),
                 QString());

        // Changed elsewhere (an import): opening the sheet brings the total up to date.
        ExecutaSQL(QStringLiteral("UPDATE PARCELAMENTO_FORMALIZADO SET Va_Parcelado_Debito = 70000"));
        m_area.abre(new frmParcelamento);
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT VA_Parcelamento_Formalizado FROM DEBITO"))),
                 Moeda::deCentavos(700));
    }
};

QTEST_MAIN(TestFrmParcelamento)
#include "tst_frmParcelamento.moc"
