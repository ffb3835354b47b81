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
    // Each owner's rows in the order they were stored, straight along the owner's index: no
    // sorting of whole rows.
    const QString dono = daQuota ? QStringLiteral("id_quota") : QStringLiteral("id_debito");
    const QString donos =
        daQuota ? QStringLiteral("SELECT q.id_quota FROM QUOTA q JOIN DEBITO d ON d.id_debito = "
                                 "q.id_debito WHERE d.id_declaracao = :id")
                : QStringLiteral("SELECT id_debito FROM DEBITO WHERE id_declaracao = :id");
    const QString texto = QStringLiteral("SELECT * FROM \"%1\" WHERE %2 IN (%3) ORDER BY %2, rowid")
                              .arg(tabela, dono, donos);
    if (std::optional<LinhasEmBloco> linhas = LeEmBloco(
            ConsultaSQL{texto, {}}.vincula(QStringLiteral(":id"), m_declaracao.id)))
        lidas.porDono = std::make_unique<LinhasPorDono>(std::move(*linhas), dono);
    return *lidas.porDono;
}
