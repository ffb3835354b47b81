/*
 * Builds the left navigation panel: one button per folder and, except for the reserve folder, one
 * tree per folder, with only the open folder's tree in the layout. Each tree is grown from a node
 * table (m_tabelas) keyed by line number; m_itens maps line numbers to the tree items that exist,
 * and each item carries its line key in column 0. Shared state lives in Navegacao() (the open
 * folder, the selected line, the last group) and in the current debt and quota records. Choosing a
 * node emits fechaFichasSolicitado and then fichaSolicitada with the node's sheet name. In the
 * debts folder, group branches are added or removed as the debt counts change.
 */
#include "app/TelaNavegacao.h"

#include "debts/grupo_corrente.h"
#include "store/consultas.h"
#include "store/records.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The key is stored under Qt::UserRole by adicionaNos. A null item, such as the parent of a
// top-level node, gives an empty string.
QString ChaveDoItem(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// IndiceGrupo is 1-based, with 0 for an unknown group, while DebitosPorGrupo is 0-based: group
// index 3 reads element 2. DebitosPorGrupo is read as it stands, without calling
// ContaDebitosPorGrupo first.
int DebitosDoGrupo(const QString& grupo) {
    const int indice = IndiceGrupo(grupo);
    return indice ? DebitosPorGrupo()[indice - 1] : 0;
}

// The current debt has quota rows.
bool DebitoCorrenteComQuotas() {
    // An idDebito of 0 means there is no current debt, and the short circuit then skips
    // ContaQuotas.
    return RegDebito()->idDebito != 0 && ContaQuotas() > 0;
}

} // namespace

TelaNavegacao::TelaNavegacao(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TelaNavegacao"));
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(1);
    // Every folder gets a node table and a button. The reserve folder's button is hidden and it
    // gets no tree, so the rest of the class checks m_arvores entries for null.
    for (int pasta = 0; pasta < Pasta::Quantidade; ++pasta) {
        m_tabelas[pasta] = MontaTabelaNos(pasta);
        auto* botao = new QPushButton(LegendaPasta(pasta), this);
        botao->setObjectName(QStringLiteral("cmdPasta%1").arg(pasta));
        botao->setVisible(pasta != Pasta::Reserva);
        botao->setAutoDefault(true); // Enter opens the folder, as a click does
        connect(botao, &QPushButton::clicked, this, [this, pasta] { pressionaPasta(pasta); });
        m_botoes[pasta] = botao;
        if (pasta == Pasta::Reserva)
            continue;

        auto* arvore = new QTreeWidget(this);
        arvore->setObjectName(QStringLiteral("trvPasta%1").arg(pasta));
        arvore->setAccessibleName(LegendaPasta(pasta));
        arvore->setHeaderHidden(true);
        arvore->setColumnCount(1);
        // Double-clicks go to duploClique instead of toggling expansion. The filters on the tree
        // and its viewport send Enter and right-button events through eventFilter.
        arvore->setExpandsOnDoubleClick(false);
        arvore->setContextMenuPolicy(Qt::NoContextMenu);
        arvore->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        arvore->header()->setStretchLastSection(false);
        arvore->hide();
        arvore->installEventFilter(this);
        arvore->viewport()->installEventFilter(this);
        connect(arvore, &QTreeWidget::itemClicked, this,
                [this](QTreeWidgetItem* item) { selecionaNo(item); });
        connect(arvore, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { duploClique(item); });
        m_arvores[pasta] = arvore;
    }
    // Wide enough for the longest sheet names under a relabelled debt.
    setMinimumWidth(340);
    posiciona();
}

QTreeWidget* TelaNavegacao::arvore(int pasta) const {
    // The range check also covers -1, which limpa stores to mean that no folder is open.
    return pasta >= 0 && pasta < Pasta::Quantidade ? m_arvores[pasta] : nullptr;
}

int TelaNavegacao::pastaVisivel() const {
    return Navegacao().pastaVisivel;
}

QTreeWidgetItem* TelaNavegacao::itemDaLinha(int pasta, int numero) const {
    return pasta >= 0 && pasta < Pasta::Quantidade ? m_itens[pasta].value(numero) : nullptr;
}

int TelaNavegacao::linhaDoItem(const QTreeWidgetItem* item) const {
    // NumeroDaChave reverses the ChaveNo key that adicionaNos stores on each item.
    return NumeroDaChave(ChaveDoItem(item));
}

// Follows the path from the group line to its current-debt child and then to that child's quotas
// child. It returns 0 when any step is missing.
int TelaNavegacao::linhaQuotas(const QString& grupo) const {
    const TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    const int debitoCorrente =
        LinhaFilha(tabela, LinhaGrupoPorCodigo(tabela, grupo), LegendaDebitoCorrente);
    return debitoCorrente ? LinhaFilha(tabela, debitoCorrente, LegendaQuotas) : 0;
}

// Rebuilds the tables and button captions, then clears every tree. limpa sets the open folder to
// -1, so the visibilidadeGrupo calls below update only the tables and create no items. Clearing
// ultimoGrupo stops the next selection from collapsing a group of the old trees.
void TelaNavegacao::constroi() {
    for (int pasta = 0; pasta < Pasta::Quantidade; ++pasta) {
        m_tabelas[pasta] = MontaTabelaNos(pasta);
        m_botoes[pasta]->setText(LegendaPasta(pasta));
    }
    limpa();
    Navegacao().ultimoGrupo.clear();
    for (int grupo = 1; grupo <= QuantidadeGrupos; ++grupo)
        visibilidadeGrupo(CodigoGrupo(grupo));

    // The group of the current debt shows that debt, as its debt list left it.
    const DadosDebito& debito = *RegDebito();
    // A debt whose group code IndiceGrupo does not know leaves the labels as MontaTabelaNos built
    // them.
    if (debito.idDebito != 0 && IndiceGrupo(debito.grupoTributo)) {
        rotulaDebitoCorrente(debito.grupoTributo, TextoDebitoCorrente(debito));
        if (RegQuota()->idQuota != 0)
            rotulaQuotaCorrente(debito.grupoTributo, RegQuota()->numero);
    }
}

// Resetting indiceNo and m_ultimoIndice makes adicionaNos number the nodes from 1 again.
void TelaNavegacao::limpa() {
    for (int pasta = 0; pasta < Pasta::Quantidade; ++pasta) {
        if (QTreeWidget* arvore = m_arvores[pasta]) {
            arvore->clear();
            arvore->hide();
        }
        m_itens[pasta].clear();
        m_ultimoIndice[pasta] = 0;
        for (LinhaNo& linha : m_tabelas[pasta].linhas)
            linha.indiceNo = 0;
    }
    Navegacao().pastaVisivel = -1;
    Navegacao().linhaSelecionada = 0;
    posiciona();
}

void TelaNavegacao::pressionaPasta(int pasta, const QString& chave) {
    QTreeWidget* arvore = this->arvore(pasta);
    if (!arvore)
        return;
    // Pressing the folder that is already open does nothing, so its tree is neither rebuilt nor
    // reselected.
    if (Navegacao().pastaVisivel != pasta) {
        // Open sheets are closed before any tree is cleared. Every folder's items are dropped,
        // because only one tree holds nodes at a time.
        emit fechaFichasSolicitado();
        for (QTreeWidget* outra : m_arvores) {
            if (outra) {
                outra->clear();
                outra->hide();
            }
        }
        for (int outra = 0; outra < Pasta::Quantidade; ++outra) {
            m_itens[outra].clear();
            m_ultimoIndice[outra] = 0;
            for (LinhaNo& linha : m_tabelas[outra].linhas)
                linha.indiceNo = 0;
        }
        Navegacao().pastaVisivel = pasta;
        Navegacao().linhaSelecionada = 1;
        // At this point m_itens is empty, so visibilidadeGrupo only refreshes the debt table; the
        // items are then built from it below.
        if (pasta == Pasta::Debitos) {
            for (int grupo = 1; grupo <= QuantidadeGrupos; ++grupo)
                visibilidadeGrupo(CodigoGrupo(grupo));
        }
        QList<int> todas;
        // Lines are passed in table order: adicionaNos skips a child whose parent item does not
        // exist yet, so parents must come first.
        for (const LinhaNo& linha : m_tabelas[pasta].linhas)
            todas.append(linha.numero);
        adicionaNos(pasta, todas);
        arvore->setEnabled(true);
        arvore->show();
        posiciona();
        arvore->setFocus();

        // When the key names no built item (for example, a node now hidden), the first top-level
        // node is chosen instead.
        QTreeWidgetItem* item = m_itens[pasta].value(NumeroDaChave(chave));
        if (!item)
            item = arvore->topLevelItem(0);
        if (item) {
            arvore->setCurrentItem(item);
            selecionaNo(item);
        }
    }
}

void TelaNavegacao::vaiPara(const PosicaoNavegacao& posicao) {
    // An empty position opens the registration folder at its first node. Focus goes to the button
    // first, and pressionaPasta then moves it to the tree.
    const int pasta = posicao.vazia() ? Pasta::Cadastro : posicao.pasta;
    m_botoes[pasta]->setFocus();
    pressionaPasta(pasta, posicao.vazia() ? QString() : posicao.chave);
}

// With no folder open, the default-constructed position is returned. The group is taken from the
// current debt whatever folder is open.
PosicaoNavegacao TelaNavegacao::posicaoAtual() const {
    PosicaoNavegacao posicao;
    const int pasta = Navegacao().pastaVisivel;
    const QTreeWidget* arvore = this->arvore(pasta);
    if (!arvore)
        return posicao;
    posicao.pasta = pasta;
    if (const QTreeWidgetItem* item = arvore->currentItem()) {
        posicao.chave = ChaveDoItem(item);
        posicao.texto = item->text(0).toUpper();
        posicao.pai = ChaveDoItem(item->parent());
    }
    posicao.grupo = RegDebito()->grupoTributo;
    return posicao;
}

void TelaNavegacao::selecionaNo(QTreeWidgetItem* item) {
    const int pasta = Navegacao().pastaVisivel;
    QTreeWidget* arvore = this->arvore(pasta);
    if (!arvore || !item)
        return;
    TabelaNos& tabela = m_tabelas[pasta];
    int numero = linhaDoItem(item);
    // Items whose key names no table line are ignored.
    if (!tabela.linha(numero))
        return;
    Navegacao().linhaSelecionada = numero;
    // Sheets close on every selection, even of the same node; fichaSolicitada below reopens one
    // when the node has a sheet.
    emit fechaFichasSolicitado();

    bool noDoGrupo = false;
    int debitos = 0;
    if (pasta == Pasta::Debitos) {
        const int linhaGrupo = LinhaDoGrupo(tabela, numero);
        const QString grupo = GrupoDaLinha(tabela, numero);
        noDoGrupo = linhaGrupo == numero;
        // When TornaGrupoCorrente returns true, the group's labels and quotas branch are refreshed
        // from the current debt and quota records.
        if (TornaGrupoCorrente(grupo)) {
            if (RegDebito()->idDebito != 0)
                rotulaDebitoCorrente(grupo, TextoDebitoCorrente(*RegDebito()));
            if (RegQuota()->idQuota != 0)
                rotulaQuotaCorrente(grupo, RegQuota()->numero);
            visibilidadeQuotas(grupo);
        }
        debitos = DebitosDoGrupo(grupo);
        const QString legenda = tabela.linha(linhaGrupo)->legenda;
        // ultimoGrupo holds the group's legend, not its code. Moving to another group collapses
        // the previous one.
        if (Navegacao().ultimoGrupo != legenda)
            recolheGrupo(Navegacao().ultimoGrupo);
        Navegacao().ultimoGrupo = legenda;
        // A group with debts is expanded; a group without debts goes through visibilidadeGrupo,
        // which removes its branch.
        if (debitos > 0) {
            if (QTreeWidgetItem* itemGrupo = m_itens[pasta].value(linhaGrupo))
                itemGrupo->setExpanded(true);
        } else {
            visibilidadeGrupo(grupo);
        }
        // The group's branch may have just been removed with the node chosen in it.
        if (!m_itens[pasta].contains(numero)) {
            // The selection falls back to the group node and is treated as one, so the container
            // step below does not run.
            numero = linhaGrupo;
            noDoGrupo = true;
        }
        item = m_itens[pasta].value(numero);
        if (!item)
            return;
        arvore->setCurrentItem(item);
    }

    const LinhaNo* destino = tabela.linha(numero);
    // Example: clicking a container whose first child has a sheet moves the current item to that
    // child, records the child's line, and requests the child's sheet.
    if (!noDoGrupo && destino->container) {
        // A container opens its first child.
        item->setExpanded(true);
        if (QTreeWidgetItem* primeiro = item->child(0)) {
            arvore->setCurrentItem(primeiro);
            destino = tabela.linha(linhaDoItem(primeiro));
            Navegacao().linhaSelecionada = destino->numero;
        }
    } else if (noDoGrupo && debitos > 0) {
        expandeGrupo(numero);
    }
    // A node without a sheet name only changes expansion and selection.
    if (!destino->ficha.isEmpty())
        emit fichaSolicitada(destino->ficha);
}

void TelaNavegacao::duploClique(QTreeWidgetItem* item) {
    // Double-clicks act only in the debts folder.
    if (Navegacao().pastaVisivel != Pasta::Debitos || !item)
        return;
    QTreeWidget* arvore = m_arvores[Pasta::Debitos];
    const TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    const LinhaNo* linha = tabela.linha(linhaDoItem(item));
    if (!linha)
        return;
    // A branch opens only when its group has debts. The quotas node also needs saldoEmQuotas and
    // at least one quota row; otherwise the double-click folds the node.
    bool expande = DebitosDoGrupo(GrupoDaLinha(tabela, linha->numero)) > 0;
    if (linha->legenda == LegendaQuotas)
        expande = expande && RegDebito()->saldoEmQuotas && DebitoCorrenteComQuotas();
    if (!expande) {
        item->setExpanded(false);
        return;
    }
    // The container just above the node is expanded too, so the opened node stays inside a visible
    // branch.
    QTreeWidgetItem* anterior = arvore->itemAbove(item);
    const LinhaNo* linhaAnterior = tabela.linha(linhaDoItem(anterior));
    if (linhaAnterior && linhaAnterior->container)
        anterior->setExpanded(true);
    item->setExpanded(true);
    arvore->setCurrentItem(item);
}

void TelaNavegacao::visibilidadeGrupo(const QString& grupo) {
    const int indice = IndiceGrupo(grupo);
    if (!indice)
        return;
    // The counts are recomputed before they are read, so the table follows the debts as stored.
    ContaDebitosPorGrupo();
    const bool comDebitos = DebitosPorGrupo()[indice - 1] > 0;
    // Quotas show only under the group of the current debt. The stored group code is trimmed, so
    // trailing blanks still match.
    const bool comQuotas =
        comDebitos && RegDebito()->grupoTributo.trimmed() == grupo && DebitoCorrenteComQuotas();
    TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    AplicaVisibilidadeGrupo(tabela, grupo, comDebitos, comQuotas);

    // The table is always updated; the tree is updated only when the debts folder is open and
    // built.
    if (Navegacao().pastaVisivel != Pasta::Debitos || m_itens[Pasta::Debitos].isEmpty())
        return;
    const int linhaGrupo = LinhaGrupoPorCodigo(tabela, grupo);
    QTreeWidgetItem* itemGrupo = m_itens[Pasta::Debitos].value(linhaGrupo);
    if (!itemGrupo)
        return;
    if (comDebitos) {
        // Nodes are added only when the group item has no children, that is, after its branch was
        // removed.
        if (itemGrupo->childCount() == 0)
            adicionaNos(Pasta::Debitos, LinhasAbaixo(tabela, linhaGrupo));
        expandeGrupo(linhaGrupo);
    } else {
        // A group without debts shows its node alone.
        removeNos(Pasta::Debitos, LinhasAbaixo(tabela, linhaGrupo));
        itemGrupo->setExpanded(false);
    }
}

void TelaNavegacao::visibilidadeQuotas(const QString& grupo) {
    const int quotas = linhaQuotas(grupo);
    // A group with no quotas line in its table is left as it is.
    if (!quotas)
        return;
    const bool comQuotas = DebitoCorrenteComQuotas();
    TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    AplicaVisibilidadeQuotas(tabela, grupo, comQuotas);

    QTreeWidgetItem* itemQuotas = m_itens[Pasta::Debitos].value(quotas);
    if (Navegacao().pastaVisivel != Pasta::Debitos || !itemQuotas)
        return;
    const QList<int> abaixo = LinhasAbaixo(tabela, quotas);
    // With quotas, the nodes below are added and every container among them is expanded; without
    // quotas, they are removed and the quotas node collapsed.
    if (comQuotas) {
        adicionaNos(Pasta::Debitos, abaixo);
        itemQuotas->setExpanded(true);
        for (int numero : abaixo) {
            if (tabela.linha(numero)->container) {
                if (QTreeWidgetItem* item = m_itens[Pasta::Debitos].value(numero))
                    item->setExpanded(true);
            }
        }
    } else {
        removeNos(Pasta::Debitos, abaixo);
        itemQuotas->setExpanded(false);
    }
}

void TelaNavegacao::acompanhaDebitoCorrente(const QString& grupo) {
    // Group visibility runs first, so the nodes exist before they are relabelled; the quotas
    // branch is then refreshed under the new labels.
    visibilidadeGrupo(grupo);
    const DadosDebito& debito = *RegDebito();
    if (debito.idDebito != 0 && debito.grupoTributo == grupo) {
        rotulaDebitoCorrente(grupo, TextoDebitoCorrente(debito));
        if (RegQuota()->idQuota != 0)
            rotulaQuotaCorrente(grupo, RegQuota()->numero);
    }
    visibilidadeQuotas(grupo);
}

void TelaNavegacao::rotulaDebitoCorrente(const QString& grupo, const QString& texto) {
    TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    const int numero =
        LinhaFilha(tabela, LinhaGrupoPorCodigo(tabela, grupo), LegendaDebitoCorrente);
    if (!numero)
        return;
    // The text is kept in the table as well, so a node built later by adicionaNos shows the same
    // label.
    tabela.linha(numero)->textoExibido = texto;
    if (QTreeWidgetItem* item = m_itens[Pasta::Debitos].value(numero))
        item->setText(0, texto);
}

void TelaNavegacao::rotulaQuotaCorrente(const QString& grupo, const QString& numeroQuota) {
    TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    const int quotas = linhaQuotas(grupo);
    const int numero = quotas ? LinhaFilha(tabela, quotas, LegendaQuotaCorrente) : 0;
    if (!numero)
        return;
    const QString texto = TextoQuotaCorrente(numeroQuota);
    tabela.linha(numero)->textoExibido = texto;
    if (QTreeWidgetItem* item = m_itens[Pasta::Debitos].value(numero))
        item->setText(0, texto);
}

void TelaNavegacao::focaArvore() {
    if (QTreeWidget* arvore = this->arvore(Navegacao().pastaVisivel))
        arvore->setFocus();
}

void TelaNavegacao::adicionaNos(int pasta, const QList<int>& linhas) {
    QTreeWidget* arvore = m_arvores[pasta];
    TabelaNos& tabela = m_tabelas[pasta];
    QHash<int, QTreeWidgetItem*>& itens = m_itens[pasta];
    for (int numero : linhas) {
        LinhaNo* linha = tabela.linha(numero);
        // Lines already built, lines LinhaTemNo rejects, and children whose parent has no item are
        // skipped, so a hidden parent hides its whole subtree.
        if (!linha || itens.contains(numero) || !LinhaTemNo(tabela, *linha))
            continue;
        QTreeWidgetItem* pai = linha->temPai() ? itens.value(linha->pai) : nullptr;
        if (linha->temPai() && !pai)
            continue;
        auto* item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, linha->textoExibido);
        item->setData(0, Qt::UserRole, ChaveNo(numero));
        // indiceNo numbers the nodes in creation order within each folder.
        linha->indiceNo = ++m_ultimoIndice[pasta];
        itens.insert(numero, item);
        // When built, the node with legend "CPMF" in the debts tree is scrolled into view.
        if (pasta == Pasta::Debitos && linha->legenda == QLatin1String("CPMF"))
            arvore->scrollToItem(item);
    }
}

void TelaNavegacao::removeNos(int pasta, const QList<int>& linhas) {
    // Children come after their parents in table order: removing from the end deletes every
    // node before its parent would.
    for (auto numero = linhas.crbegin(); numero != linhas.crend(); ++numero) {
        // A line with no item gives null from take, and deleting null does nothing. Deleting an
        // item also removes it from its tree.
        delete m_itens[pasta].take(*numero);
        if (LinhaNo* linha = m_tabelas[pasta].linha(*numero))
            linha->indiceNo = 0;
    }
}

void TelaNavegacao::expandeGrupo(int linhaGrupo) {
    const QHash<int, QTreeWidgetItem*>& itens = m_itens[Pasta::Debitos];
    const TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    if (QTreeWidgetItem* item = itens.value(linhaGrupo))
        item->setExpanded(true);
    for (int numero : LinhasAbaixo(tabela, linhaGrupo)) {
        if (tabela.linha(numero)->container) {
            if (QTreeWidgetItem* item = itens.value(numero))
                item->setExpanded(true);
        }
    }
}

// Only top-level lines are matched, and the first match wins.
void TelaNavegacao::recolheGrupo(const QString& legenda) {
    if (legenda.isEmpty())
        return;
    const TabelaNos& tabela = m_tabelas[Pasta::Debitos];
    for (const LinhaNo& linha : tabela.linhas) {
        if (!linha.temPai() && linha.legenda == legenda) {
            if (QTreeWidgetItem* item = m_itens[Pasta::Debitos].value(linha.numero))
                item->setExpanded(false);
            return;
        }
    }
}

void TelaNavegacao::posiciona() {
    // Deleting a layout item does not delete its widget, so the buttons and trees survive this
    // rebuild.
    while (m_layout->count() > 0)
        delete m_layout->takeAt(0);
    const int visivel = Navegacao().pastaVisivel;
    for (int pasta = 0; pasta < Pasta::Quantidade; ++pasta) {
        m_layout->addWidget(m_botoes[pasta]);
        // The open tree gets stretch factor 1. With no tree open, a trailing stretch keeps the
        // buttons at the top.
        if (pasta == visivel && m_arvores[pasta])
            m_layout->addWidget(m_arvores[pasta], 1);
    }
    if (!arvore(visivel))
        m_layout->addStretch(1);
    // The buttons below the open tree stand a little above the panel's bottom; under the
    // last folder's tree only a narrow margin is left.
    const int margemInferior = visivel == Pasta::Resumo ? 9 : 25;
    m_layout->setContentsMargins(4, 4, 4, margemInferior);
}

bool TelaNavegacao::eventFilter(QObject* objeto, QEvent* evento) {
    for (QTreeWidget* arvore : m_arvores) {
        if (!arvore)
            continue;
        if (objeto == arvore && evento->type() == QEvent::KeyPress) {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // Enter on a tree selects its current node as a click would, and the event is
            // consumed.
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                selecionaNo(arvore->currentItem());
                return true;
            }
        }
        if (objeto == arvore->viewport()) {
            // The right button neither selects nor opens a menu.
            switch (evento->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                if (static_cast<QMouseEvent*>(evento)->button() == Qt::RightButton)
                    return true;
                break;
            default:
                break;
            }
        }
    }
    // All other events continue to the base class.
    return QWidget::eventFilter(objeto, evento);
}
