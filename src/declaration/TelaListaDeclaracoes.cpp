#include "declaration/TelaListaDeclaracoes.h"

#include <QLabel>

TelaListaDeclaracoes::TelaListaDeclaracoes(QWidget* parent) : TelaGradeEscolha(parent) {
    m_modelo = new ModeloListaDeclaracoes(this);
    setModel(m_modelo);
}

void TelaListaDeclaracoes::recarrega() {
    m_modelo->recarrega();
    resizeColumnsToContents();
}

QList<int> TelaListaDeclaracoes::selecionadas() const {
    QList<int> ids;
    for (const ItemDeclaracao& item : itensSelecionados())
        ids.append(item.id);
    return ids;
}

TelaListaDeclaracoes* TelaListaDeclaracoes::EscolhaMultipla(const QString& nome, QLabel* legenda, QWidget* parent) {
    auto* lista = new TelaListaDeclaracoes(parent);
    lista->setObjectName(nome);
    lista->setAccessibleName(QStringLiteral("Declarações"));
    lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lista->recarrega();
    legenda->setBuddy(lista);
    return lista;
}

void TelaListaDeclaracoes::seleciona(int idDeclaracao) {
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha)
        if (m_modelo->item(linha).id == idDeclaracao)
            selectRow(linha);
}

QList<ItemDeclaracao> TelaListaDeclaracoes::itensSelecionados() const {
    QList<ItemDeclaracao> itens;
    for (int linha : linhasSelecionadas())
        itens.append(m_modelo->item(linha));
    return itens;
}
