#include "delivery/controle_zev.h"

#include <zlib.h>

quint32 Crc32(const QByteArray& bytes, quint32 estado) {
    // zlib takes the length as uInt; a line is far below that, but a long text is fed in parts.
    uLong crc = estado;
    const auto* dados = reinterpret_cast<const Bytef*>(bytes.constData());
    qsizetype restante = bytes.size();
    while (restante > 0) {
        const uInt parte = uInt(qMin<qsizetype>(restante, 1 << 30));
        crc = crc32(crc, dados, parte);
        dados += parte;
        restante -= parte;
    }
    return quint32(crc);
}

QString TextoControle(quint32 valor) {
    return QStringLiteral("%1").arg(valor, 10, 10, QLatin1Char('0'));
}

QString CalcHash10(const QByteArray& conteudo, CadeiaControle& cadeia) {
    const QString valor = TextoControle(Crc32(conteudo, 0));
    cadeia.estado = Crc32(conteudo + valor.toLatin1(), cadeia.estado);
    cadeia.texto = TextoControle(cadeia.estado);
    return valor;
}

QString ControleHeader(const QByteArray& conteudoHeader) {
    return TextoControle(Crc32(conteudoHeader.mid(21, 8) + QByteArrayLiteral(".DEC") + conteudoHeader, 0));
}

bool HeaderSelado(const QByteArray& header) {
    constexpr int TamanhoControle = 10;
    if (header.size() <= TamanhoControle + 29)
        return false;
    return ControleHeader(header.left(header.size() - TamanhoControle)).toLatin1() ==
           header.right(TamanhoControle);
}
