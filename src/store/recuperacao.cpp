#include "store/recuperacao.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <limits>
#include <optional>

namespace {

const QString Conexao = QStringLiteral("BRAX_recuperacao");
const QString ConexaoOrigem = QStringLiteral("BRAX_recuperacao_origem");

// Parents before children, so that the foreign keys accept each row.  TRIBUTO is copied
// because users maintain it.
const QStringList TabelasRecuperadas = {
    QStringLiteral("DECLARACAO"),
    QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
    QStringLiteral("DEBITO"),
    QStringLiteral("QUOTA"),
    QStringLiteral("PAGAMENTO_COM_DARF"),
    QStringLiteral("COMPENSACAO_COM_DARF"),
    QStringLiteral("COMPENSACAO_SEM_DARF"),
    QStringLiteral("DEDUCAO_COM_DARF"),
    QStringLiteral("SUSPENSAO"),
    QStringLiteral("PARCELAMENTO_FORMALIZADO"),
    QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
    QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
    QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
    QStringLiteral("Chaves_TXT"),
    QStringLiteral("TRIBUTO"),
};

QStringList Colunas(QSqlDatabase& banco, const QString& tabela) {
    QStringList colunas;
    QSqlQuery consulta(banco);
    consulta.exec(QStringLiteral("PRAGMA main.table_info(\"%1\")").arg(tabela));
    while (consulta.next())
        colunas << QLatin1Char('"') + consulta.value(1).toString() + QLatin1Char('"');
    return colunas;
}

// Whether reading the table from a key on works at its first step: the engine's search for
// the key goes down the table's tree to the page that holds it, and fails when that page is
// damaged.
bool LeituraComecaEm(QSqlDatabase& origem, const QString& tabela, qint64 inicio) {
    QSqlQuery sonda(origem);
    sonda.prepare(QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid >= ? "
                                 "ORDER BY rowid LIMIT 1")
                      .arg(tabela));
    sonda.addBindValue(inicio);
    if (!sonda.exec())
        return false;
    sonda.next();
    return !sonda.lastError().isValid();
}

// The first key from which reading works again after a read failed at key falha: widening
// steps until a search lands on a sound page, then halving back to the page's first key.
// Nothing when no sound page follows.
std::optional<qint64> RetomadaApos(QSqlDatabase& origem, const QString& tabela, qint64 falha) {
    constexpr qint64 Maximo = std::numeric_limits<qint64>::max();
    qint64 ruim = falha;
    qint64 passo = 1;
    for (;;) {
        if (ruim > Maximo - passo)
            return std::nullopt;
        const qint64 tentativa = ruim + passo;
        if (LeituraComecaEm(origem, tabela, tentativa)) {
            qint64 boa = tentativa;
            while (boa - ruim > 1) {
                const qint64 meio = ruim + (boa - ruim) / 2;
                (LeituraComecaEm(origem, tabela, meio) ? boa : ruim) = meio;
            }
            return boa;
        }
        ruim = tentativa;
        passo *= 2;
    }
}

// Copies the rows of one table that can still be read, in key order.  A damaged page stops a
// read; the read starts again behind it, so one bad page costs only its own rows.  Returns the
// rows lost: those that no longer fit (a debt whose declaration was lost), and, for each
// damaged stretch, the keys it covered between the rows read around it.
int CopiaTabela(QSqlDatabase& origem, QSqlDatabase& banco, const QString& tabela) {
    const QStringList colunas = Colunas(banco, tabela);
    const QString lista = colunas.join(QStringLiteral(", "));
    QStringList marcadores;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcadores << QStringLiteral("?");

    QSqlQuery gravacao(banco);
    gravacao.prepare(QStringLiteral("INSERT OR REPLACE INTO main.\"%1\" (%2) VALUES (%3)")
                         .arg(tabela, lista, marcadores.join(QStringLiteral(", "))));
    QSqlQuery leitura(origem);
    leitura.setForwardOnly(true);
    leitura.prepare(QStringLiteral("SELECT rowid, %1 FROM \"%2\" WHERE rowid >= ? "
                                   "ORDER BY rowid")
                        .arg(lista, tabela));

    int perdidas = 0;
    qint64 inicio = std::numeric_limits<qint64>::min();
    std::optional<qint64> ultima;   // key of the last row read
    for (;;) {
        leitura.addBindValue(inicio);
        bool fim = false;
        if (leitura.exec()) {
            while (leitura.next()) {
                ultima = leitura.value(0).toLongLong();
                for (qsizetype i = 0; i < colunas.size(); ++i)
                    gravacao.bindValue(int(i), leitura.value(int(i) + 1));
                if (!gravacao.exec())
                    ++perdidas;
            }
            fim = !leitura.lastError().isValid();
        }
        leitura.finish();
        if (fim)
            return perdidas;
        const qint64 falha = ultima && *ultima >= inicio ? *ultima + 1 : inicio;
        const std::optional<qint64> retomada = RetomadaApos(origem, tabela, falha);
        if (!retomada)
            return perdidas;   // the damage runs to the end of the table
        QSqlQuery primeira(origem);
        primeira.prepare(QStringLiteral("SELECT rowid FROM \"%1\" WHERE rowid >= ? "
                                        "ORDER BY rowid LIMIT 1")
                             .arg(tabela));
        primeira.addBindValue(*retomada);
        if (primeira.exec() && primeira.next() && ultima)
            perdidas += int(qMin<qint64>(primeira.value(0).toLongLong() - *ultima - 1, 1 << 20));
        inicio = *retomada;
    }
}

} // namespace

ResultadoRecuperacao RecuperaBanco(const QString& danificado, const QString& modelo,
                                   const QString& destino) {
    ResultadoRecuperacao resultado;
    if (!QFile::copy(modelo, destino)) {
        resultado.descricao = QStringLiteral("Modelo do banco de dados indisponível.");
        return resultado;
    }
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    {
        // The damaged file is read through a connection of its own, outside the new file's
        // transaction: a damaged page fails a read there and nothing else.
        QSqlDatabase origem = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConexaoOrigem);
        origem.setDatabaseName(danificado);
        origem.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexao);
        banco.setDatabaseName(destino);
        if (!origem.open()) {
            resultado.descricao = origem.lastError().text();
        } else if (!banco.open()) {
            resultado.descricao = banco.lastError().text();
        } else {
            QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            banco.transaction();
            for (const QString& tabela : TabelasRecuperadas)
                resultado.linhasPerdidas += CopiaTabela(origem, banco, tabela);
            resultado.concluida = banco.commit();
            if (!resultado.concluida)
                resultado.descricao = banco.lastError().text();
        }
        banco.close();
        origem.close();
    }
    QSqlDatabase::removeDatabase(ConexaoOrigem);
    QSqlDatabase::removeDatabase(Conexao);
    return resultado;
}
