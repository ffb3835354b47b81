#pragma once

#include <QDialog>

class QPushButton;
class TelaListaDeclaracoes;

// "Gravar Declaração para Entrega à ZEV": the declarations to write.  Each choice is taken
// through the confirmation dialog, and the dialog stays for another; from the toolbar it
// takes the open declaration at once.
class frmGerar_Decla final : public QDialog {
    Q_OBJECT
public:
    explicit frmGerar_Decla(QWidget* parent = nullptr);

    void confirma();
    void todas();

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;

private:
    void selecaoMudou();
    void gravaDiretamente();

    TelaListaDeclaracoes* m_declaracoes = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_iniciado = false;
};
