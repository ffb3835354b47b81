#pragma once

#include <QDialog>
#include <QRect>
#include <QTimer>

class QLabel;
class QFrame;

// The splash window: names of the ministry, the authority and the declaration beside the
// emblem, which shrinks towards its centre one second after the window opens; when it has
// shrunk away, or at the first click or key, the window closes.
class frmAbertura final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbertura(QWidget* parent = nullptr);

    // The emblem's place inside its picture, in twips.
    QRect geometriaEmblemaTwips() const { return m_emblemaTwips; }
    bool animando() const { return m_passo.isActive(); }

    static constexpr int EsperaInicialMs = 1000;
    static constexpr int IntervaloPassoMs = 15;
    static constexpr int ReducaoPorPassoTwips = 10;
    static constexpr int LarguraFinalTwips = 10;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void comecaAnimacao();
    void executaPasso();
    void pedeEncerramento();
    void posicionaEmblema();

    QFrame* m_picEmblema = nullptr;
    QLabel* m_imgEmblema = nullptr;
    QRect m_emblemaTwips;
    QTimer m_passo;
    bool m_encerrar = false;
    bool m_iniciado = false;
};
