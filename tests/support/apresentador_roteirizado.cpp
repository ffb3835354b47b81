#include "apresentador_roteirizado.h"

ApresentadorRoteirizado::ApresentadorRoteirizado() {
    m_anterior = &ApresentadorAtual();
    InstalaApresentador(this);
}

ApresentadorRoteirizado::~ApresentadorRoteirizado() { InstalaApresentador(nullptr); }

int ApresentadorRoteirizado::mostra(const QString& texto, int botoes, const QString& titulo) {
    m_caixas.append({texto, botoes, titulo});
    if (!m_respostas.isEmpty())
        return m_respostas.takeFirst();
    switch (botoes & 7) {
    case Botoes::SimNaoCancelar:
    case Botoes::SimNao: return Resposta::Sim;
    case Botoes::RepetirCancelar: return Resposta::Cancelar;
    case Botoes::AbortarRepetirIgnorar: return Resposta::Abortar;
    default: return Resposta::OK;
    }
}
