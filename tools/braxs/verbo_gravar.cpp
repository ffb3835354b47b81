#include "base/programa.h"
#include "delivery/destino_zev.h"
#include "saida.h"
#include "store/linhas_da_declaracao.h"
#include "validation/verificacao.h"
#include "verbos.h"

#include <QDir>
#include <QFileInfo>

namespace {

int Gravar(Execucao& execucao, const Argumentos& argumentos) {
    const std::optional<int> id = IdentificadorDeclaracao(argumentos.posicionais().first());
    if (!id)
        return Saida::Falha;
    QString destino;
    if (argumentos.tem(QStringLiteral("destino"))) {
        destino = QFileInfo(argumentos.valor(QStringLiteral("destino"))).absoluteFilePath();
        if (!QDir().mkpath(destino)) {
            Informa(QStringLiteral("braxs gravar: a pasta %1 não pode ser criada.")
                        .arg(QDir::toNativeSeparators(destino)));
            return Saida::Falha;
        }
    }

    // As in the program, a declaration with errors is not written.  The verification's reads
    // of the tables, and the records' fields it measured, serve the writing too.
    LinhasDaDeclaracao lidas(*id);
    lidas.guardaCorpos();
    if (!VerificaPendencias(*id, nullptr, &lidas)) {
        Informa(QStringLiteral("braxs gravar: a verificação não pôde ser feita."));
        return Saida::Falha;
    }
    if (Programa().qtdErros > 0) {
        EscreveLinhasErro(*id, true);
        Informa(QStringLiteral("braxs gravar: a declaração tem %1 erro(s); o arquivo não foi "
                               "gravado.")
                    .arg(Programa().qtdErros));
        return Saida::Recusa;
    }

    execucao.apresentador.defineSubstituicao(argumentos.tem(QStringLiteral("substituir"))
                                                 ? ApresentadorTerminal::Substituicao::Substituir
                                                 : ApresentadorTerminal::Substituicao::SemResposta);
    QString caminho;
    switch (GravarDisqueteZEV(*id, destino, nullptr, &caminho, &lidas)) {
    case ResultadoGravacao::Gravada:
        Escreve(QDir::toNativeSeparators(caminho));
        return Saida::Sucesso;
    case ResultadoGravacao::NaoGravada:
        if (PerguntaDeSubstituicao(execucao.apresentador.perguntaRecusada()))
            Informa(QStringLiteral("braxs gravar: o arquivo já existe; use --substituir para "
                                   "substituí-lo."));
        else
            Informa(QStringLiteral("braxs gravar: o arquivo não foi gravado."));
        return Saida::Recusa;
    case ResultadoGravacao::Cancelada:
    case ResultadoGravacao::FalhaArquivo:
    case ResultadoGravacao::RegistroInvalido:
        break;
    }
    Informa(QStringLiteral("braxs gravar: o arquivo não foi gravado."));
    return Saida::Falha;
}

} // namespace

Verbo VerboGravar() {
    return {{QStringLiteral("gravar"),
             QStringLiteral("ID [--destino PASTA] [--substituir]"),
             QStringLiteral("Verifica a declaração ID e, sem erros, grava o arquivo de entrega; "
                            "mostra o seu caminho.\nSem --destino o arquivo vai para "
                            "\"Declaracoes Gravadas\" na pasta do programa."),
             {{QStringLiteral("destino"), QStringLiteral("PASTA"),
               QStringLiteral("Grava na pasta escolhida (criada quando não existe).")},
              {QStringLiteral("substituir"),
               {},
               QStringLiteral("Substitui um arquivo já gravado desta declaração.")}},
             1,
             1},
            true,
            Gravar};
}
