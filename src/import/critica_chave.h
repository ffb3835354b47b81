#pragma once

#include "import/estado_importacao.h"

#include <QString>

// The key of a sheet record (positions 1-70): the declaration identification against the
// declaration being imported; for a debt its group, revenue code, periodicity, period,
// establishment and incorporation; for the records of a debt or a quota the same parts
// against the current debt (and quota).  Field numbers are those of the layout dictionary.
bool Critica_Chave_TXT(EstadoImportacao& estado, const QString& registro);
