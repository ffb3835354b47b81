#include "delivery/conferencia_zev.h"
#include "saida.h"
#include "store/dicionario.h"
#include "verbos.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int MaximoAchadosMostrados = 100;

int Conferir(Execucao&, const Argumentos& argumentos) {
    const QString caminho = argumentos.posicionais().first();
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Informa(QStringLiteral("braxs conferir: o arquivo %1 não pode ser lido: %2")
                    .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
        return Saida::Falha;
    }
    const ResultadoConferencia resultado =
        ConfereArquivoZEV(arquivo.readAll(), DicionarioCarregado().fichas);
    int mostrados = 0;
    for (const AchadoConferencia& achado : resultado.achados) {
        if (++mostrados > MaximoAchadosMostrados)
            break;
        Escreve(achado.linha > 0
                    ? QStringLiteral("linha %1: %2").arg(achado.linha).arg(achado.texto)
                    : QStringLiteral("arquivo: %1").arg(achado.texto));
    }
    if (resultado.achados.size() > MaximoAchadosMostrados)
        Escreve(QStringLiteral("... e mais %1 achado(s).")
                    .arg(resultado.achados.size() - MaximoAchadosMostrados));
    if (!resultado.correto()) {
        Escreve(QStringLiteral("%1 achado(s) em %2 linha(s).")
                    .arg(resultado.achados.size())
                    .arg(resultado.linhas));
        return Saida::Recusa;
    }
    Escreve(QStringLiteral("Arquivo correto: %1 linha(s), valor de controle %2.")
                .arg(resultado.linhas)
                .arg(resultado.valorArquivo));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboConferir() {
    return {{QStringLiteral("conferir"),
             QStringLiteral("ARQUIVO"),
             QStringLiteral("Confere a estrutura de um arquivo de entrega (tamanho e ordem das "
                            "linhas, trailler,\nbloco do recibo) e os seus valores de controle. "
                            "Sai com 1 quando algo está errado."),
             {},
             1,
             1},
            true,
            Conferir};
}
