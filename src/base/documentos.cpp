/*
 * Turns a text into an address and passes it to whatever opens documents. AbreDocumento resolves
 * the text with EnderecoDocumento, then calls the installed opener or, when none is installed, the
 * desktop's. The opener is held in one function-local static that InstalaAbridorDocumentos
 * replaces and that every call shares.
 */
#include "base/documentos.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>

namespace {

AbridorDocumentos& AbridorAtual() {
    static AbridorDocumentos abridor;
    return abridor;
}

// "http://…", "mailto:…" and the like; a one-letter scheme would be a drive letter.
bool TemEsquema(const QString& texto) {
    // At least two characters must come before the colon, so "C:/dados" is not taken as a scheme.
    static const QRegularExpression esquema(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return esquema.match(texto).hasMatch();
}

} // namespace

QUrl EnderecoDocumento(const QString& texto) {
    const QString limpo = texto.trimmed();
    // Blank text gives an invalid address, which AbreDocumento reports as 1.
    if (limpo.isEmpty())
        return {};
    if (TemEsquema(limpo))
        return QUrl(limpo);
    if (limpo.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + limpo);
    // An absolute path stays as it is; cleanPath then drops "." and ".." parts, so
    // "../ajuda/x.pdf" ends outside the program directory.
    const QString caminho = QDir(Programa().diretorioPrograma).absoluteFilePath(limpo);
    return QUrl::fromLocalFile(QDir::cleanPath(caminho));
}

int AbreDocumento(const QString& texto) {
    const QUrl endereco = EnderecoDocumento(texto);
    if (!endereco.isValid())
        return 1;
    const AbridorDocumentos& abridor = AbridorAtual();
    const bool aberto = abridor ? abridor(endereco) : QDesktopServices::openUrl(endereco);
    return aberto ? 0 : 1;
}

void AbrePaginaInternet(const QString& endereco) {
    if (AbreDocumento(endereco) == 0)
        return;
    MostraTexto(QStringLiteral("Não foi possível abrir um navegador de internet neste computador."
                               "\r\nPara acessar a página, copie este endereço para o seu "
                               "navegador:\r\n\r\n") +
                    endereco,
                Botoes::Informacao);
}

void InstalaAbridorDocumentos(AbridorDocumentos abridor) {
    AbridorAtual() = std::move(abridor);
}
