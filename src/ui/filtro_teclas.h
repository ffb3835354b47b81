#pragma once

#include <QString>

// Character filter of the input fields.  Works on a character code (Latin-1 for 128 to 255,
// as the single-byte code page of the delivery file) and returns the code to enter, or 0
// when the character is refused.  Backspace (8) always passes.
//
// Modes: "1" digits ("." becomes "," when separators are allowed), "2" free text,
// "3" letters and digits, "4" address characters of an e-mail; any other mode lets
// everything through.
inline const QString FiltroNumerico = QStringLiteral("1");
inline const QString FiltroTexto = QStringLiteral("2");
inline const QString FiltroAlfanumerico = QStringLiteral("3");
inline const QString FiltroEmail = QStringLiteral("4");

int FiltraTecla(int codigo, const QString& modo, bool permiteSeparadores = false,
                bool permiteMenos = false);
