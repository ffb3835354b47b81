#include "validation/condicoes_debito.h"

#include "validation/auxiliares_regras.h"

namespace {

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
    return periodicidade == u"T" && ImpostoSobreLucro(grupo) && receita.right(2) != u"10" &&
           !EUmDe(receita, QLatin1String("208902 208909 562502 562509"));
}

bool QuantidadeDeQuotasValida(const QString& quantidade) {
    return EUmDe(quantidade, QLatin1String("2 3"));
}
