#pragma once

#include "import/estado_importacao.h"

// The header of an import file, field by field (fields 1 to 21 of the header's layout).  Every
// finding is an ERRO row of record type "BRAXS"; true when there is none.
bool Critica_Header(EstadoImportacao& estado);
