#pragma once

#include "printing/impressao_declaracao.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;
class TelaListaDeclaracoes;

// "Imprimir Declaração": the declarations to print and, for one declaration, the choice of
// printing it whole or only some of its debts.
class frmImprimir_Decla final : public QDialog {
    Q_OBJECT
public:
    explicit frmImprimir_Decla(QWidget* parent = nullptr);

    // What "&Ok" asked for.
    const PedidoImpressao& pedido() const { return m_pedido; }

    void confirma();
    void todas();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void declaracoesEscolhidas();
    void completaMudou();
    void debitosEscolhidos();
    void mostraDebitos(int idDeclaracao);

    TelaListaDeclaracoes* m_declaracoes = nullptr;
    QCheckBox* m_completa = nullptr;
    QTableWidget* m_debitos = nullptr;
    QPushButton* m_ok = nullptr;
    PedidoImpressao m_pedido;
};
