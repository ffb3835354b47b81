#include "declaration/frmExcluir_Decla.h"

#include "declaration/TelaListaDeclaracoes.h"
#include "declaration/frmConfirmaExclusao.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TopicoAjuda = 53;
}

frmExcluir_Decla::frmExcluir_Decla(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmExcluir_Decla"));
    setWindowTitle(QStringLiteral("Excluir Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_grdExcluir = new TelaListaDeclaracoes(this);
    m_grdExcluir->setAccessibleName(QStringLiteral("Declarações"));
    m_grdExcluir->setObjectName(QStringLiteral("grdExcluir"));
    m_grdExcluir->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grdExcluir->recarrega();

    m_cmdOk = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    m_cmdOk->setEnabled(false);
    m_cmdTodas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), this);
    m_cmdCancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);

    auto* botoes = BotoesADireita({m_cmdOk, m_cmdTodas, m_cmdCancelar, ajuda});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grdExcluir, 1);
    layout->addLayout(botoes);
    resize(760, 360);

    connect(m_grdExcluir->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmExcluir_Decla::selecaoAlterada);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmExcluir_Decla::confirma);
    connect(m_cmdTodas, &QPushButton::clicked, this, &frmExcluir_Decla::selecionaTodas);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoAjuda); });
    connect(m_grdExcluir, &TelaListaDeclaracoes::escolhida, this, &frmExcluir_Decla::confirma);
    connect(m_grdExcluir, &TelaListaDeclaracoes::cancelamento, m_cmdCancelar,
            qOverload<>(&QWidget::setFocus));
}

void frmExcluir_Decla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_grdExcluir->setFocus();
}

void frmExcluir_Decla::selecaoAlterada() {
    m_cmdOk->setEnabled(!m_grdExcluir->selecionadas().isEmpty());
}

void frmExcluir_Decla::selecionaTodas() {
    const int linhas = m_grdExcluir->modelo()->rowCount();
    if (m_grdExcluir->selecionadas().size() == linhas)
        m_grdExcluir->clearSelection();
    else
        m_grdExcluir->selectAll();
}

void frmExcluir_Decla::confirma() {
    const QList<ItemDeclaracao> escolhidas = m_grdExcluir->itensSelecionados();
    if (escolhidas.isEmpty())
        return;
    frmConfirmaExclusao confirmacao(escolhidas, this);
    confirmacao.exec();

    m_grdExcluir->recarrega();
    m_grdExcluir->clearSelection();
    m_cmdOk->setEnabled(false);
    if (m_grdExcluir->modelo()->rowCount() == 0)
        accept();
}
