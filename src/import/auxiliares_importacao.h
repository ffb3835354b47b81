#pragma once

#include <algorithm>

#include "validation/auxiliares_regras.h"

#include <QDate>
#include <QString>

// Small text helpers of the import checks.  Positions are 1-based, as the layout counts them.

// Characters inicio .. inicio + tamanho - 1 of a record; blanks where the record is short.
inline QString Trecho(const QString& registro, int inicio, int tamanho) {
    if (inicio < 1 || tamanho <= 0)
        return registro.mid(inicio - 1, tamanho).leftJustified(tamanho, QLatin1Char(' '));
    // Made in one piece: every field of every line comes through here.
    const qsizetype de = inicio - 1;
    const qsizetype lidos = de < registro.size() ? qMin<qsizetype>(tamanho, registro.size() - de) : 0;
    QString trecho(tamanho, Qt::Uninitialized);
    QChar* destino = std::copy_n(registro.constData() + de, lidos, trecho.data());
    std::fill(destino, trecho.data() + tamanho, QLatin1Char(' '));
    return trecho;
}

inline bool SoZeros(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c != u'0')
            return false;
    return true;
}

inline bool SoBrancos(const QString& texto) {
    for (const QChar c : texto)
        if (c != u' ')
            return false;
    return true;
}

// A real date written ddmmaaaa.
inline QDate DataDMA(const QString& texto) {
    if (texto.size() != 8 || !SoDigitos(texto))
        return {};
    return QDate(texto.mid(4, 4).toInt(), texto.mid(2, 2).toInt(), texto.left(2).toInt());
}

// A real date written aaaammdd.
inline QDate DataAMD(const QString& texto) {
    if (texto.size() != 8 || !SoDigitos(texto))
        return {};
    return QDate(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
}

// The years a declaration of this program may have.
inline bool AnoNaJanela(const QString& ano) {
    return EUmDe(ano, QLatin1String("2006 2007 2008 2009 2010 2011 2012"));
}

// Half-year ("01", "02") of a month "01" .. "12".
inline QString SemestreDoMes(const QString& mes) {
    return ValorNumerico(mes) <= 6 ? QStringLiteral("01") : QStringLiteral("02");
}
