#include "import/estado_importacao.h"

#include "base/messages.h"
#include "validation/referencias_verificacao.h"

QString EstadoImportacao::anoDeclaracao() const {
    return r01.mid(17, 4);
}

QString EstadoImportacao::semestreDeclaracao() const {
    return r01.mid(21, 2);
}

void MostraMensagemImportacao(EstadoImportacao& estado, const QString& codigo, int botoes,
                              const QStringList& valores) {
    estado.mensagem = MensagemTexto(codigo, valores);
    Mensagem(codigo, botoes, valores);
}

const ReferenciasVerificacao& ReferenciasDaImportacao(EstadoImportacao& estado) {
    if (!estado.referencias) {
        auto referencias = std::make_shared<ReferenciasVerificacao>();
        referencias->carrega();
        estado.referencias = std::move(referencias);
    }
    return *estado.referencias;
}
