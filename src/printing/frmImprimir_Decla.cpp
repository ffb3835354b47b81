/*
 * Lets the user choose which declarations to print and, when exactly one is chosen, whether to
 * print it whole or only some of its debts. The caller reads the result through pedido() after the
 * dialog is accepted. A change in the declaration list reloads the debt table and resets the
 * "completa" box. The box and the debt selection together decide whether Ok is enabled. confirma
 * copies the choices into m_pedido and accepts. The debt table keeps each debt's id in column 0,
 * and confirma reads it back from there.
 */
#include "printing/frmImprimir_Decla.h"

#include "base/formatacao.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/records.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Cells can be selected but not edited. Amounts are aligned to the right.
QTableWidgetItem* Celula(const QString& texto, bool valor = false) {
    auto* celula = new QTableWidgetItem(texto);
    celula->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (valor)
        celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return celula;
}

Moeda Coluna(const QSqlRecord& r, const char* coluna) {
    // Reads a money column by its name and converts it through Moeda::deVariant.
    return Moeda::deVariant(r.value(QLatin1String(coluna)));
}

} // namespace

frmImprimir_Decla::frmImprimir_Decla(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImprimir_Decla"));
    setWindowTitle(QStringLiteral("Imprimir Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* rotulo = new QLabel(QStringLiteral("Selecionar as declarações a serem impressas:"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    m_declaracoes = TelaListaDeclaracoes::EscolhaMultipla(QStringLiteral("grdImpressao"), rotulo, this);

    m_completa = new QCheckBox(QStringLiteral("Declaração co&mpleta"), this);
    m_completa->setObjectName(QStringLiteral("chkdeclaracaoCompleta"));
    // The box starts checked and locked: printing the whole declaration is the only choice until
    // one declaration with debts is chosen.
    m_completa->setChecked(true);
    m_completa->setEnabled(false);
    auto* aviso = new QLabel(QStringLiteral("Para imprimir partes da declaração selecionada, desmarcar o item  "
                                            "''Declaração Completa''     e, a seguir, selecionar os débitos desejados."),
                             this);
    aviso->setObjectName(QStringLiteral("lblAviso"));
    aviso->setWordWrap(true);

    // Six columns. Only column 0 carries data beyond its text, namely the debt id stored under
    // Qt::UserRole.
    m_debitos = new QTableWidget(0, 6, this);
    m_debitos->setObjectName(QStringLiteral("grdDebito"));
    m_debitos->setAccessibleName(QStringLiteral("Débitos"));
    m_debitos->setHorizontalHeaderLabels({QStringLiteral("Grupo"), QStringLiteral("Código da Receita"),
                                          QStringLiteral("Débitos/Quotas"), QStringLiteral("Período de Apuração"),
                                          QStringLiteral("Débitos Apurados"), QStringLiteral("Créditos Vinculados")});
    m_debitos->verticalHeader()->hide();
    m_debitos->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With MultiSelection each click adds or removes a row, so several debts can be picked without
    // holding a modifier key.
    m_debitos->setSelectionMode(QAbstractItemView::MultiSelection);
    m_debitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_debitos->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_debitos->horizontalHeader()->setStretchLastSection(true);
    // The table stays disabled while the whole declaration is to be printed. completaMudou enables
    // it when the box is cleared.
    m_debitos->setEnabled(false);

    m_ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    auto* todas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), this);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);
    // Ok stays disabled until declaracoesEscolhidas finds a valid choice.
    m_ok->setEnabled(false);

    auto* botoes = BotoesADireita({m_ok, todas, cancelar, ajuda});
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_declaracoes, 1);
    disposicao->addWidget(m_completa);
    disposicao->addWidget(aviso);
    disposicao->addWidget(m_debitos, 1);
    disposicao->addLayout(botoes);
    resize(780, 560);

    connect(m_declaracoes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmImprimir_Decla::declaracoesEscolhidas);
    connect(m_completa, &QCheckBox::toggled, this, &frmImprimir_Decla::completaMudou);
    connect(m_debitos, &QTableWidget::itemSelectionChanged, this, &frmImprimir_Decla::debitosEscolhidos);
    connect(m_ok, &QPushButton::clicked, this, &frmImprimir_Decla::confirma);
    connect(todas, &QPushButton::clicked, this, &frmImprimir_Decla::todas);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, 0); });
    // Choosing a declaration through escolhida goes straight to confirma. confirma checks Ok's
    // state itself, so this path cannot get around a disabled Ok.
    connect(m_declaracoes, &TelaListaDeclaracoes::escolhida, this, &frmImprimir_Decla::confirma);

    // The open declaration is the likely one: chosen to start with.
    m_declaracoes->seleciona(RegDeclaracao()->id);
}

void frmImprimir_Decla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_declaracoes->setFocus();
}

void frmImprimir_Decla::mostraDebitos(int idDeclaracao) {
    // Both the rows and any selection are cleared. An id of 0 means there is not exactly one
    // declaration, and the table is then left empty.
    m_debitos->clearSelection();
    m_debitos->setRowCount(0);
    if (idDeclaracao == 0)
        return;
    QSqlQuery linhas = Executa(MontaSQLFicha(QStringLiteral("DEBITO"), idDeclaracao));
    while (linhas.next()) {
        const QSqlRecord r = linhas.record();
        const int linha = m_debitos->rowCount();
        m_debitos->insertRow(linha);
        const QString receita = r.value(QStringLiteral("Co_Receita")).toString().trimmed();
        // The linked credits shown are the sum of six total columns of the debt row.
        // Va_Creditos_Vinculados_Quotas is not part of that sum.
        const Moeda creditos = Coluna(r, "Va_Pagamentos_DARF") + Coluna(r, "Va_Exigibilidade_Suspensa") +
                               Coluna(r, "VA_Parcelamento_Formalizado") + Coluna(r, "Va_Compensacao_Sem_Darf") +
                               Coluna(r, "VA_Deducao_com_darf") + Coluna(r, "Va_Compensacao_Com_Darf");
        auto* grupo = Celula(r.value(QStringLiteral("Co_Grupo_Tributo")).toString().trimmed());
        // The debt id is kept on the first cell. confirma reads it from there, so this column must
        // stay at index 0.
        grupo->setData(Qt::UserRole, r.value(QStringLiteral("id_debito")));
        m_debitos->setItem(linha, 0, grupo);
        m_debitos->setItem(linha, 1,
                           Celula(receita.size() == 6 ? AplicaMascara(receita, MascaraReceita)
                                                      : AplicaMascara(receita, QStringLiteral("@@@@"))));
        m_debitos->setItem(linha, 2,
                           Celula(r.value(QStringLiteral("In_Tipo")).toString().trimmed() == u"1"
                                      ? QStringLiteral("Débito")
                                      : QStringLiteral("Quotas")));
        m_debitos->setItem(linha, 3, Celula(r.value(QStringLiteral("No_Pa")).toString()));
        m_debitos->setItem(linha, 4, Celula(FormataValor(Coluna(r, "Va_Debito")), true));
        m_debitos->setItem(linha, 5, Celula(FormataValor(creditos), true));
    }
}

void frmImprimir_Decla::declaracoesEscolhidas() {
    const QList<int> escolhidas = m_declaracoes->selecionadas();
    // Debts are listed only when exactly one declaration is chosen. With none, or with several,
    // the table is emptied and whole printing is forced.
    const bool uma = escolhidas.size() == 1;
    mostraDebitos(uma ? escolhidas.first() : 0);
    if (!uma) {
        // If the box was unchecked, setChecked(true) fires completaMudou, which disables the debt
        // table again.
        m_completa->setChecked(true);
        m_completa->setEnabled(false);
    } else {
        // The box becomes usable only when the chosen declaration has at least one debt row.
        m_completa->setEnabled(m_debitos->rowCount() > 0);
    }
    // Ok needs at least one declaration plus either whole printing or at least one chosen debt.
    // For example, with one declaration, the box cleared and no debt selected, Ok is disabled.
    m_ok->setEnabled(!escolhidas.isEmpty() && (m_completa->isChecked() || !m_debitos->selectedItems().isEmpty()));
    // Ok becomes the default button, and so takes Enter, only while it is enabled.
    m_ok->setDefault(m_ok->isEnabled());
}

void frmImprimir_Decla::completaMudou() {
    const bool completa = m_completa->isChecked();
    // Debts can be picked only when whole printing is off. Checking the box drops any debts
    // already picked, so the request never carries stale ids.
    m_debitos->setEnabled(!completa);
    if (completa)
        m_debitos->clearSelection();
    m_ok->setEnabled(completa ? !m_declaracoes->selecionadas().isEmpty() : !m_debitos->selectedItems().isEmpty());
}

void frmImprimir_Decla::debitosEscolhidos() {
    // While the box is checked, Ok depends only on the declaration list, which
    // declaracoesEscolhidas already handles.
    if (!m_completa->isChecked())
        m_ok->setEnabled(!m_debitos->selectedItems().isEmpty());
}

void frmImprimir_Decla::todas() {
    // After alternaTodas changes the list's selection, whole printing is forced and locked, as it
    // is whenever several declarations are chosen.
    m_declaracoes->alternaTodas();
    m_completa->setChecked(true);
    m_completa->setEnabled(false);
}

void frmImprimir_Decla::confirma() {
    // This guard matters on the escolhida path, which reaches confirma without the Ok button being
    // pressed.
    if (!m_ok->isEnabled())
        return;
    // Reset so that debts from an earlier confirmation do not carry over into a whole-declaration
    // request.
    m_pedido = {};
    m_pedido.declaracoes = m_declaracoes->selecionadas();
    m_pedido.completa = m_completa->isChecked();
    if (!m_pedido.completa) {
        // The debts in the order they were chosen.
        const QModelIndexList linhas = m_debitos->selectionModel()->selectedRows();
        for (const QModelIndex& linha : linhas)
            m_pedido.debitos << m_debitos->item(linha.row(), 0)->data(Qt::UserRole).toInt();
    }
    accept();
}
