#pragma once

#include "base/moeda.h"

#include <QString>

// The description of a credit record that its pending issues carry (DescricaoCredito, the
// column NO_CREDITO).  Amounts are shown as "###,###,###,##0.#0", dates kept as ddmmaaaa as
// dd/mm/aaaa.  Names of process types, suspension reasons and credit origins are given by
// the caller, which reads them from CB_TIPO_PROCESSO, CB_MOTIVO_SUSPENSAO and
// CB_ORIGEM_CREDITO (empty when not found).

// DARF payment of a debt or quota.
QString DescricaoPagamento(const QString& periodoApuracao, const QString& receita,
                           const QString& vencimento, Moeda principal);

// Compensation with DARF; the number shown by its process type (FormataNumeroProcesso).
QString DescricaoCompensacaoComDarf(const QString& tipoProcesso, const QString& nomeTipoProcesso,
                                    const QString& numero, Moeda compensado);

// Other compensation: the name of the credit's origin and the amount.
QString DescricaoOutraCompensacao(const QString& nomeOrigemCredito, Moeda compensado);

// Suspension of enforceability; the process number formatted for reason "5".
QString DescricaoSuspensao(Moeda suspenso, const QString& motivo, const QString& nomeMotivo,
                           const QString& numero);

// A process or DComp number as the descriptions show it: an administrative process (type
// "1") of 15 or 17 digits as "@@@@@.@@@@@@/@@-@@" or "@@@@@.@@@@@@/@@@@-@@", a DComp (types
// "3" and "4") as "@@@@@.@@@@@.@@@@@@.@.@.@@-@@@@", anything else as stored.
QString FormataNumeroProcesso(const QString& tipoProcesso, const QString& numero);
