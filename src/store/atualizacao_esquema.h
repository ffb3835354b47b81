#pragma once

#include <QString>

// Brings a working database made by an earlier build to the shape of the template the
// program ships: a table the template has and the database lacks is created; a table that
// lacks columns of the template's is rebuilt on the template's definition with every row
// copied (the new columns take their defaults; columns the template no longer has would be
// kept by leaving the table alone); the template's indexes are created.  A unique index that
// the rows already break is left out rather than losing a row.  All in one transaction:
// nothing changes unless everything did.  False, with the database's words, when it failed.
bool AtualizaEsquema(const QString& caminhoModelo, QString* erro = nullptr);
