/*
 * Lists the declarations for a multiple choice, starting with the open declaration selected. Ok,
 * or a choice made in the list itself, hands the selection to frmConfirmaGerar; the selection is
 * then cleared so another choice can follow. When the gravacaoDireta command is set, the first
 * show skips the list: only the open declaration is confirmed, and then the dialog closes. Every
 * way of closing goes through done, which empties the ERRO table.
 */
#include "delivery/frmGerar_Decla.h"

#include "declaration/TelaListaDeclaracoes.h"
#include "delivery/frmConfirmaGerar.h"
#include "store/consulta_sql.h"
#include "store/records.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"
#include "ui/estado_comandos.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmGerar_Decla::frmGerar_Decla(QWidget* parent) : QDialog(parent) {
    PreparaDialogo(this, QStringLiteral("frmGerar_Decla"), QStringLiteral("Gravar Declaração para Entrega à ZEV"));

    auto* rotulo = new QLabel(QStringLiteral("Selecionar as declarações a serem gravadas:"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    m_declaracoes = TelaListaDeclaracoes::EscolhaMultipla(QStringLiteral("grdAbrir"), rotulo, this);

    m_ok = CriaBotao(QStringLiteral("cmdOK"), QStringLiteral("&Ok"), this);
    m_ok->setEnabled(false);
    auto* todas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), this);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);
    auto* botoes = BotoesADireita({m_ok, todas, cancelar, ajuda});
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_declaracoes, 1);
    disposicao->addLayout(botoes);
    resize(760, 380);

    connect(m_declaracoes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmGerar_Decla::selecaoMudou);
    connect(m_ok, &QPushButton::clicked, this, &frmGerar_Decla::confirma);
    connect(todas, &QPushButton::clicked, this, &frmGerar_Decla::todas);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, 0); });
    connect(m_declaracoes, &TelaListaDeclaracoes::escolhida, this, &frmGerar_Decla::confirma);
    connect(m_declaracoes, &TelaListaDeclaracoes::cancelamento, cancelar, qOverload<>(&QWidget::setFocus));
    // The open declaration, the likely one, chosen to start with.
    m_declaracoes->seleciona(RegDeclaracao()->id);
}

// The list takes the focus on each show. A zero-delay timer runs gravaDiretamente only after this
// show event has returned.
void frmGerar_Decla::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_declaracoes->setFocus();
    if (m_iniciado)
        return;
    m_iniciado = true;
    if (Comandos().gravacaoDireta)
        QTimer::singleShot(0, this, &frmGerar_Decla::gravaDiretamente);
}

// Reselects only the open declaration, discarding any other selection. The confirmation is
// parented to parentWidget because this dialog is hidden. The dialog accepts whether or not
// anything was selected, so done still runs.
void frmGerar_Decla::gravaDiretamente() {
    m_declaracoes->clearSelection();
    m_declaracoes->seleciona(RegDeclaracao()->id);
    hide();
    if (!m_declaracoes->selecionadas().isEmpty()) {
        frmConfirmaGerar confirmacao(m_declaracoes->selecionadas(), parentWidget());
        confirmacao.exec();
    }
    accept();
}

// Ok is the default button only while it is enabled, so Enter does nothing when no declaration is
// chosen.
void frmGerar_Decla::selecaoMudou() {
    m_ok->setEnabled(!m_declaracoes->selecionadas().isEmpty());
    m_ok->setDefault(m_ok->isEnabled());
}

void frmGerar_Decla::todas() {
    m_declaracoes->alternaTodas();
}

// The list's escolhida signal can arrive with an empty selection, so that case returns without
// opening anything.
void frmGerar_Decla::confirma() {
    const QList<int> escolhidas = m_declaracoes->selecionadas();
    if (escolhidas.isEmpty())
        return;
    frmConfirmaGerar confirmacao(escolhidas, this);
    confirmacao.exec();
    m_declaracoes->clearSelection();
    m_ok->setEnabled(false);
}

// Reached by accept, reject and Cancelar alike.
void frmGerar_Decla::done(int resultado) {
    // The findings of the verifications are not kept past the writing.
    Executa({QStringLiteral("DELETE FROM ERRO"), {}});
    QDialog::done(resultado);
}
