#include "declaration/exemplo_declaracao.h"
#include "saida.h"
#include "verbos.h"

namespace {

int Exemplo(Execucao&, const Argumentos& argumentos) {
    const OpcoesExemplo padrao;
    const std::optional<int> debitos = NumeroDaOpcao(argumentos, QStringLiteral("debitos"),
                                                     padrao.debitos, 0, MaximoDebitosExemplo);
    const std::optional<int> creditos = NumeroDaOpcao(argumentos, QStringLiteral("creditos"),
                                                      padrao.creditos, 0, MaximoCreditosExemplo);
    if (!debitos || !creditos)
        return Saida::Falha;
    QString erro;
    const int id = CriaDeclaracaoExemplo({*debitos, *creditos}, &erro);
    if (id == 0) {
        Informa(QStringLiteral("braxs exemplo: a declaração não foi criada: ") + erro);
        return Saida::Falha;
    }
    Escreve(QString::number(id));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboExemplo() {
    return {{QStringLiteral("exemplo"),
             QStringLiteral("[--debitos N] [--creditos M]"),
             QStringLiteral("Cria uma declaração de exemplo, válida para a verificação, com N "
                            "débitos\nespalhados pelos grupos de tributos e M créditos por "
                            "débito, e mostra o seu\nidentificador."),
             {{QStringLiteral("debitos"), QStringLiteral("N"),
               QStringLiteral("Quantidade de débitos (12 quando omitida).")},
              {QStringLiteral("creditos"), QStringLiteral("M"),
               QStringLiteral("Créditos de cada débito (2 quando omitida).")}},
             0,
             0},
            true,
            Exemplo};
}
