#include "validation/campos_regras.h"

#include "validation/regras_cadastro.h"
#include "validation/regras_compensacoes.h"
#include "validation/regras_debito.h"
#include "validation/regras_pagamentos.h"
#include "validation/regras_suspensoes.h"

#include <optional>

namespace {

// A quota's credits are checked by the rules of the debt's credits of the same kind.
QString FichaDasRegras(const QString& ficha) {
    if (ficha == u"31")
        return QStringLiteral("11");
    if (ficha == u"32")
        return QStringLiteral("12");
    if (ficha == u"33")
        return QStringLiteral("13");
    return ficha;
}

} // namespace

QString CampoDaPendencia(const QString& ficha, const QString& codigo) {
    const auto procura = [&codigo](const QString& numero) -> std::optional<QString> {
        for (const QList<CampoDaRegra>* tabela :
             {&CamposRegrasCadastro(), &CamposRegrasDebito(), &CamposRegrasPagamentos(),
              &CamposRegrasCompensacoes(), &CamposRegrasSuspensoes()}) {
            for (const CampoDaRegra& campo : *tabela) {
                if (numero == QLatin1String(campo.ficha) && codigo == QLatin1String(campo.codigo))
                    return QString::fromUtf8(campo.campo);
            }
        }
        return std::nullopt;
    };
    // A sheet's own entry (even one naming no field) before that of its kind.
    if (const std::optional<QString> campo = procura(ficha))
        return *campo;
    return procura(FichaDasRegras(ficha)).value_or(QString());
}
