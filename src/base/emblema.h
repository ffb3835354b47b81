#pragma once

#include <QImage>

// The program's emblem: a green disc in a golden ring with a white five-pointed star.  The
// splash window shows it, and the desktop shows it as the program's icon.
QImage DesenhaEmblema(int lado);
