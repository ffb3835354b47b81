#pragma once

#include <QString>

class QIODevice;

// The output file of the delivery writer.  One file at a time is open; the writer writes
// through ArquivoZEV() between the two calls.  The file is written under a temporary name
// and only takes its final name when it is closed, so an interrupted write never leaves a
// half file behind.

// Opens the path for binary writing (random access: the header is written last, at the
// start).  Records "(AbreArquivoZEV)" as the current routine.  A file left open by an
// earlier write is dropped first.  False when the file cannot be opened; the caller may go
// on, as every later write then fails too.
bool AbreArquivoZEV(const QString& caminho);

// The open output file, or null.
QIODevice* ArquivoZEV();

// Records "(Fecha_Arquivo_ZEV)", closes the file and gives it its final name.  False when
// nothing was open or the file could not be completed.
bool Fecha_Arquivo_ZEV();

// Drops the open file without giving it its final name (a write that was given up).
void DescartaArquivoZEV();

// The file whose opening or closing failed last, kept so the caller can tell the user why
// (its error() and errorString()); null after a success.
const QIODevice* ArquivoZEVComErro();
