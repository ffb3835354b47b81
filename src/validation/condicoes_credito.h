#pragma once

#include "base/moeda.h"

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
// Its parts: the form of a DComp number given (with `confereTipo`, the credit type against
// the number's credit kind), and whether its digits bind it to another declarant.
QString FalhaFormaDComp(const QString& numero, const QString& tipoCredito, bool confereTipo = true);
bool DCompDeOutroDeclarante(const QString& numero, const QString& cnpjDeclarante);

// What a compensation with DARF carries of its DARF by process type: a DComp ("3") carries
// it, a DComp recognised without DARF data ("4") may leave it out, the other types have none.
enum class DarfDaCompensacao {
    Exigido,
    Dispensado,
    Indevido,
};
DarfDaCompensacao DadosDarfDaCompensacao(const QString& tipoProcesso);

// A payment that takes more of its DARF than the DARF's total: a debt's payment may exceed it
// by 1,00 (the rounding of the DARF's parts), a quota's is paid to the cent.  The entry check
// of a payment sheet takes no tolerance (PagamentoExcedeDarfNaEntrada).
bool PagamentoExcedeDarf(Moeda usado, Moeda total, bool quota);

// A DARF whose stored total is not the sum of its principal, fine and interest (the sheet
// computes it; a file or an older database may not).
bool TotalDarfDesencontrado(Moeda principal, Moeda multa, Moeda juros, Moeda total);
bool PagamentoExcedeDarfNaEntrada(Moeda usado, Moeda total);

// A deduction that takes more than its DARF's principal.
bool DeducaoExcedePrincipal(Moeda deduzido, Moeda principal);

// The contributor of a payment's DARF: for a debt of groups "03" and "09" the debt's
// establishment ("000180"), for group "10" its incorporation ("000180"), for the other groups
// and for quotas any establishment of the declarant ("001285").  Empty when it fits; a CNPJ
// that is not one at all is the field check's.
QString FalhaContribuinteDarf(const QString& cnpjDarf, const QString& grupo,
                              const QString& cnpjEstabelecimento, const QString& cnpjIncorporacao,
                              const QString& cnpjDeclarante, bool quota);

// DARF codes a compensation of an undue or excess payment cannot rest on: the codes that pay
// other debts (instalments, quotas and the like) and the deposit codes.
bool CodigoRecusadoNaCompensacaoComDarf(const QString& codigo);

// Suspensions.  A deposit's DARF code by the debt's group, judicial or administrative.
bool CodigoDepositoDoGrupo(const QString& codigo, const QString& grupo, bool administrativo);
// The reasons whose deposit is the full amount ("2" judicial, "5" administrative): the
// suspended amount is the deposit's principal.
bool DepositoDoMontanteIntegral(const QString& motivo);
// A judicial process number of a suspension: 10 or 15 characters.
bool NumeroProcessoJudicialAceito(const QString& numero);

// A suspension that names deposit data (identification, period, contributor, a code other
// than "0000", due date or amounts): only a suspension with deposit may.
bool DadosDeDepositoInformados(const QString& identificacao, const QString& periodo,
                               const QString& cnpj, const QString& codigo,
                               const QString& vencimento, Moeda principal, Moeda multa,
                               Moeda juros);

// A compensation with DARF that names DARF data (code, period, due date or amount): only
// DComps may (DadosDarfDaCompensacao).
bool DadosDarfInformados(const QString& codigo, const QString& periodo, const QString& vencimento,
                         Moeda total);

// The reference number a DARF code asks for: code 4028 five digits, code 1070 eight, each
// with its check digit; other codes none.  True when the code asks for none or it is right.
bool ReferenciaDoCodigoValida(const QString& codigo, const QString& referencia);

// A DComp sent before the period of apuração it compensates began (the date the number
// carries from its 11th character, ddmmaa).  Periodicities B, U and E are not held to it.
bool DCompAnteriorAoPeriodo(const QString& numero, const QString& periodicidade,
                            const QString& ano, const QString& mes, const QString& dia);

// A process number its box refuses as it is left: an administrative process (type "1" of a
// compensation, reason "5" of a suspension, every instalment) must be one (15 or 17 digits,
// right check digits); any other must have at least 15 characters.  An empty number passes.
bool NumeroProcessoRecusado(bool administrativo, const QString& numero);

// An administrative process number of 17 digits beginning "00" is kept as its last 15.
QString NumeroProcessoEncurtado(const QString& numero);
