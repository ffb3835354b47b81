#include "store/consulta_sql.h"

#include "store/banco.h"

#include <QRegularExpression>

QSqlQuery Executa(const ConsultaSQL& consulta) {
    QSqlQuery query(Banco());
    query.setForwardOnly(true);
    if (consulta.vazia() || !query.prepare(consulta.texto))
        return query;
    for (const auto& [nome, valor] : consulta.parametros)
        query.bindValue(nome, valor);
    query.exec();
    return query;
}

bool IdentificadorValido(const QString& nome) {
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return padrao.match(nome).hasMatch();
}
