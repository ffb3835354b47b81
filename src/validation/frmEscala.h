#pragma once

#include "validation/verificacao.h"

#include <QDialog>

#include <optional>

class QGroupBox;
class QProgressBar;
class QTimer;

// The progress window of the verification: shown modally, it starts the run from a one-shot
// timer once it is painted, advances its bar at each step of the run, letting events run
// between steps, and closes itself when the run ends.
class frmEscala final : public QDialog, public ProgressoVerificacao {
    Q_OBJECT
public:
    explicit frmEscala(int idDeclaracao, QWidget* parent = nullptr);
    ~frmEscala() override;

    // The result of the run once the window has closed: the number of rows of ERRO, or
    // nothing when the run could not be made.
    std::optional<int> resultado() const { return m_resultado; }

    void avanca(int porcentagem) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void executa();

    int m_idDeclaracao;
    QGroupBox* m_fraAvisos = nullptr;
    QProgressBar* m_proEscala = nullptr;
    QTimer* m_timer1 = nullptr;
    bool m_executando = false;
    bool m_cursorOcupado = false;
    std::optional<int> m_resultado;
};
