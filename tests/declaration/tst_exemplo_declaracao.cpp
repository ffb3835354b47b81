// The sample declaration: its numbers carry right check digits, its credits add up to their
// debts, its debts are distinct and spread over the groups, and the verification accepts it.
#include "base/moeda.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "store/banco.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/criticas_campos.h"
#include "validation/verificacao.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Binds the one :id placeholder and returns every row. A failed query only logs its SQL and yields
// an empty list.
QList<QSqlRecord> Linhas(const QString& sql, int id) {
    QSqlQuery consulta(Banco());
    consulta.prepare(sql);
    consulta.bindValue(QStringLiteral(":id"), id);
    if (!consulta.exec())
        qWarning() << sql;
    QList<QSqlRecord> linhas;
    while (consulta.next())
        linhas << consulta.record();
    return linhas;
}

QString T(const QSqlRecord& r, const char* coluna) {
    return r.value(QLatin1String(coluna)).toString();
}

Moeda V(const QSqlRecord& r, const char* coluna) {
    return Moeda::deVariant(r.value(QLatin1String(coluna)));
}

// Sum of an amount column of a credit table over the rows of one debt or quota.
Moeda Soma(const QString& tabela, const char* coluna, const char* chave, int id) {
    QSqlQuery consulta(Banco());
    // Column and table names are spliced into the SQL text because a placeholder cannot stand for
    // an identifier; only the key is bound. SQLite's total() gives 0 when no row matches, so a
    // debt with no row in a sheet sums to zero.
    consulta.prepare(QStringLiteral("SELECT total(%1) FROM %2 WHERE %3 = :id")
                         .arg(QLatin1String(coluna), tabela, QLatin1String(chave)));
    consulta.bindValue(QStringLiteral(":id"), id);
    consulta.exec();
    consulta.next();
    // The sum is read back as an integer and turned into money through deDecimosMilesimos.
    return Moeda::deDecimosMilesimos(consulta.value(0).toLongLong());
}

} // namespace

class TesteExemploDeclaracao : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

private slots:
    // Runs before each test function, so every test and data row gets a fresh directory and
    // database.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    void cleanup() {
        // The presenter is dropped before the directory it was created after.
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // Each row gives the number of debts and the number of credits per debt passed to the sample
    // builder.
    void exemploConsistente_data() {
        QTest::addColumn<int>("debitos");
        QTest::addColumn<int>("creditos");
        QTest::newRow("um débito") << 1 << 1;
        QTest::newRow("todos os grupos, dois créditos") << 30 << 2;
        QTest::newRow("períodos esgotados, sete créditos") << 120 << 7;
    }
    void exemploConsistente() {
        QFETCH(int, debitos);
        QFETCH(int, creditos);
        QString erro;
        // A positive id means success; otherwise the error text explains the refusal and is shown
        // with the failure.
        const int id = CriaDeclaracaoExemplo({debitos, creditos}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        const QSqlRecord declaracao =
            Linhas(QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"), id)
                .first();
        const QString cnpj = T(declaracao, "Nu_CNPJ");
        // The declarant's CNPJ must pass its check-digit test. Its first eight digits are reused
        // below for establishments.
        QVERIFY(CriticaCNPJ(cnpj));

        const QList<QSqlRecord> lista =
            Linhas(QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id"), id);
        QCOMPARE(lista.size(), debitos);
        // The key joins group, revenue code, periodicity, month, day and both CNPJ fields with
        // '|'. Its set size must equal the debt count, which proves no two debts repeat it.
        QSet<QString> chaves;
        QSet<QString> grupos;
        for (const QSqlRecord& debito : lista) {
            const int idDebito = debito.value(QStringLiteral("id_debito")).toInt();
            const QString grupo = T(debito, "In_Grupo_Tributo");
            grupos << grupo;
            chaves << QStringList{grupo,
                                  T(debito, "Co_Receita"),
                                  T(debito, "In_Periodicidade"),
                                  T(debito, "In_Mes_Apuracao"),
                                  T(debito, "In_Dia_Apuracao"),
                                  T(debito, "Nu_CNPJ_Estabelecimento"),
                                  T(debito, "Nu_CNPJ_Incorporacao")}
                          .join(QLatin1Char('|'));
            // The establishment column holds only the part after the eight-digit root, so the
            // declarant's root is put in front before the check.
            if (!T(debito, "Nu_CNPJ_Estabelecimento").isEmpty())
                QVERIFY(CriticaCNPJ(cnpj.left(8) + T(debito, "Nu_CNPJ_Estabelecimento")));
            if (!T(debito, "Nu_CNPJ_Incorporacao").isEmpty())
                QVERIFY(CriticaCNPJ(T(debito, "Nu_CNPJ_Incorporacao")));

            // Each total column is the sum of its sheet, and the credits add up to the debt.
            const struct {
                const char* total;
                const char* tabela;
                const char* valor;
            } folhas[] = {
                {"Va_Pagamentos_DARF", "PAGAMENTO_COM_DARF", "Va_Pago_Debito"},
                {"Va_Compensacao_Com_Darf", "COMPENSACAO_COM_DARF", "Va_Compensado_Debito"},
                {"Va_Compensacao_Sem_Darf", "COMPENSACAO_SEM_DARF", "Va_Compensado_Debito"},
                {"Va_Exigibilidade_Suspensa", "SUSPENSAO", "Va_Suspenso_Debito"},
                {"VA_Parcelamento_Formalizado", "PARCELAMENTO_FORMALIZADO", "Va_Parcelado_Debito"},
                {"VA_Deducao_com_darf", "DEDUCAO_COM_DARF", "Va_Deducao_Debito"}};
            // Starts from the quotas' linked credits and adds each sheet total. With credits the
            // sum must equal Va_Debito. With zero credits it must be zero.
            Moeda creditosDoDebito = V(debito, "Va_Creditos_Vinculados_Quotas");
            for (const auto& folha : folhas) {
                // Each debt's stored total must equal the sum of its sheet's rows, so no row is
                // left out of or added to a total.
                QCOMPARE(V(debito, folha.total), Soma(QString::fromLatin1(folha.tabela),
                                                      folha.valor, "id_debito", idDebito));
                creditosDoDebito += V(debito, folha.total);
            }
            QCOMPARE(creditosDoDebito, creditos > 0 ? V(debito, "Va_Debito") : Moeda());

            // Every quota must carry a positive amount, summed over its three sheets, that equals
            // its Va_Credito_Vinculados. The quotas together must then match the debt's
            // Va_Creditos_Vinculados_Quotas.
            Moeda quotas;
            for (const QSqlRecord& quota :
                 Linhas(QStringLiteral("SELECT * FROM QUOTA WHERE id_debito = :id"), idDebito)) {
                const int idQuota = quota.value(QStringLiteral("id_quota")).toInt();
                const Moeda daQuota = Soma(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
                                           "Va_Pago_Debito", "id_quota", idQuota) +
                                      Soma(QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
                                           "Va_Compensado_Debito", "id_quota", idQuota) +
                                      Soma(QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
                                           "Va_Compensado_Debito", "id_quota", idQuota);
                QVERIFY(daQuota > Moeda());
                QCOMPARE(daQuota, V(quota, "Va_Credito_Vinculados"));
                quotas += daQuota;
            }
            QCOMPARE(quotas, V(debito, "Va_Creditos_Vinculados_Quotas"));
        }
        // Distinct keys counted against debts: one duplicate would make the set one short.
        QCOMPARE(chaves.size(), debitos);
        if (debitos >= 12)
            QCOMPARE(grupos.size(), 11); // every group but CPMF, which the company may not have

        // Payments are of a code of the debt's group, inside the debt's period.
        for (const char* tabela : {"PAGAMENTO_COM_DARF", "DEDUCAO_COM_DARF"}) {
            for (const QSqlRecord& linha : Linhas(
                     QStringLiteral("SELECT c.*, d.In_Grupo_Tributo AS grupo, d.In_Mes_Apuracao AS "
                                    "mes FROM %1 c JOIN DEBITO d USING (id_debito) WHERE "
                                    "d.id_declaracao = :id")
                         .arg(QLatin1String(tabela)),
                     id)) {
                QVERIFY(ExisteReceitaNoGrupo(T(linha, "Co_Receita"), T(linha, "grupo"),
                                             ModoGrupo::NoGrupo));
                QVERIFY(CriticaCNPJ(T(linha, "Nu_CNPJ_DARF")));
                QString periodo = T(linha, "Da_Periodo_Apuracao");
                QVERIFY(CriticaData(periodo));
                // Both dates are compared as eight characters without separators. SegundaAnterior
                // requires the apuration period to come before the due date.
                QCOMPARE(ComparaDatas(T(linha, "Da_Vencimento"), periodo, 8,
                                      DisposicaoData::SemSeparadores),
                         OrdemDatas::SegundaAnterior);
            }
        }
        // DComp numbers are well formed, bound to the declarant and of a kind of credit that
        // the compensation allows.
        for (const char* tabela : {"COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF"}) {
            for (const QSqlRecord& linha :
                 Linhas(QStringLiteral("SELECT c.* FROM %1 c JOIN DEBITO d USING (id_debito) WHERE "
                                       "d.id_declaracao = :id")
                            .arg(QLatin1String(tabela)),
                        id)) {
                const QString numero = T(linha, "Nu_Processo");
                QVERIFY2(CriticaDComp(numero), qPrintable(numero));
                QCOMPARE(CriticaDigitosDComp(numero, TipoDeclarante::PessoaJuridica, cnpj),
                         ResultadoDComp::Valido);
                // The query selects c.*, so only tables that have In_Origem_Credito supply it; the
                // others are checked as origin "99".
                const QString origem = linha.contains(QStringLiteral("In_Origem_Credito"))
                                           ? T(linha, "In_Origem_Credito")
                                           : QStringLiteral("99");
                // Characters 18 and 19 of the DComp number carry the kind of credit matched
                // against the origin.
                QVERIFY(TipoCreditoConfere(origem, numero.mid(18, 2)));
            }
        }
        for (const QSqlRecord& linha :
             Linhas(QStringLiteral("SELECT p.* FROM PARCELAMENTO_FORMALIZADO p JOIN DEBITO d USING "
                                   "(id_debito) WHERE d.id_declaracao = :id"),
                    id))
            QCOMPARE(CriticaProcessoAdministrativo(T(linha, "Nu_Processo")),
                     ResultadoNumero::Valido);

        // The program's full verification must accept the sample and leave the error count at
        // zero.
        QVERIFY(VerificaPendencias(id));
        QCOMPARE(Programa().qtdErros, 0);
    }

    void cadaExemploTemOutroCNPJ() {
        // Two samples of the same size are built back to back in one database.
        const int primeiro = CriaDeclaracaoExemplo({2, 1});
        const int segundo = CriaDeclaracaoExemplo({2, 1});
        QVERIFY(primeiro > 0 && segundo > 0);
        // Counts distinct CNPJs among declarations from the first id on: 2 means the second sample
        // did not repeat the first's.
        QCOMPARE(Linhas(QStringLiteral("SELECT DISTINCT Nu_CNPJ FROM DECLARACAO WHERE "
                                       "id_declaracao >= :id"),
                        primeiro)
                     .size(),
                 2);
    }

    void quantidadesForaDoIntervalo() {
        QString erro;
        // A negative debt count is refused with 0 and a non-empty error.
        QCOMPARE(CriaDeclaracaoExemplo({-1, 2}, &erro), 0);
        QVERIFY(!erro.isEmpty());
        // A credit count one above MaximoCreditosExemplo is refused the same way.
        QCOMPARE(CriaDeclaracaoExemplo({2, MaximoCreditosExemplo + 1}, &erro), 0);
        // Nothing of a refused sample stays behind.
        QCOMPARE(
            Linhas(QStringLiteral("SELECT 1 FROM DECLARACAO WHERE id_declaracao > :id"), 0).size(),
            0);
    }
};

QTEST_GUILESS_MAIN(TesteExemploDeclaracao)
#include "tst_exemplo_declaracao.moc"
