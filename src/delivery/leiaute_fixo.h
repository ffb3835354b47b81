#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The records of the delivery file that the program lays out in code (the header and the
// trailer), as tables of fields.  The writer fills them in this order and the published
// layout is printed from the same tables, so the two cannot drift apart.
struct CampoFixo {
    int posicao = 0; // 1-based position in the line
    int tamanho = 0;
    QString descricao;
};

const QList<CampoFixo>& CamposHeader();
const QList<CampoFixo>& CamposTrailler();

// The values of a record, one per field of its table, joined.  A value of the wrong width is
// kept as it is: the record's length then shows the fault.
QString MontaConteudoFixo(const QStringList& valores);

// Total length of a record with its 10-digit check value and CR LF.
int TamanhoLinhaFixa(const QList<CampoFixo>& campos);
