#include "printing/impressao_declaracao.h"
#include "saida.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "verbos.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The debts chosen by their identifiers, which must be debts of the declaration.
std::optional<QList<int>> DebitosEscolhidos(const QString& lista, int idDeclaracao) {
    QList<int> debitos;
    for (const QString& parte : lista.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parte.trimmed().toInt(&ok);
        ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM DEBITO WHERE id_debito = :debito AND "
                                            "id_declaracao = :declaracao"),
                             {}};
        consulta.vincula(QStringLiteral(":debito"), id).vincula(QStringLiteral(":declaracao"), idDeclaracao);
        if (!ok || !Executa(consulta).next()) {
            Informa(QStringLiteral("braxs imprimir: %1 não é um débito da declaração %2.")
                        .arg(parte.trimmed())
                        .arg(idDeclaracao));
            return std::nullopt;
        }
        debitos << id;
    }
    if (debitos.isEmpty()) {
        Informa(QStringLiteral("braxs imprimir: --debitos pede ao menos um débito."));
        return std::nullopt;
    }
    return debitos;
}

int Imprimir(Execucao&, const Argumentos& argumentos) {
    if (!argumentos.tem(QStringLiteral("pdf"))) {
        Informa(QStringLiteral("braxs imprimir: falta --pdf ARQUIVO."));
        return Saida::Falha;
    }
    const std::optional<int> id = IdentificadorDeclaracao(argumentos.posicionais().first());
    if (!id)
        return Saida::Falha;
    PedidoImpressao pedido;
    pedido.declaracoes = {*id};
    if (argumentos.tem(QStringLiteral("debitos"))) {
        const std::optional<QList<int>> debitos = DebitosEscolhidos(argumentos.valor(QStringLiteral("debitos")), *id);
        if (!debitos)
            return Saida::Falha;
        pedido.debitos = *debitos;
        pedido.completa = false;
    }
    const QString caminho = QFileInfo(argumentos.valor(QStringLiteral("pdf"))).absoluteFilePath();
    QString erro;
    if (ImprimeDeclaracoesEmPdf(caminho, pedido, &erro) != ResultadoImpressao::Impressa) {
        Informa(QStringLiteral("braxs imprimir: o arquivo %1 não foi gravado: %2")
                    .arg(QDir::toNativeSeparators(caminho), erro));
        return Saida::Falha;
    }
    Escreve(QDir::toNativeSeparators(caminho));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboImprimir() {
    return {{QStringLiteral("imprimir"),
             QStringLiteral("ID --pdf ARQUIVO [--debitos N,N,...]"),
             QStringLiteral("Imprime a declaração ID num arquivo PDF, completa ou só com os débitos "
                            "escolhidos (os seus identificadores, na ordem dada)."),
             {{QStringLiteral("pdf"), QStringLiteral("ARQUIVO"), QStringLiteral("O arquivo PDF a gravar.")},
              {QStringLiteral("debitos"), QStringLiteral("N,N,..."),
               QStringLiteral("Imprime só estes débitos da declaração.")}},
             1,
             1},
            true,
            Imprimir,
            true};
}
