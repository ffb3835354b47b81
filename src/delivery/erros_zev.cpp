#include "delivery/erros_zev.h"

#include "base/messages.h"
#include "store/erros_banco.h"

#include <QFileDevice>

namespace {

bool Repete(int numero, const QString& descricao) {
    const int resposta = TrataErro(numero, descricao);
    return resposta == Resposta::Repetir || resposta == Resposta::Sim;
}

} // namespace

bool RepeteAposErroBanco(const QSqlError& erro) {
    return Repete(NumeroErroBanco(erro), erro.text());
}

bool RepeteAposErroArquivo(const QIODevice* dispositivo) {
    int numero = 57; // device input/output error
    if (const auto* arquivo = qobject_cast<const QFileDevice*>(dispositivo)) {
        switch (arquivo->error()) {
        case QFileDevice::ResourceError:
            numero = 61;
            break; // disk full
        case QFileDevice::PermissionsError:
            numero = 70;
            break; // write-protected
        case QFileDevice::OpenError:
            numero = 75;
            break; // path or file access
        default:
            break;
        }
    }
    return Repete(numero, dispositivo ? dispositivo->errorString() : QString());
}
