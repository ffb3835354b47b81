#pragma once

#include <QColor>
#include <QString>

class QWidget;

// Field colours: enabled fields white, disabled or grid-mode fields grey.
inline const QColor CorCampoHabilitado = QColor(0xFF, 0xFF, 0xFF);   // 16777215
inline const QColor CorCampoDesabilitado = QColor(0xC0, 0xC0, 0xC0); // 12632256

// Colours the field groups of a sheet (the controls tagged "CPO1" to "CPO9") by layout 1 to
// 13 and state: 1 grey in mode "GRID" and white otherwise, 2 white, 3 grey.  Some layouts
// also set other groups grey or to the inverse state (3 when the state is 2, else 2).
void ColoreCampos(QWidget* form, const QString& modo, int layout, int estado);

// Sets a control's background colour.
void PintaFundoCampo(QWidget* campo, const QColor& cor);
