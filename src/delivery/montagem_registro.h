#pragma once

#include "store/campos_leiaute.h"
#include "store/linhas_em_bloco.h"
#include "store/linhas_leiaute.h"
#include "store/records.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>

// Assembly of one sheet record of the delivery file from one row of a declaration table,
// driven by the layout dictionary.

// The record key of a sheet, built from the current declaration, debt and quota.
QString Monta_CHAVE_ZEV(const QString& nuFicha);
// The same from the records given; touches nothing else, so it may run on any thread.
QString Monta_CHAVE_ZEV(const QString& nuFicha, const DadosDeclaracao& declaracao,
                        const DadosDebito& debito, const DadosQuota& quota);

// The fields of a sheet's record, worked out from its dictionary lines once for as long as
// those lines stay the same; for the thread that writes the file.
const QList<CampoLeiaute>& CamposDoRegistro(const QString& nuFicha, const QList<LinhaLeiaute>& linhas);
// Appends a row's fields to a record's key.  False, showing nothing, when a field's format is
// unknown: the record is then to be made by Monta_REG_ZEV, which tells the user.  Touches
// nothing else, so it may run on any thread.
bool AcrescentaCampos(QString& registro, const QList<CampoLeiaute>& campos,
                      const LinhasEmBloco::Linha& linha);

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
