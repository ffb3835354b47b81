#pragma once

#include "store/dicionario.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Checks a written delivery file as a reader would: line ends and lengths, the order of
// the records (header, "R01", registration, each debt with its credits and quotas, trailer,
// receipt block), the trailer's line count and identification, and every check value: each
// line's own, the file's chain stored in the header and in "R9", the header's and the
// control number.

struct AchadoConferencia {
    int linha = 0; // 1-based; 0 for the file as a whole
    QString texto;
};

struct ResultadoConferencia {
    int linhas = 0;
    QString valorArquivo; // the chain after the trailer, as computed
    QList<AchadoConferencia> achados;
    bool correto() const { return achados.isEmpty(); }
};

// The record lengths of the sheets come from the dictionary's rows (Nu_Tamanho_Registro, CR
// LF included); the header's and the trailer's from the program's own tables.
ResultadoConferencia ConfereArquivoZEV(const QByteArray& conteudo,
                                       const QList<FichaDicionario>& fichas);
