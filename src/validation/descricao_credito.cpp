#include "validation/descricao_credito.h"

#include "base/formatacao.h"

namespace {

QString Data(const QString& data) {
    return data.size() == 8 ? AplicaMascara(data, MascaraData) : data;
}

QString ProcessoAdministrativo(const QString& numero) {
    if (numero.size() == 15)
        return AplicaMascara(numero, QStringLiteral("@@@@@.@@@@@@/@@-@@"));
    if (numero.size() == 17)
        return AplicaMascara(numero, QStringLiteral("@@@@@.@@@@@@/@@@@-@@"));
    return numero;
}

} // namespace

QString FormataNumeroProcesso(const QString& tipoProcesso, const QString& numero) {
    if (tipoProcesso == u"1")
        return ProcessoAdministrativo(numero);
    if ((tipoProcesso == u"3" || tipoProcesso == u"4") && numero.size() == 24)
        return AplicaMascara(numero, QStringLiteral("@@@@@.@@@@@.@@@@@@.@.@.@@-@@@@"));
    return numero;
}

QString DescricaoPagamento(const QString& periodoApuracao, const QString& receita,
                           const QString& vencimento, Moeda principal) {
    return QStringLiteral("PA - ") + Data(periodoApuracao) + QStringLiteral(" Co. Receita - ") +
           receita + QStringLiteral(" Dt. Vcto - ") + Data(vencimento) +
           QStringLiteral(" Vr. Princ  ") + FormataValor(principal);
}

QString DescricaoCompensacaoComDarf(const QString& tipoProcesso, const QString& nomeTipoProcesso,
                                    const QString& numero, Moeda compensado) {
    return QStringLiteral("Formalização do Pedido - ") + nomeTipoProcesso +
           QStringLiteral(" / Número da DCOMP ou Processo - ") +
           FormataNumeroProcesso(tipoProcesso, numero) +
           QStringLiteral(" / Valor Compensado do Débito - ") + FormataValor(compensado);
}

QString DescricaoOutraCompensacao(const QString& nomeOrigemCredito, Moeda compensado) {
    return nomeOrigemCredito + QStringLiteral(" / ") +
           QStringLiteral("Valor Compensado do Débito =  ") + FormataValor(compensado);
}

QString DescricaoSuspensao(Moeda suspenso, const QString& motivo, const QString& nomeMotivo,
                           const QString& numero) {
    const QString numeroMostrado = motivo == u"5" ? ProcessoAdministrativo(numero) : numero;
    return QStringLiteral("Valor Supenso do Débito - ") + FormataValor(suspenso) +
           QStringLiteral(" / Motivo da Suspensão - ") + nomeMotivo +
           QStringLiteral(" / Número do Processo - ") + numeroMostrado;
}
