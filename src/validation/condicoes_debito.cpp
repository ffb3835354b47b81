/*
 * Decides which debt options a debt may carry, from its periodicity, group and revenue code. The
 * functions are independent string tests with no shared state; IRPJ/CSLL membership is the private
 * ImpostoSobreLucro test.
 */
#include "validation/condicoes_debito.h"

#include "validation/auxiliares_regras.h"

namespace {

// Groups "01" and "05" are the only ones offered the reduction balance and quotas.
bool ImpostoSobreLucro(const QString& grupo) {
    return grupo == u"01" || grupo == u"05";
}

} // namespace

bool BalancoReducaoAdmitido(const QString& periodicidade, const QString& grupo,
                            const QString& receita) {
    return periodicidade == u"M" && ImpostoSobreLucro(grupo) &&
           !EUmDe(receita.left(4), QLatin1String("3317 9086 0231"));
}

bool SaldoEmQuotasAdmitido(const QString& periodicidade, const QString& grupo,
                           const QString& receita) {
    // right(2) is the revenue variation, so any code ending in "10" is excluded.
    return periodicidade == u"T" && ImpostoSobreLucro(grupo) && receita.right(2) != u"10" &&
           !EUmDe(receita, QLatin1String("208902 208909 562502 562509"));
}

bool QuantidadeDeQuotasValida(const QString& quantidade) {
    return EUmDe(quantidade, QLatin1String("2 3"));
}

bool EstabelecimentoIndevido(const QString& grupo, const QString& estabelecimento) {
    if (grupo == u"03" || grupo == u"09" || estabelecimento.isEmpty())
        return false;
    // Any character other than '0' makes the establishment given: "000000" is no establishment,
    // "000100" is one.
    for (const QChar c : estabelecimento)
        if (c != u'0')
            return true;
    return false;
}

QString CodigoDeducaoDoDebito(const QString& receitaDebito) {
    if (receitaDebito == u"874101")
        return QStringLiteral("8741");
    if (receitaDebito == u"933101")
        return QStringLiteral("9438");
    return {};
}

bool QuotasNoTrimestreDoEvento(const QString& situacaoEspecial, const QString& sofg,
                               const QString& periodoFinal, const QString& anoApuracao,
                               const QString& trimestreApuracao) {
    // periodoFinal is ddmm, so mid(2, 2) is the month and (month + 2) / 3 its quarter: month 05
    // gives 7 / 3 = 2, so quarter "2" matches.
    return situacaoEspecial != u"0" && anoApuracao == sofg.left(4) &&
           trimestreApuracao.toInt() == (periodoFinal.mid(2, 2).toInt() + 2) / 3;
}
