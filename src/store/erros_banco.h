#pragma once

#include <QSqlError>
#include <QString>

// Database errors in the terms of the shared error dialog (TrataErro), so that the user reads
// the cause: a full disk as "Disco cheio", not as an engine fault.

// The dialog's error number for an engine error: 61 a full disk, 57 an input/output error,
// 3045 a file held by another program, 70 a file that cannot be written, 3000 anything else.
int NumeroErroBanco(const QSqlError& erro);

// The error as one sentence for a person: the catalogue's text of its number when it has
// one, else the engine's own words.  Never empty for an error that happened.
QString DescricaoErroBanco(const QSqlError& erro);
