#pragma once

#include <QString>
#include <optional>

// How many characters a column of a declaration table can carry through the delivery file:
// the width of the field that the layout dictionary reads from it.  A column read by more
// than one record keeps the narrowest width.  Nothing for a column no record reads (or when
// the dictionary cannot be read).
std::optional<int> LarguraNoArquivo(const QString& tabela, const QString& coluna);
