#pragma once

#include "declaration/lista_declaracoes.h"

#include <QTableView>

// The grid of declarations shared by the dialogs that choose declarations.  A double-click
// on a row or Enter chooses, as the dialog's "&Ok" does; Esc asks for "&Cancelar".
class TelaListaDeclaracoes final : public QTableView {
    Q_OBJECT
public:
    explicit TelaListaDeclaracoes(QWidget* parent = nullptr);

    ModeloListaDeclaracoes* modelo() const { return m_modelo; }
    void recarrega();
    // The identifiers of the selected rows, in list order.
    QList<int> selecionadas() const;
    QList<ItemDeclaracao> itensSelecionados() const;

signals:
    void escolhida();
    void cancelamento();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    ModeloListaDeclaracoes* m_modelo = nullptr;
};
