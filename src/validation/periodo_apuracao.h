#pragma once

#include <QString>

// The period of apuração of a debt (an imported key holds it at positions 42-49: year,
// month, day) against its periodicity and the declared period.  The rules follow what the
// debt sheets let a person enter and what the verification accepts:
//   D S X Q M  the year of the declaration; the month 01-12; the day a real day of the month
//              (D), a week 01-05 (S, the fifth of the withheld taxes of a normal
//              declaration only in a month that has one; 06 only in the closing month of a
//              special situation), a ten-day period 01-03 (X) or a
//              fortnight 01-02 (Q), 00 for M; inside the declared period;
//   T          quarter 01-04, day 00; the year of the declaration, or the fourth quarter of the
//              year before in a first-semester declaration starting on 1 January (for IRPJ and
//              CSLL only with the quarterly codes that allow it); the quarterly IRPJ and CSLL
//              codes only in the quarters of the semester; inside the declared period; a
//              deferred debt (variation 10) any year from 2006 to the declaration's;
//   B U E      period 01-06, 01-03, 01-02, day 00, the year of the declaration;
//   A          month and day 00; the declaration's year, or the year before in a declaration
//              of the first semester starting on 1 January (a deferred debt any year from 2006).
struct ChavePeriodo {
    QString grupo;         // In_Grupo_Tributo
    QString receita;       // Co_Receita, 6 digits
    QString periodicidade; // In_Periodicidade
    QString ano, mes, dia; // as in the key
};

struct PeriodoDeclarado {
    QString ano;      // of In_sofg
    QString semestre; // "01" or "02"
    QString inicio;   // Da_Periodo_Inicial, ddmm
    QString fim;      // Da_Periodo_Final, ddmm
    QString situacao; // In_Situacao_Especial
    QString evento;   // Da_Evento, aaaammdd
};

// The quarterly IRPJ and CSLL codes with rules of their own.
bool ReceitaTrimestralLucro(const QString& receita);

// Whether a debt of the declaration's year lies outside the declared period: the message
// code by periodicity (D 900380, S 900390, X 900400, Q 900410, M 900420, T 900430), or the
// empty text.  Other periodicities always lie inside.
QString ForaDoPeriodoDeclarado(const ChavePeriodo& chave, const PeriodoDeclarado& declarado);

// The message code of the first rule the period breaks, or the empty text.
QString CriticaPeriodoApuracao(const ChavePeriodo& chave, const PeriodoDeclarado& declarado);

// True when the month of a weekly debt has no fifth week (weeks end on Saturday).
bool MesSemQuintaSemana(int ano, int mes);

// Whether a weekly debt may not name the fifth week of its month: the withheld taxes
// (groups 02 and 04) of a normal declaration, in a month without one.  The lists, the
// verification and the import refuse exactly these.
bool QuintaSemanaRecusada(const QString& grupo, const QString& situacaoEspecial, int ano,
                          int mes);
