/*
 * Hosts the program's main window: an MDI area holding the declaration's sheets, a navigation dock
 * on the left, a menu bar and toolbar, and three status-bar labels showing the open declaration's
 * CNPJ, semester and name. Every menu item and toolbar button is registered in m_regras with a
 * requirement, and atualizaComandos recomputes all of them from three flags: an open work area, a
 * running command and blocked navigation. Most commands go through executaComando, which closes
 * the work area, runs a modal dialog with the current records saved around it, and reopens the
 * area if a declaration is still current. The window must be built first and then loaded with
 * carrega, which loads the working database and shows the splash. Closing the window is refused
 * while a sheet is editing a row or a command runs.
 */
#include "app/MDIBrax.h"

#include "app/TelaFichas.h"
#include "app/TelaNavegacao.h"
#include "app/frmAbertura.h"
#include "app/frmJanela_Impeditiva.h"
#include "app/frmSobre.h"
#include "app/mapa_fichas.h"
#include "app/navegacao.h"
#include "app/salto_pendencia.h"
#include "backup/frmUtil_Backup.h"
#include "backup/frmUtil_Restaurar.h"
#include "codetable/frmUtil_ManutCodigo.h"
#include "base/configuracao.h"
#include "base/documentos.h"
#include "base/formatacao.h"
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/declaracoes.h"
#include "declaration/frmAbrir_Decla.h"
#include "declaration/frmExcluir_Decla.h"
#include "declaration/frmNova.h"
#include "delivery/frmGerar_Decla.h"
#include "import/frmErroImportacao.h"
#include "import/frmImportar.h"
#include "printing/frmImprimir.h"
#include "printing/frmImprimir_Decla.h"
#include "printing/impressao_tabela_codigos.h"
#include "store/banco_trabalho.h"
#include "store/consultas.h"
#include "store/records.h"
#include "transmission/TelaTransmissao.h"
#include "ui/Ficha.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaImpressao.h"
#include "ui/TelaJanelas.h"
#include "ui/estado_comandos.h"
#include "ui/estado_fichas.h"

#include "validation/TelaVerificacao.h"
#include "validation/local_pendencia.h"
#include "validation/frmVerifica.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrintDialog>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The icon theme the toolbar's icons come from when the desktop offers none of them.
const QString TemaIcones = QStringLiteral("Adwaita");

// Builds the icon search path from Qt's own list plus every "icons" folder under the system data
// locations, skipping duplicates. It switches the theme to Adwaita only when no theme is set or
// the set theme lacks "document-new". Adwaita also becomes the fallback, so icons the chosen theme
// lacks still resolve.
void PreparaTemaIcones() {
    // Without a desktop, Qt may not even look where the system keeps its icon themes.
    QStringList caminhos = QIcon::themeSearchPaths();
    for (const QString& pasta :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        if (!caminhos.contains(pasta))
            caminhos.append(pasta);
    }
    QIcon::setThemeSearchPaths(caminhos);
    if (QIcon::themeName().isEmpty() || !QIcon::hasThemeIcon(QStringLiteral("document-new")))
        QIcon::setThemeName(TemaIcones);
    // Icons the desktop's own theme lacks.
    QIcon::setFallbackThemeName(TemaIcones);
}

// Longest business name shown whole in the status bar; longer names are cut to this many
// characters and followed by " ......".
constexpr int LimiteNomePainel = 45;

} // namespace

// Widgets are built in order: the area, then the dock, then menus, toolbar and panels.
// atualizaComandos runs last because it walks every rule in m_regras and touches m_navegacao, so
// both must exist by then.
MDIBrax::MDIBrax(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIBrax"));
    setWindowTitle(TituloAplicacao);
    setWindowState(Qt::WindowMaximized);
    PreparaTemaIcones();

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaFichas"));
    setCentralWidget(m_area);

    m_navegacao = new TelaNavegacao;
    m_painelNavegacao = new QDockWidget(this);
    m_painelNavegacao->setObjectName(QStringLiteral("picNavegacao"));
    // No float, move or close buttons, and an empty widget replaces the title bar, so the dock
    // shows no title.
    m_painelNavegacao->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_painelNavegacao->setTitleBarWidget(new QWidget(m_painelNavegacao));
    m_painelNavegacao->setWidget(m_navegacao);
    addDockWidget(Qt::LeftDockWidgetArea, m_painelNavegacao);
    // The dock stays hidden until AbreAreaTrabalho shows it for an open declaration.
    m_painelNavegacao->hide();
    connect(m_navegacao, &TelaNavegacao::fechaFichasSolicitado, this, &MDIBrax::fechaFichas);
    connect(m_navegacao, &TelaNavegacao::fichaSolicitada, this, &MDIBrax::abreFicha);

    criaMenus();
    criaBarra();
    criaPaineis();

    // F1 in a sheet opens its help topic.
    auto* ajuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(ajuda, &QShortcut::activated, this, &MDIBrax::mostraConteudoAjuda);
    // F6 and Shift+F6 take the keyboard between the navigation tree and the open sheet.
    for (const QKeySequence& tecla : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        auto* painel = new QShortcut(tecla, this);
        connect(painel, &QShortcut::activated, this, &MDIBrax::alternaPainelEFicha);
    }

    // Single shot of 200 ms, started by carrega, so the splash dialog opens only after the main
    // window has had time to paint.
    m_tmrAbertura = new QTimer(this);
    m_tmrAbertura->setObjectName(QStringLiteral("tmrAbertura"));
    m_tmrAbertura->setSingleShot(true);
    m_tmrAbertura->setInterval(200);
    connect(m_tmrAbertura, &QTimer::timeout, this, &MDIBrax::mostraAbertura);

    // Registers this window as the navigation target for code outside the class; the destructor
    // unregisters it only while it is still the registered one.
    InstalaNavegacao(this);
    atualizaComandos();
}

MDIBrax::~MDIBrax() {
    if (NavegacaoAtual() == this)
        InstalaNavegacao(nullptr);
}

// Resets the title, navigation and editing states, then loads the working database. It returns
// false without starting the splash or counting declarations when that load fails. The
// pending-list printer reads the current declaration's id each time it runs, not when it is
// installed.
bool MDIBrax::carrega() {
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(TituloAplicacao);
    setWindowTitle(TituloAplicacao);
    LimpaNavegacao();
    LimpaEstadosEdicao();

    if (!CarregaBancoDeTrabalho())
        return false;
    InstalaFonteImpressoras(ImpressorasDaPlataforma);
    InstalaImpressaoPendencias([](QWidget* lista) { ImprimePendenciasComProgresso(lista, RegDeclaracao()->id); });
    InstalaImpressaoErrosImportacao(ImprimeErrosImportacaoComProgresso);

    // The splash is shown once the window has been painted.
    m_tmrAbertura->start();

    contaDeclaracoes();
    atualizaComandos();
    return true;
}

// Menus and toolbar ---------------------------------------------------------------------

QAction* MDIBrax::criaAcao(QMenu* menu, const QString& nome, const QString& texto,
                           Requisito requisito, void (MDIBrax::*slot)(),
                           const QKeySequence& atalho) {
    // Each action is stored with its requirement and with ficaComNavegacao false, so blocked
    // navigation disables it; atualizaComandos is the only place that applies the rule.
    QAction* acao = menu->addAction(texto);
    acao->setObjectName(nome);
    acao->setShortcut(atalho);
    connect(acao, &QAction::triggered, this, slot);
    m_regras.insert(acao, {requisito, false});
    return acao;
}

void MDIBrax::criaMenus() {
    QMenu* declaracao = menuBar()->addMenu(QStringLiteral("&Declaração"));
    declaracao->setObjectName(QStringLiteral("mnuDeclaracao"));
    criaAcao(declaracao, QStringLiteral("mnuNova"), QStringLiteral("&Nova..."), Requisito::Sempre,
             &MDIBrax::novaDeclaracao, QKeySequence(Qt::CTRL | Qt::Key_N));
    criaAcao(declaracao, QStringLiteral("mnuAbrir"), QStringLiteral("&Abrir..."),
             Requisito::DeclaracaoNoBanco, &MDIBrax::abreDeclaracao,
             QKeySequence(Qt::CTRL | Qt::Key_A));
    criaAcao(declaracao, QStringLiteral("mnuImportar"), QStringLiteral("I&mportar..."),
             Requisito::Sempre, &MDIBrax::importaDeclaracao, QKeySequence(Qt::CTRL | Qt::Key_M));
    criaAcao(declaracao, QStringLiteral("mnuFechar"), QStringLiteral("&Fechar"),
             Requisito::DeclaracaoAberta, &MDIBrax::fechaDeclaracao,
             QKeySequence(Qt::CTRL | Qt::Key_F));
    criaAcao(declaracao, QStringLiteral("mnuExcluir"), QStringLiteral("&Excluir..."),
             Requisito::DeclaracaoNoBanco, &MDIBrax::excluiDeclaracao,
             QKeySequence(Qt::CTRL | Qt::Key_E));
    declaracao->addSeparator();
    criaAcao(declaracao, QStringLiteral("mnuVerificar"), QStringLiteral("Verificar &Pendências"),
             Requisito::DeclaracaoAberta, &MDIBrax::verificaPendencias,
             QKeySequence(Qt::CTRL | Qt::Key_P));
    criaAcao(declaracao, QStringLiteral("mnuGravar"),
             QStringLiteral("&Gravar Declaração Para Entrega à ZEV..."),
             Requisito::DeclaracaoNoBanco, &MDIBrax::gravaDeclaracao,
             QKeySequence(Qt::CTRL | Qt::Key_G));
    criaAcao(declaracao, QStringLiteral("mnuTransmitir"),
             QStringLiteral("Transmitir Via &Internet..."), Requisito::Sempre,
             &MDIBrax::transmiteDeclaracao, QKeySequence(Qt::CTRL | Qt::Key_I));
    declaracao->addSeparator();
    QMenu* imprimir = declaracao->addMenu(QStringLiteral("&Imprimir"));
    imprimir->setObjectName(QStringLiteral("mnuImprimir"));
    // The submenu's own action gets a rule too, so it is disabled along with everything else while
    // a command runs or navigation is blocked.
    m_regras.insert(imprimir->menuAction(), {Requisito::Sempre, false});
    criaAcao(imprimir, QStringLiteral("mnuImprimirDeclaracao"), QStringLiteral("Dec&laração..."),
             Requisito::DeclaracaoNoBanco, &MDIBrax::imprimeDeclaracao,
             QKeySequence(Qt::CTRL | Qt::Key_L));
    criaAcao(imprimir, QStringLiteral("mnuImprimirRecibo"), QStringLiteral("Reci&bo..."),
             Requisito::Sempre, &MDIBrax::imprimeRecibo, QKeySequence(Qt::CTRL | Qt::Key_B));
    criaAcao(imprimir, QStringLiteral("mnuImprimirTabela"), QStringLiteral("&Tabela de Códigos"),
             Requisito::Sempre, &MDIBrax::imprimeTabelaCodigos, QKeySequence(Qt::CTRL | Qt::Key_T));
    criaAcao(declaracao, QStringLiteral("mnuConfigurarImpressao"),
             QStringLiteral("&Configurar Impressão..."), Requisito::Sempre,
             &MDIBrax::configuraImpressao);
    declaracao->addSeparator();
    criaAcao(declaracao, QStringLiteral("mnuSair"), QStringLiteral("Sai&r"), Requisito::Sempre,
             &MDIBrax::sai, QKeySequence(Qt::CTRL | Qt::Key_R));

    QMenu* ferramentas = menuBar()->addMenu(QStringLiteral("&Ferramentas"));
    ferramentas->setObjectName(QStringLiteral("mnuFerramentas"));
    criaAcao(ferramentas, QStringLiteral("mnuCopiaSeguranca"),
             QStringLiteral("Gravar Cópia de &Segurança..."), Requisito::DeclaracaoNoBanco,
             &MDIBrax::gravaCopiaSeguranca);
    criaAcao(ferramentas, QStringLiteral("mnuRestaurar"),
             QStringLiteral("&Restaurar Cópia de Segurança..."), Requisito::Sempre,
             &MDIBrax::restauraCopiaSeguranca);
    criaAcao(ferramentas, QStringLiteral("mnuManutencaoCodigos"),
             QStringLiteral("&Manutenção da Tabela de Códigos"), Requisito::Sempre,
             &MDIBrax::mantemTabelaCodigos);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    ajuda->setObjectName(QStringLiteral("mnuAjuda"));
    criaAcao(ajuda, QStringLiteral("mnuConteudo"), QStringLiteral("&Conteúdo"), Requisito::Sempre,
             &MDIBrax::mostraConteudoAjuda);
    QMenu* preenchimento = ajuda->addMenu(QStringLiteral("Instruções de &Preenchimento"));
    preenchimento->setObjectName(QStringLiteral("mnuInstrucoesPreenchimento"));
    m_regras.insert(preenchimento->menuAction(), {Requisito::Sempre, false});
    const struct {
        const char* nome;
        const char* texto;
        int topico;
    } topicos[] = {
        {"mnuPastaCadastro", "Pasta Cadastro", 1003},
        {"mnuPastaDebitos", "Pasta Débitos / Créditos", 1004},
        {"mnuPastaResumo", "Pasta Resumo", 1007},
        {"mnuInstrucoesImportacao", "Instruções de &Importação", 7},
        {"mnuInstrucoesNavegacao", "Instruções de &Navegação", 8},
    };
    // Topics numbered 1000 or more go under the filling-instructions submenu and smaller ones
    // straight into Help; for example 1003 lands in the submenu and 7 in Help. The number is
    // captured by value for each action's lambda.
    for (const auto& topico : topicos) {
        QMenu* menu = topico.topico >= 1000 ? preenchimento : ajuda;
        QAction* acao = menu->addAction(QString::fromUtf8(topico.texto));
        acao->setObjectName(QString::fromLatin1(topico.nome));
        const int numero = topico.topico;
        connect(acao, &QAction::triggered, this, [this, numero] { mostraAjuda(numero); });
        m_regras.insert(acao, {Requisito::Sempre, false});
    }
    criaAcao(ajuda, QStringLiteral("mnuPaginaZEV"),
             QStringLiteral("&Acesso à Página da ZEV na Internet"), Requisito::Sempre,
             &MDIBrax::abrePaginaZEV);
    ajuda->addSeparator();
    criaAcao(ajuda, QStringLiteral("mnuSobre"), QStringLiteral("&Sobre a BRAX Semestral 1.4"),
             Requisito::Sempre, &MDIBrax::mostraSobre);

    // Kept so atualizaComandos can enable or disable the three top-level menus together.
    m_menus = {declaracao, ferramentas, ajuda};
}

QAction* MDIBrax::criaBotao(int indice, const QString& icone, const QString& dica,
                            Requisito requisito, void (MDIBrax::*slot)()) {
    // The index both names the button ("tlbBotao5" for index 5) and keys it in m_botoes, which
    // also holds the separators under their own indexes.
    QAction* botao = m_barra->addAction(QIcon::fromTheme(icone), dica);
    botao->setObjectName(QStringLiteral("tlbBotao%1").arg(indice));
    botao->setToolTip(dica);
    connect(botao, &QAction::triggered, this, slot);
    // Help stays at hand while a message box holds the rest of the window.
    m_regras.insert(botao, {requisito, indice == 12});
    m_botoes.insert(indice, botao);
    return botao;
}

void MDIBrax::criaBarra() {
    m_barra = addToolBar(QStringLiteral("BRAX Semestral 1.4"));
    m_barra->setObjectName(QStringLiteral("tlbBrax"));
    m_barra->setMovable(false);
    m_barra->setFloatable(false);
    m_barra->setIconSize(QSize(24, 24));
    m_barra->setContextMenuPolicy(Qt::PreventContextMenu);
    // Separators take the odd indexes 1, 7, 9, 11 and 13 in m_botoes, alongside the buttons' even
    // ones.
    auto separador = [this](int indice) { m_botoes.insert(indice, m_barra->addSeparator()); };

    separador(1);
    criaBotao(2, QStringLiteral("document-new"), QStringLiteral("Nova"), Requisito::Sempre,
              &MDIBrax::novaDeclaracao);
    criaBotao(3, QStringLiteral("document-open"), QStringLiteral("Abrir"),
              Requisito::DeclaracaoNoBanco, &MDIBrax::abreDeclaracao);
    criaBotao(4, QStringLiteral("window-close"), QStringLiteral("Fechar"),
              Requisito::DeclaracaoAberta, &MDIBrax::fechaDeclaracao);
    criaBotao(5, QStringLiteral("edit-find"),
              QStringLiteral("Verificar pendências da declaração corrente"),
              Requisito::DeclaracaoAberta, &MDIBrax::verificaPendencias);
    criaBotao(6, QStringLiteral("document-save"),
              QStringLiteral("Gravar declaração corrente para entrega à ZEV"),
              Requisito::DeclaracaoAberta, &MDIBrax::gravaDeclaracaoCorrente);
    separador(7);
    criaBotao(8, QStringLiteral("document-print"), QStringLiteral("Imprimir declaração corrente"),
              Requisito::DeclaracaoAberta, &MDIBrax::imprimeDeclaracaoCorrente);
    separador(9);
    criaBotao(10, QStringLiteral("network-transmit"),
              QStringLiteral("Transmitir declaração via Internet"), Requisito::Sempre,
              &MDIBrax::transmiteDeclaracao);
    separador(11);
    criaBotao(12, QStringLiteral("help-contents"), QStringLiteral("Ajuda do programa"),
              Requisito::Sempre, &MDIBrax::mostraConteudoAjuda);
    separador(13);
    criaBotao(14, QStringLiteral("application-exit"), QStringLiteral("Sair do programa"),
              Requisito::Sempre, &MDIBrax::sai);
}

// Labels are created hidden and only shown by AbreAreaTrabalho. The name label gets stretch 1, so
// it takes the status bar's spare width.
void MDIBrax::criaPaineis() {
    auto cria = [this](const QString& nome) {
        auto* painel = new QLabel(this);
        painel->setObjectName(nome);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->hide();
        return painel;
    };
    m_lblCnpj = cria(QStringLiteral("lblCnpj"));
    m_lblSofg = cria(QStringLiteral("lblSofg"));
    m_lblRazao = cria(QStringLiteral("lblRazao"));
    statusBar()->addWidget(m_lblCnpj);
    statusBar()->addWidget(m_lblSofg);
    statusBar()->addWidget(m_lblRazao, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MDIBrax::atualizaComandos() {
    // A declaration counts as being in the database when one is open or the cached count is above
    // zero. For example, with no declaration open and two stored, Abrir and Excluir are enabled
    // while Fechar and Verificar stay disabled.
    const bool noBanco = m_areaAberta || m_quantidadeDeclaracoes > 0;
    for (auto regra = m_regras.cbegin(); regra != m_regras.cend(); ++regra) {
        bool habilitada = true;
        switch (regra->requisito) {
        case Requisito::Sempre:
            break;
        case Requisito::DeclaracaoNoBanco:
            habilitada = noBanco;
            break;
        case Requisito::DeclaracaoAberta:
            habilitada = m_areaAberta;
            break;
        }
        // A running command disables every entry. Blocked navigation disables all but those
        // flagged ficaComNavegacao, which only the help button (index 12) is.
        if (m_comandoEmCurso || (m_navegacaoBloqueada && !regra->ficaComNavegacao))
            habilitada = false;
        regra.key()->setEnabled(habilitada);
    }
    const bool menus = !m_comandoEmCurso && !m_navegacaoBloqueada;
    for (QMenu* menu : m_menus)
        menu->menuAction()->setEnabled(menus);
    // The tree takes input only while a declaration is open and navigation is not blocked.
    m_navegacao->setEnabled(m_areaAberta && !m_navegacaoBloqueada);
}

void MDIBrax::contaDeclaracoes() {
    // Caches the count that atualizaComandos uses for Requisito::DeclaracaoNoBanco; it must be
    // refreshed before that call after any command that can add or remove declarations.
    m_quantidadeDeclaracoes = ContaDeclaracoes();
}

// Navigation, sheets and panels ---------------------------------------------------------

void MDIBrax::habilitaNavegacao(bool habilitada) {
    m_navegacaoBloqueada = !habilitada;
    atualizaComandos();
}

void MDIBrax::focaArvore() {
    if (m_areaAberta)
        m_navegacao->focaArvore();
}

// F6 moves the focus to the tree when it is outside the dock or no sheet is open, and otherwise
// moves it to the active sheet. Pressing it twice therefore alternates between the two.
void MDIBrax::alternaPainelEFicha() {
    QWidget* ficha = fichaAtiva();
    const bool noPainel = m_painelNavegacao->isAncestorOf(QApplication::focusWidget());
    if (!noPainel || !ficha) {
        focaArvore();
        return;
    }
    focaFicha(ficha, Qt::ShortcutFocusReason);
}

void MDIBrax::focaFicha(QWidget* ficha, Qt::FocusReason motivo) {
    // A sheet whose remembered focus is itself is treated like one never visited, so the
    // focus-chain search below looks for a real field.
    QWidget* campo = ficha->focusWidget();
    if (campo == ficha)
        campo = nullptr;
    // A sheet never visited yet: its first field that takes Tab.
    for (QWidget* w = ficha->nextInFocusChain(); !campo && w != ficha; w = w->nextInFocusChain()) {
        if (ficha->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            campo = w;
    }
    // When no field qualifies, the sheet itself takes the focus.
    if (!campo)
        ficha->setFocus(motivo);
    else if (motivo == Qt::TabFocusReason)
        // The window's activation may have given it the focus already, without selecting.
        EntraNaCaixa(campo);
    else
        campo->setFocus(motivo);
}

// Falls back to the first subwindow when the area has no current one, which can happen while the
// main window is not active.
QWidget* MDIBrax::fichaAtiva() const {
    QMdiSubWindow* janela = m_area->currentSubWindow();
    if (!janela && !m_area->subWindowList().isEmpty())
        janela = m_area->subWindowList().constFirst();
    return janela ? janela->widget() : nullptr;
}

void MDIBrax::fechaFichas() {
    // subWindowList returns a list, so removing windows inside the loop does not disturb the
    // iteration.
    for (QMdiSubWindow* janela : m_area->subWindowList()) {
        janela->close();
        // Deleted later: the request may come from inside the sheet itself.
        m_area->removeSubWindow(janela);
        janela->hide();
        janela->deleteLater();
    }
}

void MDIBrax::abreFicha(const QString& numeroFicha) {
    // The target sheet is resolved against the current debt. A blocked target only shows its
    // message modally, and an empty form name opens nothing.
    const DestinoFicha destino = ResolveFicha(numeroFicha, *RegDebito());
    if (destino.bloqueado()) {
        frmJanela_Impeditiva impeditiva(destino.mensagemBloqueio, this);
        impeditiva.exec();
        return;
    }
    if (destino.formulario.isEmpty())
        return;
    QWidget* ficha = CriaFicha(destino);
    if (!ficha)
        return;
    // Only sheets of type Ficha report changes: a change to the declaration refreshes the status
    // panels, and a change of current debt recounts debts per group and moves the tree to that
    // debt's group.
    if (auto* vinculada = qobject_cast<Ficha*>(ficha)) {
        connect(vinculada, &Ficha::declaracaoAlterada, this, &MDIBrax::atualizaPaineis);
        connect(vinculada, &Ficha::debitoCorrenteMudou, this, [this](const QString& grupo) {
            ContaDebitosPorGrupo();
            m_navegacao->acompanhaDebitoCorrente(grupo);
        });
    }
    QMdiSubWindow* janela = m_area->addSubWindow(ficha);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->showMaximized();
    // Activation and deferred focus happen only for the first sheet; the zero-delay timer lets the
    // area finish moving the focus on its own before focaFicha picks the field.
    if (m_area->subWindowList().size() == 1) {
        m_area->setActiveSubWindow(janela);
        // Once the area has activated the new window, which moves the focus on its own.
        QTimer::singleShot(0, ficha, [ficha] { focaFicha(ficha); });
    }
}

void MDIBrax::atualizaPaineis() {
    // The CNPJ is trimmed and masked for both the label text and its tooltip.
    const DadosDeclaracao& declaracao = *RegDeclaracao();
    const QString cnpj = AplicaMascara(declaracao.cnpj.aparado(), MascaraCNPJ);
    m_lblCnpj->setText(cnpj);
    m_lblCnpj->setToolTip(cnpj);

    const QString sofg = declaracao.semestreAno.aparado();
    m_lblSofg->setText(FormataSemestreAno(sofg));
    // semestreAno is year then semester; for "200901" the tooltip reads "1º Semestre 2009",
    // because toInt drops the leading zero of "01".
    m_lblSofg->setToolTip(QString::number(sofg.mid(4, 2).toInt()) + QStringLiteral("º Semestre ") +
                          sofg.left(4));

    const QString nome = declaracao.nomeEmpresarial.aparado();
    // A 50-character name shows its first 45 characters plus " ......", while the tooltip always
    // carries the full name.
    const QString exibido = nome.size() > LimiteNomePainel
                                ? nome.left(LimiteNomePainel) + QStringLiteral(" ......")
                                : nome;
    m_lblRazao->setText(QLatin1Char(' ') + exibido);
    m_lblRazao->setToolTip(nome);
}

// Commits whatever is being typed before a command changes the screen: the focused field of the
// active sheet gets a full Return press and release, while buttons get no key. processEvents then
// runs whatever that key queued before the caller goes on.
void MDIBrax::Atualiza_Campos() {
    QWidget* ficha = fichaAtiva();
    QWidget* campo = ficha ? ficha->focusWidget() : nullptr;
    if (campo && !qobject_cast<QAbstractButton*>(campo)) {
        // Enter leaves the field as the sheets treat it, which stores what was typed.
        QKeyEvent pressiona(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &pressiona);
        QKeyEvent solta(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(campo, &solta);
    }
    QCoreApplication::processEvents();
}

void MDIBrax::FechaAreaTrabalho() {
    // The tree position is remembered only when sheets are open, so AbreAreaTrabalho can return to
    // the same place.
    if (!m_area->subWindowList().isEmpty())
        Navegacao().notada = m_navegacao->posicaoAtual();
    fechaFichas();
    LimpaEstadosEdicao();
    for (QLabel* painel : {m_lblCnpj, m_lblSofg, m_lblRazao}) {
        painel->clear();
        painel->setToolTip(QString());
        painel->hide();
    }
    m_navegacao->limpa();
    m_painelNavegacao->hide();
    // Cleared before atualizaComandos, so every rule needing an open declaration is disabled; the
    // count is refreshed so rules needing one in the database stay correct.
    m_areaAberta = false;
    contaDeclaracoes();
    atualizaComandos();
}

void MDIBrax::AbreAreaTrabalho() {
    // The tree is built and the panels filled before m_areaAberta is set and the commands updated,
    // and the dock is shown only then. The last step moves to the position FechaAreaTrabalho
    // stored, or to the one a command set in Navegacao().notada.
    m_navegacao->constroi();
    atualizaPaineis();
    for (QLabel* painel : {m_lblCnpj, m_lblSofg, m_lblRazao})
        painel->show();
    ContaDebitosPorGrupo();
    m_areaAberta = true;
    atualizaComandos();
    m_painelNavegacao->show();
    m_navegacao->vaiPara(Navegacao().notada);
}

// Commands ------------------------------------------------------------------------------

void MDIBrax::executaComando(const std::function<void()>& dialogo, Copias copias) {
    // Guards against re-entry, for example a shortcut reaching the window while a command's dialog
    // is still running.
    if (m_comandoEmCurso)
        return;
    EstadoPrograma& programa = Programa();
    // The current field is stored and the work area closed before the flag is raised, so no sheet
    // is open while the dialog runs.
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();
    FechaAreaTrabalho();
    m_comandoEmCurso = true;
    atualizaComandos();

    // The declaration record is saved for any mode but Nenhuma, and the debt and quota records
    // only for DeclaracaoDebitoQuota. Each is restored right after the dialog, so the dialog may
    // load other records into them.
    if (copias != Copias::Nenhuma)
        RegDeclaracao().guardaCopia();
    if (copias == Copias::DeclaracaoDebitoQuota) {
        RegDebito().guardaCopia();
        RegQuota().guardaCopia();
    }
    dialogo();
    if (copias != Copias::Nenhuma)
        RegDeclaracao().restauraCopia();
    if (copias == Copias::DeclaracaoDebitoQuota) {
        RegDebito().restauraCopia();
        RegQuota().restauraCopia();
    }

    m_comandoEmCurso = false;
    contaDeclaracoes();
    atualizaComandos();
    // The command may have removed the open declaration (a restore replacing it, say).
    if (RegDeclaracao()->id != 0 && !ExisteDeclaracao(RegDeclaracao()->id)) {
        LimpaRegistrosCorrentes();
        Navegacao().notada = {};
    }
    if (RegDeclaracao()->id != 0)
        AbreAreaTrabalho();
    programa.estadoTela = EstadoEdicao;
}

namespace {

// A declaration was created or chosen: it starts on the first sheet of "Cadastro", and the
// debt and quota of the one shown before are no longer current.
void DeclaracaoEscolhida() {
    // Navegacao().notada is what AbreAreaTrabalho returns to, so setting it here makes
    // executaComando open the new declaration on its first sheet.
    PosicaoNavegacao inicio;
    inicio.pasta = Pasta::Cadastro;
    inicio.texto = QStringLiteral("DADOS CADASTRAIS");
    Navegacao().notada = inicio;
    RegDebito().limpa();
    RegQuota().limpa();
}

} // namespace

void MDIBrax::novaDeclaracao() {
    // DeclaracaoEscolhida runs only when the dialog is accepted; a cancelled dialog leaves the
    // previous records, which executaComando then reopens.
    executaComando([this] {
        frmNova nova(this);
        if (nova.exec() == QDialog::Accepted)
            DeclaracaoEscolhida();
    });
}

void MDIBrax::abreDeclaracao() {
    executaComando([this] {
        frmAbrir_Decla abrir(this);
        if (abrir.exec() == QDialog::Accepted)
            DeclaracaoEscolhida();
    });
}

void MDIBrax::importaDeclaracao() {
    // The import screen (frmImportar) opens modally over the main window.
    executaComando([this] { AbreImportacao(this); });
}

// Does the same steps as executaComando but skips the command flag and the record copies, then
// clears the current records so no area is reopened.
void MDIBrax::fechaDeclaracao() {
    EstadoPrograma& programa = Programa();
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();
    FechaAreaTrabalho();
    // The next declaration starts on its first folder.
    Navegacao().notada = {};
    LimpaRegistrosCorrentes();
    contaDeclaracoes();
    atualizaComandos();
    programa.estadoTela = EstadoEdicao;
}

void MDIBrax::excluiDeclaracao() {
    // The open declaration's id is read before executaComando runs, since inside the lambda only a
    // zero id tells that the dialog cleared it.
    const int aberta = RegDeclaracao()->id;
    executaComando([this, aberta] {
        frmExcluir_Decla excluir(this);
        excluir.exec();
        // Deleting the open declaration closes it.
        if (aberta != 0 && RegDeclaracao()->id == 0) {
            Navegacao().notada = {};
            LimpaRegistrosCorrentes();
        }
    });
}

// Runs without closing the work area. Navigation is blocked and the verification flag set for as
// long as the check takes. Focus goes back to the sheet and navigation is unblocked before jumping
// to any pending item the user chose.
void MDIBrax::verificaPendencias() {
    if (!m_areaAberta || m_area->subWindowList().isEmpty())
        return;
    QWidget* ficha = fichaAtiva();
    habilitaNavegacao(false);
    Comandos().verificacaoEmCurso = true;
    EstadoPrograma& programa = Programa();
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();

    const std::optional<PendenciaLista> escolhida = ExecutaVerificacaoPendencias(this);

    Comandos().verificacaoEmCurso = false;
    programa.estadoTela = EstadoEdicao;
    if (ficha)
        focaFicha(ficha);
    habilitaNavegacao(true);
    if (escolhida)
        VaiParaPendencia(*this, LocalizaPendencia(*escolhida));
}

void MDIBrax::gravaDeclaracao() {
    executaComando(
        [this] {
            frmGerar_Decla gravacao(this);
            gravacao.exec();
        },
        Copias::DeclaracaoDebitoQuota);
    // Reset after every recording, so a later menu-driven recording does not inherit the direct
    // mode set by gravaDeclaracaoCorrente.
    Comandos().gravacaoDireta = false;
}

void MDIBrax::gravaDeclaracaoCorrente() {
    // Set before the shared path, and read by the recording dialog that path opens.
    Comandos().gravacaoDireta = true;
    gravaDeclaracao();
}

void MDIBrax::transmiteDeclaracao() {
    // The current records are cleared inside the command, so executaComando finds an id of zero
    // and leaves the work area closed.
    executaComando([this] {
        // The command works on written files: no declaration stays open.
        LimpaRegistrosCorrentes();
        Navegacao().notada = {};
        TransmiteDeclaracaoGravada(this);
    });
}

void MDIBrax::imprimeDeclaracao() {
    // The printer is checked before executaComando, so a failed check leaves the open sheets
    // untouched.
    if (!VerificaImpressora())
        return;
    executaComando(
        [this] {
            frmImprimir_Decla escolha(this);
            if (escolha.exec() == QDialog::Accepted)
                ImprimeDeclaracoesComProgresso(this, escolha.pedido());
        },
        Copias::Declaracao);
}

void MDIBrax::imprimeDeclaracaoCorrente() {
    // Prints the open declaration over its sheets without closing them. The impressaoDireta flag
    // is set only for the duration of the printing call.
    if (!m_areaAberta || m_area->subWindowList().isEmpty() || !VerificaImpressora())
        return;
    habilitaNavegacao(false);
    EstadoPrograma& programa = Programa();
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();
    Comandos().impressaoDireta = true;
    ImprimeDeclaracoesComProgresso(this, {{RegDeclaracao()->id}, {}, true});
    Comandos().impressaoDireta = false;
    programa.estadoTela = EstadoEdicao;
    habilitaNavegacao(true);
}

void MDIBrax::imprimeRecibo() {
    if (!VerificaImpressora())
        return;
    executaComando(
        [this] { ImprimeReciboDeEntrega(this); },
        Copias::Declaracao);
}

void MDIBrax::imprimeTabelaCodigos() {
    // Prints over the open sheets, without closing them.
    EstadoPrograma& programa = Programa();
    // The previous screen state is put back rather than EstadoEdicao, since this command may run
    // with or without a declaration open.
    const QString anterior = programa.estadoTela;
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();
    if (VerificaImpressora()) {
        // Printed at once, without the progress window.
        bool vazia = false;
        // Pages are sent straight to the program's printer; the callback reports through vazia
        // whether the table had no rows.
        ImprimeNaImpressoraDoPrograma(this, [&vazia](PaginaCaracteres& pagina) {
            return ImprimeTabelaCodigos(pagina, QDate::currentDate(), {}, &vazia);
        });
        if (vazia)
            MostraTexto(QStringLiteral("Nenhum registro encontrado"), Botoes::OK);
    }
    programa.estadoTela = anterior;
}

void MDIBrax::configuraImpressao() {
    EstadoPrograma& programa = Programa();
    const QString anterior = programa.estadoTela;
    programa.estadoTela = EstadoMenu;
    Atualiza_Campos();
    // Only the printer's settings are changed; the sheets stay open and the previous screen state
    // is restored afterwards.
    if (VerificaImpressora()) {
        // The print dialog chooses the printer (or a PDF file) and its paper; nothing is
        // printed from here.
        QPrintDialog configuracao(&ImpressoraDoPrograma(), this);
        configuracao.setObjectName(QStringLiteral("dlgConfigurarImpressao"));
        configuracao.setWindowTitle(QStringLiteral("Configurar Impressão"));
        configuracao.setOptions(QAbstractPrintDialog::PrintToFile |
                                QAbstractPrintDialog::PrintShowPageSize);
        configuracao.exec();
    }
    programa.estadoTela = anterior;
}

void MDIBrax::gravaCopiaSeguranca() {
    executaComando(
        [this] {
            frmUtil_Backup copia(this);
            copia.exec();
        },
        Copias::Declaracao);
}

void MDIBrax::restauraCopiaSeguranca() {
    executaComando(
        [this] {
            frmUtil_Restaurar restauracao(this);
            restauracao.exec();
        },
        Copias::Declaracao);
}

void MDIBrax::mantemTabelaCodigos() {
    executaComando(
        [this] {
            frmUtil_ManutCodigo manutencao(this);
            manutencao.exec();
        },
        Copias::Declaracao);
}

void MDIBrax::mostraConteudoAjuda() {
    // The help topic comes from the active sheet's property, and 0 is passed when no sheet is
    // open.
    const QWidget* ficha = fichaAtiva();
    mostraAjuda(ficha ? ficha->property(PropriedadeFicha::ContextoAjuda).toInt() : 0);
}

void MDIBrax::mostraAjuda(int topico) {
    ChamaAjuda(this, topico);
}

void MDIBrax::abrePaginaZEV() {
    AbrePaginaInternet(EnderecoInternetZEV());
}

void MDIBrax::mostraSobre() {
    executaComando(
        [this] {
            frmSobre sobre(this);
            sobre.exec();
        },
        Copias::Declaracao);
}

void MDIBrax::mostraAbertura() {
    frmAbertura abertura(this);
    abertura.exec();
}

// Ending the program --------------------------------------------------------------------

void MDIBrax::encerra() {
    // Stores the current field and closes the work area, then closes every other visible top-level
    // window.
    Programa().estadoTela = EstadoMenu;
    Atualiza_Campos();
    FechaAreaTrabalho();
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (janela != this && janela->isVisible())
            janela->close();
    }
}

void MDIBrax::sai() {
    // Raised before close(), so closeEvent skips the editing checks and does not run encerra a
    // second time.
    m_saindo = true;
    encerra();
    close();
}

void MDIBrax::closeEvent(QCloseEvent* evento) {
    // A close that did not come through sai is refused while a sheet is adding or changing a row
    // or while a command runs. Otherwise it ends the same way sai does.
    if (!m_saindo) {
        // Not while a sheet adds or changes a row: it must be confirmed or cancelled first.
        if (FichaEmEdicao() || m_comandoEmCurso) {
            evento->ignore();
            return;
        }
        m_saindo = true;
        encerra();
    }
    evento->accept();
}
