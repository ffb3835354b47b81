/*
 * Decides whether a quarterly debt's balance may be split into quotas, tells whether unticking
 * that choice would lose quota data, and stores the choice. OfertaDeQuotas first filters by
 * revenue code and group through ReceitaComQuotas, then compares the debt's year with the year of
 * the declaration's period. GravaSaldoEmQuotas writes the switch and, when it is off, removes the
 * quotas in the same transaction.
 */
#include "debts/quotas_debito.h"

#include "base/textos.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/records.h"

#include <QSqlQuery>

namespace {

bool ReceitaComQuotas(const DadosDebito& d) {
    const QString receita = d.receita.trimmed();
    // Only periodicity "T" qualifies, and a revenue code ending in "10" is excluded whatever its
    // group.
    if (d.periodicidade.trimmed() != u"T" || receita.right(2) == u"10")
        return false;
    // Group "01" qualifies except for the four codes listed, group "05" for every quarterly code,
    // and any other group never.
    if (d.grupoTributo == u"01")
        return !EUmDe(receita, QLatin1String("208902 208909 562502 562509"));
    return d.grupoTributo == u"05";
}

} // namespace

OfertaQuotas OfertaDeQuotas(const DadosDebito& d, const DadosDeclaracao& declaracao) {
    if (!ReceitaComQuotas(d))
        return OfertaQuotas::Nenhuma;
    const QString sofg = declaracao.semestreAno.aparado();
    // The first four characters of semestreAno are the declaration's year; a debt of the year
    // before is AnoAnterior, and a debt of any other year than these two gets no offer.
    const int ano = sofg.left(4).toInt();
    const int anoDebito = d.anoApuracao.trimmed().toInt();
    if (anoDebito == ano - 1)
        return OfertaQuotas::AnoAnterior;
    if (anoDebito != ano)
        return OfertaQuotas::Nenhuma;
    const QString situacao = declaracao.situacaoEspecial.aparado();
    if (situacao.isEmpty() || situacao == u"0")
        return OfertaQuotas::Opcao;
    // A declaration of a special situation: only the quarter that closed before the event,
    // when the event came after that quarter's balance was due.
    const bool primeiro = sofg.mid(4, 2) == u"01";
    // A period starting in month "01" looks at the quarter of month "01" with limit "0401"; any
    // other period looks at month "03" with limit "1001".
    const QString trimestre = primeiro ? QStringLiteral("01") : QStringLiteral("03");
    const QString limite = primeiro ? QStringLiteral("0401") : QStringLiteral("1001");
    const QString evento = declaracao.dataEvento.aparado(); // aaaammdd
    // The event's month and day are compared as fixed-width text, so "0515" >= "0401" offers the
    // option for the quarter of month "01". An event not eight characters long never offers it.
    if (d.mesApuracao.trimmed() == trimestre && evento.size() == 8 && evento.mid(4, 4) >= limite)
        return OfertaQuotas::Opcao;
    return OfertaQuotas::Nenhuma;
}

bool DebitoTemQuotas(int idDebito, const QString& quantidade) {
    const QString numero = quantidade.trimmed();
    // A non-empty, non-zero number of quotas answers true without reading the store; otherwise any
    // QUOTA row of the debt does.
    if (!numero.isEmpty() && numero != u"0")
        return true;
    ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM QUOTA WHERE id_debito = :debito LIMIT 1"), {}};
    consulta.vincula(QStringLiteral(":debito"), idDebito);
    return Executa(consulta).next();
}

QSqlError GravaSaldoEmQuotas(int idDebito, bool emQuotas) {
    QSqlDatabase banco = Banco();
    if (!banco.transaction())
        return banco.lastError();
    QStringList comandos;
    // The count is cleared and the quota rows deleted before the switch is written, all inside the
    // transaction.
    if (!emQuotas)
        comandos << QStringLiteral("UPDATE DEBITO SET Nu_Qtd_Quotas = '', Va_Creditos_Vinculados_Quotas = 0 "
                                   "WHERE id_debito = :debito")
                 // The quotas' credits go with them.
                 << QStringLiteral("DELETE FROM QUOTA WHERE id_debito = :debito");
    comandos << QStringLiteral("UPDATE DEBITO SET In_saldo_quotas = :quotas WHERE id_debito = :debito");
    // One query object is reused; each prepare replaces the previous statement, and only the
    // statement naming ":quotas" gets that value.
    QSqlQuery comando(banco);
    for (const QString& texto : comandos) {
        comando.prepare(texto);
        comando.bindValue(QStringLiteral(":debito"), idDebito);
        if (texto.contains(QLatin1String(":quotas")))
            comando.bindValue(QStringLiteral(":quotas"), emQuotas ? 1 : 0);
        // The first failing statement rolls back everything and returns its error; success returns
        // a default QSqlError.
        if (!comando.exec()) {
            const QSqlError erro = comando.lastError();
            banco.rollback();
            return erro;
        }
    }
    if (!banco.commit()) {
        const QSqlError erro = banco.lastError();
        banco.rollback();
        return erro;
    }
    return {};
}
