#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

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
    // A value for the next "?" placeholder (statements run through ExecutaPreparada).
    ConsultaSQL& vincula(const QVariant& valor) {
        parametros.append({QString(), valor});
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

// The program's connection keeps the statements it runs most prepared for as long as it is
// open: the same text is parsed once.  The query stays valid until the same text is run
// again; read it before that.  Closing or opening the database forgets them all, and so must
// anything that changes the schema.
QSqlQuery& ExecutaPreparada(const ConsultaSQL& consulta);
void EsqueceConsultasPreparadas();
// The statements kept prepared on the connection itself (store/comando_direto.h), let go
// with the others.
class ComandosDiretos;
ComandosDiretos& ComandosDiretosDaConexao();
// The first row of a query kept prepared, or nothing when it has none (or fails); the
// statement is let go at once, so it holds no lock.
std::optional<QSqlRecord> PrimeiraLinhaPreparada(const ConsultaSQL& consulta);

// A statement text built from the connection's tables, kept under a key for as long as the
// connection is open (empty until the caller builds it): texts that depend on the columns
// go with them.
QString& TextoDaConexao(const QString& chave);

// The columns of a table of the program's database, in their order (empty for an unknown
// table), read once per connection.
QStringList ColunasDaTabela(const QString& tabela);
// The position of a column in a list of column names, the name in any case; -1 when it is
// not there.  Callers mostly spell a column as the table does, so an exact match is tried
// first, which for most names fails on the length alone.
int PosicaoDaColuna(const QStringList& colunas, QStringView coluna);
int PosicaoDaColuna(const QStringList& colunas, QLatin1StringView coluna);

// True for a plain SQL identifier (letters, digits, underscore); table and column names
// that callers pass are checked with it before they go into a text.
bool IdentificadorValido(const QString& nome);
