/*
 * Opens a second SQLite connection, read-only and without a mutex, on the file that the program's
 * Qt connection uses. The file name comes from the native handle of the Qt SQLite driver. On
 * failure the object keeps a QSqlError and holds no handle. On success it owns the handle and a
 * ComandosDiretos built on it, and it lets go of the commands first.
 */
#include "store/conexao_leitura.h"

#include "store/banco.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace {

// As long as the program's connection waits for a lock.
constexpr int EsperaPorTrava = 500;

} // namespace

QString ConexaoDeLeitura::arquivoDoBanco() {
    const QSqlDatabase banco = Banco();
    const QVariant handle = banco.driver() ? banco.driver()->handle() : QVariant();
    // The handle is read only when the driver reports it as "sqlite3*", so a closed database or
    // another driver yields the empty name, which the constructor turns into an SQLITE_MISUSE
    // error.
    if (!banco.isOpen() || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return {};
    const char* arquivo = sqlite3_db_filename(*static_cast<sqlite3* const*>(handle.constData()), "main");
    return arquivo ? QString::fromUtf8(arquivo) : QString();
}

ConexaoDeLeitura::ConexaoDeLeitura(const QString& arquivo) {
    if (arquivo.isEmpty()) {
        m_erro = QSqlError(QString(), QStringLiteral("O banco de dados não está aberto."),
                           QSqlError::ConnectionError, QString::number(SQLITE_MISUSE));
        return;
    }
    const int aberto = sqlite3_open_v2(arquivo.toUtf8().constData(), &m_conexao,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (aberto != SQLITE_OK) {
        m_erro = QSqlError(QString(), QString::fromUtf8(m_conexao ? sqlite3_errmsg(m_conexao)
                                                                  : sqlite3_errstr(aberto)),
                           QSqlError::ConnectionError, QString::number(aberto));
        // sqlite3_open_v2 can return a handle even when it fails, and that handle still has to be
        // closed; a null handle is accepted too.
        sqlite3_close(m_conexao);
        m_conexao = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_conexao, EsperaPorTrava);
    m_comandos = std::make_unique<ComandosDiretos>(m_conexao);
}

ConexaoDeLeitura::~ConexaoDeLeitura() {
    m_comandos.reset(); // its statements go before the connection
    if (m_conexao)
        sqlite3_close(m_conexao);
}
