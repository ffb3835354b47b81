#include "delivery/controle_zev.h"

#include <QHash>
#include <zlib.h>

namespace {

quint32 Crc32(const char* dados, qsizetype tamanho, quint32 estado) {
    // zlib takes the length as uInt; a line is far below that, but a long text is fed in parts.
    uLong crc = estado;
    const auto* bytes = reinterpret_cast<const Bytef*>(dados);
    while (tamanho > 0) {
        const uInt parte = uInt(qMin<qsizetype>(tamanho, 1 << 30));
        crc = crc32(crc, bytes, parte);
        bytes += parte;
        tamanho -= parte;
    }
    return quint32(crc);
}

// The 10 digits of a check value, zero-filled (a 32-bit value has at most 10).
void DigitosControle(quint32 valor, char (&digitos)[10]) {
    for (int i = 9; i >= 0; --i) {
        digitos[i] = char('0' + valor % 10);
        valor /= 10;
    }
}

} // namespace

quint32 Crc32(const QByteArray& bytes, quint32 estado) {
    return Crc32(bytes.constData(), bytes.size(), estado);
}

QString TextoControle(quint32 valor) {
    char digitos[10];
    DigitosControle(valor, digitos);
    return QString::fromLatin1(digitos, 10);
}

namespace {

// The chain moved past a line's content, from the line's own value, and past the value's
// digits.  The chain over the content comes from the content's own value moved past its
// length: the lines of a file have few lengths, and the move for each is worked out once.
void MoveCadeia(CadeiaControle& cadeia, quint32 daLinha, qsizetype tamanho, const char* digitos) {
    thread_local QHash<qsizetype, uLong> movimentos;
    auto movimento = movimentos.constFind(tamanho);
    if (movimento == movimentos.constEnd())
        movimento = movimentos.insert(tamanho, crc32_combine_gen64(z_off64_t(tamanho)));
    const quint32 sobreALinha = quint32(crc32_combine_op(cadeia.estado, daLinha, *movimento));
    cadeia.estado = Crc32(digitos, 10, sobreALinha);
}

// The check value of a line's content, in digits, and the chain moved past the content and
// those digits.
void AvancaCadeia(const char* conteudo, qsizetype tamanho, CadeiaControle& cadeia, char (&valor)[10]) {
    const quint32 daLinha = Crc32(conteudo, tamanho, 0);
    DigitosControle(daLinha, valor);
    MoveCadeia(cadeia, daLinha, tamanho, valor);
}

} // namespace

QString CalcHash10(const QByteArray& conteudo, CadeiaControle& cadeia) {
    char valor[10];
    AvancaCadeia(conteudo.constData(), conteudo.size(), cadeia, valor);
    return QString::fromLatin1(valor, 10);
}

void AcrescentaHash10(QByteArray& linha, CadeiaControle& cadeia) {
    char valor[10];
    AvancaCadeia(linha.constData(), linha.size(), cadeia, valor);
    linha.append(valor, 10);
}

ValorDaLinha AcrescentaValorDaLinha(QByteArray& linha) {
    return AcrescentaValorDaLinha(linha, 0);
}

ValorDaLinha AcrescentaValorDaLinha(QByteArray& bytes, qsizetype inicio) {
    const qsizetype tamanho = bytes.size() - inicio;
    const ValorDaLinha valor{Crc32(bytes.constData() + inicio, tamanho, 0), tamanho};
    char digitos[10];
    DigitosControle(valor.valor, digitos);
    bytes.append(digitos, 10);
    return valor;
}

void EncadeiaLinha(CadeiaControle& cadeia, const ValorDaLinha& valor, const char* linha) {
    MoveCadeia(cadeia, valor.valor, valor.conteudo, linha + valor.conteudo);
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
