#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The backup copy of a declaration: a single-byte text file, one line per row, each line the
// row's table number and every column of the row in the table's column order, in fixed
// widths by the column's type.  A header carries the writing program's version and the
// file's check value; a trailer ends it.

enum class TipoColunaCopia {
    Logico,    // 1: "1" or "0"
    Inteiro16, // 2 digits
    Inteiro32, // 10 digits
    Valor,     // 18 digits: the amount times 10,000
    Texto,     // the column's declared size, blank-filled
    TextoLongo // 300, blank-filled
};

struct ColunaCopia {
    QString nome;
    TipoColunaCopia tipo = TipoColunaCopia::Texto;
    int largura = 0;
    bool chavePropria = false; // the row's own key, given by the database on insert
    bool obrigatoria = false;  // NOT NULL
};

struct TabelaCopia {
    int numero = 0;
    QString nome;
    QList<ColunaCopia> colunas;
    int largura() const;
};

// The fourteen tables of a copy, in their numbers' order, with their columns as the
// database defines them.  Nothing when the database cannot tell, or a column has a type the
// copy cannot carry.
std::optional<QList<TabelaCopia>> TabelasDaCopia(QString* erro = nullptr);

// A column's value in its width; nothing when the value does not fit (a text longer than
// its column, a character outside the code page, a number too large).
std::optional<QByteArray> CodificaColuna(const ColunaCopia& coluna, const QVariant& valor);
// A column's value read back; nothing when the text is not one the column can hold.
std::optional<QVariant> DecodificaColuna(const ColunaCopia& coluna, const QByteArray& texto);

inline const QByteArray InicioCabecalhoCopia = QByteArrayLiteral("00BRAXS14COPSEG01");
inline const QByteArray TrailerCopia = QByteArrayLiteral("99COPSEG01\x1a");
inline constexpr int TamanhoCabecalhoCopia = 38; // without its line end
// The version tags a copy may carry: this version's and the two before.
inline const QStringList VersoesCopia = {QStringLiteral("BRAXS1.4140"), QStringLiteral("BRAXS1.3130"),
                                         QStringLiteral("BRAXS1.2120")};

// The check value of a copy: the chain of check values over every line with its line end,
// the header with zeros in place of the value.  `linhas` are the file's lines as written
// (CR LF included; the trailer with its end mark).
QString ControleCopia(const QList<QByteArray>& linhas);

// The lines of a copy's bytes, each with its line end, the last as it stands.
QList<QByteArray> LinhasDaCopia(const QByteArray& bytes);

// The copy is whole and unchanged: a header of 38 characters and its line end, every line
// at least 2 characters, a last line, and the check value the header carries.
bool CopiaIntegra(const QByteArray& bytes);
