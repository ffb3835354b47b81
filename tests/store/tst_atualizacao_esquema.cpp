// A working database of an earlier build (a compensation table without the DARF reference,
// no unique debt key) is brought to the template's shape with every row kept; a second run
// changes nothing; a unique key the rows already break is left out, never a row.
#include "base/programa.h"
#include "store/atualizacao_esquema.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Runs one statement on the program's connection. QVERIFY2 inside a helper records the failure
// with the SQL and the driver error, but it returns only from this helper, so the caller goes on.
void Executa(const QString& sql) {
    QSqlQuery comando(Banco());
    QVERIFY2(comando.exec(sql), qPrintable(sql + QStringLiteral(": ") + comando.lastError().text()));
}

// Returns the first column of the first row. When the query fails or yields no row it returns an
// invalid QVariant, which toInt reads as 0.
QVariant Valor(const QString& sql) {
    QSqlQuery consulta(Banco());
    return consulta.exec(sql) && consulta.next() ? consulta.value(0) : QVariant();
}

bool TemColuna(const QString& tabela, const QString& coluna) {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1') WHERE name = '%2'")
                     .arg(tabela, coluna))
               .toInt() == 1;
}

bool TemIndice(const QString& indice) {
    return Valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                     .arg(indice))
               .toInt() == 1;
}

// The compensation table as the earlier build made it, rows and all.
void VoltaAoEsquemaAnterior() {
    // Foreign keys are off so the table swap below runs without foreign-key checks.
    Executa(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The legacy rename leaves other schema objects that name COMPENSACAO_COM_DARF as they are.
    // They then point at the table recreated below instead of following the old one to its new
    // name.
    Executa(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    // Indexes move with a renamed table, so COMPENSACAO_COM_DARF_id_debito is dropped along with
    // compensacao_nova. The recreated table has no such index, and the test later expects
    // AtualizaEsquema to restore it.
    Executa(QStringLiteral("ALTER TABLE COMPENSACAO_COM_DARF RENAME TO compensacao_nova"));
    // The earlier shape is the same table without Nu_Referencia.
    Executa(QStringLiteral(
        "CREATE TABLE COMPENSACAO_COM_DARF (id_debito INTEGER NOT NULL REFERENCES DEBITO "
        "(id_debito) ON DELETE CASCADE, In_Seq_Reg INTEGER NOT NULL, Da_Periodo_Apuracao "
        "VARCHAR(8), Nu_CPF_CNPJ_DARF VARCHAR(14), Co_Receita VARCHAR(4), Da_Vencimento "
        "VARCHAR(8), Va_Compensado_Debito CURRENCY NOT NULL DEFAULT 0, Va_Principal CURRENCY NOT "
        "NULL DEFAULT 0, Va_Multa CURRENCY NOT NULL DEFAULT 0, Va_Juros CURRENCY NOT NULL DEFAULT "
        "0, Va_Total_DARF CURRENCY NOT NULL DEFAULT 0, In_Tipo_processo VARCHAR(1), Nu_Processo "
        "VARCHAR(24), In_Medida_Judicial VARCHAR(1), Nu_Vara VARCHAR(3), No_Municipio "
        "VARCHAR(50), Co_UF VARCHAR(2), PA_Invertido VARCHAR(8))"));
    Executa(QStringLiteral("DROP TABLE compensacao_nova"));
    // Without the unique debt key, duplicate debts can be inserted, as chaveQueAsLinhasQuebram
    // does.
    Executa(QStringLiteral("DROP INDEX DEBITO_chave"));
    Executa(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    Executa(QStringLiteral("PRAGMA foreign_keys = ON"));
}

// Every call inserts the same key values for the declaration, so two calls give two debts with the
// same key. Returns the new id_debito.
int InsereDebito(int declaracao) {
    QSqlQuery comando(Banco());
    comando.exec(QStringLiteral("INSERT INTO DEBITO (id_declaracao, In_Tipo, In_Grupo_Tributo, "
                                "Co_Receita, In_Periodicidade, In_Ano_Apuracao, In_Mes_Apuracao, "
                                "In_Dia_Apuracao) VALUES (%1, '1', '02', '056101', 'M', '2009', "
                                "'03', '00')").arg(declaracao));
    return comando.lastInsertId().toInt();
}

} // namespace

class TesteAtualizacaoEsquema : public QObject {
    Q_OBJECT

    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    int m_declaracao = 0;

    static QString Modelo() { return CaminhoPrograma(NomeBancoModelo); }

private slots:
    // Each test gets its own directory and database. It also gets one declaration for debts to
    // hang on, with the schema turned back to the earlier build's shape.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        Executa(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('11222333000181', '200901')"));
        m_declaracao = Valor(QStringLiteral("SELECT MAX(id_declaracao) FROM DECLARACAO")).toInt();
        VoltaAoEsquemaAnterior();
    }
    // The database is closed before the directory object is destroyed.
    void cleanup() {
        FechaBanco();
        m_diretorio.reset();
    }

    void ganhaOQueFaltaSemPerderNada() {
        const int debito = InsereDebito(m_declaracao);
        // The value 1234500 and the text columns are read back after the upgrade to prove the row
        // survived.
        Executa(QStringLiteral("INSERT INTO COMPENSACAO_COM_DARF (id_debito, In_Seq_Reg, Co_Receita, "
                               "Va_Compensado_Debito, Nu_Processo, PA_Invertido) VALUES (%1, 1, "
                               "'1070', 1234500, '123', '20090331')").arg(debito));
        QVERIFY(!TemColuna(QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("Nu_Referencia")));

        QString erro;
        QVERIFY2(AtualizaEsquema(Modelo(), &erro), qPrintable(erro));
        QVERIFY(TemColuna(QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("Nu_Referencia")));
        QVERIFY(TemIndice(QStringLiteral("DEBITO_chave")));
        QVERIFY(TemIndice(QStringLiteral("COMPENSACAO_COM_DARF_id_debito")));
        // COALESCE turns the new column's NULL into '-'. The expected string thus shows both the
        // kept values and the empty Nu_Referencia.
        QCOMPARE(Valor(QStringLiteral("SELECT Co_Receita || '/' || Va_Compensado_Debito || '/' || "
                                      "Nu_Processo || '/' || PA_Invertido || '/' || "
                                      "COALESCE(Nu_Referencia, '-') FROM COMPENSACAO_COM_DARF"))
                     .toString(),
                 QStringLiteral("1070/1234500/123/20090331/-"));
        // The same columns, in the template's order, so that the file is written alike.
        QCOMPARE(Valor(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('COMPENSACAO_COM_DARF')")),
                 Valor(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('QUOTA_COMPENSACAO_COM_DARF')"))
                     .toString()
                     .replace(QStringLiteral("id_quota"), QStringLiteral("id_debito")));

        // The keys hold: deleting the debt takes its compensation with it.
        Executa(QStringLiteral("DELETE FROM DEBITO WHERE id_debito = %1").arg(debito));
        // This holds only if foreign keys are on and the rebuilt table keeps its ON DELETE CASCADE
        // reference to DEBITO.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPENSACAO_COM_DARF")).toInt(), 0);

        // Once up to date, nothing more to do.
        const QVariant esquema = Valor(QStringLiteral("SELECT group_concat(sql) FROM sqlite_master"));
        QVERIFY(AtualizaEsquema(Modelo(), &erro));
        QCOMPARE(Valor(QStringLiteral("SELECT group_concat(sql) FROM sqlite_master")), esquema);
    }

    // Two debts with the same key (an earlier build let them in): both stay, without the key.
    void chaveQueAsLinhasQuebram() {
        InsereDebito(m_declaracao);
        InsereDebito(m_declaracao);
        QString erro;
        QVERIFY2(AtualizaEsquema(Modelo(), &erro), qPrintable(erro));
        // Both debts stay and the unique index is not created. The missing column is still added,
        // so one broken key does not stop the rest of the upgrade.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM DEBITO")).toInt(), 2);
        QVERIFY(!TemIndice(QStringLiteral("DEBITO_chave")));
        QVERIFY(TemColuna(QStringLiteral("COMPENSACAO_COM_DARF"), QStringLiteral("Nu_Referencia")));
    }
};

QTEST_GUILESS_MAIN(TesteAtualizacaoEsquema)
#include "tst_atualizacao_esquema.moc"
