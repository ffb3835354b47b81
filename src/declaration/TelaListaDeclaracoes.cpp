#include "declaration/TelaListaDeclaracoes.h"

#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>

TelaListaDeclaracoes::TelaListaDeclaracoes(QWidget* parent) : QTableView(parent) {
    m_modelo = new ModeloListaDeclaracoes(this);
    setModel(m_modelo);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Double-clicks on the header do not reach this signal.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            emit escolhida();
    });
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

void TelaListaDeclaracoes::alternaTodas() {
    if (int(selecionadas().size()) == m_modelo->rowCount())
        clearSelection();
    else
        selectAll();
}

QList<ItemDeclaracao> TelaListaDeclaracoes::itensSelecionados() const {
    QList<ItemDeclaracao> itens;
    if (!selectionModel())
        return itens;
    for (int linha = 0; linha < m_modelo->rowCount(); ++linha) {
        if (selectionModel()->isRowSelected(linha, QModelIndex()))
            itens.append(m_modelo->item(linha));
    }
    return itens;
}

void TelaListaDeclaracoes::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit escolhida();
        return;
    case Qt::Key_Escape:
        emit cancelamento();
        return;
    default:
        QTableView::keyPressEvent(evento);
    }
}
