#pragma once

#include "import/estado_importacao.h"

#include <QString>

// The findings of an import, one ERRO row each.  They are gathered while the file is read
// (inside the import's transaction) and written once it has ended, so that undoing the
// import never undoes its findings.

// Adds one finding: the record number and type it belongs to, the field number ("0" for the
// whole record), the message code, and what the check knows of the debt.  Placeholders #1
// and #2 take valor1 and valor2.
void GravaErroImportacao(EstadoImportacao& estado, const QString& tipoRegistro,
                         const QString& campo, const QString& codigo,
                         const QString& grupo = QStringLiteral("00"), const QString& receita = {},
                         const QString& pa = {}, const QString& estabelecimento = {},
                         const QString& formato = {}, const QString& valor1 = {},
                         const QString& valor2 = {}, const QString& quota = {});

// A finding of the record being read, on one field (the record type is the current one).
void AchadoNoCampo(EstadoImportacao& estado, int campo, const QString& codigo);

// Writes the gathered findings into ERRO, in one transaction; the number of rows written.
int GravaAchados(const EstadoImportacao& estado);
