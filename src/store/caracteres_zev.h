#pragma once

#include <QByteArray>
#include <QString>

// The character set of the delivery file: single-byte Windows-1252 text.

// Mode 1 folds the text in place before testing it: every accented letter of the program's
// list becomes its plain letter and the whole text is upper-cased, valid or not.  Valid
// characters are those with codes 32 to 122 except " # $ % [ \ ].
// Mode 2 tests the text as it stands, as the import reads a line: it accepts the accented
// letters and refuses control characters, " # $ % ; = [ \ ], the codes 123 to 191 and a few
// letters outside the list.
// True when every character passed.
bool TestaCaracterValido(QString& texto, int modo);

// A stored text the delivery file carries both ways: the writer writes it (mode 1, after
// folding) and the import reads the written line back (mode 2).  The first character that
// fails, as stored, in *recusado (when given).
bool TextoGravavel(QStringView texto, QChar* recusado = nullptr);

// The Windows-1252 bytes of a text; false in *ok (when given) when the encoder is missing or
// a character has no byte in that code page.
QByteArray TextoWindows1252(const QString& texto, bool* ok = nullptr);
