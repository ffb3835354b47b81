#include "ui/TelaJanelas.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int DeslocamentoVerticalTwips = 500;
}

void CentralizaForm(QWidget* janela) {
    if (!janela)
        return;
    const QScreen* tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->geometry();
    const QSize tamanho = janela->frameGeometry().size();
    const int esquerda = area.x() + (area.width() - tamanho.width()) / 2;
    const int topo = area.y() + (area.height() - tamanho.height()) / 2 +
                     PixelsDeTwips(DeslocamentoVerticalTwips);
    janela->move(esquerda, topo);
}

QLabel* CriaRotulo(const QString& nome, const QString& texto, int pontos, bool negrito,
                   QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    QFont fonte(QStringLiteral("Arial"), pontos);
    fonte.setBold(negrito);
    rotulo->setFont(fonte);
    rotulo->setAlignment(Qt::AlignCenter);
    return rotulo;
}

QPushButton* CriaBotao(const QString& nome, const QString& texto, QWidget* pai) {
    auto* botao = new QPushButton(texto, pai);
    botao->setObjectName(nome);
    // Enter presses the button that has the focus, in sheets as in dialogs.
    botao->setAutoDefault(true);
    return botao;
}

QLabel* CriaTituloFicha(const QString& texto, QWidget* pai) {
    auto* titulo = new QLabel(texto, pai);
    titulo->setObjectName(QStringLiteral("lblTituloForm"));
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    return titulo;
}

void EntraNaCaixa(QWidget* caixa) {
    auto* linha = qobject_cast<QLineEdit*>(caixa);
    if (caixa->hasFocus() && linha && linha->inputMask().isEmpty())
        linha->selectAll();
    else
        caixa->setFocus(Qt::TabFocusReason);
}

QHBoxLayout* BotoesADireita(std::initializer_list<QPushButton*> botoes) {
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    for (QPushButton* botao : botoes)
        linha->addWidget(botao);
    return linha;
}

void PreparaDialogo(QDialog* dialogo, const QString& nome, const QString& titulo) {
    dialogo->setObjectName(nome);
    dialogo->setWindowTitle(titulo);
    dialogo->setModal(true);
    dialogo->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}
