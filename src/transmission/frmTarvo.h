#pragma once

#include <QDialog>

class QLabel;

// "Transmitir via Internet": shown when no usable transmission program is installed.  It
// says where to get it and how the transmission and its receipt go; the authority's address
// opens in the browser.
class frmTarvo final : public QDialog {
    Q_OBJECT
public:
    explicit frmTarvo(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QLabel* m_endereco = nullptr;
};
