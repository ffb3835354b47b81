/*
 * Runs a list sheet made of a grid of the owner's records, an entry panel of declared boxes, and
 * either the Incluir/Alterar/Excluir buttons or Ok/Cancelar. The state is EdicaoGrid while
 * browsing and EdicaoIncluir or EdicaoAlterar while a record is entered. mudaEstado copies the
 * state into the EstadosEdicao member that m_palavra names and swaps the panels. Boxes do not
 * write when left. confirma runs the field and record checks, writes the whole record in one
 * transaction together with gravaJunto, and then finds its row again. defineLista, mostraNaGrade
 * and defineTotal set up what abre lays out.
 */
#include "ui/FichaLista.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "ui/TelaCores.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString TextoConfirmaExclusao = QStringLiteral("Confirma exclusão do registro selecionado?");

QWidget* Painel(const QString& nome, QWidget* pai) {
    auto* painel = new QWidget(pai);
    painel->setObjectName(nome);
    return painel;
}

} // namespace

FichaLista::FichaLista(const QString& tabela, QString EstadoFichas::*palavra, QWidget* parent)
    : Ficha(tabela, parent), m_palavra(palavra) {
    // Values wait in the boxes until Ok; leaving a box only checks it.
    defineGravaAoSair(false);

    m_painelEntrada = Painel(QStringLiteral("Picture2"), this);
    m_panInclAltExc = Painel(QStringLiteral("panInclAltExc"), this);
    m_pancmdOkCancel = Painel(QStringLiteral("pancmdOkCancel"), this);
    m_incluir = CriaBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"), m_panInclAltExc);
    m_alterar = CriaBotao(QStringLiteral("cmdAlterar"), QStringLiteral("A&lterar"), m_panInclAltExc);
    m_excluir = CriaBotao(QStringLiteral("cmdExcluir"), QStringLiteral("E&xcluir"), m_panInclAltExc);
    m_ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), m_pancmdOkCancel);
    m_cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), m_pancmdOkCancel);
    auto* botoes = new QVBoxLayout(m_panInclAltExc);
    for (QPushButton* botao : {m_incluir, m_alterar, m_excluir})
        botoes->addWidget(botao);
    botoes->addStretch();
    auto* confirmacao = new QVBoxLayout(m_pancmdOkCancel);
    for (QPushButton* botao : {m_ok, m_cancelar})
        confirmacao->addWidget(botao);
    confirmacao->addStretch();

    m_picGrid = Painel(QStringLiteral("PicGrid"), this);
    m_grade = new QTableView(m_picGrid);
    m_grade->setObjectName(QStringLiteral("TDBGrid"));
    m_grade->setAccessibleName(QStringLiteral("Registros"));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Grid rows are used as rows of the bound model throughout (linhaAtual, vaiParaLinha).
    m_modeloGrade = new ModeloGrade(this);
    m_modeloGrade->setSourceModel(vinculo()->modelo());
    m_grade->setModel(m_modeloGrade);
    auto* gradeLayout = new QVBoxLayout(m_picGrid);
    gradeLayout->setContentsMargins(0, 0, 0, 0);
    gradeLayout->addWidget(m_grade);

    m_rotuloTotal = new QLabel(this);
    m_rotuloTotal->setObjectName(QStringLiteral("lblTotal"));
    m_valorTotal = new QLabel(this);
    m_valorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    m_valorTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rotuloTotal->setBuddy(m_valorTotal);

    auto* topo = new QHBoxLayout;
    topo->addWidget(m_painelEntrada, 1);
    topo->addWidget(m_panInclAltExc);
    topo->addWidget(m_pancmdOkCancel);
    auto* linhaTotal = new QHBoxLayout;
    linhaTotal->addStretch();
    linhaTotal->addWidget(m_rotuloTotal);
    linhaTotal->addWidget(m_valorTotal);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(m_picGrid, 1);
    principal->addLayout(linhaTotal);

    connect(m_incluir, &QPushButton::clicked, this, &FichaLista::inclui);
    connect(m_alterar, &QPushButton::clicked, this, &FichaLista::altera);
    connect(m_excluir, &QPushButton::clicked, this, &FichaLista::exclui);
    connect(m_ok, &QPushButton::clicked, this, &FichaLista::confirma);
    connect(m_cancelar, &QPushButton::clicked, this, &FichaLista::cancela);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] {
                // A new grid row reloads the boxes only while browsing, so a record being entered
                // is not overwritten.
                if (m_estado == EdicaoGrid)
                    mostraLinhaAtual();
            });
}

void FichaLista::defineLista(const QString& colunaDono, int dono, const QString& ordem,
                             const QStringList& chave, const QString& colunaSequencia) {
    m_colunaDono = colunaDono;
    m_dono = dono;
    m_colunaSequencia = colunaSequencia;
    vinculo()->defineOrdem(ordem);
    // An empty key list leaves the binding's key as it was.
    if (!chave.isEmpty())
        vinculo()->defineChave(chave);
}

void FichaLista::mostraNaGrade(const QString& coluna, const QString& titulo,
                               ModeloGrade::Formato formato) {
    // The model column is found by name and its index kept in m_ordemGrade, so abre shows the
    // columns in the order they were declared.
    const int indice = vinculo()->modelo()->record().indexOf(coluna);
    m_modeloGrade->mostraColuna(indice, titulo, formato);
    m_ordemGrade.append(indice);
}

void FichaLista::mostraNaGrade(const QString& coluna, const QString& titulo,
                               ModeloGrade::Formatacao formatacao) {
    const int indice = vinculo()->modelo()->record().indexOf(coluna);
    m_modeloGrade->mostraColuna(indice, titulo, std::move(formatacao));
    m_ordemGrade.append(indice);
}

void FichaLista::acrescentaNaGrade(const QString& titulo, ModeloGrade::Calculo calculo) {
    // A computed column, always formatted as an amount and not part of the ordering done in abre.
    m_modeloGrade->acrescentaColuna(titulo, ModeloGrade::Formato::Valor, std::move(calculo));
}

void FichaLista::defineTotal(const QString& coluna, const QString& rotulo) {
    m_colunaTotal = coluna;
    m_rotuloTotal->setText(rotulo);
    m_valorTotal->setAccessibleName(rotulo);
}

void FichaLista::defineSemAlteracao() {
    // altera then does nothing, and its button stays hidden.
    m_alteravel = false;
    m_alterar->hide();
}

bool FichaLista::confirmaExclusao() {
    return MostraTexto(TextoConfirmaExclusao, Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
}

bool FichaLista::selecionaLinha() {
    // Every record of the owner that meets m_condicao, all listed at once.
    return vinculo()->selecionaTodas(m_colunaDono, m_dono, m_condicao);
}

void FichaLista::abre() {
    selecionaLinha();
    const int colunas = vinculo()->modelo()->columnCount();
    // Every model column not declared for the grid is hidden.
    for (int coluna = 0; coluna < colunas; ++coluna)
        m_grade->setColumnHidden(coluna, !m_modeloGrade->mostrada(coluna));
    QHeaderView* cabecalho = m_grade->horizontalHeader();
    // Each declared column is moved to its declared position: with m_ordemGrade [3, 1], logical 3
    // goes to position 0, then logical 1 to position 1.
    for (int posicao = 0; posicao < m_ordemGrade.size(); ++posicao)
        cabecalho->moveSection(cabecalho->visualIndex(m_ordemGrade.at(posicao)), posicao);
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Tab and Enter go from the last field of the entry panel to "&Ok", then "&Cancelar".
    if (QWidget* ultimo = ultimoCampoDaEntrada()) {
        QWidget::setTabOrder(ultimo, m_ok);
        QWidget::setTabOrder(m_ok, m_cancelar);
    }
    // Browsing starts on the first row; vaiParaLinha also loads the boxes from it, or binds row -1
    // when there is none.
    mudaEstado(EdicaoGrid);
    vaiParaLinha(0);
    atualizaTotal();
    // The keyboard starts on the list when it has records, else on "&Incluir".
    if (linhaAtual() >= 0)
        m_grade->setFocus();
    else
        m_incluir->setFocus();
}

QWidget* FichaLista::ultimoCampoDaEntrada() const {
    QWidget* ultimo = nullptr;
    // Follows the focus chain once round from the panel and keeps the last descendant that takes
    // Tab focus; null when the panel has none.
    for (QWidget* w = m_painelEntrada->nextInFocusChain(); w && w != m_painelEntrada;
         w = w->nextInFocusChain()) {
        if (m_painelEntrada->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->isWindow())
            ultimo = w;
    }
    return ultimo;
}

int FichaLista::linhaAtual() const {
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

bool FichaLista::posicionaNoRegistro(const std::function<bool(const QSqlRecord&)>& condicao) {
    // Only while browsing; moves to the first row that matches and loads it.
    if (m_estado != EdicaoGrid)
        return false;
    const QSqlTableModel* modelo = vinculo()->modelo();
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        if (condicao(modelo->record(linha))) {
            vaiParaLinha(linha);
            return true;
        }
    }
    return false;
}

void FichaLista::vaiParaLinha(int linha) {
    const int linhas = vinculo()->modelo()->rowCount();
    if (linhas == 0) {
        m_grade->setCurrentIndex({});
    } else {
        // Out-of-range rows are pulled in: with 5 rows, -1 becomes 0 and 7 becomes 4.
        linha = std::clamp(linha, 0, linhas - 1);
        // The first column the user sees, so that the list does not scroll sideways.
        const QHeaderView* cabecalho = m_grade->horizontalHeader();
        int coluna = 0;
        // If every column is hidden, the last one looked at is used.
        for (int posicao = 0; posicao < cabecalho->count(); ++posicao) {
            coluna = cabecalho->logicalIndex(posicao);
            if (!m_grade->isColumnHidden(coluna))
                break;
        }
        m_grade->setCurrentIndex(m_modeloGrade->index(linha, coluna));
    }
    mostraLinhaAtual();
}

void FichaLista::mostraLinhaAtual() {
    // The grid's row, -1 when there is none, becomes the bound row before loading.
    vinculo()->defineLinha(linhaAtual());
    carrega();
    const bool temRegistro = linhaAtual() >= 0;
    m_alterar->setEnabled(temRegistro);
    m_excluir->setEnabled(temRegistro);
    aposMostrarLinha();
}

void FichaLista::mudaEstado(const QString& estado) {
    m_estado = estado;
    // The state is also stored in the EstadosEdicao member chosen at construction.
    EstadosEdicao().*m_palavra = estado;
    const bool editando = estado != EdicaoGrid;
    // The entry panel and the grid are enabled in turn, and only one of the two button panels is
    // shown.
    m_painelEntrada->setEnabled(editando);
    m_picGrid->setEnabled(!editando);
    m_panInclAltExc->setVisible(!editando);
    m_pancmdOkCancel->setVisible(editando);
    m_pancmdOkCancel->setEnabled(editando);
    // Entry fields white while a record is entered, grey while browsing.
    ColoreCampos(this, estado, 4, 1);
    // The main navigation is disabled while a record is entered, when there is one.
    if (ControleNavegacao* navegacao = NavegacaoAtual())
        navegacao->habilitaNavegacao(!editando);
    aposMudarEstado();
}

void FichaLista::inclui() {
    if (m_estado != EdicaoGrid)
        return;
    mudaEstado(EdicaoIncluir);
    // Row -1 is bound before loading, so the boxes load for no row before aoIncluir runs.
    vinculo()->defineLinha(-1);
    carrega();
    aoIncluir();
    // Entered as by Tab, so that typing replaces what the first box shows.
    if (!caixas().isEmpty())
        EntraNaCaixa(caixas().first());
}

void FichaLista::altera() {
    // Needs a current row and an alterable list, and works only from browsing.
    if (m_estado != EdicaoGrid || linhaAtual() < 0 || !m_alteravel)
        return;
    // The row is remembered because confirma writes it and a failed write binds it again.
    m_linhaAlterada = linhaAtual();
    mudaEstado(EdicaoAlterar);
    if (!caixas().isEmpty())
        EntraNaCaixa(caixas().first());
}

bool FichaLista::confirma() {
    if (m_estado == EdicaoGrid)
        return false;
    // A value its own check refuses keeps the record pending; the box has the focus back.
    if (!confirmaCampoAtual())
        return false;
    // Ok and Cancelar are disabled during the record check and the write, so another click cannot
    // start a second confirmation; every return after this enables them again.
    m_pancmdOkCancel->setEnabled(false);
    if (!criticaRegistro()) {
        m_pancmdOkCancel->setEnabled(true);
        return false;
    }

    QSqlTableModel* modelo = vinculo()->modelo();
    const bool incluindo = m_estado == EdicaoIncluir;
    QVariant sequencia;
    const bool gravou = vinculo()->gravaEmTransacao(
        [&] {
            if (incluindo) {
                // The new row goes at the end; the sequence is computed before insertRow, so the
                // empty row does not take part.
                const int linha = modelo->rowCount();
                sequencia = proximaSequencia();
                modelo->insertRow(linha);
                vinculo()->defineLinha(linha);
                vinculo()->poeColuna(m_colunaDono, m_dono);
                if (!m_colunaSequencia.isEmpty())
                    vinculo()->poeColuna(m_colunaSequencia, sequencia);
            } else {
                // An alteration keeps its stored sequence, which then finds the row after writing.
                vinculo()->defineLinha(m_linhaAlterada);
                if (!m_colunaSequencia.isEmpty())
                    sequencia = vinculo()->valorGravado(m_colunaSequencia);
            }
            // The boxes go into the row after the owner and sequence columns, then
            // completaRegistro runs on the filled row.
            vinculo()->poeCaixasNaLinha();
            completaRegistro();
        },
        [this] { return gravaJunto(); });
    m_pancmdOkCancel->setEnabled(true);
    if (!gravou) {
        // The record stays pending, as typed, for another try or a cancel.
        vinculo()->defineLinha(incluindo ? -1 : m_linhaAlterada);
        return false;
    }

    // The row to show is found by the sequence when the list has one, else as the record just
    // inserted, else as the altered row.
    const int linha = !m_colunaSequencia.isEmpty() ? linhaDaSequencia(sequencia)
                      : incluindo                  ? linhaDoNovoRegistro()
                                                   : m_linhaAlterada;
    m_linhaAlterada = -1;
    mudaEstado(EdicaoGrid);
    vaiParaLinha(linha);
    atualizaTotal();
    m_grade->setFocus();
    return true;
}

void FichaLista::cancela() {
    if (m_estado == EdicaoGrid)
        return;
    m_linhaAlterada = -1;
    // Every change the model holds and has not written is dropped before browsing again.
    vinculo()->modelo()->revertAll();
    mudaEstado(EdicaoGrid);
    mostraLinhaAtual();
    if (linhaAtual() >= 0)
        m_grade->setFocus();
    else
        m_incluir->setFocus();
}

void FichaLista::exclui() {
    const int linha = linhaAtual();
    if (m_estado != EdicaoGrid || linha < 0)
        return;
    if (confirmaExclusao()) {
        QSqlTableModel* modelo = vinculo()->modelo();
        // After a delete the previous row is shown; deleting row 0 shows the new row 0, through
        // the clamp in vaiParaLinha.
        if (vinculo()->gravaEmTransacao([&] { modelo->removeRow(linha); },
                                        [this] { return gravaJunto(); }))
            vaiParaLinha(linha - 1);
    }
    // Runs whether or not the delete was confirmed or written.
    atualizaTotal();
    if (linhaAtual() >= 0)
        m_grade->setFocus();
    else
        m_incluir->setFocus();
}

int FichaLista::linhaDaSequencia(const QVariant& sequencia) const {
    const QSqlTableModel* modelo = vinculo()->modelo();
    const int coluna = modelo->record().indexOf(m_colunaSequencia);
    // Sequences are compared as stored values; with no match the last row is taken.
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        if (modelo->data(modelo->index(linha, coluna), Qt::EditRole) == sequencia)
            return linha;
    return modelo->rowCount() - 1;
}

int FichaLista::linhaDoNovoRegistro() const {
    // A table keyed by its own counter: the record the insert just numbered.
    const QSqlTableModel* modelo = vinculo()->modelo();
    const QSqlIndex chave = modelo->primaryKey();
    QSqlQuery ultimo(modelo->database());
    // Only for a single-column key: SQLite's last_insert_rowid on the model's connection gives the
    // key just numbered; otherwise, or with no match, the last row is taken.
    if (chave.count() == 1 && ultimo.exec(QStringLiteral("SELECT last_insert_rowid()")) &&
        ultimo.next()) {
        const int coluna = modelo->record().indexOf(chave.fieldName(0));
        for (int linha = 0; linha < modelo->rowCount(); ++linha)
            if (modelo->data(modelo->index(linha, coluna), Qt::EditRole) == ultimo.value(0))
                return linha;
    }
    return modelo->rowCount() - 1;
}

QVariant FichaLista::proximaSequencia() const {
    const QSqlTableModel* modelo = vinculo()->modelo();
    const int coluna = modelo->record().indexOf(m_colunaSequencia);
    // Max plus one over the loaded rows: sequences 1, 2, 5 give 6; no rows give 1; a null counts
    // as 0.
    qlonglong maior = 0;
    for (int linha = 0; linha < modelo->rowCount(); ++linha)
        maior = std::max(maior, modelo->data(modelo->index(linha, coluna), Qt::EditRole).toLongLong());
    return maior + 1;
}

Moeda FichaLista::total() const {
    const QSqlTableModel* modelo = vinculo()->modelo();
    const int coluna = modelo->record().indexOf(m_colunaTotal);
    Moeda soma;
    // A total column that is not found (index -1) leaves the sum at zero.
    for (int linha = 0; coluna >= 0 && linha < modelo->rowCount(); ++linha)
        soma += Moeda::deVariant(modelo->data(modelo->index(linha, coluna), Qt::EditRole));
    return soma;
}

void FichaLista::atualizaTotal() {
    // Does nothing until defineTotal names a column.
    if (!m_colunaTotal.isEmpty())
        m_valorTotal->setText(FormataValor(total()));
}
