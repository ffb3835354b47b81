#pragma once

// Marks the main window sets for the command it is about to run; the command's own
// dialog reads them and clears them when it ends.
struct EstadoComandos {
    bool gravacaoDireta = false;     // write the open declaration without choosing (toolbar)
    bool impressaoDireta = false;    // print the open declaration alone (toolbar)
    bool verificacaoEmCurso = false; // the verification of the open declaration runs
};

EstadoComandos& Comandos();
