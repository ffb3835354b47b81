// Writes the program's icon for the desktop's icon theme: the emblem drawn at each size the
// theme keeps, as PASTA/<n>x<n>/apps/NOME.png.
//
//   brax_icone PASTA NOME

#include "base/emblema.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[]) {
    // Shapes only, drawn on images: no display and no fonts needed.
    QCoreApplication aplicacao(argc, argv);
    QTextStream erro(stderr);
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() != 3) {
        erro << "Uso: brax_icone PASTA NOME\n";
        return 2;
    }
    for (const int lado : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString pasta = QStringLiteral("%1/%2x%2/apps").arg(argumentos.at(1)).arg(lado);
        const QString arquivo =
            pasta + QLatin1Char('/') + argumentos.at(2) + QStringLiteral(".png");
        if (!QDir().mkpath(pasta) || !DesenhaEmblema(lado).save(arquivo, "PNG")) {
            erro << "brax_icone: " << arquivo << " não pôde ser gravado.\n";
            return 1;
        }
    }
    return 0;
}
