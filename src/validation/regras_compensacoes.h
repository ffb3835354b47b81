#pragma once

#include <QString>

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;

// Rules on compensations.  The walk calls them with the folder, the sheet and the current
// debt (or quota) already set; each sets DescricaoCredito before the rules of every record.
// What a compensation must carry depends on its process type: "0" none, "1" administrative
// process, "2" judicial process, "3" DComp, "4" DComp without DARF data.

// Compensations with DARF of a debt (sheet "12") and of a quota (sheet "32").
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QuotaVerificada& quota);
// Other compensations of a debt (sheet "13") and of a quota (sheet "33").
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                const QuotaVerificada& quota);

// The code for a DComp number (process types "3" and "4", number given) that is malformed,
// is not an original declaration of compensation, or names a credit other than the credit
// type allows; "001700" replaces any of them when the number's digits do not bind it to the
// declarant's CNPJ root.  Empty when the number passes or is not checked.
QString VerificaNumeroDComp(const ContextoVerificacao& contexto, const QString& tipoProcesso,
                            const QString& numero, const QString& tipoCredito);
