#pragma once

#include <QList>
#include <QTableView>

// The grid of a dialog that chooses rows: whole rows selected, no editing, alternate
// colours; a double-click or Enter chooses, Escape asks the dialog to cancel.
class TelaGradeEscolha : public QTableView {
    Q_OBJECT
public:
    explicit TelaGradeEscolha(QWidget* parent = nullptr);

    // The selected rows, in list order.
    QList<int> linhasSelecionadas() const;
    // Selects every row, or none when every row is selected already.
    void alternaTodas();

signals:
    void escolhida();
    void cancelamento();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
