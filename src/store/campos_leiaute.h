#pragma once

#include "store/linhas_em_bloco.h"
#include "store/linhas_leiaute.h"

#include <QList>
#include <QString>
#include <QVariant>

// How the layout dictionary turns a row of a declaration table into the fields of a record:
// which column each field reads and the field's text.  The writer builds its records with
// it, and the verification measures the same texts, so a declaration that passes the
// verification is one the writer can write.

// The text of one field: format code, width, the column's value and name.  Amounts of Va_
// columns are exact money (ten-thousandths); other columns are read as decimal text.  An
// unknown format code gives an empty text and false in *conhecido.  A value that does not fit
// is not cut: the text comes out longer than the width, or with the characters it holds.
// The formats whose text depends on the column's name (the scaled amounts); for the others
// the name need not be looked up.
bool FormatoUsaNomeDaColuna(int formato);

// A column's value as the fields read it: nothing, a whole number, a text, or anything else
// the connection gives, read as it reads it.  Taken from a block's row, a text is read where
// it lies; either way the value must outlive this.
class ValorDoCampo {
public:
    enum class Tipo { Nulo, Inteiro, Texto, Outro };

    explicit ValorDoCampo(const QVariant& valor);
    ValorDoCampo(const LinhasEmBloco::Linha& linha, int coluna);
    ValorDoCampo(const ValorDoCampo&) = delete; // its text may lie in itself
    ValorDoCampo& operator=(const ValorDoCampo&) = delete;

    Tipo tipo() const { return m_tipo; }
    bool nulo() const { return m_tipo == Tipo::Nulo; }
    bool inteiro() const { return m_tipo == Tipo::Inteiro; }
    // As the connection's value converts: a whole number, a boolean, and its text (empty for
    // nothing).
    qint64 comoInteiro() const;
    bool comoLogico() const { return m_variante.toBool(); }
    bool logico() const { return m_variante.metaType().id() == QMetaType::Bool; }
    QStringView texto() const;

private:
    void guarda(const QVariant& valor);

    Tipo m_tipo = Tipo::Nulo;
    qint64 m_numero = 0;
    QVariant m_variante; // the connection's value, when one was given or is needed
    // A text where it lies, or the text of a value that holds none itself, made when asked.
    mutable QStringView m_texto;
    mutable QString m_guardado;
};

QString TextoDoCampo(int formato, int largura, const QVariant& valor, const QString& coluna,
                     bool* conhecido = nullptr);
// The same text appended to a record being built.
void AcrescentaTextoDoCampo(QString& destino, int formato, int largura, const QVariant& valor,
                            const QString& coluna, bool* conhecido = nullptr);
void AcrescentaTextoDoCampo(QString& destino, int formato, int largura, const ValorDoCampo& valor,
                            const QString& coluna, bool* conhecido = nullptr);

// One field of a sheet's record after its key: its dictionary line and the position of the
// column it reads in the sheet's row (-1 when it reads none).
struct CampoLeiaute {
    const LinhaLeiaute* linha = nullptr;
    int coluna = -1;
};

// The fields of a sheet's record in order: the walk of the dictionary lines over the row's
// columns.  The lines must outlive the result.
QList<CampoLeiaute> CamposDaFicha(const QString& nuFicha, const QList<LinhaLeiaute>& linhas);

// Whether the import stores a field of a sheet's record in its row: the fields from the first
// after the key to the last two, which are a blank filler and the check value, and the field
// before the check value when it is no filler (the compensation's DARF reference).
bool CampoGuardadoNaImportacao(const LinhaLeiaute& ficha, const LinhaLeiaute& linha);
