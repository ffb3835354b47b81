#include "ui/traducao_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CarregaTraducaoQt() {
    static QTranslator traducao;
    if (!traducao.isEmpty())
        return true;
    const QLocale portuguesBrasil(QLocale::Portuguese, QLocale::Brazil);
    if (!traducao.load(portuguesBrasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&traducao);
}
