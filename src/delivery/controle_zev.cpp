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
    return QString::number(valor).rightJustified(10, QLatin1Char('0'));
}

QString CalcHash10(const QByteArray& conteudo, CadeiaControle& cadeia) {
    const QString valor = TextoControle(Crc32(conteudo, 0));
    // The chain runs over the line and its own check value, fed one after the other.
    cadeia.estado = Crc32(valor.toLatin1(), Crc32(conteudo, cadeia.estado));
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
