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

QSqlQuery& ConsultasPreparadas::executa(const ConsultaSQL& consulta) {
    std::shared_ptr<QSqlQuery>& query = m_consultas[consulta.texto];
    if (!query) {
        query = std::make_shared<QSqlQuery>(Banco());
        query->setForwardOnly(true);
        // A text that does not prepare fails every exec below, with its error kept.
        query->prepare(consulta.texto);
    }
    for (const auto& [nome, valor] : consulta.parametros)
        query->bindValue(nome, valor);
    query->exec();
    return *query;
}

bool IdentificadorValido(const QString& nome) {
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return padrao.match(nome).hasMatch();
}
