#pragma once

#include "base/trava_diretorio.h"

#include <QString>
#include <memory>

// Start-up of a command-line tool that works on a program directory and its database: the
// program's own start-up without the desktop checks (no window, no display).

enum class InicioFerramenta {
    Pronta,  // the database is open and loaded; the lock is held
    Ocupada, // the program or another tool holds the program directory
    Falhou,  // the directory, the database or the workgroup failed (the presenter was told)
};

// Fixes the program directory and the folder of the user's files as the program does (the
// same folder unless the program directory cannot be written), refuses a network folder and a
// folder that another instance holds (the program's lock file), has the working database created
// from the template when missing and repaired when damaged, builds the credentials, opens the
// database through the workgroup, checks its version and finishes interrupted operations.
// The lock is handed back and must live as long as the tool works on the directory.
InicioFerramenta IniciaFerramenta(const QString& diretorio, std::unique_ptr<TravaDiretorio>& bloqueio);
