/*
 * Holds the table of all verbs and two parsing helpers the verbs share; each helper writes its own
 * reason through Informa and returns nullopt on bad input.
 */
#include "verbos.h"

#include "declaration/declaracoes.h"
#include "saida.h"

const QList<Verbo>& Verbos() {
    // Built once on the first call and kept for the life of the program, so callers may hold on to
    // the returned reference.
    static const QList<Verbo> verbos = {VerboListar(), VerboExemplo(),  VerboVerificar(),
                                        VerboGravar(), VerboImportar(), VerboConferir(),
                                        VerboCampo(),  VerboImprimir(), VerboPendencias(),
                                        VerboRecibo(), VerboCopia(),    VerboRestaura()};
    return verbos;
}

std::optional<int> IdentificadorDeclaracao(const QString& texto) {
    bool ok = false;
    const int id = texto.toInt(&ok);
    // Rejects text that is not a whole number and any value of zero or below, so "0", "-4" and
    // "7a" all fail before the database is asked.
    if (!ok || id <= 0) {
        Informa(QStringLiteral("braxs: identificador de declaração inválido: %1").arg(texto));
        return std::nullopt;
    }
    if (!ExisteDeclaracao(id)) {
        Informa(QStringLiteral("braxs: não existe a declaração %1 (veja braxs listar).").arg(id));
        return std::nullopt;
    }
    return id;
}

std::optional<int> NumeroDaOpcao(const Argumentos& argumentos, const QString& nome, int padrao,
                                 int minimo, int maximo) {
    // An absent option yields padrao exactly as passed, without checking it against minimo and
    // maximo.
    if (!argumentos.tem(nome))
        return padrao;
    bool ok = false;
    const int numero = argumentos.valor(nome).toInt(&ok);
    if (!ok || numero < minimo || numero > maximo) {
        Informa(QStringLiteral("braxs: --%1 deve ser um número de %2 a %3.")
                    .arg(nome)
                    .arg(minimo)
                    .arg(maximo));
        return std::nullopt;
    }
    return numero;
}
