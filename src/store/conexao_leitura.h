#pragma once

#include "store/comando_direto.h"

#include <QSqlError>
#include <QString>

#include <memory>

struct sqlite3;

// A second connection to the program's database that only reads, for a thread that reads
// beside the program's connection.  It belongs to the thread that opened it.  It sees what
// is stored, not what the program's connection has changed and not yet committed.
class ConexaoDeLeitura {
public:
    // The file of the program's database, or empty when it is not open; asked on the
    // program's connection's thread.
    static QString arquivoDoBanco();

    explicit ConexaoDeLeitura(const QString& arquivo);
    ~ConexaoDeLeitura();
    ConexaoDeLeitura(const ConexaoDeLeitura&) = delete;
    ConexaoDeLeitura& operator=(const ConexaoDeLeitura&) = delete;

    bool aberta() const { return m_comandos != nullptr; }
    const QSqlError& erro() const { return m_erro; }
    // Its statements, each text prepared once; only while it is open.
    ComandosDiretos& comandos() { return *m_comandos; }

private:
    sqlite3* m_conexao = nullptr;
    std::unique_ptr<ComandosDiretos> m_comandos;
    QSqlError m_erro;
};
