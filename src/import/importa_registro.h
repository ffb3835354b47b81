#pragma once

#include "import/estado_importacao.h"

#include <QString>

class LinhaAlvo;

// The fields of a sheet record into consecutive columns of its row, by the layout of the sheet
// (estado.leiaute): the reverse of the writer's record assembly.  Every field is tested
// against its format code and, where the format asks for it, its domain; a faulty field is
// reported and the walk goes on, so that all faults of the record are listed.  True when the
// record had none.
bool Importa_Registro(EstadoImportacao& estado, int sheet, const QString& registro,
                      LinhaAlvo& linha);
