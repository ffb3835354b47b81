// Writes the workgroup file from the credential settings:
//   brax_grupo_trabalho BRAXSemestral14.ini BRAXSemestral14.mdw
#include "base/configuracao.h"
#include "store/grupo_trabalho.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    QTextStream erro(stderr);
    // arguments() includes the program's own name, so three entries mean exactly the two file
    // paths. A wrong count exits with 2; the other failures exit with 1.
    if (argumentos.size() != 3) {
        erro << "uso: brax_grupo_trabalho CONFIGURACAO.ini GRUPO.mdw" << Qt::endl;
        return 2;
    }
    const Credenciais credenciais = MontaCredenciais(LeConfiguracaoCredenciais(argumentos.at(1)));
    // Nothing is written when the settings lack any of the credentials.
    if (!credenciais.completas()) {
        erro << "credenciais incompletas em " << argumentos.at(1) << Qt::endl;
        return 1;
    }
    if (!GravaGrupoTrabalho(argumentos.at(2), credenciais)) {
        erro << "não foi possível gravar " << argumentos.at(2) << Qt::endl;
        return 1;
    }
    return 0;
}
