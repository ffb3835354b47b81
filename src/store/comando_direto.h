#pragma once

#include "store/consulta_sql.h"

#include <QHash>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

#include <QByteArrayView>

struct sqlite3;
struct sqlite3_stmt;

// How a statement holds a column's value in the current row.
enum class TipoValor : quint8 { Nulo, Inteiro, Real, Texto, Bytes };

// Statements that run straight on the SQLite connection under the program's database
// connection, for the jobs that run the same few statements tens of thousands of times
// (importing a file, reading a whole declaration).  The generic result layer copies every
// value twice, looks bound names up one by one and re-reads the column descriptions on each
// row, which costs more than the statement itself.  Values bind and read typed as the
// connection's other statements bind and read them, and errors carry the same codes.

// The connection's statements, each text prepared once and kept while the connection is
// open; they are let go with the connection's other prepared statements.
class ComandosDiretos {
public:
    // Statements of a connection of their own; with none, of the program's connection.
    explicit ComandosDiretos(sqlite3* conexao = nullptr) : m_conexao(conexao) {}
    ~ComandosDiretos();
    ComandosDiretos(const ComandosDiretos&) = delete;
    ComandosDiretos& operator=(const ComandosDiretos&) = delete;

    // The prepared statement of a text, or nullptr with the error in *erro.
    sqlite3_stmt* prepara(const QString& texto, QSqlError* erro);
    // The names of a prepared statement's columns, read once for as long as it is kept.
    std::shared_ptr<const QStringList> nomesDasColunas(sqlite3_stmt* comando);

private:
    void lembraEndereco(const QString& texto, sqlite3_stmt* comando);

    struct Preparado {
        QString texto; // keeps the text's characters, so their address names this text alone
        sqlite3_stmt* comando = nullptr;
    };
    // By the address of the text's characters: callers run the same texts (literals, texts
    // kept for the connection) tens of thousands of times, and comparing an address costs
    // nothing beside hashing a statement's whole text.
    QHash<const QChar*, Preparado> m_porEndereco;
    QHash<QString, sqlite3_stmt*> m_comandos;
    struct NomesLidos {
        const char* primeiro = nullptr; // the database's own text of the first name
        std::shared_ptr<const QStringList> nomes;
    };
    QHash<sqlite3_stmt*, NomesLidos> m_nomes;
    sqlite3* m_conexao;
};

// One run of a kept statement with a consulta's values bound: named values go to their
// names, values without a name to the "?" placeholders in order.  The statement is reset
// when the run ends, so it holds no lock.  Texts are bound in the database's own encoding,
// kept by the run until then.
class ComandoDireto {
public:
    explicit ComandoDireto(const ConsultaSQL& consulta);
    // The same on another connection's statements.
    ComandoDireto(const ConsultaSQL& consulta, ComandosDiretos& comandos);
    ~ComandoDireto();
    ComandoDireto(const ComandoDireto&) = delete;
    ComandoDireto& operator=(const ComandoDireto&) = delete;

    // Steps to the next row: false at the end and on failure (falhou() tells them apart).
    bool proximo();
    bool falhou() const { return m_falhou; }
    const QSqlError& erro() const { return m_erro; }

    int colunas() const;
    QString nomeColuna(int coluna) const;
    // Every column's name, shared by the runs of the same statement.
    std::shared_ptr<const QStringList> nomesDasColunas() const;
    // A null column reads as a null string, whole numbers as 64-bit integers.
    QVariant valor(int coluna) const;
    // The same value as the statement holds it, read without copying: its kind, a whole
    // number, a real, or the bytes of a text (UTF-8) or blob, valid until the next step.
    TipoValor tipo(int coluna) const;
    qint64 inteiro(int coluna) const;
    double real(int coluna) const;
    QByteArrayView bytes(int coluna) const;
    // The bytes of a column known to hold a text.
    QByteArrayView textoUtf8(int coluna) const;

private:
    void falha(const QString& contexto);

    sqlite3_stmt* m_comando = nullptr;
    ComandosDiretos* m_comandos = nullptr;
    QByteArray m_textos; // the bound texts, in the database's encoding, one after the other
    bool m_falhou = false;
    QSqlError m_erro;
};

// Runs a statement that changes rows; false with the error in *erro.  With idInserido, the
// key of the row it inserted.
bool ExecutaDireto(const ConsultaSQL& consulta, QSqlError* erro = nullptr,
                   qint64* idInserido = nullptr);
