/*
 * Recomputes the stored credit totals of a debt or a quota from its credit rows. TabelaDoCredito
 * maps each credit kind to its debt table, its quota table where the kind has one, its amount
 * column and the owner's total column. TotalizaCreditos sums the rows and writes the sum into the
 * owner's total column. For a quota it then refreshes the quota's linked credits and rolls them up
 * to the debt through TotalizaCreditosDasQuotas. The statements run one after another without a
 * transaction of their own, so a failure leaves the earlier updates in place.
 */
#include "debts/totais_creditos.h"

#include "store/banco.h"

#include <QSqlQuery>

namespace {

// One statement with the holder's keys; false and the error when it fails.
bool Executa(QSqlQuery& comando, const QString& texto, const TitularCredito& titular,
             QSqlError& erro) {
    comando.prepare(texto);
    // Keys are bound only when the text names them, so one helper serves statements about debts
    // and about quotas.
    if (texto.contains(QLatin1String(":debito")))
        comando.bindValue(QStringLiteral(":debito"), titular.idDebito);
    if (texto.contains(QLatin1String(":quota")))
        comando.bindValue(QStringLiteral(":quota"), titular.idQuota);
    if (comando.exec())
        return true;
    // The error is written only on failure; on success the caller's error object is left as it
    // was.
    erro = comando.lastError();
    return false;
}

} // namespace

const TabelaCredito& TabelaDoCredito(TipoCredito tipo) {
    static const TabelaCredito outra{QStringLiteral("COMPENSACAO_SEM_DARF"),
                                     QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
                                     QStringLiteral("Va_Compensado_Debito"),
                                     QStringLiteral("Va_Compensacao_Sem_Darf")};
    static const TabelaCredito comDarf{QStringLiteral("COMPENSACAO_COM_DARF"),
                                       QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
                                       QStringLiteral("Va_Compensado_Debito"),
                                       QStringLiteral("Va_Compensacao_Com_Darf")};
    // Instalments, suspensions and deductions have no quota table, so they are totalled on the
    // debt even when the holder is a quota.
    static const TabelaCredito parcelamento{QStringLiteral("PARCELAMENTO_FORMALIZADO"), {},
                                            QStringLiteral("Va_Parcelado_Debito"),
                                            QStringLiteral("VA_Parcelamento_Formalizado")};
    static const TabelaCredito suspensao{QStringLiteral("SUSPENSAO"), {},
                                         QStringLiteral("Va_Suspenso_Debito"),
                                         QStringLiteral("Va_Exigibilidade_Suspensa")};
    static const TabelaCredito pagamento{QStringLiteral("PAGAMENTO_COM_DARF"),
                                         QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
                                         QStringLiteral("Va_Pago_Debito"),
                                         QStringLiteral("Va_Pagamentos_DARF")};
    static const TabelaCredito deducao{QStringLiteral("DEDUCAO_COM_DARF"), {},
                                       QStringLiteral("Va_Deducao_Debito"),
                                       QStringLiteral("VA_Deducao_com_darf")};
    switch (tipo) {
    case TipoCredito::OutraCompensacao:
        return outra;
    case TipoCredito::CompensacaoComDarf:
        return comDarf;
    case TipoCredito::Parcelamento:
        return parcelamento;
    case TipoCredito::Suspensao:
        return suspensao;
    case TipoCredito::Pagamento:
        return pagamento;
    case TipoCredito::Deducao:
        // Deducao breaks out to the return below the switch, which also receives any value the
        // cases do not list.
        break;
    }
    return deducao;
}

TotalCreditos TotalizaCreditos(TipoCredito tipo, const TitularCredito& titular) {
    const TabelaCredito& t = TabelaDoCredito(tipo);
    // The quota path needs both a quota holder and a kind with a quota table; otherwise the debt's
    // rows and column are used.
    const bool quota = titular.quota() && !t.tabelaQuota.isEmpty();
    // Table and column names come from the table above, never from what was typed.
    const QString soma = quota ? QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE id_quota = :quota")
                                     .arg(t.colunaValor, t.tabelaQuota)
                               : QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE id_debito = :debito")
                                     .arg(t.colunaValor, t.tabelaDebito);
    TotalCreditos resultado;
    QSqlQuery comando(Banco());
    if (!Executa(comando, soma, titular, resultado.erro) || !comando.next())
        return resultado;
    // The total is taken from this first read. If the update below fails, the result carries both
    // this total and the error.
    resultado.total = Moeda::deVariant(comando.value(0));

    const QString dono = quota ? QStringLiteral("QUOTA SET %1 = (%2) WHERE id_quota = :quota")
                               : QStringLiteral("DEBITO SET %1 = (%2) WHERE id_debito = :debito");
    // The same SELECT text is nested as the subquery, so the stored column is recomputed in the
    // store with the same bound key.
    if (!Executa(comando, QStringLiteral("UPDATE ") + dono.arg(t.colunaTotal, soma), titular,
                 resultado.erro))
        return resultado;
    // A debt holder stops here; its Va_Creditos_Vinculados_Quotas is not touched by this path.
    if (!quota)
        return resultado;
    // A quota's linked credits: its payments and both compensations.
    if (!Executa(comando,
                 QStringLiteral("UPDATE QUOTA SET Va_Credito_Vinculados = Va_Pagamentos_DARF + "
                                "Va_Compensacao_Com_Darf + Va_Compensacao_Sem_Darf "
                                "WHERE id_quota = :quota"),
                 titular, resultado.erro))
        return resultado;
    // On this path the result's error is the one from the roll-up, which is default when the
    // roll-up succeeds.
    resultado.erro = TotalizaCreditosDasQuotas(titular.idDebito);
    return resultado;
}

QSqlError TotalizaCreditosDasQuotas(int idDebito) {
    QSqlQuery comando(Banco());
    QSqlError erro;
    // The quota id of 0 is never bound, since the statement names only ":debito". A debt without
    // quotas gets 0 through COALESCE.
    Executa(comando,
            QStringLiteral("UPDATE DEBITO SET Va_Creditos_Vinculados_Quotas = "
                           "(SELECT COALESCE(SUM(Va_Credito_Vinculados), 0) FROM QUOTA "
                           "WHERE id_debito = :debito) WHERE id_debito = :debito"),
            TitularCredito{idDebito, 0}, erro);
    return erro;
}
