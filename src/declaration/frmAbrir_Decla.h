#pragma once

#include <QDialog>

class QPushButton;
class TelaListaDeclaracoes;

// "Abrir Declaração": the chosen declaration becomes the current one.
class frmAbrir_Decla final : public QDialog {
    Q_OBJECT
public:
    explicit frmAbrir_Decla(QWidget* parent = nullptr);

    // "&Ok": opens the selected declaration.
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    TelaListaDeclaracoes* m_grdAbrir = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};
