#pragma once

#include "validation/lista_pendencias.h"

#include <QString>

// Where a pending issue is corrected: the sheet, the debt it names (group, revenue code,
// period and establishment or incorporation), the quota by its number, the credit record
// by its description and the field of the record.  Worked out from what a row of ERRO
// holds, so the list, the program's navigation and other tools all point at the same place.
struct LocalPendencia {
    QString formulario;      // the sheet's form name (frmDadPJ, frmPagamDarf, …)
    bool modoQuota = false;  // a credit sheet of the current quota
    QString grupo;           // tax group of the debt sheets, empty on registration sheets
    QString receita;         // the debt: Co_Receita, empty when the row names no debt
    QString periodo;         // the debt's No_Pa
    QString estabelecimento; // Nu_CNPJ_Estabelecimento (6 digits) or empty
    QString incorporacao;    // Nu_CNPJ_Incorporacao (14 digits) or empty
    QString quota;           // the quota's number, empty when the row names none
    QString credito;         // the credit record's description (NO_CREDITO)
    QString campo;           // the column of the field the rule is about, empty for none

    bool temDebito() const { return !receita.isEmpty(); }
    bool temQuota() const { return !quota.isEmpty(); }
    bool temCredito() const { return !credito.isEmpty(); }
};

// The place of a row.  Rows about the whole declaration point at the initial data.
LocalPendencia LocalizaPendencia(const PendenciaLista& pendencia);

// The debt list of a group (frmOutrosInfDeb, frmIPIInfDeb, frmCideInfDeb, frmRETInfDeb).
QString FormularioListaDebitos(const QString& grupo);

// The type-1 debt of the open declaration at a place, 0 when it no longer exists.
int LocalizaDebito(int idDeclaracao, const LocalPendencia& local);
// The quota of a debt by its number, 0 when it no longer exists.
int LocalizaQuota(int idDebito, const QString& numero);
// The credit record a place names, by its sequence number (In_Seq_Reg) under its debt, or
// under its quota on a quota's sheets; 0 when none of the owner's records of the sheet's
// kind has that description any more.
int LocalizaCredito(const LocalPendencia& local, int idDono);
