#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;

// The summary of the open declaration by tax group: debts, linked credits and what is left
// to pay, with the grand totals, and a mark on the groups where a debt's credits exceed it.
class frmResumo final : public QWidget {
    Q_OBJECT
public:
    explicit frmResumo(QWidget* parent = nullptr);

    // Computes the summary again and shows it.
    void atualiza();

private:
    QTableWidget* m_tabela = nullptr;
    QLabel* m_rodape = nullptr;
};
