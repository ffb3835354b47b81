#pragma once

#include <QString>

struct DadosDebito;

// Which sheet a node of the navigation tree opens.

struct DestinoFicha {
    QString formulario;       // the sheet's form name (frmDadContr, …)
    QString titulo;           // its caption
    QString grupo;            // tax group it serves, for debt and credit sheets
    bool modoQuota = false;   // a credit sheet working on the current quota
    int contextoAjuda = 0;    // help topic of the sheet
    QString mensagemBloqueio; // when set, the blocking window shows this message instead

    bool vazio() const { return formulario.isEmpty() && mensagemBloqueio.isEmpty(); }
    bool bloqueado() const { return !mensagemBloqueio.isEmpty(); }
};

// Messages of the blocking window.
inline const QString MensagemSoComQuotas = QStringLiteral("001530");
inline const QString MensagemSoDeducaoCide = QStringLiteral("001810");

// The sheet of a sheet number for the current debt (its group, code and whether its balance
// is paid in quotas decide some cases).  Empty for a number that opens nothing.
DestinoFicha ResolveFicha(const QString& numeroFicha, const DadosDebito& debito);
