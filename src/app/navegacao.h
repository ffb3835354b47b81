#pragma once

#include <QString>

// Where the user was in the navigation panel, noted before a command closes the sheets so
// that the panel returns there when the declaration is shown again.
struct PosicaoNavegacao {
    int pasta = -1; // folder whose tree was shown (0 to 3); -1: nothing noted
    QString chave;  // key of its selected node ("n" + row number)
    QString texto;  // text of that node, upper-cased
    QString pai;    // key of the node's parent; empty for a top-level node
    QString grupo;  // tax group of the current debt

    bool vazia() const { return pasta < 0; }
};

// The navigation bookkeeping of the run.
struct EstadoNavegacao {
    int pastaVisivel = -1;    // folder whose tree is shown; -1 for none
    int linhaSelecionada = 0; // row of the selected node in that folder's table
    QString ultimoGrupo;      // caption of the group selected last
    PosicaoNavegacao notada;
};

EstadoNavegacao& Navegacao();

// Back to the start: nothing shown, nothing noted.
void LimpaNavegacao();
