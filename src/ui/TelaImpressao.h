#pragma once

#include "base/impressoras.h"
#include "printing/saida_pdf.h"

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

// Prints on the program's printer: the system printer chosen in "Configurar Impressão...",
// or a PDF file, the one chosen there or, on a desktop without printers, one asked for now.
// A printer that fails shows "990482", a file that cannot be written says why; a cancelled
// run is abandoned at the printer and leaves no file.
ResultadoImpressao ImprimeNaImpressoraDoPrograma(QWidget* pai, const ConteudoImpressao& conteudo);
