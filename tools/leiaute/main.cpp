// Writes the published layout of the delivery file from a database's layout dictionary:
//   brax_leiaute BRAXSemestral14_modelo.mdb docs/leiaute-arquivo-entrega.md
#include "base/arquivo_salvo.h"
#include "delivery/documento_leiaute.h"
#include "store/banco.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication aplicacao(argc, argv);
    const QStringList argumentos = aplicacao.arguments();
    QTextStream erro(stderr);
    if (argumentos.size() != 3) {
        erro << "uso: brax_leiaute BANCO.mdb SAIDA.md" << Qt::endl;
        return 2;
    }
    if (!AbreArquivoBanco(argumentos.at(1))) {
        erro << "não foi possível abrir " << argumentos.at(1) << Qt::endl;
        return 1;
    }
    const std::optional<QString> documento = GeraDocumentoLeiaute();
    // The database is closed right after the document is generated and before the result is
    // checked, so it is closed on both the failure and the success path.
    FechaBanco();
    if (!documento) {
        erro << "o dicionário de " << argumentos.at(1) << " não pôde ser lido" << Qt::endl;
        return 1;
    }
    QSaveFile saida(argumentos.at(2));
    const QByteArray conteudo = documento->toUtf8();
    // QSaveFile changes the destination only when the save is committed. Here a failed open, a
    // short write or a failed conclusion all count as failure and leave any earlier file in place.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size() ||
        !ConcluiArquivoSalvo(saida)) {
        erro << "não foi possível gravar " << argumentos.at(2) << Qt::endl;
        return 1;
    }
    return 0;
}
