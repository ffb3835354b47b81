#include "apresentador_terminal.h"

#include "base/messages.h"
#include "saida.h"

namespace {

// The fixed part of a catalogue text: up to its first placeholder.
QString InicioFixo(const QString& codigo) {
    const QChar marca(0x1f);
    const QString texto = PreencheMensagem(TextoMensagem(codigo), {marca, marca, marca, marca});
    return texto.left(texto.indexOf(marca));
}

int Recusa(int botoes) {
    switch (botoes & 7) {
    case Botoes::OKCancelar:
    case Botoes::SimNaoCancelar:
    case Botoes::RepetirCancelar:
        return Resposta::Cancelar;
    case Botoes::AbortarRepetirIgnorar:
        return Resposta::Abortar;
    case Botoes::SimNao:
        return Resposta::Nao;
    default:
        return Resposta::OK;
    }
}

} // namespace

bool PerguntaDeSubstituicao(const QString& texto) {
    for (const char* codigo : {"900010", "000130"}) {
        const QString inicio = InicioFixo(QString::fromLatin1(codigo));
        if (!inicio.isEmpty() && texto.startsWith(inicio))
            return true;
    }
    return false;
}

int ApresentadorTerminal::mostra(const QString& texto, int botoes, const QString& titulo) {
    Q_UNUSED(titulo)
    Informa(UmaLinha(texto));
    const int tipo = botoes & 7;
    const bool pergunta =
        tipo == Botoes::SimNao || tipo == Botoes::SimNaoCancelar || tipo == Botoes::OKCancelar;
    if (!pergunta)
        return Recusa(botoes);
    if (PerguntaDeSubstituicao(texto)) {
        if (m_substituicao == Substituicao::Substituir) {
            Informa(QStringLiteral("  -> Sim (--substituir)"));
            return Resposta::Sim;
        }
        if (m_substituicao == Substituicao::Manter) {
            Informa(QStringLiteral("  -> Não (--manter)"));
            m_manteve = true;
            return Resposta::Nao;
        }
    }
    Informa(QStringLiteral("  -> sem resposta: nada foi alterado"));
    m_perguntaRecusada = texto;
    return Recusa(botoes);
}
