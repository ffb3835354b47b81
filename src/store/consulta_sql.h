#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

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

// True for a plain SQL identifier (letters, digits, underscore); table and column names
// that callers pass are checked with it before they go into a text.
bool IdentificadorValido(const QString& nome);
