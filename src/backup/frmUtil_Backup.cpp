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
    // "A&juda": the folder's "&Pasta" takes the "a" of the usual help button.
    const BotoesEscolha botoes = CriaBotoesEscolha(this, QStringLiteral("A&juda"));
    m_ok = botoes.ok;
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_pasta);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_declaracoes, 1);
    disposicao->addLayout(botoes.linha);
    resize(760, 460);

    auto selecaoMudou = [this] { m_ok->setEnabled(!m_declaracoes->selecionadas().isEmpty()); };
    connect(m_declaracoes->selectionModel(), &QItemSelectionModel::selectionChanged, this, selecaoMudou);
    connect(m_ok, &QPushButton::clicked, this, &frmUtil_Backup::confirma);
    connect(botoes.cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(botoes.ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoCopia); });
    m_declaracoes->ligaBotoes(m_ok, botoes.todas, botoes.cancelar);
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
