#pragma once

#include <QDialog>

class QPushButton;
class TelaListaDeclaracoes;
class TelaPastaCopias;

// "Gravar Cópia de Segurança": the folder and the declarations to copy.
class frmUtil_Backup final : public QDialog {
    Q_OBJECT
public:
    explicit frmUtil_Backup(QWidget* parent = nullptr);

    TelaPastaCopias* pasta() const { return m_pasta; }
    // "&Ok": the chosen declarations (the current row when none is) copied.
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    TelaPastaCopias* m_pasta = nullptr;
    TelaListaDeclaracoes* m_declaracoes = nullptr;
    QPushButton* m_ok = nullptr;
};
