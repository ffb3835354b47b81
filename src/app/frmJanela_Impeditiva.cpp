#include "app/frmJanela_Impeditiva.h"

#include "app/mapa_fichas.h"
#include "base/messages.h"
#include "base/programa.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmJanela_Impeditiva::frmJanela_Impeditiva(const QString& codigoMensagem, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmJanela_Impeditiva"));
    setWindowTitle(TituloAplicacao);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The deduction notice is a single sentence: a smaller picture suits it.
    const int lado = codigoMensagem == MensagemSoDeducaoCide ? 32 : 48;
    auto* figura = new QLabel(this);
    figura->setObjectName(QStringLiteral("picFigura"));
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(lado, lado));
    figura->setFixedSize(lado, lado);

    QString texto = MensagemTexto(codigoMensagem);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* rotulo = new QLabel(texto, this);
    rotulo->setObjectName(QStringLiteral("lblMensagem"));
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setWordWrap(true);
    rotulo->setMinimumWidth(320);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* conteudo = new QHBoxLayout;
    conteudo->addWidget(figura, 0, Qt::AlignTop);
    conteudo->addWidget(rotulo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(conteudo);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmJanela_Impeditiva::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}
