#pragma once

#include <QString>

// What the open sheets are doing, as the main window needs to know it.  A sheet in the
// middle of adding or changing a row holds "INCLUIR" or "ALTERAR" in its word; "GRID" or the
// empty text while it only browses.  The debt lists, the credit sheets and the quota list each
// keep their own word.
inline const QString EdicaoGrid = QStringLiteral("GRID");
inline const QString EdicaoIncluir = QStringLiteral("INCLUIR");
inline const QString EdicaoAlterar = QStringLiteral("ALTERAR");

struct EstadoFichas {
    QString debitos;  // the debt list of a group
    QString creditos; // the credit sheet open for the current debt or quota
    QString quotas;   // the quota list of the current debt
};

EstadoFichas& EstadosEdicao();

// True while any sheet is adding or changing a row: the main window then refuses to close.
bool FichaEmEdicao();

// Every word back to empty (no sheet open).
void LimpaEstadosEdicao();
