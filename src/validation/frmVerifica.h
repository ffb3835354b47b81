#pragma once

#include "validation/lista_pendencias.h"

#include <QDialog>

#include <functional>
#include <optional>

class ModeloPendencias;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

// The pending-issue list ("Relação de Pendências"): the rows of ERRO of the last run, with
// the declarant, the counts of errors and warnings and the legend.
class FrmVerifica final : public QDialog {
    Q_OBJECT
public:
    explicit FrmVerifica(int idDeclaracao, QWidget* parent = nullptr);

    ModeloPendencias* modelo() const { return m_modelo; }

    // The list taken from the main command, over the open sheets: a row chosen (double-click
    // or Enter) closes the list to take the user to its place, and "Verificar &Novamente"
    // runs `verifica` (true when it ran) and reads the rows again.  Without it, as from the
    // write dialog, the rows only show.
    void permiteSalto(std::function<bool()> verifica);
    // The row chosen to go to, once the list has closed.
    std::optional<PendenciaLista> escolhida() const { return m_escolhida; }

    // Puts the grid on the row of a key (ChavePendencia), or else on the row at `linha`,
    // the nearest one that is left.
    void posiciona(const QString& chave, int linha = 0);
    // The key of the grid's current row, empty without one.
    QString chaveAtual() const;
    int linhaAtual() const;

private:
    void escolhe(const QModelIndex& indice);
    void verificaNovamente();
    void mostraContagem();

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
    QPushButton* m_cmdVerificarNovamente = nullptr;
    std::function<bool()> m_verifica;
    std::optional<PendenciaLista> m_escolhida;
};

// The printout of the list, installed by the printing screens: it prints the
// "RELAÇÃO DE PENDÊNCIAS" report from the list window given.  Until one is installed the
// list's print button is disabled.
using ImpressaoPendencias = std::function<void(QWidget* lista)>;
void InstalaImpressaoPendencias(ImpressaoPendencias impressao);
