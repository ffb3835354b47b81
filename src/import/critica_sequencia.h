#pragma once

#include "import/estado_importacao.h"

// The order of the records: appends the code of the record just read ("01", "10", ... or the
// header's code) to the record sequence and checks it.  Order faults are shown in boxes
// (900040, 900050, 900055); repeated registration records and quota or instalment records of
// a debt that cannot have them are findings.  False also clears the record status.
bool Critica_Sequencia(EstadoImportacao& estado, const QString& codigo);
