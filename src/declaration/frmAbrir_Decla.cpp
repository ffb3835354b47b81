#include "declaration/frmAbrir_Decla.h"

#include "declaration/TelaListaDeclaracoes.h"
#include "declaration/declaracoes.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TopicoAjuda = 52;
}

frmAbrir_Decla::frmAbrir_Decla(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbrir_Decla"));
    setWindowTitle(QStringLiteral("Abrir Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* rotulo = new QLabel(QStringLiteral("Selecionar a declaração a ser aberta:"), this);
    rotulo->setObjectName(QStringLiteral("lblSelecionar"));
    m_grdAbrir = new TelaListaDeclaracoes(this);
    m_grdAbrir->setAccessibleName(QStringLiteral("Declarações"));
    m_grdAbrir->setObjectName(QStringLiteral("grdAbrir"));
    m_grdAbrir->recarrega();
    if (m_grdAbrir->modelo()->rowCount() > 0)
        m_grdAbrir->selectRow(0);

    m_cmdOk = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    m_cmdOk->setDefault(true);
    m_cmdCancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdOk);
    botoes->addWidget(m_cmdCancelar);
    botoes->addWidget(ajuda);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotulo);
    layout->addWidget(m_grdAbrir, 1);
    layout->addLayout(botoes);
    resize(760, 360);

    connect(m_cmdOk, &QPushButton::clicked, this, &frmAbrir_Decla::confirma);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoAjuda); });
    connect(m_grdAbrir, &TelaListaDeclaracoes::escolhida, this, &frmAbrir_Decla::confirma);
    connect(m_grdAbrir, &TelaListaDeclaracoes::cancelamento, m_cmdCancelar,
            qOverload<>(&QWidget::setFocus));
}

void frmAbrir_Decla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_grdAbrir->setFocus();
}

void frmAbrir_Decla::confirma() {
    const QList<int> escolhidas = m_grdAbrir->selecionadas();
    if (escolhidas.isEmpty() || !CarregaDeclaracao(escolhidas.constFirst()))
        return;
    accept();
}
