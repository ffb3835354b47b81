#pragma once

#include "import/estado_importacao.h"

class LinhaAlvo;

// Combinations of the filled row of a debt or credit record with each other and with the
// current debt: quota and balance-sheet markers of a debt, the establishment a group asks
// for, DARF codes against the debt's code, DARF totals, process and DComp numbers, deposit
// codes of suspensions, deduction codes.  Every finding fails the record.
bool Criticas_Cruzadas(EstadoImportacao& estado, int sheet, const LinhaAlvo& linha);
