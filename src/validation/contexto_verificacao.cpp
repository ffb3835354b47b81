#include "validation/contexto_verificacao.h"

#include "store/banco.h"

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

QSqlQuery& ContextoVerificacao::consulta(const QString& texto) {
    std::shared_ptr<QSqlQuery>& consulta = m_consultas[texto];
    if (!consulta) {
        consulta = std::make_shared<QSqlQuery>(Banco());
        consulta->setForwardOnly(true);
        consulta->prepare(texto);
    }
    return *consulta;
}
