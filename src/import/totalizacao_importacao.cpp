/*
 * Recomputes the credit totals stored on one declaration's quotas and debts from their credit
 * rows, using three UPDATE statements that run in a fixed order. The quota sums come first. Then
 * each quota's linked credits are rebuilt from those sums. The debts come last, because their
 * quota column reads the quota values that were just written; running the debt step first would
 * read old quota totals. All three statements run even when an earlier one fails, and only the
 * first failure is kept in erro.
 */
#include "import/totalizacao_importacao.h"

#include "store/consulta_sql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Binds the declaration id to ":id" and runs the statement. An error is written only if the caller
// gave a place for it and nothing is stored there yet, so a run reports its first failure, not its
// last.
bool Executa(const QString& texto, int idDeclaracao, QSqlError* erro) {
    ConsultaSQL comando{texto, {}};
    comando.vincula(QStringLiteral(":id"), idDeclaracao);
    // The global Executa is called here, not this helper with the same name.
    QSqlQuery resultado = ::Executa(comando);
    if (!resultado.isActive() && erro && !erro->isValid())
        *erro = resultado.lastError();
    return resultado.isActive();
}

} // namespace

// The COALESCE calls mean a quota or debt with no rows in a credit table gets 0 in that column,
// not NULL. The sum of three columns in the second statement depends on this.
bool TotalizaCreditosImportados(int idDeclaracao, QSqlError* erro) {
    // Sums of each credit table of a quota into its total column, and its linked credits.
    const bool quotas =
        Executa(QStringLiteral(
                    "UPDATE QUOTA SET "
                    "Va_Pagamentos_DARF = (SELECT COALESCE(SUM(Va_Pago_Debito), 0) FROM "
                    "QUOTA_PAGAMENTO_COM_DARF p WHERE p.id_quota = QUOTA.id_quota), "
                    "Va_Compensacao_Com_Darf = (SELECT COALESCE(SUM(Va_Compensado_Debito), 0) FROM "
                    "QUOTA_COMPENSACAO_COM_DARF c WHERE c.id_quota = QUOTA.id_quota), "
                    "Va_Compensacao_Sem_Darf = (SELECT COALESCE(SUM(Va_Compensado_Debito), 0) FROM "
                    "QUOTA_COMPENSACAO_SEM_DARF c WHERE c.id_quota = QUOTA.id_quota) "
                    "WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE id_declaracao = :id)"),
                idDeclaracao, erro);
    // A quota's linked credits are the sum of its three totals.
    const bool vinculados = Executa(
        QStringLiteral(
            "UPDATE QUOTA SET Va_Credito_Vinculados = Va_Pagamentos_DARF + Va_Compensacao_Com_Darf "
            "+ "
            "Va_Compensacao_Sem_Darf WHERE id_debito IN (SELECT id_debito FROM DEBITO WHERE "
            "id_declaracao = :id)"),
        idDeclaracao, erro);
    // Sums of each credit table of a debt into its total column, and the debt's linked
    // credits, those of its quotas: each debt is written once.
    const bool debitos = Executa(
        QStringLiteral(
            "UPDATE DEBITO SET "
            "Va_Pagamentos_DARF = (SELECT COALESCE(SUM(Va_Pago_Debito), 0) FROM PAGAMENTO_COM_DARF "
            "p "
            "WHERE p.id_debito = DEBITO.id_debito), "
            "Va_Compensacao_Com_Darf = (SELECT COALESCE(SUM(Va_Compensado_Debito), 0) FROM "
            "COMPENSACAO_COM_DARF c WHERE c.id_debito = DEBITO.id_debito), "
            "Va_Compensacao_Sem_Darf = (SELECT COALESCE(SUM(Va_Compensado_Debito), 0) FROM "
            "COMPENSACAO_SEM_DARF c WHERE c.id_debito = DEBITO.id_debito), "
            "Va_Exigibilidade_Suspensa = (SELECT COALESCE(SUM(Va_Suspenso_Debito), 0) FROM "
            "SUSPENSAO s "
            "WHERE s.id_debito = DEBITO.id_debito), "
            "VA_Parcelamento_Formalizado = (SELECT COALESCE(SUM(Va_Parcelado_Debito), 0) FROM "
            "PARCELAMENTO_FORMALIZADO f WHERE f.id_debito = DEBITO.id_debito), "
            "VA_Deducao_com_darf = (SELECT COALESCE(SUM(Va_Deducao_Debito), 0) FROM "
            "DEDUCAO_COM_DARF d "
            "WHERE d.id_debito = DEBITO.id_debito), "
            "Va_Creditos_Vinculados_Quotas = (SELECT COALESCE(SUM(Va_Credito_Vinculados), 0) FROM "
            "QUOTA q WHERE q.id_debito = DEBITO.id_debito) "
            "WHERE id_declaracao = :id"),
        idDeclaracao, erro);
    // By this point all three statements have run; the result is false if any one of them failed.
    return quotas && vinculados && debitos;
}
