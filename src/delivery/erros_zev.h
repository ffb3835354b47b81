#pragma once

#include <QSqlError>
#include <QString>

class QIODevice;

// File and database errors met while the delivery file is written go to the common error
// dialog (TrataErro) with the error number the platform would have given.  These return true
// when the user chose to repeat the failed step.
bool RepeteAposErroBanco(const QSqlError& erro);
bool RepeteAposErroArquivo(const QIODevice* dispositivo);
