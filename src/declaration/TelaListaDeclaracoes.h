#pragma once

#include "declaration/lista_declaracoes.h"
#include "ui/TelaGradeEscolha.h"

class QLabel;

// The grid of declarations shared by the dialogs that choose declarations.  A double-click
// on a row or Enter chooses, as the dialog's "&Ok" does; Esc asks for "&Cancelar".
class TelaListaDeclaracoes final : public TelaGradeEscolha {
    Q_OBJECT
public:
    explicit TelaListaDeclaracoes(QWidget* parent = nullptr);
    // The grid of a dialog that chooses several declarations: named, filled, and reached
    // through its caption.
    static TelaListaDeclaracoes* EscolhaMultipla(const QString& nome, QLabel* legenda, QWidget* parent);

    ModeloListaDeclaracoes* modelo() const { return m_modelo; }
    void recarrega();
    // The identifiers of the selected rows, in list order.
    QList<int> selecionadas() const;
    QList<ItemDeclaracao> itensSelecionados() const;
    // Adds the row of a declaration to the selection, when it is listed.
    void seleciona(int idDeclaracao);

private:
    ModeloListaDeclaracoes* m_modelo = nullptr;
};
