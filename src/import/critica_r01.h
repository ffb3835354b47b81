#pragma once

#include "import/estado_importacao.h"

// The initial data "R01" (the buffer in the current layout).  Findings are ERRO rows of record
// 2, type "R01", and each one also asks for the temporary row to be discarded.  From the
// qualification on, the rules apply to files of the current layout version only.
bool R01_Critica_DadosIniciais(EstadoImportacao& estado);
