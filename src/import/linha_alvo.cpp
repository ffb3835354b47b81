#include "import/linha_alvo.h"

#include "store/banco.h"
#include "store/consulta_sql.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString Citado(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

LinhaAlvo::LinhaAlvo(const QString& tabela) : m_tabela(tabela), m_colunas(ColunasDaTabela(tabela)) {
    m_valores.resize(m_colunas.size());
    m_definidas.fill(false, m_colunas.size());
}

int LinhaAlvo::indice(const QString& coluna) const {
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).compare(coluna, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool LinhaAlvo::definida(int indice) const {
    return indice >= 0 && indice < m_definidas.size() && m_definidas.at(indice);
}

void LinhaAlvo::define(int indice, const QVariant& valor) {
    if (indice < 0 || indice >= m_valores.size())
        return;
    m_valores[indice] = valor;
    m_definidas[indice] = true;
}

int LinhaAlvo::insere(QSqlError* erro) const {
    // The text depends only on which columns are set: built once per table and set of
    // columns, and the statement prepared once per run.
    QString chave = QStringLiteral("insere|") + m_tabela + QLatin1Char('|');
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        chave += m_definidas.at(i) ? QLatin1Char('1') : QLatin1Char('0');
    QString& texto = TextoDaConexao(chave);
    if (texto.isEmpty()) {
        QStringList nomes;
        for (qsizetype i = 0; i < m_colunas.size(); ++i)
            if (m_definidas.at(i))
                nomes << Citado(m_colunas.at(i));
        if (nomes.isEmpty())
            return 0;
        texto = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(Citado(m_tabela), nomes.join(QLatin1Char(',')),
                         QStringList(nomes.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    }
    ConsultaSQL insercao{texto, {}};
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_definidas.at(i))
            insercao.vincula(m_valores.at(i));
    QSqlQuery& comando = ExecutaPreparada(insercao);
    if (!comando.isActive()) {
        if (erro)
            *erro = comando.lastError();
        return 0;
    }
    return comando.lastInsertId().toInt();
}

bool LinhaAlvo::altera(const QString& colunaChave, const QVariant& chave, QSqlError* erro) const {
    QStringList atribuicoes;
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_definidas.at(i))
            atribuicoes << Citado(m_colunas.at(i)) + QStringLiteral(" = :c%1").arg(i);
    if (atribuicoes.isEmpty())
        return true;
    ConsultaSQL alteracao{QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :chave")
                              .arg(Citado(m_tabela), atribuicoes.join(QStringLiteral(", ")), Citado(colunaChave)),
                          {}};
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_definidas.at(i))
            alteracao.vincula(QStringLiteral(":c%1").arg(i), m_valores.at(i));
    alteracao.vincula(QStringLiteral(":chave"), chave);
    QSqlQuery& comando = ExecutaPreparada(alteracao);
    if (comando.isActive())
        return true;
    if (erro)
        *erro = comando.lastError();
    return false;
}
