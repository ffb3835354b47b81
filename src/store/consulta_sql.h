#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>

// An SQL text with its values kept apart: values are always bound, never pasted into the
// text.  Parameters are named ":nome".
struct ConsultaSQL {
    QString texto;
    QList<std::pair<QString, QVariant>> parametros;

    bool vazia() const { return texto.isEmpty(); }
    ConsultaSQL& vincula(const QString& nome, const QVariant& valor) {
        parametros.append({nome, valor});
        return *this;
    }
};

// Prepares and runs a query on the program's database, forward-only.  The query's
// isActive() tells whether it ran.
QSqlQuery Executa(const ConsultaSQL& consulta);

// Statements prepared once and executed many times during one job (writing a file, say):
// the SQL parser runs once per distinct text instead of once per row.
class ConsultasPreparadas {
public:
    // Runs the statement with the consulta's values.  The query stays valid until the same
    // text is run again; read it before that.
    QSqlQuery& executa(const ConsultaSQL& consulta);

private:
    QHash<QString, std::shared_ptr<QSqlQuery>> m_consultas;
};

// True for a plain SQL identifier (letters, digits, underscore); table and column names
// that callers pass are checked with it before they go into a text.
bool IdentificadorValido(const QString& nome);
