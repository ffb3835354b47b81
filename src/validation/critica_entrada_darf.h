#pragma once

#include "base/moeda.h"

#include <QString>
#include <QStringList>
#include <optional>

// The checks a payment or a deduction with DARF must pass when the user confirms it on its
// sheet: the record's fields in a fixed order, the first failure ends the check.  The
// conditions are those the verification applies to the stored records (condicoes_credito,
// auxiliares_creditos); where the entry check answers differently (another message, no
// tolerance, a question instead of an error) it says so here.

// What the entry panel holds, trimmed; dates ddmmaaaa, the contributor's digits.
struct EntradaDarf {
    QString periodo;
    QString contribuinte;
    QString receita; // 4 digits
    QString referencia;
    QString vencimento;
    Moeda principal;
    Moeda multa;
    Moeda juros;
    Moeda usado; // paid or deducted from the debt (or quota)
};

// The debt the record pays, and the declarant.
struct DebitoDaEntrada {
    QString grupo;               // In_Grupo_Tributo
    QString receita;             // Co_Receita, 6 digits
    QString cnpjEstabelecimento; // the 6 digits after the declarant's root
    QString cnpjIncorporacao;
    QString cnpjDeclarante;
    bool quota = false; // the record pays a quota of the debt
};

// The box a failure sends the user back to.
enum class CampoDarf {
    Periodo,
    Contribuinte,
    Receita,
    Referencia,
    Vencimento,
    Principal,
    Usado,
    // A suspension's own boxes.
    Motivo,
    Numero,
    Vara,
    Municipio,
    UF,
    Identificacao,
    // A compensation's own boxes.
    TipoCredito,
    Medida,
    Processo,
};

// Why the record is not stored yet: a catalogue message (with its values) or a fixed text,
// shown as an error; or a question that stores the record when answered yes.
struct FalhaEntradaDarf {
    QString codigo;
    QStringList valores;
    QString texto; // a fixed text instead of a catalogue message
    CampoDarf campo = CampoDarf::Periodo;
    bool pergunta = false;
    // The box is emptied with the message.
    bool limpaCampo = false;
};

std::optional<FalhaEntradaDarf> CriticaPagamentoDarf(const EntradaDarf& registro,
                                                     const DebitoDaEntrada& debito);
std::optional<FalhaEntradaDarf> CriticaDeducaoDarf(const EntradaDarf& registro,
                                                   const DebitoDaEntrada& debito);

// ---- Checks of single boxes of the DARF, as the boxes are left ----------------------------

// A date of the DARF (period or due date) that cannot be one: a blank inside, not 8
// characters, or no real date.  An empty date passes.
bool DataDarfRecusada(const QString& data);

// The reference number a DARF code asks for, as its box is left: code 1070 eight digits and
// code 4028 five (the latter only where `exige4028`), not all zeros, with their check
// digit.  The message code of the refusal ("002180" or "001580"), empty when it passes or is
// empty.
QString FalhaReferenciaDarf(const QString& codigo, const QString& referencia, bool exige4028);

// A DARF revenue code the payment sheet takes as it is left: one TRIBUTO knows by its first
// four digits, or any code other than zero with a right check digit.  Empty passes.
bool ReceitaDarfAceita(const QString& codigo);

// The contributor typed on a payment: "000020" when it is no CNPJ, "001285" when a group
// other than IPI, CIDE and RET names a company outside the declarant's root.
QString FalhaContribuintePagamento(const QString& digitos, const QString& grupo,
                                   const QString& cnpjDeclarante);

// ---- Suspensions ---------------------------------------------------------------------------

// What a suspension's entry panel holds; `deposito` the DARF of its judicial deposit (DJE),
// whose used amount is the suspended one.
struct EntradaSuspensao {
    Moeda suspenso;
    QString motivo; // In_Motivo_Suspensao
    QString numero;
    QString vara;
    QString municipio;
    QString uf;
    bool comDeposito = false;
    QString identificacao;
    EntradaDarf deposito;
};

std::optional<FalhaEntradaDarf> CriticaSuspensao(const EntradaSuspensao& registro,
                                                 const QString& grupo);

// The contributor of a deposit: a person (11 digits, CPF) or a company (CNPJ).
bool ContribuinteDepositoValido(const QString& digitos);

// ---- Other compensations -------------------------------------------------------------------

// What an other compensation's entry panel holds.
struct EntradaCompensacao {
    QString origem; // In_Origem_Credito, the credit type
    Moeda compensado;
    QString tipoProcesso;
    QString numero;
    QString medida;
    QString vara;
    QString municipio;
    QString uf;
};

// The checks of an other compensation on "&Ok"; a compensation of nothing asks first.
std::optional<FalhaEntradaDarf> CriticaOutrasCompensacoes(const EntradaCompensacao& registro,
                                                          bool quota);

// The judicial process data of a compensation or suspension: court measure (when asked),
// court, city and state, the first missing or wrong one.
std::optional<FalhaEntradaDarf> FalhaProcessoJudicial(const QString& medida, bool exigeMedida,
                                                      const QString& vara, const QString& municipio,
                                                      const QString& uf);

// ---- Compensations of a DARF paid unduly or in excess ---------------------------------------

// What the entry panel of a compensation with DARF holds: how it was asked for and, for a
// DComp, the DARF whose undue or excess payment makes the credit (`darf.usado` is the amount
// compensated on the debt or quota).
struct EntradaCompensacaoDarf {
    QString tipoProcesso;
    QString numero;
    QString medida;
    QString vara;
    QString municipio;
    QString uf;
    EntradaDarf darf;
};

// The checks of a compensation with DARF on "&Ok", by its process type; a compensation of
// nothing asks first.
std::optional<FalhaEntradaDarf> CriticaCompensacaoPIM(const EntradaCompensacaoDarf& registro, bool quota);
// What the user is told of a record that passed those checks before it is stored (a DComp's
// DARF without period or due date).
QStringList AvisosCompensacaoPIM(const EntradaCompensacaoDarf& registro);
