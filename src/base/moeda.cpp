/*
 * Moeda keeps an amount as a signed 64-bit count of ten-thousandths, so four decimals are exact
 * and no floating point is used. Parsing and the soma and subtrai methods, which return an
 * optional, report overflow as no value. deCentavos, unary minus and the compound operators
 * instead saturate at the type's limits. Rounding to centavos is half away from zero.
 */
#include "base/moeda.h"

#include <QString>

#include <limits>

namespace {

constexpr qint64 Minimo = std::numeric_limits<qint64>::min();
constexpr qint64 Maximo = std::numeric_limits<qint64>::max();
constexpr int CasasDecimais = 4;

bool SoDigitos(QStringView texto) {
    for (const QChar c : texto) {
        // QChar::isDigit would also take digits of other scripts.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

Moeda Moeda::deCentavos(qint64 centavos) {
    qint64 resultado;
    // Example: 123 centavos become 12300 ten-thousandths; beyond the range, the result sticks to
    // the limit of its sign.
    if (__builtin_mul_overflow(centavos, qint64(100), &resultado))
        resultado = centavos < 0 ? Minimo : Maximo;
    return Moeda(resultado);
}

std::optional<Moeda> Moeda::deTexto(QStringView texto) {
    texto = texto.trimmed();
    bool negativo = false;
    if (!texto.isEmpty() && (texto.front() == u'-' || texto.front() == u'+')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }

    QString inteira;
    QStringView fracao;
    // With a comma, dots are thousands separators; without one, a single dot is the decimal point,
    // so "1.234" reads as 1,234.
    if (const qsizetype virgula = texto.indexOf(u','); virgula >= 0) {
        // "1.234.567,89": the first group has one to three digits, every other exactly three,
        // so "1.23,4" is a mistake rather than a number.
        const QStringView antes = texto.left(virgula);
        qsizetype inicioGrupo = 0;
        for (qsizetype ponto; (ponto = antes.indexOf(u'.', inicioGrupo)) >= 0;
             inicioGrupo = ponto + 1) {
            const qsizetype tamanho = ponto - inicioGrupo;
            if (inicioGrupo == 0 ? (tamanho < 1 || tamanho > 3) : tamanho != 3)
                return std::nullopt;
            inteira += antes.mid(inicioGrupo, tamanho);
        }
        // Example: "1.234,5" yields the groups "1" and "234", so inteira is "1234" and fracao is
        // "5".
        if (inicioGrupo > 0 && antes.size() - inicioGrupo != 3)
            return std::nullopt;
        inteira += antes.mid(inicioGrupo);
        fracao = texto.mid(virgula + 1);
    } else if (const qsizetype ponto = texto.indexOf(u'.'); ponto >= 0) {
        inteira = texto.left(ponto).toString();
        fracao = texto.mid(ponto + 1);
    } else {
        inteira = texto.toString();
    }

    // A lone sign or a blank gives nothing, while ",5" and "5," are read as 0,5 and 5.
    if (inteira.isEmpty() && fracao.isEmpty())
        return std::nullopt;
    // More decimals than the type holds would have to be rounded away silently.
    if (fracao.size() > CasasDecimais || !SoDigitos(inteira) || !SoDigitos(fracao))
        return std::nullopt;

    // Example: "1234,5" gives the digits "12345000", read as 12345000 ten-thousandths.
    const QString digitos =
        inteira + fracao.toString().leftJustified(CasasDecimais, QLatin1Char('0'));
    // Accumulated on the negative side, which holds one more value than the positive one.
    qint64 valor = 0;
    for (const QChar c : digitos) {
        if (__builtin_mul_overflow(valor, qint64(10), &valor) ||
            __builtin_sub_overflow(valor, qint64(c.unicode() - u'0'), &valor))
            return std::nullopt;
    }
    if (!negativo) {
        // Only a negative text may reach the most negative value, because its positive twin does
        // not exist.
        if (valor == Minimo)
            return std::nullopt;
        valor = -valor;
    }
    return Moeda(valor);
}

Moeda Moeda::deVariant(const QVariant& valor) {
    // NULL and an empty variant give 0.
    return Moeda(valor.toLongLong());
}

qint64 Moeda::centavos() const {
    qint64 centavos = m_decimosMilesimos / 100;
    const qint64 resto = m_decimosMilesimos % 100;
    // Example: 12350 gives 124 centavos and -12350 gives -124, while 12349 gives 123.
    if (resto >= 50)
        ++centavos;
    else if (resto <= -50)
        --centavos;
    return centavos;
}

Moeda Moeda::arredondaCentavos() const {
    return deCentavos(centavos());
}

int Moeda::digitosInteiros() const {
    // Unsigned, so the most negative value has a magnitude too.
    quint64 inteiros = m_decimosMilesimos < 0 ? quint64(0) - quint64(m_decimosMilesimos)
                                              : quint64(m_decimosMilesimos);
    inteiros /= 10000;
    int digitos = 1;
    // Example: 12345000 (1234,5) gives 4; zero and any amount below one give 1.
    while (inteiros >= 10) {
        inteiros /= 10;
        ++digitos;
    }
    return digitos;
}

std::optional<Moeda> Moeda::soma(Moeda outra) const {
    qint64 resultado;
    if (__builtin_add_overflow(m_decimosMilesimos, outra.m_decimosMilesimos, &resultado))
        return std::nullopt;
    return Moeda(resultado);
}

std::optional<Moeda> Moeda::subtrai(Moeda outra) const {
    qint64 resultado;
    if (__builtin_sub_overflow(m_decimosMilesimos, outra.m_decimosMilesimos, &resultado))
        return std::nullopt;
    return Moeda(resultado);
}

Moeda Moeda::operator-() const {
    // The most negative amount has no positive twin, so it turns into the largest one.
    return Moeda(m_decimosMilesimos == Minimo ? Maximo : -m_decimosMilesimos);
}

Moeda& Moeda::operator+=(Moeda outra) {
    if (__builtin_add_overflow(m_decimosMilesimos, outra.m_decimosMilesimos, &m_decimosMilesimos))
        m_decimosMilesimos = outra.m_decimosMilesimos < 0 ? Minimo : Maximo;
    return *this;
}

Moeda& Moeda::operator-=(Moeda outra) {
    if (__builtin_sub_overflow(m_decimosMilesimos, outra.m_decimosMilesimos, &m_decimosMilesimos))
        m_decimosMilesimos = outra.m_decimosMilesimos > 0 ? Minimo : Maximo;
    return *this;
}
