#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringList>

// Small text routines shared by the whole program.  Positions are 1-based, as the program
// counts them everywhere else (field positions of the delivery file, columns of printouts).
// Routines that are given arguments they cannot work with say "Parâmetro Inválido" in a box
// and return an empty result.

// Not empty, and nothing but the digits 0 to 9 (no digits of other scripts).
bool SoDigitos(QStringView texto);

// True when valor is one of the blank-separated words of lista ("01 02 03 05").
bool EUmDe(QStringView valor, QLatin1String lista);

// Replaces the first "," by ".".
QString TrocaVirgulaPorPonto(const QString& texto);

// Upper-cases the text and appends "\" unless it already ends with one.
QString AcrescentaBarraFinal(const QString& texto);
// Upper-cases the text and removes one trailing "\".
QString RetiraBarraFinal(const QString& texto);

// Number of fields separated by delimitador; 0 for an empty text.
int ContaCampos(const QString& texto, const QString& delimitador = QStringLiteral(" "));
// Field n (1-based; negative counts from the end), trimmed.  Empty when n is 0, the text is
// empty or it has fewer fields.
QString ExtraiCampo(const QString& texto, int n, const QString& delimitador = QStringLiteral(" "));

// The characters in reverse order.
QString InverteTexto(const QString& texto);

// Removes every occurrence of a one-character text; any other search text changes nothing.
QString RemoveCaractere(const QString& texto, const QString& caractere);

// The digits of a masked CNPJ (18 characters) or CPF (14 characters with "."); a text
// without "." is already bare and comes back as it is; any other text loses its mask's
// punctuation.
QString ExtraiDigitosCPFouCNPJ(const QString& texto);

// Between positions inicio and fim (inclusive), replaces each character found in origem by
// the character at the same place of destino.  Characters without a counterpart in destino
// are kept.
QString TraduzCaracteres(const QString& texto, const QString& origem, const QString& destino,
                         qsizetype inicio, qsizetype fim);

// Position of procurado in texto, searching forward from the first character; 0 if absent.
qsizetype ProcuraDaEsquerda(const QString& texto, const QString& procurado);
// Position of the last occurrence of procurado that begins at or before inicio, searching
// backward one character at a time; 0 if absent.  Without inicio, from the end.
qsizetype ProcuraDaDireita(const QString& texto, const QString& procurado, qsizetype inicio);
qsizetype ProcuraDaDireita(const QString& texto, const QString& procurado);

// Mode 0: zeros on the left up to tamanho, a leading "-" kept in front; mode 1: blanks on the
// right.  Empty when the text is empty or longer than tamanho, or for another mode.
QString CompletaNumero(const QString& texto, qsizetype tamanho, int modo);

// Lines of at most tamanho characters, each broken at the last blank that lets it fit (the
// blank itself is dropped); a word longer than a line is cut.
QStringList QuebraTexto(const QString& texto, qsizetype tamanho);

// True when the text has fewer than two ",".
bool TemPoucasVirgulas(const QString& texto);
