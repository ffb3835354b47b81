#pragma once

#include "base/moeda.h"

#include <QString>

// How values are shown in fields, grids and printouts.  Stored values carry no punctuation;
// these routines add it.

// The display masks by number.
namespace Mascara {
inline constexpr int Nenhuma = 0;
inline constexpr int DataCurta = 1;      // "@@/@@/@@"
inline constexpr int Data = 2;           // "@@/@@/@@@@"
inline constexpr int CPF = 3;            // "@@@.@@@.@@@-@@"
inline constexpr int CNPJ = 4;           // "@@.@@@.@@@/@@@@-@@"
inline constexpr int Valor = 5;          // "###,###,###,##0.#0"
inline constexpr int ValorSemMilhar = 6; // "###########0.#0"
inline constexpr int QuatroCasas = 7;    // "##0.#000"
inline constexpr int DuasCasas = 8;      // "##0.#0"
} // namespace Mascara

inline const QString MascaraDataCurta = QStringLiteral("@@/@@/@@");
inline const QString MascaraData = QStringLiteral("@@/@@/@@@@");
inline const QString MascaraCPF = QStringLiteral("@@@.@@@.@@@-@@");
inline const QString MascaraCNPJ = QStringLiteral("@@.@@@.@@@/@@@@-@@");
inline const QString MascaraReceita = QStringLiteral("@@@@-@@");

// Puts the characters of texto, from the left, into the "@" places of mascara; other
// characters of the mask are copied.  A short text leaves blanks in the places it does not
// reach; what does not fit is kept after the mask.  Empty text gives empty text.
QString AplicaMascara(const QString& texto, const QString& mascara);

// Formats texto with display mask 1 to 8:
//  1, 2  a text of 6 characters gets mask 1, of 8 characters mask 2, others stay as they are;
//  3, 4  a text of 11 characters gets the CPF mask, of 14 the CNPJ mask, others stay;
//  5-8   a decimal number ("1234,5", "1.234,5" or "1234.5") with "." thousands (mask 5
//        only) and "," decimals, rounded half away from zero; a text that is no number
//        stays as it is.
// Empty text gives empty text; mask 0 returns the text; any other mask gives empty text.
QString FormataMascara(const QString& texto, int mascara);
// An amount with one of the number masks 5 to 8; other masks give empty text.
QString FormataMascara(Moeda valor, int mascara);

// The trimmed value with the CPF mask when tipo is "2" or the value has 11 characters,
// else with the CNPJ mask.
QString FormataCPFouCNPJ(const QString& valor, const QString& tipo);

// In_sofg "aaaass" as "ss/ aaaa": "200901" gives "01/ 2009".  Empty for another length.
QString FormataSemestreAno(const QString& sofg);

// A cell of the declaration list: column 0 the CNPJ with its mask, column 1 In_sofg as
// "1º Sem./ 2009", column 4 Da_Evento (aaaammdd) as dd/mm/aaaa, or empty when it is zero.
// Other columns are shown as they are.
QString FormataCelulaDeclaracao(int coluna, const QString& valor);

// Direction 0 turns ddmmaaaa into aaaammdd, direction 1 aaaammdd into ddmmaaaa.  A text
// that is not 8 characters long, or another direction, is returned as it is.
QString InverteData(const QString& data, int direcao);

// A revenue code as "@@@@-@@".
QString FormataReceita(const QString& codigo);

// An amount of a money column with mask 5; an empty value is shown as 0,00.
QString FormataValor(const QString& valor);
QString FormataValor(Moeda valor);
