#pragma once

#include <QDialog>

#include <functional>

class ModeloPendencias;
class QLabel;
class QPushButton;
class QTableView;

// The pending-issue list ("Relação de Pendências"): the rows of ERRO of the last run, with
// the declarant, the counts of errors and warnings and the legend.
class FrmVerifica final : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerifica(int idDeclaracao, QWidget* parent = nullptr);

    ModeloPendencias* modelo() const { return m_modelo; }

private:
    QLabel* m_panCgcPend = nullptr;
    QLabel* m_panSofgPend = nullptr;
    QLabel* m_pandatapend = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_panErro = nullptr;
    QLabel* m_panAviso = nullptr;
    QTableView* m_tdbGrid1 = nullptr;
    ModeloPendencias* m_modelo = nullptr;
    QPushButton* m_cmdImprimir = nullptr;
    QPushButton* m_comFechar = nullptr;
};

// The printout of the list, installed by the printing screens: it prints the
// "RELAÇÃO DE PENDÊNCIAS" report from the list window given.  Until one is installed the
// list's print button is disabled.
using ImpressaoPendencias = std::function<void(QWidget* lista)>;
void InstalaImpressaoPendencias(ImpressaoPendencias impressao);
