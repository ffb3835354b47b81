// Tells whether this session's regional settings suit the program: exit status 0 when
// they do, 1 with the failing groups on standard error otherwise.  scripts/run uses it.
#include "base/ambiente.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication aplicacao(argc, argv);
    const QList<GrupoRegional> reprovados =
        GruposRegionaisReprovados(LeConfiguracoesRegionais(QLocale::system()));
    QTextStream erro(stderr);
    for (GrupoRegional grupo : reprovados)
        erro << TextoGrupoRegional(grupo) << Qt::endl;
    return reprovados.isEmpty() ? 0 : 1;
}
