#pragma once

#include "base/textos.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

// Small helpers the rule families share.

// The number a text begins with, 0 when it begins with none: "2009" 2009, "" 0, "12a" 12.
inline int ValorNumerico(QStringView texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        negativo = texto.at(i) == QLatin1Char('-');
        ++i;
    }
    long long valor = 0;
    for (; i < texto.size() && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9');
         ++i) {
        valor = valor * 10 + (texto.at(i).unicode() - u'0');
        if (valor > 1000000000) {
            valor = 1000000000; // far beyond any year or day; keeps the int from overflowing
            break;
        }
    }
    return int(negativo ? -valor : valor);
}
