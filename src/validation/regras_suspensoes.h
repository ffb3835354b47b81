#pragma once

#include "validation/campos_regras.h"

#include "validation/critica_credito.h"

class ContextoVerificacao;
struct DebitoVerificado;
struct RegistroParcelamento;
struct RegistroSuspensao;

// Rules on suspensions of enforceability and instalment agreements of a debt.

// The rules of one suspension and of one instalment agreement.
CriticaCredito CriticaSuspensao(RegistroSuspensao suspensao, const DonoDoCredito& dono);
CriticaCredito CriticaParcelamento(const RegistroParcelamento& parcelamento,
                                   const DonoDoCredito& dono);

// Suspensions (sheet "14"); writes the findings of every record with GravaCritica.
void VerificaSuspensoes(ContextoVerificacao& contexto, const DebitoVerificado& debito);
// The debt's instalment agreement (sheet "15"); not called for group "10".
void VerificaParcelamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito);

// The fields the rules of a suspension ("14") are about.
const QList<CampoDaRegra>& CamposRegrasSuspensoes();
