#pragma once

#include "base/apresentador.h"

#include <QString>

// The presenter of braxs: every box goes to standard error, and questions are answered from
// the command line.  The question whether to replace an existing declaration or file is
// answered by --substituir or --manter; any other question, or that one without a flag, is
// refused with the choice that changes nothing, and the refusal is remembered so the verb
// can say how to answer it.
class ApresentadorTerminal final : public Apresentador {
public:
    enum class Substituicao { SemResposta, Substituir, Manter };

    void defineSubstituicao(Substituicao substituicao) { m_substituicao = substituicao; }

    int mostra(const QString& texto, int botoes, const QString& titulo) override;

    // A question was left without an answer (its text), empty when none was.
    const QString& perguntaRecusada() const { return m_perguntaRecusada; }
    // The replace question was answered by --manter.
    bool manteve() const { return m_manteve; }

private:
    Substituicao m_substituicao = Substituicao::SemResposta;
    QString m_perguntaRecusada;
    bool m_manteve = false;
};

// True when a box's text is the question whether to replace an existing declaration (import)
// or an existing file (write).
bool PerguntaDeSubstituicao(const QString& texto);
