/*
 * Lists, in a grid, the backup copies found under the folder the user picks and, on Ok, hands the
 * chosen ones to the backup/restore window, then lists the folder again. The copy layout is loaded
 * once in the constructor and reused by every listing. preenche runs at start and on every folder
 * change, and it decides whether Ok is enabled.
 */
#include "backup/frmUtil_Restaurar.h"

#include "backup/TelaPastaCopias.h"
#include "backup/frmUtil_Conf_Backup_Restaura.h"
#include "backup/lista_copias.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaGradeEscolha.h"
#include "ui/TelaJanelas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TopicoRestauracao = 60;

} // namespace

frmUtil_Restaurar::frmUtil_Restaurar(QWidget* parent) : QDialog(parent) {
    PreparaDialogo(this, QStringLiteral("frmUtil_Restaurar"), QStringLiteral("Restaurar Cópia de Segurança"));
    // When the layout cannot be loaded, the list stays empty, because ListaCopias needs its first
    // table to read each copy's declaration line. The grid then shows no copies and Ok stays
    // disabled.
    m_tabelas = TabelasDaCopia().value_or(QList<TabelaCopia>());

    m_pasta = new TelaPastaCopias(this);
    auto* rotulo = new QLabel(QStringLiteral("Cópias &encontradas:"), this);
    m_modelo = new ModeloCopias(this);
    m_grade = new TelaGradeEscolha(this);
    m_grade->setObjectName(QStringLiteral("grdCopias"));
    m_grade->setAccessibleName(QStringLiteral("Cópias encontradas"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grade->setTextElideMode(Qt::ElideMiddle);
    rotulo->setBuddy(m_grade);
    // "A&juda": the folder's "&Pasta" takes the "a" of the usual help button.
    const BotoesEscolha botoes = CriaBotoesEscolha(this, QStringLiteral("A&juda"));
    m_ok = botoes.ok;
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(m_pasta);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(m_grade, 1);
    disposicao->addLayout(botoes.linha);
    resize(860, 460);

    connect(m_pasta, &TelaPastaCopias::pastaMudou, this, &frmUtil_Restaurar::preenche);
    connect(m_ok, &QPushButton::clicked, this, &frmUtil_Restaurar::confirma);
    connect(botoes.cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(botoes.ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoRestauracao); });
    m_grade->ligaBotoes(m_ok, botoes.todas, botoes.cancelar);
    preenche();
}

void frmUtil_Restaurar::preenche() {
    // Every file under the folder is read whole, so the wait cursor covers the listing. It is
    // restored before the columns are resized.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_modelo->defineItens(m_tabelas.isEmpty() ? QList<CopiaEncontrada>() : ListaCopias(m_pasta->pasta(), m_tabelas));
    QApplication::restoreOverrideCursor();
    m_grade->resizeColumnsToContents();
    // Making the first row current lets Ok restore it even when nothing is selected, since
    // confirma falls back to the current row.
    if (copias() > 0)
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    m_ok->setEnabled(copias() > 0);
}

int frmUtil_Restaurar::copias() const {
    return m_modelo->rowCount();
}

void frmUtil_Restaurar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_grade->setFocus();
}

void frmUtil_Restaurar::confirma() {
    QList<int> linhas = m_grade->linhasSelecionadas();
    if (linhas.isEmpty() && m_grade->currentIndex().isValid())
        linhas.append(m_grade->currentIndex().row());
    QStringList caminhos;
    for (int linha : linhas)
        caminhos << m_modelo->itens().at(linha).caminho;
    if (caminhos.isEmpty())
        return;
    // Modal: exec returns only once the window has finished or been cancelled, and only then is
    // the folder listed again.
    frmUtil_Conf_Backup_Restaura restauracao(caminhos, this);
    restauracao.exec();
    preenche();
}
