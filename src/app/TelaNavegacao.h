#pragma once

#include "app/navegacao.h"
#include "app/tabela_nos.h"

#include <QHash>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

// The navigation panel on the left of the main window while a declaration is open: a stack
// of folder buttons and, under the pressed one, the tree of that folder's sheets.  Choosing
// a node asks the main window to open the node's sheet.
class TelaNavegacao final : public QWidget {
    Q_OBJECT
public:
    explicit TelaNavegacao(QWidget* parent = nullptr);

    // Fresh tables (every row visible, showing its caption), empty trees, and the group
    // visibility of the twelve groups for the open declaration.
    void constroi();
    // Every node removed and the trees hidden.
    void limpa();

    // A folder button pressed: its tree is shown, filled and its first node (or the node of
    // the given key) selected.  Nothing happens when its tree is already shown.
    void pressionaPasta(int pasta, const QString& chave = {});
    // Back to a noted position; with none, the first node of "Cadastro".
    void vaiPara(const PosicaoNavegacao& posicao);
    PosicaoNavegacao posicaoAtual() const;

    // Node selection (click, Enter, click on the selected node).
    void selecionaNo(QTreeWidgetItem* item);

    // Shows or hides a group's branch after its debts changed ("01" … "12").
    void visibilidadeGrupo(const QString& grupo);
    // Shows or hides the "Quota Corrente" branch of a group for the current debt.
    void visibilidadeQuotas(const QString& grupo);
    // New text for a group's "Débito Corrente"; a quota number for its "Quota Corrente".
    void rotulaDebitoCorrente(const QString& grupo, const QString& texto);
    void rotulaQuotaCorrente(const QString& grupo, const QString& numeroQuota);

    // The debt list of a group changed its current debt or its debts: the group's branch,
    // "Débito Corrente" and "Quota Corrente" follow.
    void acompanhaDebitoCorrente(const QString& grupo);

    void focaArvore();

    int pastaVisivel() const;
    QPushButton* botaoPasta(int pasta) const { return m_botoes[pasta]; }
    QTreeWidget* arvore(int pasta) const;
    const TabelaNos& tabela(int pasta) const { return m_tabelas[pasta]; }
    // The node of a row, or null while it has none.
    QTreeWidgetItem* itemDaLinha(int pasta, int numero) const;

signals:
    // Every open sheet is to be closed.
    void fechaFichasSolicitado();
    // The sheet of a sheet number is to be opened.
    void fichaSolicitada(const QString& numeroFicha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void duploClique(QTreeWidgetItem* item);
    void adicionaNos(int pasta, const QList<int>& linhas);
    void removeNos(int pasta, const QList<int>& linhas);
    void expandeGrupo(int linhaGrupo);
    void recolheGrupo(const QString& legenda);
    void posiciona();
    int linhaDoItem(const QTreeWidgetItem* item) const;
    int linhaQuotas(const QString& grupo) const;

    QPushButton* m_botoes[Pasta::Quantidade] = {};
    QTreeWidget* m_arvores[Pasta::Quantidade] = {};
    TabelaNos m_tabelas[Pasta::Quantidade];
    QHash<int, QTreeWidgetItem*> m_itens[Pasta::Quantidade];
    int m_ultimoIndice[Pasta::Quantidade] = {};
    QVBoxLayout* m_layout = nullptr;
};
