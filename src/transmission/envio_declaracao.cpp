/*
 * Finds and reads the transmission program's settings, decides whether its installation is usable,
 * and builds and starts the command that hands it a declaration. InterpretaPedidoEnvio turns that
 * command's single argument back into caption and path. It relies on the same '&' separator and
 * end mark that MontaComandoEnvio writes.
 */
#include "transmission/envio_declaracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Kept in lower case because section names are lowered before they are compared, so "[Tarvex]"
// matches.
const QString SecaoTransmissor = QStringLiteral("tarvex");
const QString MarcaFinal = QStringLiteral("&BRAX21");

} // namespace

QString LocalizaConfiguracaoTransmissor() {
    return QStandardPaths::locate(QStandardPaths::GenericConfigLocation, ArquivoConfiguracaoTransmissor);
}

ConfiguracaoTransmissor LeConfiguracaoTransmissor(const QString& arquivo) {
    ConfiguracaoTransmissor configuracao;
    QFile entrada(arquivo);
    if (arquivo.isEmpty() || !entrada.open(QIODevice::ReadOnly | QIODevice::Text))
        return configuracao;
    // This is set as soon as the file opens, even when the file has no matching section or keys.
    configuracao.registrado = true;
    QTextStream texto(&entrada);
    bool naSecao = false;
    while (!texto.atEnd()) {
        const QString linha = texto.readLine().trimmed();
        if (linha.startsWith(u'[')) {
            // Every header ends the section before it, and only a header naming this section
            // starts reading again.
            naSecao = linha.endsWith(u']') && linha.mid(1, linha.size() - 2).trimmed().toLower() == SecaoTransmissor;
            continue;
        }
        const qsizetype igual = linha.indexOf(u'=');
        // Skipped: keys outside the section, lines with no '=', lines where '=' is the first
        // character (an empty key), and lines starting with ';'. A key that appears again replaces
        // the earlier value.
        if (!naSecao || igual <= 0 || linha.startsWith(u';'))
            continue;
        const QString chave = linha.left(igual).trimmed().toLower();
        QString valor = linha.mid(igual + 1).trimmed();
        // Only one outer pair of quotes is removed: "\"C:\\a b\"" becomes C:\a b, and any inner
        // quotes stay.
        if (valor.size() >= 2 && valor.startsWith(u'"') && valor.endsWith(u'"'))
            valor = valor.mid(1, valor.size() - 2);
        // The cut to length happens after the quotes are removed.
        valor.truncate(TamanhoMaximoValorTransmissor);
        if (chave == u"programa")
            configuracao.programa = valor;
        else if (chave == u"path")
            configuracao.pasta = valor;
        else if (chave == u"versao")
            configuracao.versao = valor;
    }
    return configuracao;
}

bool VersaoTransmissorUtilizavel(const QString& versao) {
    bool anoOk = false;
    const int ano = versao.left(4).toInt(&anoOk);
    // A version shorter than four characters fails here, even when its digits parse, as in "200".
    if (!anoOk || versao.size() < 4)
        return false;
    if (ano == 2005) {
        bool numeroOk = false;
        const int numero = versao.mid(4, 2).toInt(&numeroOk);
        // For 2005, exactly two digits must follow and be at least 06. "200506" and "200599" pass.
        // "20055" and "2005ab" fail.
        return numeroOk && versao.mid(4, 2).size() == 2 && numero >= 6;
    }
    // Any suffix is accepted from 2006 to 2010, so "2010xyz" passes and "2011" does not.
    return ano >= 2006 && ano <= 2010;
}

bool TransmissorInstalado(const ConfiguracaoTransmissor& configuracao) {
    if (!configuracao.registrado || !VersaoTransmissorUtilizavel(configuracao.versao) ||
        configuracao.pasta.isEmpty())
        return false;
    // The library's name is matched ignoring case, as the system it comes from would.
    const QStringList arquivos = QDir(configuracao.pasta).entryList(QDir::Files | QDir::Hidden);
    for (const QString& arquivo : arquivos) {
        if (arquivo.compare(BibliotecaTransmissor, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ComandoEnvio MontaComandoEnvio(const QString& programa, const QString& legenda, const QString& caminho) {
    // The caption is trimmed but the path is not. With caption "Decl" and path "/m/a.dec" the
    // argument is "Decl&/m/a.dec&BRAX21  ".
    return {programa, {legenda.trimmed() + u'&' + caminho + MarcaFinal + QStringLiteral("  ")}};
}

bool IniciaEnvio(const ComandoEnvio& comando) {
    return !comando.programa.isEmpty() && QProcess::startDetached(comando.programa, comando.argumentos);
}

PedidoEnvio InterpretaPedidoEnvio(const QString& argumento) {
    PedidoEnvio pedido;
    QString resto = argumento;
    // Trailing blanks are removed, so the two blanks the command appends, or any more, do not
    // matter.
    while (resto.endsWith(u' '))
        resto.chop(1);
    if (!resto.endsWith(MarcaFinal))
        return pedido;
    resto.chop(MarcaFinal.size());
    qsizetype separador = -1;
    // The '&' signs are tried from the left, so the first tail that names an existing file is the
    // longest one. For "A&B&/x&y.dec", where "/x&y.dec" exists, the caption is "A&B".
    for (qsizetype i = resto.indexOf(u'&'); i >= 0; i = resto.indexOf(u'&', i + 1)) {
        if (QFileInfo(resto.mid(i + 1)).isFile()) {
            separador = i;
            break;
        }
    }
    if (separador < 0)
        separador = resto.indexOf(u'&');
    // An argument that has the end mark but no '&' before it is still not valid.
    if (separador < 0)
        return pedido;
    pedido.valido = true;
    pedido.legenda = resto.left(separador);
    pedido.caminho = resto.mid(separador + 1);
    return pedido;
}
