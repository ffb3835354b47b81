#pragma once

class QWidget;

// "Verificar &Pendências": verifies the open declaration behind the progress window, then
// shows the pending-issue list, or the notice that nothing was found.  Navigation is
// disabled meanwhile and the focus returns to the sheet that had it.  Does nothing when no
// declaration is open.
void ExecutaVerificacaoPendencias(QWidget* janelaPrincipal);
