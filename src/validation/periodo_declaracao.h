#pragma once

#include <QString>

// Checks of the declared period (day and month ddmm of its start and end, the year taken from
// the declaration's In_sofg "aaaass").  Each returns the message code of the failure, or the
// empty text when the period passes.

// The start with the declaration's year must be a real date: "000040".
QString CriticaPeriodoInicial(const QString& inicio, const QString& sofg);
// The start's month must lie in the declaration's semester: "000840".
QString CriticaSemestrePeriodo(const QString& inicio, const QString& sofg);
// The end must not come before the start: "000850".
QString CriticaPeriodoFinal(const QString& inicio, const QString& fim, const QString& sofg);
// The three, in that order: the first failure.
QString CriticaPeriodoDeclarado(const QString& inicio, const QString& fim, const QString& sofg);

// The period starts later than the first day of its semester (a company that started or
// restarted its activities in it).
bool PeriodoComecaDepoisDoSemestre(const QString& inicio, const QString& sofg);

// Whether the period reaches into the first or the second quarter of its semester, which
// decides whether the quarter's taxation form applies.
bool AbrangePrimeiroTrimestre(const QString& inicio, const QString& sofg);
bool AbrangeSegundoTrimestre(const QString& fim, const QString& sofg);
