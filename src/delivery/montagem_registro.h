#pragma once

#include "store/campos_leiaute.h"
#include "store/linhas_em_bloco.h"
#include "store/linhas_leiaute.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Assembly of one sheet record of the delivery file from one row of a declaration table,
// driven by the layout dictionary.

// The record key of a sheet, built from the current declaration, debt and quota.
QString Monta_CHAVE_ZEV(const QString& nuFicha);

// The fields of a record after its key: the walk of the dictionary lines over the row's
// columns.  Shows the "sem tratamento" message for an unknown format code (the field is left
// out, so the record's length gives it away).
QString MontaCampos(const QString& nuFicha, const QList<LinhaLeiaute>& linhas,
                    const QSqlRecord& linha);
QString MontaCampos(const QString& nuFicha, const QList<LinhaLeiaute>& linhas,
                    const LinhasEmBloco::Linha& linha);

// Key and fields of a sheet record, not yet folded, tested or measured.  A dictionary that
// cannot be read goes to the common error dialog; without a retry only the key comes back.
QString Monta_REG_ZEV(const QString& nuFicha, const QSqlRecord& linha);
QString Monta_REG_ZEV(const QString& nuFicha, const LinhasEmBloco::Linha& linha);
