#pragma once

#include <QStringList>
#include <functional>

// What the desktop offers for printing: the printers of the system (CUPS) and whether
// output can be saved as a PDF file, which stands for paper on this platform.
struct ImpressorasDisponiveis {
    QStringList impressoras;
    bool arquivoPdf = true;
};

// True when the program can print at all: a printer of the system or the PDF file.
bool ExisteImpressoraInstalada(const ImpressorasDisponiveis& disponiveis);

// Where the list comes from.  The screens install the real source; tests install their own.
using FonteImpressoras = std::function<ImpressorasDisponiveis()>;
void InstalaFonteImpressoras(FonteImpressoras fonte);
// The list from the installed source; without one, PDF output only.
ImpressorasDisponiveis ImpressorasDoSistema();
