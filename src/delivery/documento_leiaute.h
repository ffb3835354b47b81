#pragma once

#include <QString>
#include <optional>

// The published layout of the delivery file (docs/leiaute-arquivo-entrega.md), written for
// makers of other software from the layout dictionary of the open database and the program's
// own tables of the header and the trailer.  Nothing when the dictionary cannot be read.
std::optional<QString> GeraDocumentoLeiaute();
