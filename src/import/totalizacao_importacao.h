#pragma once

#include <QSqlError>

// The stored credit totals of an imported declaration's debts and quotas, recomputed from its
// credit rows (whatever totals the file may have carried).  False on a database error.
bool TotalizaCreditosImportados(int idDeclaracao, QSqlError* erro = nullptr);
