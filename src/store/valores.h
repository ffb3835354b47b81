#pragma once

#include <QString>

// Small value helpers shared by the sheets, the printouts and the delivery file.

// Whether a declaration is the first one or rectifies another:
//   1 "Original"/"Retificadora", 2 "ORIGI"/"RETIF", 3 "0"/"1".
QString OriginalOuRetificadora(bool retificadora, int variante);

// Fortnight of a day ("1" for days 1 to 15, "2" from 16); the day is the first two
// characters of the text.
QString QuinzenaDoDia(const QString& dia);

// Ten-day period of a day ("1" for 1 to 10, "2" for 11 to 20, "3" from 21).
QString DecendioDoDia(const QString& dia);

// Half of a month list.  Selector 0: months "01" to "06" give "01", "07" to "12" give "02";
// selector 1: "01" and "02" give "01", "03" and "04" give "02"; anything else "00".
QString MetadeDaLista(const QString& mes, int seletor);
