#pragma once

#include <QSqlError>
#include <QString>

struct DadosDebito;
struct DadosDeclaracao;

// Whether the balance of a quarterly IRPJ or CSLL debt may be paid in quotas, and the switch
// that says it is.

enum class OfertaQuotas {
    Nenhuma,     // the debt's balance is never paid in quotas
    AnoAnterior, // a debt of the year before: its balance was divided, as a fact
    Opcao,       // the user says whether it is divided
};
OfertaQuotas OfertaDeQuotas(const DadosDebito& debito, const DadosDeclaracao& declaracao);

// The debt has quotas, or a number of quotas chosen: unticking the option loses them.
bool DebitoTemQuotas(int idDebito, const QString& quantidade);

// Stores whether the debt's balance is paid in quotas.  A balance no longer in quotas loses
// its quotas, their credits, the number of quotas and the total of the quotas' credits; all
// of it in one transaction.
QSqlError GravaSaldoEmQuotas(int idDebito, bool emQuotas);
