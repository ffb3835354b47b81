#pragma once

#include "validation/lista_pendencias.h"

#include <optional>

class QWidget;

// "Verificar &Pendências": verifies the open declaration behind the progress window, then
// shows the pending-issue list, or the notice that nothing was found.  Navigation is
// disabled meanwhile and the focus returns to the sheet that had it.  Does nothing when no
// declaration is open.
//
// The list opens on the row the user was on when it last closed, when the new run found it
// again.  Returns the row the user chose to go to, if any; the caller takes the user there.
std::optional<PendenciaLista> ExecutaVerificacaoPendencias(QWidget* janelaPrincipal);
