/*
 * Holds the program-wide presenter and navigation control as plain pointers set by the Instala
 * functions, which take no ownership; ApresentadorAtual falls back to a text presenter writing to
 * standard error.
 */
#include "base/apresentador.h"

#include <QTextStream>

namespace {

// Used only where no screen is available (command-line tools, early failures).
class ApresentadorTexto final : public Apresentador {
public:
    int mostra(const QString& texto, int botoes, const QString& titulo) override {
        QTextStream(stderr) << titulo << ": " << texto << Qt::endl;
        // Nobody can answer: take the choice that changes nothing.
        switch (botoes & 7) {
        case Botoes::OKCancelar:
        case Botoes::SimNaoCancelar:
        case Botoes::RepetirCancelar: return Resposta::Cancelar;
        case Botoes::AbortarRepetirIgnorar: return Resposta::Abortar;
        case Botoes::SimNao: return Resposta::Nao;
        default: return Resposta::OK;
        }
    }
};

Apresentador* g_apresentador = nullptr;
ControleNavegacao* g_navegacao = nullptr;

} // namespace

Apresentador& ApresentadorAtual() {
    static ApresentadorTexto padrao;
    return g_apresentador ? *g_apresentador : padrao;
}

void InstalaApresentador(Apresentador* apresentador) { g_apresentador = apresentador; }

ControleNavegacao* NavegacaoAtual() { return g_navegacao; }

void InstalaNavegacao(ControleNavegacao* navegacao) { g_navegacao = navegacao; }
