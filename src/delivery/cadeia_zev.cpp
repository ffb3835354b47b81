#include "delivery/cadeia_zev.h"

#include "delivery/controle_zev.h"

namespace {

constexpr int TamanhoControle = 10;
constexpr int LinhasBlocoRecibo = 4;

} // namespace

QList<QByteArray> LinhasArquivo(const QByteArray& bytes) {
    QList<QByteArray> linhas = bytes.split('\n');
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    for (QByteArray& linha : linhas) {
        if (linha.endsWith('\r'))
            linha.chop(1);
    }
    return linhas;
}

CadeiaArquivoZEV ConfereCadeiaZEV(const QByteArray& bytes, const QString& nomeArquivo,
                                  const std::function<bool()>& cancelada) {
    CadeiaArquivoZEV resultado;
    resultado.linhas = LinhasArquivo(bytes);
    const QList<QByteArray>& linhas = resultado.linhas;
    if (linhas.size() < 2)
        return resultado;

    const QByteArray& header = linhas.first();
    if (header.size() <= TamanhoControle || header.left(12).toUpper() != QByteArrayLiteral("BRAXS       "))
        return resultado;
    const QByteArray vinculo = nomeArquivo.left(8).toUpper().toLatin1() + QByteArrayLiteral(".DEC") +
                               header.left(header.size() - TamanhoControle);
    if (TextoControle(Crc32(vinculo, 0)).toLatin1() != header.right(TamanhoControle))
        return resultado;
    resultado.valorArquivo = QString::fromLatin1(header.mid(101, 10));

    const QByteArray etiqueta = header.left(3);
    CadeiaControle cadeia;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        if (cancelada && cancelada()) {
            resultado.cancelada = true;
            return resultado;
        }
        const QByteArray& linha = linhas.at(i);
        if (linha.size() <= TamanhoControle)
            return resultado;
        if (resultado.inicioRecibo < 0 && linha.startsWith(etiqueta)) {
            // The receipt block begins where the declaration ends: the chain so far is the
            // value the header carries.
            if (cadeia.texto() != resultado.valorArquivo)
                return resultado;
            resultado.inicioRecibo = i;
        } else if (resultado.inicioRecibo >= 0 && linha.startsWith("R9") &&
                   QString::fromLatin1(linha.mid(122, 10)) != cadeia.texto()) {
            return resultado;
        }
        const QByteArray conteudo = linha.left(linha.size() - TamanhoControle);
        if (CalcHash10(conteudo, cadeia).toLatin1() != linha.right(TamanhoControle))
            return resultado;
    }
    resultado.integro = resultado.inicioRecibo >= 0 &&
                        linhas.size() - resultado.inicioRecibo == LinhasBlocoRecibo &&
                        linhas.constLast().startsWith("R9");
    return resultado;
}
