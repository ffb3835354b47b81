#pragma once

#include "base/moeda.h"

#include <QChar>
#include <QString>

#include <optional>

// Checks of single values: tax identifiers, dates, revenue codes, process and DComp numbers,
// DARF totals.  Free functions without state; none shows a message.  Positions in texts are
// counted from 1, as in the layouts of the documents.  "Trimmed" means blanks (spaces)
// removed at both ends.

// ---- Result codes --------------------------------------------------------------------------

// Order of the second date against the first (ComparaDatas).
enum class OrdemDatas {
    Iguais = 0,
    SegundaAnterior = 1,  // date 2 is earlier than date 1
    SegundaPosterior = 2, // date 2 is later than date 1
};

// Where ComparaDatas finds year and month in a date.
enum class DisposicaoData {
    SemSeparadores = 0, // ddmmyy / ddmmyyyy
    ComSeparadores = 1, // dd/mm/yy / dd/mm/yyyy
};

// Content class of a text (TipoConteudo); the numbers are the codes the import checks use.
enum class ClasseConteudo {
    Vazio = 0,
    Digitos = 1,         // digits only
    DigitosELetras = 2,  // digits together with letters or blanks
    Letras = 3,          // letters and blanks only
    Outros = 4,          // any other character present
    Brancos = 5,         // not empty, blanks only
    NegativoDigitos = 6, // "-" followed by digits only
};

// Outcome of the number checks: an empty number counts as valid, the caller decides whether
// it is required.
enum class ResultadoNumero {
    Valido = 0,
    Invalido = 1,
};

// Outcome of the DComp number check.
enum class ResultadoDComp {
    Valido = 0,
    FormaInvalida = 1,       // not 24 digits, or check digits 23–24 wrong
    VinculoCNPJInvalido = 2, // check digits 21–22 do not bind the number to the declarant
};

// Whose identifier heads the link text of a DComp number: the 8-digit root of a CNPJ or the
// first 9 digits of a CPF.
enum class TipoDeclarante {
    PessoaJuridica = 1,
    PessoaFisica = 2,
};

// Whether ExisteReceitaNoGrupo looks inside or outside the group.
enum class ModoGrupo {
    NoGrupo = 0,
    ForaDoGrupo = 1,
};

// ---- Check digits --------------------------------------------------------------------------

// True when the digit at `posicao` is the modulo-11 check digit of the digits before it.
// Weights rise from 2 at the position before it leftwards and start again at 2 above
// `pesoMaximo`; a remainder giving 10 or 11 makes the digit 0.  Other non-digits count as 0,
// but the check digit itself must be a digit.
bool ConfereDigitoMod11(const QString& texto, int posicao, int pesoMaximo);

// The modulo-11 check digit for the characters 1..posicao-1 of the text, with the same
// weights as ConfereDigitoMod11.
QChar CalculaDigitoMod11(const QString& texto, int posicao, int pesoMaximo);

// ---- Identifiers ---------------------------------------------------------------------------

// 14 digits, an establishment number other than 0000 and both check digits right.
bool CriticaCNPJ(const QString& texto);
// 11 digits, not all zeros, both check digits right (other runs of equal digits pass).
bool CriticaCPF(const QString& texto);
// Empty for a blank text; CriticaCPF for 11 characters, CriticaCNPJ for 14, else false.
std::optional<bool> CriticaCPFouCNPJ(const QString& texto);

// ---- Dates ---------------------------------------------------------------------------------

// Removes every "/" from the caller's text, then accepts a real ddmmyy or ddmmyyyy date.
// February 29 is allowed in every year divisible by 4 (two-digit year 00 included).
bool CriticaData(QString& texto);

// Compares two dates of the same form, `digitos` 6 (two-digit year) or 8 (four-digit year).
// Empty when the inputs are unusable: lengths differ, a date is empty or too short for the
// form, a part is not digits, or `digitos` is neither 6 nor 8.
std::optional<OrdemDatas> ComparaDatas(const QString& data1, const QString& data2, int digitos,
                                       DisposicaoData disposicao);

// Start of a debt's period of apuração as yyyymmdd; "00000000" for periodicities E, U and
// B; the year alone for an unknown periodicity or an unusable month or quarter.
QString InicioPeriodoApuracao(const QString& periodicidade, const QString& ano, const QString& mes,
                              const QString& dia);

// ---- Texts ---------------------------------------------------------------------------------

ClasseConteudo TipoConteudo(const QString& texto);
int TamanhoSemBrancos(const QString& texto);

// ---- Look-ups in the reference tables ------------------------------------------------------

// True when CB_UF has the state code.
bool ExisteUF(const QString& uf);
// True when TRIBUTO has a revenue code beginning with the 4-digit code inside (NoGrupo) or
// outside (ForaDoGrupo) the tax group.
bool ExisteReceitaNoGrupo(const QString& codigo, const QString& grupo, ModoGrupo modo);
// True unless a deposit is declared (`comDeposito`), the code is not blank and TRIBUTO has
// no revenue code beginning with it in the group.
bool ExisteDepositoNoGrupo(const QString& codigo, const QString& grupo, bool comDeposito);

// ---- Revenue codes and numbers -------------------------------------------------------------

// True when the 4th digit of a 4-digit revenue code is right under any of its three
// weightings.
bool CriticaDigitoReceita(const QString& codigo);

// The two check digits of an administrative process number at `posicao` and posicao+1:
// 14 for the 15-digit form, 16 for the 17-digit form (four-digit year).
bool CriticaDigitosProcesso(const QString& digitos, int posicao);
// Empty, or 15 or 17 digits with right check digits.
ResultadoNumero CriticaProcessoAdministrativo(const QString& texto);

// Empty, or 24 digits whose digits 23 and 24 are right.
ResultadoNumero CriticaNumero24(const QString& texto);
// Empty, the 8-digit head alone, or 20 digits whose digits 19 and 20 are right.
ResultadoNumero CriticaNumero20(const QString& texto);

// Form and check digits of a DComp number; with a CNPJ (or CPF) also the digits 21–22 that
// bind the number to the declarant.  A blank number or a blank identifier skips that part.
ResultadoDComp CriticaDigitosDComp(const QString& numero,
                                   TipoDeclarante tipo = TipoDeclarante::PessoaJuridica,
                                   const QString& cnpj = {});
// A well-formed DComp number: 24 digits, not all zeros, a date at 11–16, a known kind of
// document, of form and of credit, right check digits 23–24.
bool CriticaDComp(const QString& numero);
// Whether the credit type of a compensation (2 digits) allows the credit-kind code taken from
// characters 19–20 of its DComp number.
bool TipoCreditoConfere(const QString& tipoCredito, const QString& especieCredito);

// ---- Money ---------------------------------------------------------------------------------

// Principal + fine + interest; a missing amount counts as 0.  Empty when the total has more
// than 12 characters before the decimal point, a minus sign counting as one.
std::optional<Moeda> TotalDarf(std::optional<Moeda> principal, std::optional<Moeda> multa,
                               std::optional<Moeda> juros);
