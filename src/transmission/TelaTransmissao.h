#pragma once

#include "printing/saida_pdf.h"

#include <QString>

class QWidget;

// The road after writing: handing a written declaration to the transmission program, and
// printing the receipt the reception left beside it.

// "Transmitir Via Internet...": the unit dialog when a usable transmission program is
// installed, else the window that says where to get one.
void TransmiteDeclaracaoGravada(QWidget* pai);

// "Recibo...": the unit dialog in its receipt mode.
void ImprimeReciboDeEntrega(QWidget* pai);

// Starts the transmission program on the delivery file, without waiting for it; shows the
// window that says where to get one when none usable is registered.  False when nothing was
// started.
bool EnviaDeclaracao(QWidget* pai, const QString& caminho);

// Reads the delivery file and receipt of a place (a declaration's folder or a volume) and
// prints the receipt and, when there is one, the late-delivery notice.  A place that fails
// its checks is refused with its message and nothing is printed.
ResultadoImpressao LerRecibo(QWidget* pai, const QString& local);
