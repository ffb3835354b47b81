/*
 * Reads INI settings through QSettings: ordinary keys come from the user's file, then the
 * installed one, and credentials come from a given file only. CriaConfiguracaoUsuario builds the
 * user's file once, as a filtered text copy of the installed file, committed through QSaveFile
 * only when complete.
 */
#include "base/configuracao.h"

#include "base/arquivo_salvo.h"
#include "base/programa.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

namespace {

const QString SecaoCredenciais = QStringLiteral("Credenciais");

// The name of the section a line opens, or a null string when it opens none.
QString SecaoAberta(const QByteArray& linha) {
    const QByteArray limpa = linha.trimmed();
    if (!limpa.startsWith('[') || !limpa.endsWith(']'))
        return {};
    return QString::fromUtf8(limpa.mid(1, limpa.size() - 2)).trimmed();
}

QList<int> LeIndices(const QSettings& configuracao, const QString& chave) {
    QList<int> indices;
    // The INI reader already splits "1, 2, 3" into a list.
    const QStringList partes = configuracao.value(chave).toStringList();
    for (const QString& parte : partes) {
        bool ok = false;
        const int indice = parte.trimmed().toInt(&ok);
        // An unreadable entry becomes 0 in its place, so "1, x, 3" gives 1, 0, 3 and the positions
        // are kept.
        indices.append(ok ? indice : 0);
    }
    return indices;
}

} // namespace

// The user's data file is tried first. A key present there wins even with an empty value; only an
// absent key falls through to the installed file.
QVariant LeConfiguracao(const QString& chave) {
    for (const QString& arquivo :
         {CaminhoDados(NomeArquivoConfiguracao), CaminhoPrograma(NomeArquivoConfiguracao)}) {
        const QSettings configuracao(arquivo, QSettings::IniFormat);
        if (configuracao.contains(chave))
            return configuracao.value(chave);
    }
    return {};
}

bool CriaConfiguracaoUsuario(const QString& arquivoInstalado, const QString& arquivoUsuario) {
    // An existing user file is left as it is and counts as success.
    if (QFile::exists(arquivoUsuario))
        return true;
    QFile instalado(arquivoInstalado);
    if (!instalado.open(QIODevice::ReadOnly))
        return true; // nothing to copy: the start-up reports the missing settings
    // Copied as text, so the comments that explain each setting come along; this header
    // takes the place of the installed file's own.
    QByteArray texto =
        "; Settings of BRAX Semestral 1.4 for this user, copied on the first start from\n; " +
        QFile::encodeName(QDir::toNativeSeparators(arquivoInstalado)) +
        "\n; A setting missing here is read there.  The workgroup credentials are read\n"
        "; there only, since they belong to the installed workgroup file.\n\n";
    // Starts false, so the lines before the first section header are dropped. Each header then
    // turns copying on, except the credentials section (matched case-insensitively), whose lines
    // are skipped up to the next header.
    bool copia = false;
    while (!instalado.atEnd()) {
        const QByteArray linha = instalado.readLine();
        if (const QString secao = SecaoAberta(linha); !secao.isNull())
            copia = secao.compare(SecaoCredenciais, Qt::CaseInsensitive) != 0;
        if (copia)
            texto += linha;
    }
    QSaveFile usuario(arquivoUsuario);
    // A short write or a failed commit gives false and leaves no partial file under the final
    // name.
    return usuario.open(QIODevice::WriteOnly) && usuario.write(texto) == texto.size() &&
           ConcluiArquivoSalvo(usuario);
}

ConfiguracaoCredenciais LeConfiguracaoCredenciais(const QString& arquivoConfiguracao) {
    const QSettings configuracao(arquivoConfiguracao, QSettings::IniFormat);
    ConfiguracaoCredenciais credenciais;
    credenciais.digitosAlfabeto =
        configuracao.value(QStringLiteral("Credenciais/DigitosAlfabeto")).toString();
    credenciais.indicesUsuario =
        LeIndices(configuracao, QStringLiteral("Credenciais/IndicesUsuario"));
    credenciais.indicesSenha = LeIndices(configuracao, QStringLiteral("Credenciais/IndicesSenha"));
    return credenciais;
}

QString EnderecoInternetZEV() {
    const QVariant valor = LeConfiguracao(QStringLiteral("Internet/EnderecoZEV"));
    // Falls back to a built-in address when neither file has the key.
    return valor.isValid() ? valor.toString() : QStringLiteral("https://www.zev.orval.example");
}

QByteArray ChaveAutenticacaoRecibo() {
    return LeConfiguracao(QStringLiteral("Recibo/ChaveAutenticacao")).toString().toUtf8();
}

QString AgenteReceptor() {
    const QVariant valor = LeConfiguracao(QStringLiteral("Recibo/AgenteReceptor"));
    return valor.isValid() ? valor.toString() : QStringLiteral("Secretaria da Orval do Brasil");
}
