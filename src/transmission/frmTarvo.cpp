/*
 * Informational dialog that explains where to get the transmission program and how the
 * transmission and its receipt proceed. It shows the authority's address as a link. The link
 * reports the click, and the same address is then opened through AbrePaginaInternet. "&Ok" accepts
 * the dialog and "&Ajuda" opens the help topic. The keys O and D do the same without Alt. The
 * dialog is centered each time it is shown.
 */
#include "transmission/frmTarvo.h"

#include "base/configuracao.h"
#include "base/documentos.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int TopicoTransmissao = 6007;

const QString Explicacao = QStringLiteral(
    "A transmissão da declaração é feita com a versão atual do programa de transmissão Tarvix, "
    "que deve ser obtida no sítio da Secretaria da Orval do Brasil na Internet.\n\n"
    "Depois de instalá-lo, use o comando \"Transmitir Via Internet\" do menu \"Declaração\".\n\n"
    "O recibo de entrega é gravado no disquete usado na transmissão ou, para as declarações "
    "gravadas no computador, na pasta da declaração em \"Declaracoes Gravadas\", na pasta do "
    "programa.");

} // namespace

frmTarvo::frmTarvo(QWidget* parent) : QDialog(parent) {
    PreparaDialogo(this, QStringLiteral("frmTarvo"), QStringLiteral("Transmitir via Internet"));

    auto* texto = new QLabel(Explicacao, this);
    texto->setObjectName(QStringLiteral("lblExplicacao"));
    texto->setWordWrap(true);
    // The address is used both as the link target and as its visible text. It is escaped so that
    // characters such as '&' or '<' keep the markup intact.
    const QString endereco = EnderecoInternetZEV();
    m_endereco = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(endereco.toHtmlEscaped()), this);
    m_endereco->setObjectName(QStringLiteral("lblEndereco"));
    m_endereco->setAccessibleName(QStringLiteral("Endereço da Secretaria da Orval do Brasil na Internet"));
    m_endereco->setTextFormat(Qt::RichText);
    // The link can be activated with the mouse or the keyboard.
    m_endereco->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_endereco->setAlignment(Qt::AlignCenter);
    // The label only reports the click: the address goes through the program's opener.
    m_endereco->setOpenExternalLinks(false);
    // The captured address is what gets opened. The target the label reports is ignored.
    connect(m_endereco, &QLabel::linkActivated, this, [endereco] { AbrePaginaInternet(endereco); });

    auto* ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    ok->setDefault(true);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoTransmissao); });

    // Stretches on both sides center the two buttons.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(ajuda);
    botoes->addStretch();
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(texto);
    disposicao->addSpacing(8);
    disposicao->addWidget(m_endereco);
    disposicao->addSpacing(8);
    disposicao->addLayout(botoes);
    // The width is fixed, and the height comes from the layout of the wrapped text.
    setFixedWidth(480);
}

void frmTarvo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}

void frmTarvo::keyPressEvent(QKeyEvent* evento) {
    // "O" closes as "&Ok" does and "D" asks for help, also without Alt.
    if (evento->modifiers() == Qt::NoModifier || evento->modifiers() == Qt::ShiftModifier) {
        if (evento->key() == Qt::Key_O) {
            accept();
            return;
        }
        if (evento->key() == Qt::Key_D) {
            ChamaAjuda(this, TopicoTransmissao);
            return;
        }
    }
    // Other keys keep the dialog's usual handling, such as Esc to reject.
    QDialog::keyPressEvent(evento);
}
