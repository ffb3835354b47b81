#pragma once

#include <QDialog>

// Shown in place of a sheet that cannot be used for the current debt, with the reason.
class frmJanela_Impeditiva final : public QDialog {
    Q_OBJECT
public:
    // codigoMensagem: "001530" (only for debts paid in quotas) or "001810" (deduction only
    // for two CIDE codes).
    explicit frmJanela_Impeditiva(const QString& codigoMensagem, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evento) override;
};
