#include "store/linhas_da_declaracao.h"

#include "store/consulta_sql.h"

DonosDaTabela DonosNaDeclaracao(const QString& tabela) {
    if (tabela.startsWith(QStringLiteral("QUOTA_"), Qt::CaseInsensitive))
        return {QStringLiteral("id_quota"),
                QStringLiteral("SELECT q.id_quota FROM QUOTA q JOIN DEBITO d ON d.id_debito = "
                               "q.id_debito WHERE d.id_declaracao = :id")};
    return {QStringLiteral("id_debito"),
            QStringLiteral("SELECT id_debito FROM DEBITO WHERE id_declaracao = :id")};
}

const LinhasPorDono* LinhasDaDeclaracao::tabela(const QString& tabela, QSqlError* erro) {
    if (const auto lida = m_tabelas.find(tabela); lida != m_tabelas.end())
        return lida->second.get();
    if (!IdentificadorValido(tabela))
        return nullptr;
    // Each owner's rows in the order they were stored, straight along the owner's index: no
    // sorting of whole rows.
    const DonosDaTabela donos = DonosNaDeclaracao(tabela);
    const QString texto = QStringLiteral("SELECT * FROM \"%1\" WHERE %2 IN (%3) ORDER BY %2, rowid")
                              .arg(tabela, donos.coluna, donos.consulta);
    std::optional<LinhasEmBloco> linhas =
        LeEmBloco(ConsultaSQL{texto, {}}.vincula(QStringLiteral(":id"), m_idDeclaracao), erro);
    if (!linhas)
        return nullptr;
    auto& lida = m_tabelas[tabela];
    lida = std::make_unique<LinhasPorDono>(std::move(*linhas), donos.coluna);
    return lida.get();
}

const LinhasEmBloco* LinhasDaDeclaracao::bloco(const ConsultaSQL& consulta, QSqlError* erro) {
    QString chave = consulta.texto;
    for (const auto& [nome, valor] : consulta.parametros)
        chave += QLatin1Char('\x1f') + nome + QLatin1Char('=') + QString::fromLatin1(valor.typeName()) +
                 QLatin1Char(':') + valor.toString();
    if (const auto lido = m_blocos.find(chave); lido != m_blocos.end())
        return lido->second.get();
    std::optional<LinhasEmBloco> linhas = LeEmBloco(consulta, erro);
    if (!linhas)
        return nullptr;
    auto& lido = m_blocos[chave];
    lido = std::make_unique<LinhasEmBloco>(std::move(*linhas));
    return lido.get();
}
