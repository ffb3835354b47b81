#include "app/frmAbertura.h"

#include "base/emblema.h"
#include "ui/TelaJanelas.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int LadoEmblemaTwips = 1500;
constexpr int MargemEmblemaTwips = 150;

} // namespace

frmAbertura::frmAbertura(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmAbertura"));
    setModal(true);

    const int ladoQuadro = PixelsDeTwips(LadoEmblemaTwips + 2 * MargemEmblemaTwips);
    m_picEmblema = new QFrame(this);
    m_picEmblema->setObjectName(QStringLiteral("picEmblema"));
    m_picEmblema->setFixedSize(ladoQuadro, ladoQuadro);

    m_imgEmblema = new QLabel(m_picEmblema);
    m_imgEmblema->setObjectName(QStringLiteral("imgEmblema"));
    m_imgEmblema->setScaledContents(true);
    m_imgEmblema->setPixmap(QPixmap::fromImage(DesenhaEmblema(PixelsDeTwips(LadoEmblemaTwips))));
    m_emblemaTwips =
        QRect(MargemEmblemaTwips, MargemEmblemaTwips, LadoEmblemaTwips, LadoEmblemaTwips);
    posicionaEmblema();

    auto* textos = new QVBoxLayout;
    textos->addStretch();
    textos->addWidget(CriaRotulo(QStringLiteral("lblMinisterio"),
                                 QStringLiteral("Ministério da Talvera"), 12, true, this));
    textos->addWidget(CriaRotulo(QStringLiteral("lblSecretaria"),
                                 QStringLiteral("Secretaria da Orval do Brasil"), 12, true, this));
    textos->addSpacing(16);
    textos->addWidget(CriaRotulo(QStringLiteral("lblDeclaracao"),
                                 QStringLiteral("Declaração BRAX - BRAX"), 16, true, this));
    textos->addStretch();

    auto* principal = new QHBoxLayout(this);
    principal->setContentsMargins(16, 16, 24, 16);
    principal->setSpacing(24);
    principal->addWidget(m_picEmblema);
    principal->addLayout(textos, 1);

    setStyleSheet(QStringLiteral("frmAbertura { border: 2px solid #1B6B3A; }"));

    for (QWidget* controle :
         {static_cast<QWidget*>(m_picEmblema), static_cast<QWidget*>(m_imgEmblema)})
        controle->installEventFilter(this);

    m_passo.setInterval(IntervaloPassoMs);
    connect(&m_passo, &QTimer::timeout, this, &frmAbertura::executaPasso);
}

void frmAbertura::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    if (!m_iniciado) {
        m_iniciado = true;
        QTimer::singleShot(EsperaInicialMs, this, &frmAbertura::comecaAnimacao);
    }
}

void frmAbertura::keyPressEvent(QKeyEvent* evento) {
    evento->accept();
    pedeEncerramento();
}

void frmAbertura::mousePressEvent(QMouseEvent* evento) {
    QDialog::mousePressEvent(evento);
    pedeEncerramento();
}

bool frmAbertura::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        pedeEncerramento();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmAbertura::comecaAnimacao() {
    if (isVisible() && !m_encerrar)
        m_passo.start();
}

void frmAbertura::pedeEncerramento() {
    m_encerrar = true;
    // Before the emblem starts shrinking there is no step to wait for.
    if (!m_passo.isActive())
        accept();
}

void frmAbertura::executaPasso() {
    if (m_encerrar || !isVisible() || m_emblemaTwips.width() <= LarguraFinalTwips) {
        m_passo.stop();
        accept();
        return;
    }
    m_emblemaTwips.adjust(ReducaoPorPassoTwips / 2, ReducaoPorPassoTwips / 2,
                          -ReducaoPorPassoTwips / 2, -ReducaoPorPassoTwips / 2);
    posicionaEmblema();
    if (m_emblemaTwips.width() <= LarguraFinalTwips) {
        m_passo.stop();
        accept();
    }
}

void frmAbertura::posicionaEmblema() {
    m_imgEmblema->setGeometry(PixelsDeTwips(m_emblemaTwips.x()), PixelsDeTwips(m_emblemaTwips.y()),
                              PixelsDeTwips(m_emblemaTwips.width()),
                              PixelsDeTwips(m_emblemaTwips.height()));
}
