#pragma once

#include <QDialog>

class QPushButton;
class TelaListaDeclaracoes;

// "Excluir Declaração": one or several declarations are chosen and, each confirmed in turn,
// deleted with everything below them.
class frmExcluir_Decla final : public QDialog {
    Q_OBJECT
public:
    explicit frmExcluir_Decla(QWidget* parent = nullptr);

    // "&Todas": selects every row, or clears the selection when every row is selected.
    void selecionaTodas();
    // "&Ok": asks about and deletes the selected declarations.
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void selecaoAlterada();

    TelaListaDeclaracoes* m_grdExcluir = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdTodas = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};
