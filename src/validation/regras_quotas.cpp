#include "validation/regras_quotas.h"

#include "validation/auxiliares_regras.h"
#include "validation/contexto_verificacao.h"

#include <algorithm>

namespace {

// 1,00: credits may exceed a debt by this much (rounding of the credits' parts).
const Moeda Tolerancia = Moeda::deCentavos(100);

Moeda CreditosDaQuota(const QuotaVerificada& quota) {
    return quota.compensacaoComDarf + quota.compensacaoSemDarf + quota.pagamentos;
}

// The current target on another sheet.
DestinoPendencia NaFicha(const ContextoVerificacao& contexto, const char* ficha) {
    DestinoPendencia destino = contexto.destino;
    destino.ficha = QString::fromLatin1(ficha);
    return destino;
}

// Half a cent and more rounds away from zero.
Moeda DivideArredondando(Moeda valor, int divisor) {
    const qint64 v = valor.decimosMilesimos();
    const qint64 unidade = Moeda::deCentavos(1).decimosMilesimos() * divisor;
    const qint64 metade = unidade / 2;
    const qint64 centavos = v >= 0 ? (v + metade) / unidade : -((-v + metade) / unidade);
    return Moeda::deCentavos(centavos);
}

} // namespace

void VerificaQuotaZero(ContextoVerificacao& contexto, const DebitoVerificado&,
                       const QuotaVerificada& quota) {
    if (quota.numero != u"0")
        return;
    DestinoPendencia destino = contexto.destino;
    destino.periodo = destino.periodo.left(19);
    contexto.GravaPendencia(destino, QStringLiteral("002590"));
}

void VerificaSaldoQuota(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                        const QuotaVerificada& quota) {
    if (contexto.creditoQuota)
        return;
    const Moeda saldo =
        debito.debito - (debito.pagamentos + debito.compensacaoComDarf + debito.compensacaoSemDarf +
                         debito.suspensao + debito.creditosQuotas);
    // The placeholder leaves the quota number in Nu_Quota.
    if (saldo != debito.parcelamento)
        contexto.GravaPendencia(QStringLiteral("002650"), {quota.numero + QStringLiteral("ª ")});
}

void VerificaDemonstrativo(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    // Sums saturate far beyond the largest amount, so an overflow is out of range too.
    const Moeda creditos = debito.compensacaoComDarf + debito.compensacaoSemDarf +
                           debito.pagamentos + debito.suspensao + debito.parcelamento +
                           debito.deducao;
    if (ForaDoLimite(creditos))
        contexto.GravaPendencia(QStringLiteral("000010"));
    if (debito.debito - creditos < -Tolerancia)
        contexto.GravaPendencia(QStringLiteral("001950"));
}

void VerificaDemonstrativoQuotas(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QList<QuotaVerificada>& quotas) {
    const Moeda creditosDebito = debito.compensacaoComDarf + debito.compensacaoSemDarf +
                                 debito.pagamentos + debito.suspensao;
    Moeda creditosQuotas;
    for (const QuotaVerificada& quota : quotas)
        creditosQuotas += CreditosDaQuota(quota);
    if (ForaDoLimite(creditosDebito))
        contexto.GravaPendencia(QStringLiteral("000010"));
    if (ForaDoLimite(creditosQuotas))
        contexto.GravaPendencia(QStringLiteral("000010"));

    const Moeda saldoDebito = debito.debito - creditosDebito;
    if (saldoDebito - creditosQuotas - debito.parcelamento < -Tolerancia)
        contexto.GravaPendencia(NaFicha(contexto, "28"), QStringLiteral("001950"));
    if (saldoDebito - creditosQuotas < -Tolerancia)
        contexto.GravaPendencia(NaFicha(contexto, "27"), QStringLiteral("001945"));
    if (saldoDebito < -Tolerancia)
        contexto.GravaPendencia(NaFicha(contexto, "26"), QStringLiteral("001945"));

    // The balance divided into quotas and the value of one quota, to the cent.
    const Moeda saldoEmQuotas = std::max(saldoDebito, Moeda()).arredondaCentavos();
    // An empty number of quotas counts as none.
    const int quantidade = ValorNumerico(debito.qtdQuotas);
    const Moeda valorQuota =
        quantidade != 0 ? DivideArredondando(saldoEmQuotas, quantidade) : saldoEmQuotas;

    if (saldoEmQuotas < Moeda::deCentavos(200000)) {
        contexto.GravaPendencia(NaFicha(contexto, "26"), QStringLiteral("002260"));
    } else if (quantidade != 2 && quantidade != 3) {
        contexto.GravaPendencia(NaFicha(contexto, "27"), QStringLiteral("002670"));
        return;
    } else if (valorQuota < Moeda::deCentavos(100000) && debito.periodicidade == u"T" &&
               (debito.grupo == u"01" || debito.grupo == u"05")) {
        contexto.GravaPendencia(NaFicha(contexto, "26"), QStringLiteral("002110"));
    }

    // The quota rows against the number of quotas chosen, in the order of their numbers.
    if (!quotas.isEmpty() && quotas.size() == quantidade) {
        QList<const QuotaVerificada*> ordem;
        for (const QuotaVerificada& quota : quotas)
            ordem.append(&quota);
        std::stable_sort(ordem.begin(), ordem.end(),
                         [](const QuotaVerificada* a, const QuotaVerificada* b) {
                             return a->numero < b->numero;
                         });
        for (const QuotaVerificada* quota : ordem) {
            if (quantidade == 2 && quota->numero == u"3")
                contexto.GravaPendencia(NaFicha(contexto, "27"), QStringLiteral("002660"));
            if (CreditosDaQuota(*quota) > valorQuota)
                contexto.GravaPendencia(NaFicha(contexto, "27"), QStringLiteral("002280"),
                                        {quota->numero});
        }
    } else if (!quotas.isEmpty() || quantidade != 0) {
        contexto.GravaPendencia(NaFicha(contexto, "27"), QStringLiteral("002145"));
    }
}
