#include "store/recuperacao.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {

const QString Conexao = QStringLiteral("BRAX_recuperacao");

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

// Copies the readable rows of one table; returns the number of rows lost.
int CopiaTabela(QSqlDatabase& banco, const QString& tabela) {
    const QStringList colunas = Colunas(banco, tabela);
    const QString lista = colunas.join(QStringLiteral(", "));
    QStringList marcadores;
    for (qsizetype i = 0; i < colunas.size(); ++i)
        marcadores << QStringLiteral("?");

    QSqlQuery leitura(banco);
    leitura.setForwardOnly(true);
    if (!leitura.exec(QStringLiteral("SELECT %1 FROM danificado.\"%2\"").arg(lista, tabela)))
        return 0;   // the table itself cannot be read; its rows cannot be counted

    QSqlQuery gravacao(banco);
    gravacao.prepare(QStringLiteral("INSERT OR REPLACE INTO main.\"%1\" (%2) VALUES (%3)")
                         .arg(tabela, lista, marcadores.join(QStringLiteral(", "))));
    int perdidas = 0;
    while (leitura.next()) {
        for (qsizetype i = 0; i < colunas.size(); ++i)
            gravacao.bindValue(int(i), leitura.value(int(i)));
        if (!gravacao.exec())
            ++perdidas;
    }
    // A damaged page ends the walk early; the rows behind it are lost without a count.
    return perdidas;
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
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexao);
        banco.setDatabaseName(destino);
        if (!banco.open()) {
            resultado.descricao = banco.lastError().text();
        } else {
            QSqlQuery comando(banco);
            comando.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
            comando.prepare(QStringLiteral("ATTACH DATABASE ? AS danificado"));
            comando.addBindValue(danificado);
            if (!comando.exec()) {
                resultado.descricao = comando.lastError().text();
            } else {
                banco.transaction();
                for (const QString& tabela : TabelasRecuperadas)
                    resultado.linhasPerdidas += CopiaTabela(banco, tabela);
                resultado.concluida = banco.commit();
                if (!resultado.concluida)
                    resultado.descricao = banco.lastError().text();
                comando.exec(QStringLiteral("DETACH DATABASE danificado"));
            }
            comando.finish();
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(Conexao);
    return resultado;
}
