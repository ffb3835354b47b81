#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

// The check values of a written delivery file, checked without the layout: the header's tag
// and its check value (bound to the file's name), each later line's value in the running
// chain, the chain at the receipt block equal to the value the header carries, the chain
// "R9" quotes, and the block's four lines.  A file changed after it was written fails.

struct CadeiaArquivoZEV {
    bool integro = false;
    bool cancelada = false;       // `cancelada` answered true before the end
    QString valorArquivo;         // header positions 102 to 111
    QList<QByteArray> linhas;     // the lines without their CR LF
    qsizetype inicioRecibo = -1;  // index of the receipt block's first line
};

// `nomeArquivo` is the file's name (its first 8 characters are bound into the header's
// value).  `cancelada` is asked before each line.
CadeiaArquivoZEV ConfereCadeiaZEV(const QByteArray& bytes, const QString& nomeArquivo,
                                  const std::function<bool()>& cancelada = {});

// The lines of a text file without their CR LF (a bare LF ends a line too).
QList<QByteArray> LinhasArquivo(const QByteArray& bytes);
