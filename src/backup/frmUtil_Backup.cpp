#include "backup/frmUtil_Backup.h"

#include "backup/TelaPastaCopias.h"
#include "backup/frmUtil_Conf_Backup_Restaura.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "store/records.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TopicoCopia = 59;

} // namespace

frmUtil_Backup::frmUtil_Backup(QWidget* parent) : QDialog(parent) {
    PreparaDialogo(this, QStringLiteral("frmUtil_Backup"), QStringLiteral("Gravar Cópia de Segurança"));

    m_pasta = new TelaPastaCopias(this);
    auto* rotulo = new QLabel(QStringLiteral("&Declarações:"), this);
    m_declaracoes = TelaListaDeclaracoes::EscolhaMultipla(QStringLiteral("grdDeclaracoes"), rotulo, this);
    m_ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    auto* todas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), this);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("A&juda"), this);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_pasta);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_declaracoes, 1);
    disposicao->addLayout(BotoesADireita({m_ok, todas, cancelar, ajuda}));
    resize(760, 460);

    auto selecaoMudou = [this] { m_ok->setEnabled(!m_declaracoes->selecionadas().isEmpty()); };
    connect(m_declaracoes->selectionModel(), &QItemSelectionModel::selectionChanged, this, selecaoMudou);
    connect(m_ok, &QPushButton::clicked, this, &frmUtil_Backup::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoCopia); });
    m_declaracoes->ligaBotoes(m_ok, todas, cancelar);
    m_declaracoes->seleciona(RegDeclaracao()->id);
    selecaoMudou();
}

void frmUtil_Backup::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_declaracoes->setFocus();
}

void frmUtil_Backup::confirma() {
    QList<int> escolhidas = m_declaracoes->selecionadas();
    if (escolhidas.isEmpty())
        return;
    frmUtil_Conf_Backup_Restaura copia(escolhidas, m_pasta->pasta(), this);
    copia.exec();
    m_pasta->definePasta(m_pasta->pasta());
}
