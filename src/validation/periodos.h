#pragma once

#include <QHash>
#include <QString>

// Labels of a debt's period of apuração: the text shown in lists and printouts (No_Pa) and
// its sortable form.

// The part of a period label that comes before the year.  For D, S, X, Q and M the month is
// passed by its name; for E, U, T and B it is the ordinal of the period ("01" to "06").  Day
// and ordinal are shown without leading zeros: "5º Dia / Janeiro", "Março", "1º Trimestre";
// for A the year itself; empty for an unknown periodicity.
QString FormatPeriodLabel(const QString& dia, const QString& mes, const QString& ano,
                          const QString& periodicidade);

// No_Pa of a debt: the label followed by " / " and the year ("1º Trimestre / 2009"), the
// year alone for A.
QString MontaNoPa(const QString& dia, const QString& mes, const QString& ano,
                  const QString& periodicidade);

// The sortable form of a period label: with fields separated by "/", the number of the
// month named by the second field followed by the first field ("5º Dia / Janeiro / 2009"
// gives "015º Dia"); a label of one field gives the number of the month it names, or
// itself.  The month numbers come from CB_PAMES.
QString PeriodSortKey(const QString& rotulo);
// The same with the month numbers given by name (In_Mes by No_NoMes).
QString PeriodSortKey(const QString& rotulo, const QHash<QString, QString>& mesPorNome);

// In_Mes of every row of CB_PAMES by its No_NoMes.
QHash<QString, QString> MesesPorNome();
