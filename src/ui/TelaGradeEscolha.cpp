/*
 * Builds the grid that dialogs use to choose rows, together with its row of buttons. The grid
 * turns a double-click on a cell, or Enter, into escolhida, and Escape into cancelamento.
 * ligaBotoes connects those signals and the Todas button to the dialog's buttons, so choosing and
 * cancelling act through Ok and Cancelar.
 */
#include "ui/TelaGradeEscolha.h"

#include "ui/TelaJanelas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

BotoesEscolha CriaBotoesEscolha(QWidget* pai, const QString& textoAjuda) {
    BotoesEscolha botoes;
    botoes.ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), pai);
    botoes.todas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), pai);
    botoes.cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), pai);
    botoes.ajuda = CriaBotao(QStringLiteral("cmdAjuda"), textoAjuda, pai);
    botoes.linha = BotoesADireita({botoes.ok, botoes.todas, botoes.cancelar, botoes.ajuda});
    return botoes;
}

TelaGradeEscolha::TelaGradeEscolha(QWidget* parent) : QTableView(parent) {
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

QList<int> TelaGradeEscolha::linhasSelecionadas() const {
    QList<int> linhas;
    if (!selectionModel() || !model())
        return linhas;
    // Each row is checked against the root. With 3 rows and rows 0 and 2 selected, the result is
    // {0, 2}.
    for (int linha = 0; linha < model()->rowCount(); ++linha) {
        if (selectionModel()->isRowSelected(linha, QModelIndex()))
            linhas.append(linha);
    }
    return linhas;
}

void TelaGradeEscolha::alternaTodas() {
    // An empty model counts as fully selected, so the button only clears it; without a model,
    // selectAll is called.
    if (model() && linhasSelecionadas().size() == model()->rowCount())
        clearSelection();
    else
        selectAll();
}

void TelaGradeEscolha::ligaBotoes(QPushButton* ok, QPushButton* todas, QPushButton* cancelar) {
    // The button is the context object, so the connection ends when the button is destroyed. A
    // disabled Ok ignores the choice.
    connect(this, &TelaGradeEscolha::escolhida, ok, [ok] {
        if (ok->isEnabled())
            ok->click();
    });
    if (todas)
        connect(todas, &QPushButton::clicked, this, &TelaGradeEscolha::alternaTodas);
    connect(this, &TelaGradeEscolha::cancelamento, cancelar, &QPushButton::click);
}

void TelaGradeEscolha::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter chooses even when no row is selected. Returning without calling the base class
        // leaves the event accepted, so the dialog does not also see these keys.
        emit escolhida();
        return;
    case Qt::Key_Escape:
        emit cancelamento();
        return;
    default:
        QTableView::keyPressEvent(evento);
    }
}
