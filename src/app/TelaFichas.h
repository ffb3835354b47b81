#pragma once

#include "app/mapa_fichas.h"

class QWidget;

// Properties every sheet carries, read by the main window.
namespace PropriedadeFicha {
inline constexpr char ContextoAjuda[] = "contextoAjuda"; // help topic of "&Conteúdo"
inline constexpr char Grupo[] = "grupoTributo";          // tax group it serves
inline constexpr char ModoQuota[] = "modoQuota";         // works on the current quota
} // namespace PropriedadeFicha

// Creates the sheet a navigation node opens: the widget that the main window shows in a
// child window.  Its object name is the sheet's form name and its window title the
// caption.  Null for a form name the program does not know.
QWidget* CriaFicha(const DestinoFicha& destino);

// Whether CriaFicha knows the form.
bool FormularioConhecido(const QString& formulario);
