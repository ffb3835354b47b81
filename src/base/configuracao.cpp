#include "base/configuracao.h"

#include "base/programa.h"

#include <QSettings>

namespace {

QList<int> LeIndices(const QSettings& configuracao, const QString& chave) {
    QList<int> indices;
    // The INI reader already splits "1, 2, 3" into a list.
    const QStringList partes = configuracao.value(chave).toStringList();
    for (const QString& parte : partes) {
        bool ok = false;
        const int indice = parte.trimmed().toInt(&ok);
        indices.append(ok ? indice : 0);
    }
    return indices;
}

} // namespace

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
    const QSettings configuracao(CaminhoPrograma(NomeArquivoConfiguracao), QSettings::IniFormat);
    return configuracao
        .value(QStringLiteral("Internet/EnderecoZEV"), QStringLiteral("https://www.zev.orval.example"))
        .toString();
}

QByteArray ChaveAutenticacaoRecibo() {
    const QSettings configuracao(CaminhoPrograma(NomeArquivoConfiguracao), QSettings::IniFormat);
    return configuracao.value(QStringLiteral("Recibo/ChaveAutenticacao")).toString().toUtf8();
}

QString AgenteReceptor() {
    const QSettings configuracao(CaminhoPrograma(NomeArquivoConfiguracao), QSettings::IniFormat);
    return configuracao
        .value(QStringLiteral("Recibo/AgenteReceptor"), QStringLiteral("Secretaria da Orval do Brasil"))
        .toString();
}
