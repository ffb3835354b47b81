/*
 * Implements the verificar verb. It runs the verification of one declaration, then reads the error
 * and warning counts from the shared program state. It reports them either as one JSON object
 * carrying the error lines or as the error lines followed by a summary line.
 */
#include "base/programa.h"
#include "saida.h"
#include "validation/verificacao.h"
#include "verbos.h"

#include <QJsonObject>

namespace {

int Verificar(Execucao&, const Argumentos& argumentos) {
    const std::optional<int> id = IdentificadorDeclaracao(argumentos.posicionais().first());
    if (!id)
        return Saida::Falha;
    // The counts below are read only after this run, so they describe the verification just made.
    if (!VerificaPendencias(*id)) {
        Informa(QStringLiteral("braxs verificar: a verificação não pôde ser feita."));
        return Saida::Falha;
    }
    const EstadoPrograma& programa = Programa();
    if (argumentos.tem(QStringLiteral("json"))) {
        EscreveJson(QJsonObject{{QStringLiteral("id_declaracao"), *id},
                                {QStringLiteral("qtdErros"), programa.qtdErros},
                                {QStringLiteral("qtdAvisos"), programa.qtdAvisos},
                                {QStringLiteral("ERRO"), LinhasErroJson(*id, true)}});
    } else {
        EscreveLinhasErro(*id);
        Escreve(QStringLiteral("%1 erro(s), %2 aviso(s).")
                    .arg(programa.qtdErros)
                    .arg(programa.qtdAvisos));
    }
    // Only errors make the exit Saida::Recusa; a run with warnings alone, for example 0 errors and
    // 3 warnings, still ends in Saida::Sucesso.
    return programa.qtdErros > 0 ? Saida::Recusa : Saida::Sucesso;
}

} // namespace

Verbo VerboVerificar() {
    return {{QStringLiteral("verificar"),
             QStringLiteral("ID [--json]"),
             QStringLiteral("Verifica as pendências da declaração ID e lista as linhas de ERRO "
                            "(erros e avisos).\nSai com 1 quando há erros."),
             {{QStringLiteral("json"),
               {},
               QStringLiteral("Saída em JSON, com os nomes das "
                              "colunas do banco e, em \"local\", onde cada pendência se "
                              "corrige.")}},
             1,
             1},
            true,
            Verificar};
}
