/*
 * Holds one verification run's shared state and routes every pending row either to the writer or,
 * for a part on another thread, into a kept list written later by gravaGuardadas. A part is built
 * from the run, walks its debts, and the run then writes its rows and takes its final state with
 * continuaDe. Table reads go through one LinhasDaDeclaracao, owned here or lent by the caller;
 * unreadable tables are remembered and answer empty.
 */
#include "validation/contexto_verificacao.h"

#include "store/banco.h"
#include "store/consulta_sql.h"

#include <utility>

// m_linhasProprias is made only when no reads are lent, and m_linhas points at whichever is used;
// both are declared after m_declaracao, so its id is already moved in when the own reads are made.
ContextoVerificacao::ContextoVerificacao(DeclaracaoVerificada declaracao,
                                         QList<DebitoVerificado> debitos,
                                         const ReferenciasVerificacao& referencias,
                                         EscritorPendencias& escritor,
                                         LinhasDaDeclaracao* lidas)
    : m_declaracao(std::move(declaracao)), m_debitos(std::move(debitos)),
      m_referencias(referencias), m_escritor(escritor),
      m_linhasProprias(lidas ? nullptr : std::make_unique<LinhasDaDeclaracao>(m_declaracao.id)),
      m_linhas(lidas ? lidas : m_linhasProprias.get()) {}

// The part leaves m_linhasProprias empty and uses the run's m_linhas; copying m_lidos copies
// shared pointers, so what the run already read is the same object in the part.
ContextoVerificacao::ContextoVerificacao(ContextoVerificacao& run,
                                         std::vector<PendenciaGuardada>& guardadas)
    : destino(run.destino), descricaoCredito(run.descricaoCredito),
      debitoIncompleto(run.debitoIncompleto), creditoQuota(run.creditoQuota),
      m_declaracao(run.m_declaracao), m_debitos(run.m_debitos), m_referencias(run.m_referencias),
      m_escritor(run.m_escritor), m_guardadas(&guardadas), m_lidos(run.m_lidos),
      m_linhas(run.m_linhas), m_ilegiveis(run.m_ilegiveis) {}

void ContextoVerificacao::grava(const DestinoPendencia& destinoLinha, const QString& codigo,
                                const QStringList& valores) {
    // The description text is fixed when the row is kept, so a later change of descricaoCredito
    // does not alter it.
    if (m_guardadas)
        m_guardadas->push_back({destinoLinha, codigo, valores, descricaoCredito.texto()});
    else
        m_escritor.grava(destinoLinha, codigo, valores, descricaoCredito.texto());
}

void ContextoVerificacao::GravaPendencia(const QString& codigo, const QStringList& valores) {
    grava(destino, codigo, valores);
}

void ContextoVerificacao::GravaPendencia(const DestinoPendencia& destinoLinha,
                                         const QString& codigo, const QStringList& valores) {
    grava(destinoLinha, codigo, valores);
}

void ContextoVerificacao::GravaCritica(const CriticaCredito& critica) {
    // The record's description replaces the current one even when it has no findings; it is only
    // built if a row asks for its text.
    descricaoCredito = critica.descricao;
    for (const Achado& achado : critica.achados)
        grava(destino, achado.codigo, achado.valores);
}

void ContextoVerificacao::gravaGuardadas(const std::vector<PendenciaGuardada>& guardadas) {
    for (const PendenciaGuardada& linha : guardadas)
        m_escritor.grava(linha.destino, linha.codigo, linha.valores, linha.credito);
}

void ContextoVerificacao::continuaDe(const ContextoVerificacao& parte) {
    destino = parte.destino;
    // Only the text is taken, so the run's description no longer depends on the part's builder.
    descricaoCredito = DescricaoCredito(parte.descricaoCredito.texto());
    // Once either side found an incomplete debt, the flag stays set.
    debitoIncompleto = debitoIncompleto || parte.debitoIncompleto;
    creditoQuota = parte.creditoQuota;
}

DestinoPendencia ContextoVerificacao::semDebito(const QString& grupo,
                                                const QString& formato) const {
    // Only folder and sheet are taken from the current destination; the debt's fields stay empty.
    DestinoPendencia linha;
    linha.pasta = destino.pasta;
    linha.ficha = destino.ficha;
    linha.grupo = grupo;
    linha.formato = formato;
    return linha;
}

const LinhasPorDono& ContextoVerificacao::linhasDaTabela(const QString& tabela) {
    // A table that failed once returns the empty rows without asking the reads again.
    if (m_ilegiveis.contains(tabela))
        return m_semLinhas;
    const LinhasPorDono* linhas = m_linhas->tabela(tabela);
    if (!linhas)
        m_ilegiveis.insert(tabela);
    return linhas ? *linhas : m_semLinhas;
}
