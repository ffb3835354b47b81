// Finishing or undoing what an interrupted import or restore left behind.
#include "store/banco.h"
#include "store/consultas.h"
#include "store/limpeza.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Inserts a declaration in the given state with one debt and one import key.
int Declaracao(const QString& cnpj, int operacao, int excluida = 0) {
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, In_Operacao, In_Decla_Excluida) "
                                    "VALUES (:cnpj, '200902', :operacao, :excluida)"));
    consulta.bindValue(QStringLiteral(":cnpj"), cnpj);
    consulta.bindValue(QStringLiteral(":operacao"), operacao);
    consulta.bindValue(QStringLiteral(":excluida"), excluida);
    if (!consulta.exec())
        return 0;
    const int id = consulta.lastInsertId().toInt();
    consulta.exec(QStringLiteral("INSERT INTO DEBITO (id_declaracao) VALUES (%1)").arg(id));
    consulta.exec(QStringLiteral("INSERT INTO Chaves_TXT (Co_Chave, Id_Declaracao) VALUES ('R10', %1)").arg(id));
    return id;
}

void AtualizaExcluida(int id, int excluida) {
    QSqlQuery(Banco()).exec(
        QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = %1 WHERE id_declaracao = %2").arg(excluida).arg(id));
}

// State of a declaration as "operation/excluded", or "-" when it is gone.
QString Estado(int id) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT In_Operacao, In_Decla_Excluida FROM DECLARACAO WHERE id_declaracao = %1").arg(id));
    if (!consulta.next())
        return QStringLiteral("-");
    return consulta.value(0).toString() + QLatin1Char('/') + consulta.value(1).toString();
}

int Conta(const QString& sql) {
    QSqlQuery consulta(Banco());
    consulta.exec(sql);
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

} // namespace

class TesteLimpeza : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_diretorio.abreBanco()); }

    // A completed replacement: the old declaration and its rows go, the new one is normal.
    void substituicaoConcluida() {
        const int antiga = Declaracao(QStringLiteral("11111111000191"), 0);
        const int nova = Declaracao(QStringLiteral("11111111000191"), 2, antiga);
        const int outra = Declaracao(QStringLiteral("22222222000191"), 0);
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(antiga), QStringLiteral("-"));
        QCOMPARE(Estado(nova), QStringLiteral("0/0"));
        QCOMPARE(Estado(outra), QStringLiteral("0/0"));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), 2);
        QCOMPARE(ContaDeclaracoes(), 2);
    }

    // An import that replaced a marked declaration and never finished: the half-imported
    // declaration and its keys go; the marked one is normal again.
    void importacaoInterrompida() {
        const int marcada = Declaracao(QStringLiteral("11111111000191"), 0);
        const int importada = Declaracao(QStringLiteral("11111111000191"), 3);
        MarcaDeclaracaoExistente(marcada, importada);
        QCOMPARE(Estado(marcada), QStringLiteral("999/%1").arg(importada));
        QCOMPARE(ContaDeclaracoes(), 0);
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(importada), QStringLiteral("-"));
        QCOMPARE(Estado(marcada), QStringLiteral("0/0"));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM Chaves_TXT WHERE Id_Declaracao = %1").arg(importada)), 0);
        QCOMPARE(ContaDeclaracoes(), 1);
    }

    void estadosEmCriacao_data() {
        QTest::addColumn<int>("operacao");
        QTest::newRow("restauração (1)") << 1;
        QTest::newRow("importação (3)") << 3;
        QTest::newRow("7") << 7;
        QTest::newRow("9") << 9;
    }
    void estadosEmCriacao() {
        QFETCH(int, operacao);
        const int parcial = Declaracao(QStringLiteral("33333333000191"), operacao);
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(parcial), QStringLiteral("-"));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), 0);
    }

    // A declaration marked for replacement whose replacement is gone.
    void marcadaSemSubstituta() {
        const int marcada = Declaracao(QStringLiteral("11111111000191"), 0);
        MarcaDeclaracaoExistente(marcada, 4242);
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(marcada), QStringLiteral("-"));
    }

    // A marked declaration whose replacement is complete goes with the replacement step.
    void marcadaComSubstitutaConcluida() {
        const int marcada = Declaracao(QStringLiteral("11111111000191"), 0);
        const int nova = Declaracao(QStringLiteral("11111111000191"), 2);
        MarcaDeclaracaoExistente(marcada, nova);
        AtualizaExcluida(nova, marcada);
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(marcada), QStringLiteral("-"));
        QCOMPARE(Estado(nova), QStringLiteral("0/0"));
    }

    void desmarcaSemLinhaNaoFazNada() {
        const int normal = Declaracao(QStringLiteral("11111111000191"), 0);
        DesmarcaDeclaracaoExistente(777);
        MarcaDeclaracaoExistente(9999, 1);
        QCOMPARE(Estado(normal), QStringLiteral("0/0"));
        LimpaOperacoesPendentes();
        QCOMPARE(Estado(normal), QStringLiteral("0/0"));
    }

private:
    DiretorioProgramaTeste m_diretorio{true};

private slots:
    void cleanup() {
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
    }
};

QTEST_GUILESS_MAIN(TesteLimpeza)
#include "tst_limpeza.moc"
