#pragma once

#include <QString>

// Conditions on credit records that the verification, the import's checks across fields and
// the sheets' checks on entry all apply.  Each is written once here and answers with the
// verification's code (empty when the record passes); each caller reports it with its own
// code and field (the import's table of equivalent codes is in criticas_cruzadas.cpp).

// A DARF paying a debt under another code: the code the debt's group refuses it with
// ("002780", "002785" or "002700"), empty when the group admits it.  The debt's own root is
// always admitted.
QString CodigoDarfDeOutraRaiz(const QString& darf, const QString& grupo,
                              const QString& receitaDebito);

// The same for a DARF paying a quota: quotas of IRPJ ("01") and CSLL ("05") admit their own
// short lists ("002785" otherwise); other groups admit any code of the group.
QString CodigoDarfDeOutraRaizNaQuota(const QString& darf, const QString& grupo,
                                     const QString& receitaDebito);

// A DComp number refused by the check of its digits or not of 24 characters (an empty one).
bool NumeroDCompMalFormado(const QString& numero);

// A DComp number (process types "3" and "4", number given): "001680" malformed, "001740" not
// an original declaration (17th digit), "001710" of the wrong kind (18th digit), "001720" a
// credit other than the credit type allows (digits 19 and 20; a compensation with DARF passes
// "99": only "04" and "54"), and "001700" over any of them when the digits do not bind the
// number to the declarant's CNPJ root.  Empty when it passes or is not checked.
QString FalhaNumeroDComp(const QString& tipoProcesso, const QString& numero,
                         const QString& tipoCredito, const QString& cnpjDeclarante);

// What a compensation with DARF carries of its DARF by process type: a DComp ("3") carries
// it, a DComp recognised without DARF data ("4") may leave it out, the other types have none.
enum class DarfDaCompensacao {
    Exigido,
    Dispensado,
    Indevido,
};
DarfDaCompensacao DadosDarfDaCompensacao(const QString& tipoProcesso);
