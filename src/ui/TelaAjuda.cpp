/*
 * Shows the help document in one window shared by the whole program. The window is kept in a
 * function-local QPointer that goes null once the window, deleted on close, is destroyed.
 * ChamaAjuda creates it under the calling window's top-level window and points it at a topic
 * anchor.
 */
#include "ui/TelaAjuda.h"

#include "base/programa.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QPointer<TelaAjuda>& JanelaAjuda() {
    static QPointer<TelaAjuda> janela;
    return janela;
}

} // namespace

TelaAjuda::TelaAjuda(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TelaAjuda"));
    setWindowTitle(TituloAplicacao + QStringLiteral(" - Ajuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_navegador = new QTextBrowser(this);
    m_navegador->setObjectName(QStringLiteral("txtAjuda"));
    m_navegador->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navegador);
    resize(640, 480);
}

void TelaAjuda::mostraTopico(int topico) {
    // Topic 12, for example, loads the help file with fragment 12 and scrolls to the anchor named
    // 12.
    QUrl endereco = QUrl::fromLocalFile(CaminhoPrograma(NomeArquivoAjuda));
    endereco.setFragment(QString::number(topico));
    m_navegador->setSource(endereco);
    m_navegador->scrollToAnchor(QString::number(topico));
}

void ChamaAjuda(QWidget* janela, int topico) {
    // A window opened over a modal dialog must belong to it, or the dialog blocks it.
    QWidget* dono = janela ? janela->window() : nullptr;
    QPointer<TelaAjuda>& ajuda = JanelaAjuda();
    if (ajuda && ajuda->parentWidget() != dono)
        ajuda->close();
    if (!ajuda)
        ajuda = new TelaAjuda(dono);
    ajuda->mostraTopico(topico);
    ajuda->show();
    ajuda->raise();
    ajuda->activateWindow();
}
