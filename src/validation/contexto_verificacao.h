#pragma once

#include "validation/critica_credito.h"
#include "validation/dados_verificacao.h"
#include "validation/gravacao_pendencias.h"
#include "validation/referencias_verificacao.h"

#include "store/linhas_da_declaracao.h"
#include "store/linhas_em_bloco.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A row of ERRO found by a part of the run and kept to be written in its turn.
struct PendenciaGuardada {
    DestinoPendencia destino;
    QString codigo;
    QStringList valores;
    QString credito; // NO_CREDITO
};

// The state of one verification run that every rule family shares: the declaration and its
// debts as read at the start, the reference rows, where rows go now (folder, sheet and the
// current debt or quota) and the run's flags.  The walk sets the folder, the sheet and the
// current debt before it calls a family; a family writes rows with GravaPendencia.
class ContextoVerificacao {
public:
    // lidas: the reads of the declaration's tables to use (a run that also writes the file
    // shares them with the writer); without them the run reads its own.
    ContextoVerificacao(DeclaracaoVerificada declaracao, QList<DebitoVerificado> debitos,
                        const ReferenciasVerificacao& referencias, EscritorPendencias& escritor,
                        LinhasDaDeclaracao* lidas = nullptr);

    // A part of the run that goes on another thread: it shares the run's reads and
    // references, starts from the run's state, and keeps its rows in `guardadas` instead of
    // writing them.  What the run reads once must have been read before (see
    // VerificaDebitos); the run must outlive it.
    ContextoVerificacao(ContextoVerificacao& run, std::vector<PendenciaGuardada>& guardadas);

    const DeclaracaoVerificada& declaracao() const { return m_declaracao; }
    // Every debt of the declaration, of any In_Tipo, in the listing order of debts.
    const QList<DebitoVerificado>& debitos() const { return m_debitos; }
    const ReferenciasVerificacao& referencias() const { return m_referencias; }

    // Folder, sheet, current group, revenue code, period and identifier, and the display
    // format of the running family.
    DestinoPendencia destino;
    // Description of the credit record being verified (NO_CREDITO); credit families set it
    // before the rules of each record.
    DescricaoCredito descricaoCredito;
    // A debt without group or revenue code was found: the checks across debts do not run.
    bool debitoIncompleto = false;
    // The current quota has at least one payment or compensation; cleared when a quota's
    // turn begins, set by the quota's credit families.
    bool creditoQuota = false;

    // A row about the current debt or quota, at the current folder and sheet.
    void GravaPendencia(const QString& codigo, const QStringList& valores = {});
    // A row with everything given.
    void GravaPendencia(const DestinoPendencia& destinoLinha, const QString& codigo,
                        const QStringList& valores = {});
    // The findings of one credit record: its description becomes the current one and each
    // finding a row.
    void GravaCritica(const CriticaCredito& critica);
    // Writes rows a part kept, in their order.
    void gravaGuardadas(const std::vector<PendenciaGuardada>& guardadas);
    // Takes the state a part ended with, as if its debts had been walked here.
    void continuaDe(const ContextoVerificacao& parte);

    // The owner a credit rule is given: the debt and, for a quota's credit, the quota.
    DonoDoCredito donoDoCredito(const DebitoVerificado& debito,
                                const QuotaVerificada* quota = nullptr) const {
        return DonoDoCredito{debito, quota, m_declaracao.cnpj, m_referencias};
    }
    // The current folder and sheet with the given group and format and no debt data.
    DestinoPendencia semDebito(const QString& grupo, const QString& formato = {}) const;

    // The rows of a table of credits or quotas that belong to the declaration, read once for
    // the run, by their debt (or, for a quota's credits, by their quota) in the order they
    // were stored.  A table that cannot be read has no rows.
    const LinhasPorDono& linhasDaTabela(const QString& tabela);
    // The run's reads of the declaration, for the other reads a family makes once.
    LinhasDaDeclaracao& linhasDaDeclaracao() { return *m_linhas; }

    // What a family read once for the whole declaration, kept under a key for the run (a
    // default-made T the first time).
    template <typename T>
    T& lido(const QString& chave) {
        std::shared_ptr<void>& guardado = m_lidos[chave];
        if (!guardado)
            guardado = std::make_shared<T>();
        return *static_cast<T*>(guardado.get());
    }

private:
    void grava(const DestinoPendencia& destinoLinha, const QString& codigo,
               const QStringList& valores);

    DeclaracaoVerificada m_declaracao;
    QList<DebitoVerificado> m_debitos;
    const ReferenciasVerificacao& m_referencias;
    EscritorPendencias& m_escritor;
    std::vector<PendenciaGuardada>* m_guardadas = nullptr; // a part's rows, kept
    QHash<QString, std::shared_ptr<void>> m_lidos;
    std::unique_ptr<LinhasDaDeclaracao> m_linhasProprias;
    LinhasDaDeclaracao* m_linhas;
    const LinhasPorDono m_semLinhas;
    QSet<QString> m_ilegiveis; // tables that could not be read: not tried again in the run
};
