#include "validation/contexto_verificacao.h"

#include "store/banco.h"
#include "store/consulta_sql.h"

#include <utility>

ContextoVerificacao::ContextoVerificacao(DeclaracaoVerificada declaracao,
                                         QList<DebitoVerificado> debitos,
                                         const ReferenciasVerificacao& referencias,
                                         EscritorPendencias& escritor,
                                         LinhasDaDeclaracao* lidas)
    : m_declaracao(std::move(declaracao)), m_debitos(std::move(debitos)),
      m_referencias(referencias), m_escritor(escritor),
      m_linhasProprias(lidas ? nullptr : std::make_unique<LinhasDaDeclaracao>(m_declaracao.id)),
      m_linhas(lidas ? lidas : m_linhasProprias.get()) {}

void ContextoVerificacao::GravaPendencia(const QString& codigo, const QStringList& valores) {
    m_escritor.grava(destino, codigo, valores, descricaoCredito.texto());
}

void ContextoVerificacao::GravaPendencia(const DestinoPendencia& destinoLinha,
                                         const QString& codigo, const QStringList& valores) {
    m_escritor.grava(destinoLinha, codigo, valores, descricaoCredito.texto());
}

void ContextoVerificacao::GravaCritica(const CriticaCredito& critica) {
    descricaoCredito = critica.descricao;
    for (const Achado& achado : critica.achados)
        m_escritor.grava(destino, achado.codigo, achado.valores, descricaoCredito.texto());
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
    if (m_ilegiveis.contains(tabela))
        return m_semLinhas;
    const LinhasPorDono* linhas = m_linhas->tabela(tabela);
    if (!linhas)
        m_ilegiveis.insert(tabela);
    return linhas ? *linhas : m_semLinhas;
}
