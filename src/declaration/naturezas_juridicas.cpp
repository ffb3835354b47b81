#include "declaration/naturezas_juridicas.h"

#include "store/banco.h"

#include <QSqlQuery>
#include <QVariant>

QList<NaturezaJuridica> LeNaturezasJuridicas() {
    QList<NaturezaJuridica> naturezas;
    QSqlQuery consulta(Banco());
    consulta.setForwardOnly(true);
    if (!consulta.exec(QStringLiteral(
            "SELECT Co_Natureza_Juridica, No_Natureza_Juridica, Id_Grupo_Natureza_Juridica "
            "FROM CB_NATUREZA_JURIDICA ORDER BY Id_Grupo_Natureza_Juridica, Co_Natureza_Juridica")))
        return naturezas;
    while (consulta.next())
        naturezas.append({consulta.value(0).toString().trimmed(), consulta.value(1).toString(),
                          consulta.value(2).toString().trimmed()});
    return naturezas;
}

std::optional<QString> NomeNaturezaJuridica(const QString& codigo) {
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("SELECT No_Natureza_Juridica FROM CB_NATUREZA_JURIDICA "
                                    "WHERE Co_Natureza_Juridica = :codigo"));
    consulta.bindValue(QStringLiteral(":codigo"), codigo);
    if (!consulta.exec() || !consulta.next())
        return std::nullopt;
    return consulta.value(0).toString();
}
