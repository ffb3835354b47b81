#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// Hands a web address or a file to the desktop's "open" action.  A file name without a
// folder, or a relative path, is taken from the program directory.  Returns 0 when the
// desktop accepted it and 1 otherwise; callers may ignore the result.
int AbreDocumento(const QString& texto);

// Opens a web page; when the desktop has no browser to take it, tells the user the
// address, which can be copied from the box.
void AbrePaginaInternet(const QString& endereco);

// The address AbreDocumento would hand to the desktop for a text.
QUrl EnderecoDocumento(const QString& texto);

// Replaces the desktop's "open" action (an empty function restores it).  Tests use it so
// that nothing opens a real browser.
using AbridorDocumentos = std::function<bool(const QUrl&)>;
void InstalaAbridorDocumentos(AbridorDocumentos abridor);
