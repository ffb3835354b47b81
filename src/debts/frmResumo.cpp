/*
 * Shows the open declaration's summary in a read-only table, with one row per tax group for debts,
 * linked credits and balance, followed by a bold TOTAL row. atualiza computes the summary from the
 * declaration's id, stores it with GravaResumo, rebuilds every row, and shows the footer note only
 * when a group's credits exceed a debt. The constructor lays out the title, the table and the
 * footer and calls atualiza once; after that the table changes only when atualiza runs again.
 */
#include "debts/frmResumo.h"

#include "base/formatacao.h"
#include "debts/saldos_debito.h"
#include "store/records.h"
#include "ui/TelaJanelas.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The embedded newline splits the note over two lines of the footer label, with the second
// indented by spaces.
const QString TextoExcede = QStringLiteral("( * ) Há um ou mais débitos") +
                            QStringLiteral(" cuja soma dos créditos vinculados excede o valor do ") +
                            QStringLiteral("\n") +
                            QStringLiteral("        débito. Acione a verificação de pendências para identificá-los.");

QTableWidgetItem* Celula(const QString& texto, bool valor) {
    auto* celula = new QTableWidgetItem(texto);
    // Without Qt::ItemIsEditable a cell cannot be edited even apart from the table's
    // NoEditTriggers; only amount cells are right-aligned.
    celula->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (valor)
        celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return celula;
}

QString Valor(const SomaExibida& soma) {
    // A missing sum is shown as a default-constructed Moeda, formatted like any other amount.
    return FormataValor(soma.value_or(Moeda()));
}

} // namespace

frmResumo::frmResumo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResumo"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(CriaTituloFicha(QStringLiteral("Resumo dos Débitos/Créditos"), this));
    m_tabela = new QTableWidget(this);
    m_tabela->setObjectName(QStringLiteral("grdResumo"));
    m_tabela->setAccessibleName(QStringLiteral("Resumo dos Débitos/Créditos"));
    m_tabela->setColumnCount(4);
    m_tabela->setHorizontalHeaderLabels({QStringLiteral("Grupo de Tributo"), QStringLiteral("Débitos Apurados"),
                                         QStringLiteral("Créditos Vinculados"), QStringLiteral("Saldo a Pagar")});
    m_tabela->verticalHeader()->hide();
    m_tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    // The amounts share equally what the group's name leaves.
    QHeaderView* cabecalho = m_tabela->horizontalHeader();
    cabecalho->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int coluna = 1; coluna < 4; ++coluna)
        cabecalho->setSectionResizeMode(coluna, QHeaderView::Stretch);
    principal->addWidget(m_tabela, 1);
    m_rodape = new QLabel(this);
    m_rodape->setObjectName(QStringLiteral("lblRodape"));
    principal->addWidget(m_rodape);
    atualiza();
}

void frmResumo::atualiza() {
    const ResumoDebitos resumo = CalculaResumo(RegDeclaracao()->id);
    // The printed summary reads the same figures from the work table.
    GravaResumo(resumo);
    // One extra row holds the totals; with no groups the table has only the TOTAL row, at row 0.
    m_tabela->setRowCount(int(resumo.grupos.size()) + 1);
    int linha = 0;
    for (const LinhaResumo& grupo : resumo.grupos) {
        // The " *" after a group's name matches the "( * )" of the footer note.
        m_tabela->setItem(linha, 0, Celula(grupo.nome + (grupo.creditosExcedem ? QStringLiteral(" *") : QString()),
                                           false));
        m_tabela->setItem(linha, 1, Celula(Valor(grupo.debitos), true));
        m_tabela->setItem(linha, 2, Celula(Valor(grupo.creditos), true));
        m_tabela->setItem(linha, 3, Celula(Valor(grupo.saldo), true));
        ++linha;
    }
    const QStringList totais{QStringLiteral("TOTAL"), Valor(resumo.debitos), Valor(resumo.creditos),
                             Valor(resumo.saldo)};
    for (int coluna = 0; coluna < 4; ++coluna) {
        // Column 0 holds the TOTAL label and stays left-aligned; columns 1 to 3 are amounts.
        QTableWidgetItem* celula = Celula(totais.at(coluna), coluna > 0);
        QFont fonte = celula->font();
        fonte.setBold(true);
        celula->setFont(fonte);
        m_tabela->setItem(linha, coluna, celula);
    }
    // Text and visibility follow the same test, so the footer takes no space when no group
    // exceeds.
    m_rodape->setText(resumo.algumExcede() ? TextoExcede : QString());
    m_rodape->setVisible(resumo.algumExcede());
    // Row 0 is the first group, or the TOTAL row when there are no groups.
    m_tabela->setCurrentCell(0, 0);
}
