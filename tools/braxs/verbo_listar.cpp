#include "declaration/lista_declaracoes.h"
#include "saida.h"
#include "verbos.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

int Listar(Execucao&, const Argumentos& argumentos) {
    const QList<ItemDeclaracao> itens = LeDeclaracoes();
    if (argumentos.tem(QStringLiteral("json"))) {
        QJsonArray linhas;
        for (const ItemDeclaracao& item : itens)
            linhas.append(
                QJsonObject{{QStringLiteral("id_declaracao"), item.id},
                            {QStringLiteral("Nu_CNPJ"), item.cnpj},
                            {QStringLiteral("In_sofg"), item.semestreAno},
                            {QStringLiteral("In_Situacao_Especial"), item.situacaoEspecial},
                            {QStringLiteral("No_Situacao"), item.nomeSituacao},
                            {QStringLiteral("Da_Evento"), item.dataEvento},
                            {QStringLiteral("In_Retificadora"), item.retificadora},
                            {QStringLiteral("No_Nome_Empresarial"), item.nomeEmpresarial}});
        EscreveJson(linhas);
        return Saida::Sucesso;
    }
    if (itens.isEmpty()) {
        Informa(QStringLiteral("Nenhuma declaração."));
        return Saida::Sucesso;
    }
    Escreve(QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(QStringLiteral("ID").rightJustified(6),
                     QStringLiteral("CNPJ").leftJustified(14),
                     QStringLiteral("ANO/S.").leftJustified(6), QStringLiteral("TIPO "),
                     QStringLiteral("SITUAÇÃO").leftJustified(13), QStringLiteral("NOME")));
    for (const ItemDeclaracao& item : itens)
        Escreve(QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(QString::number(item.id).rightJustified(6), item.cnpj.leftJustified(14),
                         item.semestreAno.leftJustified(6),
                         item.retificadora ? QStringLiteral("RETIF") : QStringLiteral("ORIGI"),
                         item.nomeSituacao.left(13).leftJustified(13), item.nomeEmpresarial));
    return Saida::Sucesso;
}

} // namespace

Verbo VerboListar() {
    return {{QStringLiteral("listar"),
             QStringLiteral("[--json]"),
             QStringLiteral("Lista as declarações do banco de dados."),
             {{QStringLiteral("json"),
               {},
               QStringLiteral("Saída em JSON, com os nomes das "
                              "colunas do banco.")}},
             0,
             0},
            true,
            Listar};
}
