#include "validation/contexto_verificacao.h"

#include "store/banco.h"
#include "store/consulta_sql.h"

#include <utility>

ContextoVerificacao::ContextoVerificacao(DeclaracaoVerificada declaracao,
                                         QList<DebitoVerificado> debitos,
                                         const ReferenciasVerificacao& referencias,
                                         EscritorPendencias& escritor)
    : m_declaracao(std::move(declaracao)), m_debitos(std::move(debitos)),
      m_referencias(referencias), m_escritor(escritor) {}

void ContextoVerificacao::GravaPendencia(const QString& codigo, const QStringList& valores) {
    m_escritor.grava(destino, codigo, valores, descricaoCredito);
}

void ContextoVerificacao::GravaPendencia(const DestinoPendencia& destinoLinha,
                                         const QString& codigo, const QStringList& valores) {
    m_escritor.grava(destinoLinha, codigo, valores, descricaoCredito);
}

void ContextoVerificacao::GravaCritica(const CriticaCredito& critica) {
    descricaoCredito = critica.descricao;
    for (const Achado& achado : critica.achados)
        m_escritor.grava(destino, achado.codigo, achado.valores, descricaoCredito);
}

DestinoPendencia ContextoVerificacao::semDebito(const QString& grupo,
                                                const QString& formato) const {
    DestinoPendencia linha;
    linha.pasta = destino.pasta;
    linha.ficha = destino.ficha;
    linha.grupo = grupo;
    linha.formato = formato;
    return linha;
}

const LinhasPorDono& ContextoVerificacao::linhasDaTabela(const QString& tabela) {
    struct Lidas {
        bool lidas = false;
        std::unique_ptr<LinhasPorDono> porDono = std::make_unique<LinhasPorDono>();
    };
    Lidas& lidas = lido<Lidas>(QStringLiteral("linhas:") + tabela);
    if (lidas.lidas || !IdentificadorValido(tabela))
        return *lidas.porDono;
    lidas.lidas = true;
    const bool daQuota = tabela.startsWith(QStringLiteral("QUOTA_"), Qt::CaseInsensitive);
    const QString texto =
        daQuota ? QStringLiteral("SELECT t.* FROM \"%1\" t JOIN QUOTA q ON q.id_quota = t.id_quota "
                                 "JOIN DEBITO d ON d.id_debito = q.id_debito "
                                 "WHERE d.id_declaracao = :id ORDER BY t.rowid")
                : QStringLiteral("SELECT t.* FROM \"%1\" t JOIN DEBITO d ON d.id_debito = t.id_debito "
                                 "WHERE d.id_declaracao = :id ORDER BY t.rowid");
    if (std::optional<LinhasEmBloco> linhas = LeEmBloco(
            ConsultaSQL{texto.arg(tabela), {}}.vincula(QStringLiteral(":id"), m_declaracao.id)))
        lidas.porDono = std::make_unique<LinhasPorDono>(
            std::move(*linhas), daQuota ? QStringLiteral("id_quota") : QStringLiteral("id_debito"));
    return *lidas.porDono;
}
