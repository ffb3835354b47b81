/*
 * Checks a debt's period of apuração (the year, month and day texts of its key) against its
 * periodicity and the declaration, giving the code of the first broken rule or the empty text.
 * CriticaPeriodoApuracao checks the key's shape, then branches on the periodicity. The D, S, X, Q,
 * M and T branches end in ForaDoPeriodoDeclarado. For T and A, a year earlier than the
 * declaration's asks AnosOferecidos, through the DoDebito adapters, whether that year is offered.
 */
#include "validation/periodo_apuracao.h"

#include "base/textos.h"
#include "validation/oferta_periodos.h"

#include <QDate>

namespace {

// The decêndio of a day, in the two-digit form an X key holds in its day field: 10 gives "01", 11
// gives "02", 31 gives "03".
QString Decendio(int dia) {
    return dia <= 10   ? QStringLiteral("01")
           : dia <= 20 ? QStringLiteral("02")
                       : QStringLiteral("03");
}

QString Quinzena(int dia) {
    return dia <= 15 ? QStringLiteral("01") : QStringLiteral("02");
}

// mmdd of a ddmm text, so that texts compare in calendar order.
QString MesDia(const QString& diaMes) {
    return diaMes.mid(2, 2) + diaMes.left(2);
}

// Positional copy: the order here must follow the brace initialisation of DeclaracaoDoDebito.
DeclaracaoDoDebito DoDebito(const PeriodoDeclarado& d) {
    return {d.ano, d.semestre, d.situacao, d.inicio, d.fim, d.evento};
}

ReceitaDoDebito DoDebito(const ChavePeriodo& c) {
    return {c.receita, c.grupo, c.periodicidade};
}

} // namespace

QString ForaDoPeriodoDeclarado(const ChavePeriodo& c, const PeriodoDeclarado& d) {
    const QString mesInicio = d.inicio.mid(2, 2);
    const QString mesFim = d.fim.mid(2, 2);
    const int diaInicio = d.inicio.left(2).toInt();
    const int diaFim = d.fim.left(2).toInt();
    const QString& p = c.periodicidade;
    if (p == u"D") {
        // Two-digit fields make text order calendar order. With a declared 0101 to 3006, key month
        // "07" day "01" gives "0701", which is above "0630", so the key lies outside.
        const QString chave = c.mes + c.dia;
        if (chave < MesDia(d.inicio) || chave > MesDia(d.fim))
            return QStringLiteral("900380");
    } else if (p == u"S") {
        // Weekly keys are compared by month only, so any week of the start or end month passes.
        if (c.mes < mesInicio || c.mes > mesFim)
            return QStringLiteral("900390");
    } else if (p == u"X") {
        const QString chave = c.mes + c.dia;
        // The declared days become decêndios first. Start "1503" gives "0302", so key month "03"
        // day "01" ("0301") lies before it.
        if (chave < mesInicio + Decendio(diaInicio) || chave > mesFim + Decendio(diaFim))
            return QStringLiteral("900400");
    } else if (p == u"Q") {
        const QString chave = c.mes + c.dia;
        if (chave < mesInicio + Quinzena(diaInicio) || chave > mesFim + Quinzena(diaFim))
            return QStringLiteral("900410");
    } else if (p == u"M") {
        if (c.mes < mesInicio || c.mes > mesFim)
            return QStringLiteral("900420");
    } else if (p == u"T") {
        const int inicio = MesDia(d.inicio).toInt();
        const int fim = MesDia(d.fim).toInt();
        const QString& s = d.semestre;
        bool fora = false;
        // Quarter 01 needs a first-semester declaration whose period starts before 1 April (mmdd
        // 401), and 02 one whose period ends after 31 March. Quarters 03 and 04 follow the same
        // rule in the second semester. Any other month leaves fora false.
        if (c.mes == u"01")
            fora = s != u"01" || inicio >= 401;
        else if (c.mes == u"02")
            fora = s != u"01" || fim <= 331;
        else if (c.mes == u"03")
            fora = s != u"02" || inicio >= 1001;
        else if (c.mes == u"04")
            fora = s != u"02" || fim <= 930;
        if (fora)
            return QStringLiteral("900430");
    }
    return {};
}

bool ReceitaTrimestralLucro(const QString& receita) {
    return EUmDe(receita, QLatin1String("022001 022008 159901 208901 208908 337301 337308 "
                                        "562501 562508 203001 237201 237208 601201 601208"));
}

bool MesSemQuintaSemana(int ano, int mes) {
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return false;
    // Weeks end on Saturday: the fifth Saturday must exist.
    const int primeiroSabado = 1 + (6 - primeiro.dayOfWeek() + 7) % 7;
    // The fifth Saturday falls 28 days after the first. A first Saturday on the 4th of a 31-day
    // month gives 32, past the month's end, so the result is true; on the 3rd it gives 31, so
    // false.
    return primeiroSabado + 28 > primeiro.daysInMonth();
}

bool QuintaSemanaRecusada(const QString& grupo, const QString& situacaoEspecial, int ano,
                          int mes) {
    return (grupo == u"02" || grupo == u"04") && situacaoEspecial == u"0" &&
           MesSemQuintaSemana(ano, mes);
}

QString CriticaPeriodoApuracao(const ChavePeriodo& c, const PeriodoDeclarado& d) {
    const QString& p = c.periodicidade;
    // The shape is checked first, so the toInt calls below only see digits, and a malformed key of
    // any year reports its shape.
    if (!SoDigitos(c.ano) || !SoDigitos(c.mes) || !SoDigitos(c.dia) || c.ano.size() != 4 ||
        c.mes.size() != 2 || c.dia.size() != 2)
        return QStringLiteral("900510");
    const int ano = c.ano.toInt();
    const int anoDeclaracao = d.ano.toInt();
    const int mes = c.mes.toInt();
    const int dia = c.dia.toInt();
    const bool postergado = c.receita.right(2) == u"10";

    if (EUmDe(p, QLatin1String("D S X Q M"))) {
        if (c.mes == u"00")
            return QStringLiteral("900455");
        if (mes > 12)
            return QStringLiteral("900320");
        if (p == u"M" && c.dia != u"00")
            return QStringLiteral("900450");
        if (p != u"M" && c.dia == u"00")
            return QStringLiteral("900345");
        // Days above 31 get their own code; QDate then catches days such as 31 April or 29
        // February of a common year.
        if (p == u"D") {
            if (dia > 31)
                return QStringLiteral("900340");
            if (!QDate(ano, mes, dia).isValid())
                return QStringLiteral("900480");
        } else if (p == u"X" && dia > 3) {
            return QStringLiteral("900355");
        } else if (p == u"Q" && dia > 2) {
            return QStringLiteral("900350");
        } else if (p == u"S") {
            // Week 06 needs a special situation and an event date (aaaammdd) whose year and month
            // equal the key's.
            const bool mesDoEvento =
                d.situacao != u"0" && d.evento.mid(4, 2) == c.mes && d.evento.left(4) == c.ano;
            if (dia > 6)
                return QStringLiteral("900360");
            if (dia == 6 && !mesDoEvento)
                return QStringLiteral("900372");
            if (dia == 5 && QuintaSemanaRecusada(c.grupo, d.situacao, ano, mes))
                return QStringLiteral("900370");
        }
        if (ano < anoDeclaracao)
            return QStringLiteral("900310");
        if (ano > anoDeclaracao)
            return QStringLiteral("900315");
        return ForaDoPeriodoDeclarado(c, d);
    }

    if (p == u"T") {
        if (mes < 1 || mes > 4)
            return QStringLiteral("900374");
        if (c.dia != u"00")
            return QStringLiteral("900450");
        // A deferred code (ending in "10") skips every later rule, the declared-period check
        // included.
        if (postergado)
            return ano < 2006 || ano > anoDeclaracao ? QStringLiteral("900436") : QString();
        if (ano > anoDeclaracao)
            return QStringLiteral("900315");
        const bool lucro = c.grupo == u"01" || c.grupo == u"05";
        // The previous year passes only as quarter 04, and only when AnosOferecidos lists that
        // year.
        if (ano == anoDeclaracao - 1) {
            // As the debt lists offer it: the fourth quarter, for the codes that may still
            // declare the year before.
            const bool oferecido = AnosOferecidos(DoDebito(d), DoDebito(c)).lista.contains(c.ano);
            return oferecido && c.mes == u"04" ? QString() : QStringLiteral("900435");
        }
        if (ano < anoDeclaracao)
            return QStringLiteral("900300");
        if (lucro && ReceitaTrimestralLucro(c.receita)) {
            // A second-semester declaration with quarter 2 fails here; the first semester admits
            // only quarters 1 and 2.
            const bool doSemestre = d.semestre == u"01" ? mes <= 2 : mes >= 3;
            if (!doSemestre)
                return QStringLiteral("900378");
        }
        return ForaDoPeriodoDeclarado(c, d);
    }

    if (EUmDe(p, QLatin1String("B U E"))) {
        // Keys of these periodicities are never checked against the declared period.
        const int maximo = p == u"B" ? 6 : p == u"U" ? 3 : 2;
        if (mes < 1 || mes > maximo)
            return p == u"B"   ? QStringLiteral("900375")
                   : p == u"U" ? QStringLiteral("900376")
                               : QStringLiteral("900377");
        if (c.dia != u"00")
            return QStringLiteral("900450");
        if (ano != anoDeclaracao)
            return QStringLiteral("900445");
        return {};
    }

    if (p == u"A") {
        if (c.mes != u"00" || c.dia != u"00")
            return QStringLiteral("900330");
        if (postergado)
            return ano < 2006 || ano > anoDeclaracao ? QStringLiteral("900436") : QString();
        if (ano > anoDeclaracao)
            return QStringLiteral("900315");
        if (ano < anoDeclaracao - 1)
            return QStringLiteral("900300");
        // The year the debt lists offer for the semester and the situation.
        const AnoDoDebito oferta = AnosOferecidos(DoDebito(d), DoDebito(c));
        // Both the declaration's year and the one before pass only when the offer names them, as
        // its fixed year or in its list.
        return oferta.fixo == c.ano || oferta.lista.contains(c.ano) ? QString()
                                                                    : QStringLiteral("900440");
    }
    // An unknown periodicity gets the same code as a malformed key.
    return QStringLiteral("900510");
}
