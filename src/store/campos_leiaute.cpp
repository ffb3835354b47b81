/*
 * Turns database values into the fixed-width text fields of layout records and maps a record's
 * layout lines to table columns. ValorDoCampo holds one value as null, text, integer or other,
 * built either from a QVariant or from a LinhasEmBloco row, and produces its text lazily.
 * AcrescentaTextoDoCampo picks the rendering by the numeric format code: padding, zero-filling, or
 * scaling an exact Moeda amount by two, three or four decimals. CamposDaFicha walks the layout
 * lines from a record's first field and assigns each real field the next table column.
 * CampoGuardadoNaImportacao tells, from a line's order, which of those fields an import keeps.
 */
#include "store/campos_leiaute.h"

#include "base/moeda.h"
#include "base/textos.h"

#include <charconv>
#include <iterator>
#include <optional>

namespace {

// Only the integer meta types count; doubles and other numbers are built as Outro.
bool Inteiro(const QVariant& valor) {
    const int tipo = valor.metaType().id();
    return tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt ||
           tipo == QMetaType::ULongLong;
}

// An integer is never empty, even when it is 0; only null or blank text is.
bool Vazio(const ValorDoCampo& valor) {
    if (valor.nulo())
        return true;
    return !valor.inteiro() && valor.texto().trimmed().isEmpty();
}

// The texts are appended to the record being built, filled where they are short; nothing is
// cut, so a value that does not fit makes the record longer and its length gives it away.
void Enche(QString& destino, qsizetype quantos, QChar caractere) {
    // A negative count is ignored, so text longer than its width is appended whole.
    if (quantos > 0)
        destino.resize(destino.size() + quantos, caractere);
}

void AlinhadoAEsquerda(QString& destino, QStringView texto, int largura, QChar enchimento) {
    destino += texto;
    Enche(destino, largura - texto.size(), enchimento);
}

void AlinhadoADireita(QString& destino, QStringView texto, int largura, QChar enchimento) {
    Enche(destino, largura - texto.size(), enchimento);
    destino += texto;
}

// A number zero-filled on the left.  Digits keep every digit (CNPJs exceed any integer type);
// a value that is no number is kept as it is, so that the record shows the fault instead of
// hiding it in zeros.
void NumeroPreenchido(QString& destino, QStringView texto, int largura) {
    // Example at width 5: "123" gives "00123", blank gives "00000", and "12a" is appended as "12a"
    // unpadded.
    const QStringView aparado = texto.trimmed();
    if (aparado.isEmpty())
        Enche(destino, largura, QLatin1Char('0'));
    else if (SoDigitos(aparado))
        AlinhadoADireita(destino, aparado, largura, QLatin1Char('0'));
    else
        destino += aparado;
}

// The value of a column as an exact amount.  Va_ columns hold ten-thousandths; any other
// column is read as a decimal text.
std::optional<Moeda> ValorExato(const ValorDoCampo& valor, const QString& coluna) {
    // Example: an integer 12345 in a va_ column is 1.2345, while in any other column it is 12345
    // whole units. Text that does not parse as an amount gives nullopt.
    if (coluna.startsWith(QLatin1String("va_"), Qt::CaseInsensitive))
        return Moeda::deDecimosMilesimos(valor.comoInteiro());
    if (valor.inteiro())
        return Moeda::deDecimosMilesimos(valor.comoInteiro() * 10000);
    return Moeda::deTexto(valor.texto());
}

// v times 10^casas, rounded half away from zero (casas 2 to 4).
qint64 Escalado(Moeda v, int casas) {
    const qint64 d = v.decimosMilesimos();
    if (casas >= 4)
        return d;
    // Example for casas 2: d 12345 gives remainder 45 and stays 123; d 12350 gives remainder 50,
    // so 2*50 >= 100 rounds to 124. For d -12350, C++ division truncates to -123 with remainder
    // -50, so the result is -124.
    const qint64 divisor = casas == 3 ? 10 : 100;
    const qint64 resto = d % divisor;
    qint64 q = d / divisor;
    if (2 * qAbs(resto) >= divisor)
        q += d < 0 ? -1 : 1;
    return q;
}

// A scaled amount in w digits; a negative one is "-" and w - 1 digits.
void Escala(QString& destino, const ValorDoCampo& valor, int largura, const QString& coluna, int casas) {
    if (Vazio(valor)) {
        Enche(destino, largura, QLatin1Char('0'));
        return;
    }
    const std::optional<Moeda> v = ValorExato(valor, coluna);
    if (!v) {
        destino += valor.texto().trimmed();
        return;
    }
    const qint64 n = Escalado(*v, casas);
    // 24 bytes hold the 19 digits of any qint64 magnitude.
    char digitos[24];
    const auto fim = std::to_chars(std::begin(digitos), std::end(digitos), n < 0 ? -n : n).ptr;
    const QLatin1String texto(digitos, fim - digitos);
    // Example at width 6: -124 gives "-00124" and 124 gives "000124".
    if (n < 0) {
        destino += QLatin1Char('-');
        AlinhadoADireita(destino, QString(texto), largura - 1, QLatin1Char('0'));
    } else {
        Enche(destino, largura - texto.size(), QLatin1Char('0'));
        destino += texto;
    }
}

// Numeric text is true when nonzero; other text is true only for "true" in any case.
bool Verdadeiro(const ValorDoCampo& valor) {
    if (valor.nulo())
        return false;
    if (valor.logico())
        return valor.comoLogico();
    const QStringView texto = valor.texto().trimmed();
    bool numero = false;
    const qlonglong n = texto.toLongLong(&numero);
    if (numero)
        return n != 0;
    return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool LeComoZero(QStringView texto) {
    const std::optional<Moeda> v = Moeda::deTexto(texto);
    return v && *v == Moeda{};
}

} // namespace

// True exactly for the formats AcrescentaTextoDoCampo passes to Escala, whose reading of an
// integer depends on the va_ prefix of the column name.
bool FormatoUsaNomeDaColuna(int formato) {
    switch (formato) {
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 31:
    case 32:
    case 34:
        return true;
    default:
        return false;
    }
}

// A QString is copied straight out of the variant. An integer keeps the variant too, so texto()
// later renders it by the variant's own conversion.
ValorDoCampo::ValorDoCampo(const QVariant& valor) {
    if (valor.isNull())
        return;
    if (valor.metaType().id() == QMetaType::QString) {
        m_tipo = Tipo::Texto;
        m_texto = *static_cast<const QString*>(valor.constData());
        return;
    }
    if (Inteiro(valor)) {
        m_tipo = Tipo::Inteiro;
        m_numero = valor.toLongLong();
        m_variante = valor;
        return;
    }
    m_tipo = Tipo::Outro;
    guarda(valor);
}

// An integer from a row keeps no variant, so texto() falls back to QString::number.
ValorDoCampo::ValorDoCampo(const LinhasEmBloco::Linha& linha, int coluna) {
    switch (linha.tipo(coluna)) {
    case LinhasEmBloco::Tipo::Nulo:
        // A column the row lacks is nothing as well.
        return;
    case LinhasEmBloco::Tipo::Texto:
        m_tipo = Tipo::Texto;
        m_texto = linha.texto(coluna);
        return;
    case LinhasEmBloco::Tipo::Inteiro:
        m_tipo = Tipo::Inteiro;
        m_numero = linha.inteiro(coluna);
        return;
    default:
        m_tipo = Tipo::Outro;
        guarda(linha.value(coluna));
    }
}

// The text is made once here, so later calls to texto() don't convert again.
void ValorDoCampo::guarda(const QVariant& valor) {
    m_variante = valor;
    m_guardado = valor.toString();
    m_texto = m_guardado;
}

qint64 ValorDoCampo::comoInteiro() const {
    switch (m_tipo) {
    case Tipo::Nulo:
        return 0;
    case Tipo::Inteiro:
        return m_numero;
    case Tipo::Texto:
        // Text that is not a number reads as 0, as toLongLong gives on failure.
        return m_texto.toLongLong();
    case Tipo::Outro:
        break;
    }
    return m_variante.toLongLong();
}

// The integer's text is built on first use and cached in the mutable members; later calls return
// the cache.
QStringView ValorDoCampo::texto() const {
    if (m_tipo == Tipo::Inteiro && m_guardado.isNull()) {
        m_guardado = m_variante.isValid() ? m_variante.toString() : QString::number(m_numero);
        m_texto = m_guardado;
    }
    return m_texto;
}

void AcrescentaTextoDoCampo(QString& destino, int formato, int largura, const QVariant& valor,
                            const QString& coluna, bool* conhecido) {
    AcrescentaTextoDoCampo(destino, formato, largura, ValorDoCampo(valor), coluna, conhecido);
}

// conhecido is set to false only by the default branch, for a format code none of the cases
// handles.
void AcrescentaTextoDoCampo(QString& destino, int formato, int largura, const ValorDoCampo& valor,
                            const QString& coluna, bool* conhecido) {
    if (conhecido)
        *conhecido = true;
    // The value as trimmed text, for the formats that read it so.
    const auto Aparado = [&valor] { return valor.nulo() ? QStringView() : valor.texto().trimmed(); };
    switch (formato) {
    case 0:
    case 9:
    case 30:
        return;
    // Format 1 writes blanks of the width whatever the value; format 20 below does the same with
    // zeros.
    case 1:
        Enche(destino, largura, QLatin1Char(' '));
        return;
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 35:
    case 36:
        AlinhadoAEsquerda(destino, Aparado(), largura, QLatin1Char(' '));
        return;
    case 4:
    case 5:
    case 14:
    case 23:
        NumeroPreenchido(destino, Aparado(), largura);
        return;
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 32:
        Escala(destino, valor, largura, coluna, 2);
        return;
    case 16:
    case 31:
        Escala(destino, valor, largura, coluna, 4);
        return;
    case 34:
        Escala(destino, valor, largura, coluna, 3);
        return;
    case 20:
        Enche(destino, largura, QLatin1Char('0'));
        return;
    // Blank or zero values are zero-filled; anything else is right-aligned in spaces, with no
    // number check.
    case 21: {
        const QStringView aparado = Aparado();
        if (aparado.isEmpty() || LeComoZero(aparado))
            Enche(destino, largura, QLatin1Char('0'));
        else
            AlinhadoADireita(destino, aparado, largura, QLatin1Char(' '));
        return;
    }
    case 22:
        // Always a single character, whatever the width.
        destino += Verdadeiro(valor) ? QLatin1Char('1') : QLatin1Char('0');
        return;
    case 38:
        // Commas go before zero-filling, e.g. "1,234" at width 6 gives "001234".
        NumeroPreenchido(destino, Aparado().toString().remove(QLatin1Char(',')), largura);
        return;
    // The text is reordered as its last four characters, then characters 2 to 3, then the first
    // two: "01022024" becomes "20240201" before zero-filling.
    case 39: {
        const QStringView aparado = Aparado();
        if (aparado.isEmpty())
            Enche(destino, largura, QLatin1Char('0'));
        else
            NumeroPreenchido(destino,
                             aparado.right(4).toString().append(aparado.mid(2, 2)).append(aparado.left(2)),
                             largura);
        return;
    }
    default:
        if (conhecido)
            *conhecido = false;
        return;
    }
}

QString TextoDoCampo(int formato, int largura, const QVariant& valor, const QString& coluna,
                     bool* conhecido) {
    QString texto;
    AcrescentaTextoDoCampo(texto, formato, largura, valor, coluna, conhecido);
    return texto;
}

// The first line is the record's own line and supplies the field and column bounds. If no line has
// the first field's order, the result is empty. Once the cursor passes ultCpoTabela, later fields
// repeat the last column; if the start is already past it, they get -1. Example: columns 3 to 4
// with three fields give 3, 4, 4.
QList<CampoLeiaute> CamposDaFicha(const QString& nuFicha, const QList<LinhaLeiaute>& linhas) {
    QList<CampoLeiaute> campos;
    if (linhas.isEmpty())
        return campos;
    const LinhaLeiaute& ficha = linhas.first();
    int cursor = ficha.priCpoTabela;

    qsizetype i = 0;
    while (i < linhas.size() && linhas.at(i).ordemLayout != ficha.priCpoLayout)
        ++i;
    // A quota record carries only the last fields of its layout (its key is the debt's),
    // taken from the quota's number on.
    if (nuFicha.left(2) == QLatin1String("30")) {
        // The search continues from the first field onward, so a missing line leaves no fields at
        // all.
        while (i < linhas.size() && linhas.at(i).ordemLayout != ficha.ultCpoLayout - 2)
            ++i;
        cursor = 10;
    }

    int atual = -1;
    for (; i < linhas.size(); ++i) {
        const LinhaLeiaute& l = linhas.at(i);
        if (l.formato[0] == 0)
            continue; // no field: the next line takes this column
        if (cursor <= ficha.ultCpoTabela)
            atual = cursor;
        campos.append({&l, atual});
        ++cursor;
    }
    return campos;
}

// Example with fields 5 to 12: orders 5 to 10 are kept, 11 is kept unless its first format is 1
// (blanks), and 12 never is.
bool CampoGuardadoNaImportacao(const LinhaLeiaute& ficha, const LinhaLeiaute& linha) {
    const int ordem = linha.ordemLayout;
    if (ordem < ficha.priCpoLayout)
        return false;
    return ordem <= ficha.ultCpoLayout - 2 ||
           (ordem == ficha.ultCpoLayout - 1 && linha.formato[0] != 1);
}
