#pragma once

// What every fuzz target needs: a Qt application, a working database made from the
// program's template in a folder of its own (removed at exit), and a presenter that answers
// every question with its first button and shows nothing.
void IniciaAmbienteFuzz(const char* nome);
