#pragma once

#include "base/apresentador.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class TelaNavegacao;

// The main window: menus, toolbar, the status panels of the open declaration, the
// navigation panel on the left and the sheets of the open declaration as child windows.
class MDIBrax final : public QMainWindow, public ControleNavegacao {
    Q_OBJECT

public:
    explicit MDIBrax(QWidget* parent = nullptr);
    ~MDIBrax() override;

    // The load step: opens the working database and prepares the window.  False when the
    // program must end (the user has been told why).
    bool carrega();

    QMdiArea* areaFichas() const { return m_area; }
    TelaNavegacao* navegacao() const { return m_navegacao; }
    int quantidadeDeclaracoes() const { return m_quantidadeDeclaracoes; }
    // Whether the window shows a declaration (its panels, tree and sheets).
    bool declaracaoAberta() const { return m_areaAberta; }
    // The toolbar's button at an index 1 to 14; the odd ones 1, 7, 9, 11 and 13 are
    // separators.
    QAction* botaoBarra(int indice) const { return m_botoes.value(indice); }
    // The sheet in front, or null.
    QWidget* fichaAtiva() const;

    // What a message shown while the user works in the sheets does to the window.
    void habilitaNavegacao(bool habilitada) override;
    void focaArvore() override;

    // Commits the field being typed in the active sheet.
    void Atualiza_Campos();
    // Shows the open declaration: panels, tree, menus, and the noted place in the tree.
    void AbreAreaTrabalho();
    // Notes the place in the tree, closes the sheets and the tree, and sets the menus for
    // no declaration open.
    void FechaAreaTrabalho();
    // Fills the status panels from the current declaration (its name may have changed).
    void atualizaPaineis();

public slots:
    // "&Declaração"
    void novaDeclaracao();
    void abreDeclaracao();
    void importaDeclaracao();
    void fechaDeclaracao();
    void excluiDeclaracao();
    void verificaPendencias();
    void gravaDeclaracao();
    void transmiteDeclaracao();
    void imprimeDeclaracao();
    void imprimeRecibo();
    void imprimeTabelaCodigos();
    void configuraImpressao();
    void sai();
    // "&Ferramentas"
    void gravaCopiaSeguranca();
    void restauraCopiaSeguranca();
    void mantemTabelaCodigos();
    // "&Ajuda"
    void mostraConteudoAjuda();
    void alternaPainelEFicha();
    // The field of the sheet that last had the keyboard, else its first field; entered as by
    // Tab, so that typing replaces what it shows.
    static void focaFicha(QWidget* ficha, Qt::FocusReason motivo = Qt::TabFocusReason);
    void abrePaginaZEV();
    void mostraSobre();
    // Toolbar buttons of their own
    void gravaDeclaracaoCorrente();
    void imprimeDeclaracaoCorrente();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    // Which current records a command may overwrite, kept and restored around it.
    enum class Copias { Nenhuma, Declaracao, DeclaracaoDebitoQuota };
    // When an action is available.
    enum class Requisito { Sempre, DeclaracaoNoBanco, DeclaracaoAberta };
    struct Regra {
        Requisito requisito = Requisito::Sempre;
        bool ficaComNavegacao = false; // stays enabled while the navigation is disabled
    };

    void criaMenus();
    void criaBarra();
    void criaPaineis();
    QAction* criaAcao(QMenu* menu, const QString& nome, const QString& texto, Requisito requisito,
                      void (MDIBrax::*slot)(), const QKeySequence& atalho = {});
    QAction* criaBotao(int indice, const QString& icone, const QString& dica, Requisito requisito,
                       void (MDIBrax::*slot)());
    void atualizaComandos();
    void contaDeclaracoes();

    // The common steps around a menu command: its dialog runs with the sheets and the tree
    // closed and the menus disabled; afterwards the window shows the declaration that is
    // then open.
    void executaComando(const std::function<void()>& dialogo, Copias copias = Copias::Nenhuma);
    void mostraAbertura();
    void mostraAjuda(int topico);
    void fechaFichas();
    void abreFicha(const QString& numeroFicha);
    void encerra();

    QMdiArea* m_area = nullptr;
    TelaNavegacao* m_navegacao = nullptr;
    QDockWidget* m_painelNavegacao = nullptr;
    QToolBar* m_barra = nullptr;
    QLabel* m_lblCnpj = nullptr;
    QLabel* m_lblSofg = nullptr;
    QLabel* m_lblRazao = nullptr;
    QTimer* m_tmrAbertura = nullptr;
    QList<QMenu*> m_menus;
    QHash<QAction*, Regra> m_regras;
    QHash<int, QAction*> m_botoes;

    int m_quantidadeDeclaracoes = 0;
    bool m_areaAberta = false;
    bool m_comandoEmCurso = false;
    bool m_navegacaoBloqueada = false;
    bool m_saindo = false;
};
