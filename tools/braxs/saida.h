#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// What braxs writes: results on standard output, messages on standard error, and the exit
// status.

namespace Saida {
inline constexpr int Sucesso = 0;
inline constexpr int Recusa = 1; // the declaration has errors, or a file was refused
inline constexpr int Falha = 2;  // wrong usage, or the system failed
} // namespace Saida

// Control characters (other than line breaks and tabs) become "?" in what is written.
QString SemControles(QString texto);
void Escreve(const QString& texto); // a line on standard output
void Informa(const QString& texto); // a line on standard error
void EscreveJson(const QJsonValue& valor);

// A catalogue text on one line: its CR LF and the like become blanks.
QString UmaLinha(QString texto);

// The rows of ERRO of a declaration (every row when id is 0), in the order written, each as
// an object keyed by the table's column names; with `comLocal`, each also says under "local"
// where it is corrected (sheet, debt, quota, credit and field).
QJsonArray LinhasErroJson(int idDeclaracao, bool comLocal = false);
// The same rows, one line each: gravity, code, sheet, period, revenue code and text.
void EscreveLinhasErro(int idDeclaracao, bool soErros = false);
