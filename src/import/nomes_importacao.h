#pragma once

#include <QString>
#include <QStringList>

// The names the import screen lists: declaration files written for delivery (".DEC", ".ZEV"),
// the names other programs of the kind give their text files, and the program's own.
bool ArquivoImportavel(const QString& nome, const QString& anoExercicio);

// The importable files of a folder, in name order.
QStringList ArquivosImportaveis(const QString& pasta, const QString& anoExercicio);
