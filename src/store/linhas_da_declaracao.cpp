#include "store/linhas_da_declaracao.h"

#include "store/conexao_leitura.h"
#include "store/consulta_sql.h"

#include <algorithm>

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

// The key a block is kept under: its text and its values.
QString ChaveDoBloco(const ConsultaSQL& consulta) {
    QString chave = consulta.texto;
    for (const auto& [nome, valor] : consulta.parametros)
        chave += QLatin1Char('\x1f') + nome + QLatin1Char('=') + QString::fromLatin1(valor.typeName()) +
                 QLatin1Char(':') + valor.toString();
    return chave;
}

} // namespace

LinhasDaDeclaracao::~LinhasDaDeclaracao() {
    encerraLeitor();
}

template <typename Mapa>
bool LinhasDaDeclaracao::esperaOuTira(const QString& chave, const Mapa& lidas) {
    std::unique_lock trava(m_guarda);
    m_lida.wait(trava, [&] { return m_emLeitura != chave; });
    if (lidas.count(chave))
        return true;
    m_aLer.removeIf([&chave](const Leitura& leitura) { return leitura.chave == chave; });
    return false;
}

const LinhasPorDono* LinhasDaDeclaracao::tabela(const QString& tabela, QSqlError* erro) {
    if (esperaOuTira(tabela, m_tabelas)) {
        const std::lock_guard trava(m_guarda);
        return m_tabelas.at(tabela).get();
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

const LinhasEmBloco* LinhasDaDeclaracao::bloco(const ConsultaSQL& consulta, QSqlError* erro) {
    const QString chave = ChaveDoBloco(consulta);
    if (esperaOuTira(chave, m_blocos)) {
        const std::lock_guard trava(m_guarda);
        return m_blocos.at(chave).get();
    }
    std::optional<LinhasEmBloco> linhas = LeEmBloco(consulta, erro);
    if (!linhas)
        return nullptr;
    auto lido = std::make_unique<LinhasEmBloco>(std::move(*linhas));
    const std::lock_guard trava(m_guarda);
    return (m_blocos[chave] = std::move(lido)).get();
}

void LinhasDaDeclaracao::guardaBloco(const ConsultaSQL& consulta, LinhasEmBloco linhas) {
    const QString chave = ChaveDoBloco(consulta);
    if (esperaOuTira(chave, m_blocos))
        return;
    const std::lock_guard trava(m_guarda);
    m_blocos[chave] = std::make_unique<LinhasEmBloco>(std::move(linhas));
}

void LinhasDaDeclaracao::antecipa(const QStringList& tabelas, const QList<ConsultaSQL>& blocos) {
    encerraLeitor();
    const QString arquivo = ConexaoDeLeitura::arquivoDoBanco();
    if (arquivo.isEmpty())
        return;
    {
        const std::lock_guard trava(m_guarda);
        m_aLer.clear();
        const auto pendente = [this](const QString& chave) {
            return std::any_of(m_aLer.cbegin(), m_aLer.cend(),
                               [&chave](const Leitura& leitura) { return leitura.chave == chave; });
        };
        for (const QString& tabela : tabelas)
            if (IdentificadorValido(tabela) && !m_tabelas.count(tabela) && !pendente(tabela))
                m_aLer.append({tabela,
                               LeituraDaTabela(tabela, DonosNaDeclaracao(tabela), m_idDeclaracao),
                               DonosNaDeclaracao(tabela).coluna});
        // The thread takes from the end: the blocks go last, in reverse, to be read first.
        for (auto bloco = blocos.crbegin(); bloco != blocos.crend(); ++bloco) {
            const QString chave = ChaveDoBloco(*bloco);
            if (!m_blocos.count(chave) && !pendente(chave))
                m_aLer.append({chave, *bloco, {}});
        }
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
        Leitura leitura;
        {
            const std::lock_guard trava(m_guarda);
            if (m_parar || m_aLer.isEmpty())
                return;
            leitura = m_aLer.takeLast();
            m_emLeitura = leitura.chave;
        }
        std::optional<LinhasEmBloco> linhas = LeEmBloco(leitura.consulta, conexao.comandos());
        std::unique_ptr<LinhasEmBloco> bloco;
        std::unique_ptr<LinhasPorDono> tabela;
        if (linhas && leitura.colunaDono.isEmpty())
            bloco = std::make_unique<LinhasEmBloco>(std::move(*linhas));
        else if (linhas)
            tabela = std::make_unique<LinhasPorDono>(std::move(*linhas), leitura.colunaDono);
        {
            const std::lock_guard trava(m_guarda);
            // What fails here is read on the program's connection when asked, with its retries.
            if (bloco)
                m_blocos[leitura.chave] = std::move(bloco);
            if (tabela)
                m_tabelas[leitura.chave] = std::move(tabela);
            m_emLeitura.clear();
        }
        m_lida.notify_all();
    }
}

bool LinhasDaDeclaracao::lida(const QString& tabela) {
    const std::lock_guard trava(m_guarda);
    return m_tabelas.count(tabela) > 0;
}

bool LinhasDaDeclaracao::emLeituraAoLado(const QString& tabela) {
    const std::lock_guard trava(m_guarda);
    return m_emLeitura == tabela;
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
