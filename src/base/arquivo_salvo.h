#pragma once

class QSaveFile;

// Gives a file written through QSaveFile its final name, but only when every byte reached
// the disk.  QSaveFile::commit alone writes out its buffer without looking at the result, so
// a failing last write (a full disk) would still rename a truncated file into place.
//
// On false nothing takes the final name and an older file of that name is untouched; while
// the QSaveFile stays open its error() and errorString() tell why, and destroying it removes
// the temporary file.
bool ConcluiArquivoSalvo(QSaveFile& arquivo);
