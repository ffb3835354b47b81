#include "store/valores.h"

#include <QStringList>

QString OriginalOuRetificadora(bool retificadora, int variante) {
    switch (variante) {
    case 1: return retificadora ? QStringLiteral("Retificadora") : QStringLiteral("Original");
    case 2: return retificadora ? QStringLiteral("RETIF") : QStringLiteral("ORIGI");
    case 3: return retificadora ? QStringLiteral("1") : QStringLiteral("0");
    default: return {};
    }
}

QString QuinzenaDoDia(const QString& dia) {
    return dia.left(2).toInt() <= 15 ? QStringLiteral("1") : QStringLiteral("2");
}

QString DecendioDoDia(const QString& dia) {
    const int numero = dia.left(2).toInt();
    if (numero <= 10)
        return QStringLiteral("1");
    return numero <= 20 ? QStringLiteral("2") : QStringLiteral("3");
}

QString MetadeDaLista(const QString& mes, int seletor) {
    static const QStringList primeiroSemestre = {QStringLiteral("01"), QStringLiteral("02"),
                                                 QStringLiteral("03"), QStringLiteral("04"),
                                                 QStringLiteral("05"), QStringLiteral("06")};
    static const QStringList segundoSemestre = {QStringLiteral("07"), QStringLiteral("08"),
                                                QStringLiteral("09"), QStringLiteral("10"),
                                                QStringLiteral("11"), QStringLiteral("12")};
    if (seletor == 0) {
        if (primeiroSemestre.contains(mes))
            return QStringLiteral("01");
        if (segundoSemestre.contains(mes))
            return QStringLiteral("02");
    } else if (seletor == 1) {
        if (mes == QStringLiteral("01") || mes == QStringLiteral("02"))
            return QStringLiteral("01");
        if (mes == QStringLiteral("03") || mes == QStringLiteral("04"))
            return QStringLiteral("02");
    }
    return QStringLiteral("00");
}
