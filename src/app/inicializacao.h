#pragma once

#include "base/trava_diretorio.h"

#include <QString>
#include <memory>

// The program's start-up, before and while the main window loads.

// Fixes the program directory and the folder of the user's files (the same folder unless the
// program directory cannot be written), refuses a network folder and a second instance, checks
// the desktop, has the working database created or repaired, builds the credentials and
// clears the current records.  The lock that keeps other instances out is handed back and
// must live as long as the program.  Returns false when the program must end (the user
// has been told why).
bool IniciaPrograma(const QString& diretorioExecutavel, std::unique_ptr<TravaDiretorio>& bloqueio);

