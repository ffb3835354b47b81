#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: program, declaration and authority names, version date and the
// authority's web address, which opens in the browser when clicked.
class frmSobre final : public QDialog {
    Q_OBJECT
public:
    explicit frmSobre(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* m_lblEnderecoInternet = nullptr;
    QPushButton* m_cmdOk = nullptr;
};
