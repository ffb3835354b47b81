/*
 * Looks up one message by its code in the CB_MENSAGENS table and installs that lookup as the
 * messages' catalogue. The working database is asked first when it is open, then the template
 * database. The template has its own named connection, kept open between lookups and reopened
 * read-only only when it was closed or points elsewhere.
 */
#include "store/catalogo_banco.h"

#include "base/messages.h"
#include "base/programa.h"
#include "store/banco.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

QSqlDatabase CatalogoModelo() {
    const QString conexao = QStringLiteral("BRAX_catalogo");
    const QString caminho = CaminhoPrograma(NomeBancoModelo);
    if (QSqlDatabase::contains(conexao)) {
        QSqlDatabase banco = QSqlDatabase::database(conexao, false);
        // Reused only while it still names the template's path and is open; otherwise it is closed
        // so that the path and the read-only option can be set again.
        if (banco.databaseName() == caminho && banco.isOpen())
            return banco;
        banco.close();
    }
    QSqlDatabase banco = QSqlDatabase::contains(conexao)
                             ? QSqlDatabase::database(conexao, false)
                             : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    banco.setDatabaseName(caminho);
    banco.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // A missing template leaves the connection closed, and the loop below skips closed
    // connections.
    if (QFileInfo(caminho).isFile())
        banco.open();
    return banco;
}

std::optional<LinhaCatalogo> LeCatalogo(const QString& codigo) {
    const QString texto =
        QStringLiteral("SELECT No_Mensagem, IN_MENSAGEM FROM CB_MENSAGENS WHERE CO_MENSAGEM = :codigo");
    for (QSqlDatabase banco : {BancoAberto() ? Banco() : QSqlDatabase(), CatalogoModelo()}) {
        if (!banco.isOpen())
            continue;
        QSqlQuery consulta(banco);
        consulta.prepare(texto);
        consulta.bindValue(QStringLiteral(":codigo"), codigo);
        if (!consulta.exec())
            continue;   // not a catalogue: try the next one
        // A catalogue that runs the query but lacks the code ends the search: the template is not
        // asked for it.
        if (!consulta.next())
            return std::nullopt;
        return LinhaCatalogo{consulta.value(0).toString(), consulta.value(1).toString()};
    }
    return std::nullopt;
}

} // namespace

void InstalaCatalogoDoBanco() { InstalaCatalogoMensagens(LeCatalogo); }
