#pragma once

#include "base/impressoras.h"

class QPrinter;
class QWidget;

// The printer every printout of the program uses, set up by "Configurar Impressão...".
QPrinter& ImpressoraDoPrograma();

// What the platform offers for printing (its printers and the PDF file), as a source for
// ImpressorasDoSistema.
ImpressorasDisponiveis ImpressorasDaPlataforma();

// The check before every print command: true when the program can print; otherwise shows
// "990401" and returns false.
bool VerificaImpressora();
