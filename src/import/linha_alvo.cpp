#include "import/linha_alvo.h"

#include "store/banco.h"
#include "store/comando_direto.h"
#include "store/consulta_sql.h"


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
    return PosicaoDaColuna(m_colunas, coluna);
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

// Which columns are set, as a key for the statement texts built from them.
QString LinhaAlvo::colunasDefinidas(const QString& operacao) const {
    QString chave;
    chave.reserve(operacao.size() + m_tabela.size() + 2 + m_colunas.size());
    chave += operacao;
    chave += QLatin1Char('|');
    chave += m_tabela;
    chave += QLatin1Char('|');
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        chave += m_definidas.at(i) ? QLatin1Char('1') : QLatin1Char('0');
    return chave;
}

int LinhaAlvo::insere(QSqlError* erro) const {
    // The text depends only on which columns are set: built once per table and set of
    // columns, and the statement prepared once per run.
    QString& texto = TextoDaConexao(colunasDefinidas(QStringLiteral("insere")));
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
    insercao.parametros.reserve(m_colunas.size());
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_definidas.at(i))
            insercao.vincula(m_valores.at(i));
    qint64 id = 0;
    if (!ExecutaDireto(insercao, erro, &id))
        return 0;
    return int(id);
}

bool LinhaAlvo::altera(const QString& colunaChave, const QVariant& chave, QSqlError* erro) const {
    if (!m_definidas.contains(true))
        return true;
    // Setting the key column to the value its row is found by changes nothing, yet it makes
    // the database gather the rows before changing them: such a column is left out.
    const int daChave = indice(colunaChave);
    const bool chaveMantida = daChave >= 0 && m_definidas.at(daChave) && m_valores.at(daChave) == chave;
    const auto atribuida = [&](qsizetype i) { return m_definidas.at(i) && !(chaveMantida && i == daChave); };
    QString& texto = TextoDaConexao(colunasDefinidas(QStringLiteral("altera|") + colunaChave +
                                                     (chaveMantida ? QStringLiteral("|mantida") : QString())));
    if (texto.isEmpty()) {
        QStringList atribuicoes;
        for (qsizetype i = 0; i < m_colunas.size(); ++i)
            if (atribuida(i))
                atribuicoes << Citado(m_colunas.at(i)) + QStringLiteral(" = ?");
        // With nothing else to set the key is set to itself: the row is still visited.
        if (atribuicoes.isEmpty())
            atribuicoes << Citado(m_colunas.at(daChave)) + QStringLiteral(" = ?");
        texto = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                    .arg(Citado(m_tabela), atribuicoes.join(QStringLiteral(", ")), Citado(colunaChave));
    }
    ConsultaSQL alteracao{texto, {}};
    alteracao.parametros.reserve(m_colunas.size() + 1);
    bool algumaAtribuida = false;
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (atribuida(i)) {
            alteracao.vincula(m_valores.at(i));
            algumaAtribuida = true;
        }
    if (!algumaAtribuida)
        alteracao.vincula(chave);
    alteracao.vincula(chave);
    return ExecutaDireto(alteracao, erro);
}
