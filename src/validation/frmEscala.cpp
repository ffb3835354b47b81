#include "validation/frmEscala.h"

#include "ui/TelaJanelas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int LarguraTwips = 4800;
constexpr int AlturaTwips = 2775;
// Long enough for the window to be painted before the run takes the event loop.
constexpr int EsperaMs = 200;
} // namespace

frmEscala::frmEscala(int idDeclaracao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_idDeclaracao(idDeclaracao) {
    setObjectName(QStringLiteral("frmEscala"));
    setModal(true);
    setFixedSize(PixelsDeTwips(LarguraTwips), PixelsDeTwips(AlturaTwips));

    // No caption is drawn, but a screen reader still announces what the window does.
    const QString titulo = QStringLiteral("Verificando Pendências da Declaração");
    setWindowTitle(titulo);
    setAccessibleName(titulo);
    m_fraAvisos = new QGroupBox(titulo, this);
    m_fraAvisos->setObjectName(QStringLiteral("FraAvisos"));
    m_proEscala = new QProgressBar(m_fraAvisos);
    m_proEscala->setObjectName(QStringLiteral("ProEscala"));
    m_proEscala->setAccessibleName(QStringLiteral("Progresso da verificação"));
    m_proEscala->setRange(0, 100);
    m_proEscala->setValue(0);
    auto* quadro = new QVBoxLayout(m_fraAvisos);
    quadro->addStretch();
    quadro->addWidget(m_proEscala);
    quadro->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fraAvisos);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(EsperaMs);
    connect(m_timer1, &QTimer::timeout, this, &frmEscala::executa);

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorOcupado = true;
}

frmEscala::~frmEscala() {
    if (m_cursorOcupado)
        QGuiApplication::restoreOverrideCursor();
}

void frmEscala::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    if (!m_executando && !m_resultado)
        m_timer1->start();
}

void frmEscala::keyPressEvent(QKeyEvent* evento) {
    // The run cannot be abandoned halfway.
    if (evento->key() == Qt::Key_Escape) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void frmEscala::closeEvent(QCloseEvent* evento) {
    if (m_executando) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void frmEscala::avanca(int porcentagem) {
    m_proEscala->setValue(porcentagem);
    QCoreApplication::processEvents();
}

void frmEscala::executa() {
    m_timer1->stop();
    m_executando = true;
    m_resultado = VerificaPendencias(m_idDeclaracao, this);
    m_executando = false;
    if (m_cursorOcupado) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorOcupado = false;
    }
    accept();
}
