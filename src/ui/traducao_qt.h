#pragma once

// Qt's own texts (the print and file dialogs, standard buttons, context menus) in Brazilian
// Portuguese, as the rest of the program speaks, whatever the session's language.  Returns
// false when the translation files are not installed; those dialogs then stay in English.
bool CarregaTraducaoQt();
