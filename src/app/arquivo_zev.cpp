#include "app/arquivo_zev.h"

#include "app/programa.h"

#include <QSaveFile>
#include <memory>

namespace {

std::unique_ptr<QSaveFile>& Arquivo() {
    static std::unique_ptr<QSaveFile> arquivo;
    return arquivo;
}

} // namespace

bool AbreArquivoZEV(const QString& caminho) {
    RegistraRotina(QStringLiteral("AbreArquivoZEV"));
    DescartaArquivoZEV();
    auto arquivo = std::make_unique<QSaveFile>(caminho);
    if (!arquivo->open(QIODevice::WriteOnly))
        return false;
    Arquivo() = std::move(arquivo);
    return true;
}

QIODevice* ArquivoZEV() {
    return Arquivo().get();
}

bool Fecha_Arquivo_ZEV() {
    RegistraRotina(QStringLiteral("Fecha_Arquivo_ZEV"));
    std::unique_ptr<QSaveFile> arquivo = std::move(Arquivo());
    return arquivo && arquivo->commit();
}

void DescartaArquivoZEV() {
    if (std::unique_ptr<QSaveFile> arquivo = std::move(Arquivo()))
        arquivo->cancelWriting();
}
