#pragma once

#include "store/consulta_sql.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>


// The row an imported record fills: the columns of its table in table order (the layout
// dictionary addresses them by position) with the values set so far.  It is written with
// bound values only; column names come from the database's own description of the table.
class LinhaAlvo {
public:
    // The columns of a table of the working database; an unknown table gives no columns.
    explicit LinhaAlvo(const QString& tabela);

    const QString& tabela() const { return m_tabela; }
    int colunas() const { return int(m_colunas.size()); }
    QString nomeColuna(int indice) const { return m_colunas.value(indice); }
    int indice(const QString& coluna) const;
    int indice(QLatin1StringView coluna) const { return PosicaoDaColuna(m_colunas, coluna); }

    bool definida(int indice) const;
    QVariant valor(int indice) const { return m_valores.value(indice); }
    QVariant valor(const QString& coluna) const { return valor(indice(coluna)); }
    QString texto(const QString& coluna) const { return valor(coluna).toString(); }
    QVariant valor(QLatin1StringView coluna) const { return valor(indice(coluna)); }
    QString texto(QLatin1StringView coluna) const { return valor(coluna).toString(); }
    void define(int indice, const QVariant& valor);
    void define(const QString& coluna, const QVariant& valor) { define(indice(coluna), valor); }

    // Appends the row with the values set; its key (rowid) or 0 when the insert failed, with
    // the statement's error in erro.
    int insere(QSqlError* erro = nullptr) const;
    // Changes the set columns of the rows matching one key column.
    bool altera(const QString& colunaChave, const QVariant& chave,
                QSqlError* erro = nullptr) const;

private:
    QString colunasDefinidas(const QString& operacao) const;

    QString m_tabela;
    QStringList m_colunas;
    QList<QVariant> m_valores;
    QList<bool> m_definidas;
};
