#include "app/frmSobre.h"

#include "base/configuracao.h"
#include "base/documentos.h"
#include "base/programa.h"
#include "ui/TelaJanelas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFrame* CriaLinha(QWidget* pai) {
    auto* linha = new QFrame(pai);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    return linha;
}

} // namespace

frmSobre::frmSobre(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre a BRAX Semestral 1.4"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->addWidget(CriaRotulo(QStringLiteral("lblPrograma"), TituloAplicacao, 16, true, this));
    layout->addWidget(CriaRotulo(QStringLiteral("lblDeclaracao"), QStringLiteral("Declaração BRAX"),
                                 12, true, this));
    layout->addWidget(CriaLinha(this));
    layout->addWidget(CriaRotulo(QStringLiteral("lblMinisterio"),
                                 QStringLiteral("MINISTÉRIO DA TALVERA"), 10, true, this));
    layout->addWidget(CriaRotulo(QStringLiteral("lblSecretaria"),
                                 QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"), 10, true, this));
    layout->addSpacing(8);
    layout->addWidget(CriaRotulo(QStringLiteral("lblDescricao"),
                                 QStringLiteral("Programa para preenchimento da Declaração BRAX."),
                                 9, false, this));
    layout->addWidget(CriaRotulo(QStringLiteral("lblDataVersao"), DataVersao, 9, false, this));

    m_lblEnderecoInternet =
        CriaRotulo(QStringLiteral("lblEnderecoInternet"), EnderecoInternetZEV(), 9, false, this);
    QFont sublinhada = m_lblEnderecoInternet->font();
    sublinhada.setUnderline(true);
    m_lblEnderecoInternet->setFont(sublinhada);
    QPalette paleta = m_lblEnderecoInternet->palette();
    paleta.setColor(QPalette::WindowText, paleta.color(QPalette::Link));
    m_lblEnderecoInternet->setPalette(paleta);
    m_lblEnderecoInternet->setCursor(Qt::PointingHandCursor);
    m_lblEnderecoInternet->installEventFilter(this);
    layout->addWidget(m_lblEnderecoInternet);
    layout->addWidget(CriaLinha(this));

    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdOk);
    botoes->addStretch();
    layout->addLayout(botoes);

    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSobre::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}

bool frmSobre::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_lblEnderecoInternet && evento->type() == QEvent::MouseButtonRelease) {
        const auto* clique = static_cast<QMouseEvent*>(evento);
        if (clique->button() == Qt::LeftButton &&
            m_lblEnderecoInternet->rect().contains(clique->position().toPoint())) {
            AbrePaginaInternet(m_lblEnderecoInternet->text());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
