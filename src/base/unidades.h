#pragma once

#include <QString>
#include <QStringList>

// Where declaration files are written to and read from: the program's own location (the
// folder of the user's files), the user's home folder, then the mounted removable volumes
// (their root folders).
QStringList UnidadesDoSistema(const QString& diretorioPrograma);
