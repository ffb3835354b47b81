#pragma once

#include "store/linhas_em_bloco.h"

#include <QSqlError>
#include <QString>

#include <map>
#include <memory>

// Who owns the rows of a credit or quota table: the owner's column (the debt, or the quota
// for a quota's credits) and the query of a declaration's owners, its identifier bound as :id.
struct DonosDaTabela {
    QString coluna;
    QString consulta;
};
DonosDaTabela DonosNaDeclaracao(const QString& tabela);

// The rows of a declaration's credit and quota tables, each table read once with all its rows
// and kept by owner (the debt, or the quota for a quota's credits) in the order they were
// stored.  One run that verifies a declaration and then writes it hands the same reads to
// both, so that no table is read twice; nothing in the declaration may change meanwhile.
class LinhasDaDeclaracao {
public:
    explicit LinhasDaDeclaracao(int idDeclaracao) : m_idDeclaracao(idDeclaracao) {}
    LinhasDaDeclaracao(const LinhasDaDeclaracao&) = delete;
    LinhasDaDeclaracao& operator=(const LinhasDaDeclaracao&) = delete;

    int idDeclaracao() const { return m_idDeclaracao; }
    // The rows of a table; null when it cannot be read, with the error in *erro (a later call
    // tries again).  The rows stay where they are while this lives.
    const LinhasPorDono* tabela(const QString& tabela, QSqlError* erro = nullptr);
    // The rows of another read of the declaration (its debts, say), kept under its text and
    // values; null when it fails, as above.
    const LinhasEmBloco* bloco(const ConsultaSQL& consulta, QSqlError* erro = nullptr);

private:
    int m_idDeclaracao;
    std::map<QString, std::unique_ptr<LinhasPorDono>> m_tabelas;
    std::map<QString, std::unique_ptr<LinhasEmBloco>> m_blocos;
};
