#pragma once

#include "import/estado_importacao.h"

#include <QString>

class LinhaAlvo;

// The value of one field of a sheet record against its domain (states, legal natures, CPFs,
// CNPJs, dates, revenue codes, code lists, amounts, fillers).  Field numbers are those of the
// layout dictionary.  A state code is upper-cased in place.  False with the finding written.
bool Critica_Dominio(EstadoImportacao& estado, int sheet, QString& texto, int campo,
                     const LinhaAlvo& linha);
