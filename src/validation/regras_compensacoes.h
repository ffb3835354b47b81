#pragma once

#include "validation/campos_regras.h"

#include "validation/critica_credito.h"

class ContextoVerificacao;
struct DebitoVerificado;
struct QuotaVerificada;
struct RegistroCompensacaoDarf;
struct RegistroOutraCompensacao;

// Rules on compensations.  The walk calls them with the folder, the sheet and the current
// debt (or quota) already set; each writes the findings of every record with GravaCritica.
// What a compensation must carry depends on its process type: "0" none, "1" administrative
// process, "2" judicial process, "3" DComp, "4" DComp without DARF data.

// The rules of one compensation of a debt or, when the owner names one, of a quota.
CriticaCredito CriticaCompensacaoComDarf(const RegistroCompensacaoDarf& compensacao,
                                         const DonoDoCredito& dono);
CriticaCredito CriticaOutraCompensacao(const RegistroOutraCompensacao& compensacao,
                                       const DonoDoCredito& dono);

// Compensations with DARF of a debt (sheet "12") and of a quota (sheet "32").
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QuotaVerificada& quota);
// Other compensations of a debt (sheet "13") and of a quota (sheet "33").
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                const QuotaVerificada& quota);

// The fields the rules of a compensation with DARF ("12") and of an other compensation
// ("13") are about.
const QList<CampoDaRegra>& CamposRegrasCompensacoes();
