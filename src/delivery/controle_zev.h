#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Check values of the delivery file.  Crc32 is zlib's CRC-32 (the ISO-HDLC polynomial),
// continued from a given state: the same function every reader of the file uses.

quint32 Crc32(const QByteArray& bytes, quint32 estado);
// A check value as the file writes it: 10 decimal digits, zero-filled.
QString TextoControle(quint32 valor);

// The running check state of one file and its 10-digit text.  It starts at 0 for each file.
struct CadeiaControle {
    quint32 estado = 0;
    QString texto() const { return TextoControle(estado); }
};

// The 10-digit check value of one line's content (Crc32 of the content from state 0).  The
// chain then goes on over the content followed by that value, so every line depends on all
// the lines before it.  The content is the line's single-byte text (Windows-1252).
QString CalcHash10(const QByteArray& conteudo, CadeiaControle& cadeia);
// The same check value appended to the content it is computed from, for the writer.
void AcrescentaHash10(QByteArray& linha, CadeiaControle& cadeia);

// AcrescentaHash10 in two steps, for lines made away from the chain: a line's own check
// value depends on its content alone, so it is appended where the line is made; the chain
// then moves past the line, in the file's order.
struct ValorDaLinha {
    quint32 valor = 0;      // Crc32 of the content from state 0
    qsizetype conteudo = 0; // the content's length, before the appended value
};
ValorDaLinha AcrescentaValorDaLinha(QByteArray& linha);
// The same for a line that starts at `inicio` and runs to the end of bytes.
ValorDaLinha AcrescentaValorDaLinha(QByteArray& bytes, qsizetype inicio);
// `linha` is the content followed by its appended value.
void EncadeiaLinha(CadeiaControle& cadeia, const ValorDaLinha& valor, const char* linha);

// The header's own check value: Crc32 of the CNPJ root (its positions 22 to 29), ".DEC" and
// the header's content.  It binds the header to the file's name and stays out of the chain.
QString ControleHeader(const QByteArray& conteudoHeader);

// A header line (without CR LF) that ends with its valid check value: the file declares that
// it was written with the chain of check values.
bool HeaderSelado(const QByteArray& header);
