#pragma once

#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>

// An exact amount of money: a signed count of ten-thousandths, the unit CURRENCY columns
// store (1,00 is 10000).  Floating point never touches it, so sums of cents stay exact.
//
// The operators +, - and unary - saturate at the ends of the range instead of wrapping: a
// saturated amount has far more than 12 digits before the decimal point, so the overflow
// rule on totals still fires.  Where the caller must know, soma and subtrai say so.
class Moeda {
public:
    constexpr Moeda() = default;

    static constexpr Moeda deDecimosMilesimos(qint64 decimosMilesimos) {
        return Moeda(decimosMilesimos);
    }
    static Moeda deCentavos(qint64 centavos);
    // Accepts "1234,56", "1.234,56", "1234.56", "-0,5" and blanks around the number; up to
    // four decimals.  A "." is a thousands separator only in front of a ",".
    static std::optional<Moeda> deTexto(QStringView texto);
    // A CURRENCY column as SQLite returns it; NULL is zero.
    static Moeda deVariant(const QVariant& valor);

    constexpr qint64 decimosMilesimos() const { return m_decimosMilesimos; }
    // Whole cents, rounded half away from zero.
    qint64 centavos() const;
    Moeda arredondaCentavos() const;
    // Digits before the decimal point of the absolute value; zero has one.
    int digitosInteiros() const;
    QVariant toVariant() const { return QVariant(qlonglong(m_decimosMilesimos)); }

    std::optional<Moeda> soma(Moeda outra) const;
    std::optional<Moeda> subtrai(Moeda outra) const;

    Moeda operator-() const;
    Moeda& operator+=(Moeda outra);
    Moeda& operator-=(Moeda outra);
    friend Moeda operator+(Moeda a, Moeda b) { return a += b; }
    friend Moeda operator-(Moeda a, Moeda b) { return a -= b; }

    friend constexpr auto operator<=>(Moeda, Moeda) = default;
    friend constexpr bool operator==(Moeda, Moeda) = default;

private:
    constexpr explicit Moeda(qint64 decimosMilesimos) : m_decimosMilesimos(decimosMilesimos) {}

    qint64 m_decimosMilesimos = 0;
};
