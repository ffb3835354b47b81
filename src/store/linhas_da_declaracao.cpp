#include "store/linhas_da_declaracao.h"

#include "store/conexao_leitura.h"
#include "store/consulta_sql.h"

DonosDaTabela DonosNaDeclaracao(const QString& tabela) {
    if (tabela.startsWith(QStringLiteral("QUOTA_"), Qt::CaseInsensitive))
        return {QStringLiteral("id_quota"),
                QStringLiteral("SELECT q.id_quota FROM QUOTA q JOIN DEBITO d ON d.id_debito = "
                               "q.id_debito WHERE d.id_declaracao = :id")};
    return {QStringLiteral("id_debito"),
            QStringLiteral("SELECT id_debito FROM DEBITO WHERE id_declaracao = :id")};
}

namespace {

// Each owner's rows in the order they were stored, straight along the owner's index: no
// sorting of whole rows.
ConsultaSQL LeituraDaTabela(const QString& tabela, const DonosDaTabela& donos, int idDeclaracao) {
    return ConsultaSQL{QStringLiteral("SELECT * FROM \"%1\" WHERE %2 IN (%3) ORDER BY %2, rowid")
                           .arg(tabela, donos.coluna, donos.consulta),
                       {}}
        .vincula(QStringLiteral(":id"), idDeclaracao);
}

} // namespace

LinhasDaDeclaracao::~LinhasDaDeclaracao() {
    encerraLeitor();
}

const LinhasPorDono* LinhasDaDeclaracao::tabela(const QString& tabela, QSqlError* erro) {
    {
        std::unique_lock trava(m_guarda);
        m_lida.wait(trava, [&] { return m_emLeitura != tabela; });
        if (const auto lida = m_tabelas.find(tabela); lida != m_tabelas.end())
            return lida->second.get();
        m_aLer.removeOne(tabela);
    }
    if (!IdentificadorValido(tabela))
        return nullptr;
    const DonosDaTabela donos = DonosNaDeclaracao(tabela);
    std::optional<LinhasEmBloco> linhas = LeEmBloco(LeituraDaTabela(tabela, donos, m_idDeclaracao), erro);
    if (!linhas)
        return nullptr;
    auto lida = std::make_unique<LinhasPorDono>(std::move(*linhas), donos.coluna);
    const std::lock_guard trava(m_guarda);
    return (m_tabelas[tabela] = std::move(lida)).get();
}

void LinhasDaDeclaracao::antecipa(const QStringList& tabelas) {
    encerraLeitor();
    const QString arquivo = ConexaoDeLeitura::arquivoDoBanco();
    if (arquivo.isEmpty())
        return;
    {
        const std::lock_guard trava(m_guarda);
        m_aLer.clear();
        for (const QString& tabela : tabelas)
            if (IdentificadorValido(tabela) && !m_tabelas.count(tabela) && !m_aLer.contains(tabela))
                m_aLer.append(tabela);
        m_parar = false;
        if (m_aLer.isEmpty())
            return;
    }
    m_leitor = std::thread([this, arquivo] { leAoLado(arquivo); });
}

void LinhasDaDeclaracao::leAoLado(const QString& arquivo) {
    ConexaoDeLeitura conexao(arquivo);
    if (!conexao.aberta())
        return;
    for (;;) {
        QString tabela;
        {
            const std::lock_guard trava(m_guarda);
            if (m_parar || m_aLer.isEmpty())
                return;
            tabela = m_emLeitura = m_aLer.takeLast();
        }
        const DonosDaTabela donos = DonosNaDeclaracao(tabela);
        std::optional<LinhasEmBloco> linhas =
            LeEmBloco(LeituraDaTabela(tabela, donos, m_idDeclaracao), conexao.comandos());
        std::unique_ptr<LinhasPorDono> lida;
        if (linhas)
            lida = std::make_unique<LinhasPorDono>(std::move(*linhas), donos.coluna);
        {
            const std::lock_guard trava(m_guarda);
            if (lida) // else the program's connection reads it when asked, with its own retries
                m_tabelas[tabela] = std::move(lida);
            m_emLeitura.clear();
        }
        m_lida.notify_all();
    }
}

void LinhasDaDeclaracao::concluiLeitura() {
    if (m_leitor.joinable())
        m_leitor.join();
}

void LinhasDaDeclaracao::encerraLeitor() {
    if (!m_leitor.joinable())
        return;
    {
        const std::lock_guard trava(m_guarda);
        m_parar = true;
    }
    m_leitor.join();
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
