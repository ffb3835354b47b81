#include "delivery/arquivo_zev.h"

#include "base/arquivo_salvo.h"
#include "base/programa.h"

#include <QSaveFile>
#include <memory>

namespace {

std::unique_ptr<QSaveFile>& Arquivo() {
    static std::unique_ptr<QSaveFile> arquivo;
    return arquivo;
}

std::unique_ptr<QSaveFile>& ArquivoComErro() {
    static std::unique_ptr<QSaveFile> arquivo;
    return arquivo;
}

} // namespace

bool AbreArquivoZEV(const QString& caminho) {
    RegistraRotina(QStringLiteral("AbreArquivoZEV"));
    DescartaArquivoZEV();
    auto arquivo = std::make_unique<QSaveFile>(caminho);
    if (!arquivo->open(QIODevice::WriteOnly)) {
        ArquivoComErro() = std::move(arquivo);
        return false;
    }
    ArquivoComErro().reset();
    Arquivo() = std::move(arquivo);
    return true;
}

QIODevice* ArquivoZEV() {
    return Arquivo().get();
}

bool Fecha_Arquivo_ZEV() {
    RegistraRotina(QStringLiteral("Fecha_Arquivo_ZEV"));
    std::unique_ptr<QSaveFile> arquivo = std::move(Arquivo());
    if (!arquivo)
        return false;
    if (!ConcluiArquivoSalvo(*arquivo)) {
        ArquivoComErro() = std::move(arquivo);
        return false;
    }
    ArquivoComErro().reset();
    return true;
}

void DescartaArquivoZEV() {
    if (std::unique_ptr<QSaveFile> arquivo = std::move(Arquivo()))
        arquivo->cancelWriting();
}

const QIODevice* ArquivoZEVComErro() { return ArquivoComErro().get(); }
