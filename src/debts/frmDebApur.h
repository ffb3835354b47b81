#pragma once

#include "ui/FichaCadastro.h"

class CampoValor;
class QCheckBox;
class QLabel;

// The amount of the current debt, with what that amount is ("Valor do Débito").  Two forms
// share it: frmOutrosDebApur and, for IRPJ and CSLL, frmPJCSTRPPDebApur, which adds the
// reduction balance and the quota option.
class frmDebApur final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmDebApur(const QString& formulario, QWidget* parent = nullptr);

protected:
    void aposCarregar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Enter or Tab in the amount: the amount is stored, then the quota option, the reduction
    // balance or the amount itself takes the keyboard.
    void avancaDoValor();
    // The quota option of an IRPJ or CSLL debt: offered, stated as a fact, or absent.
    void ofereceQuotas();
    // The option ticked or unticked by the user; unticking loses the quotas, once confirmed.
    void saldoQuotasMudou();
    // Stores the option (retrying as the user asks); false when it was not stored.
    bool gravaSaldoEmQuotas(bool emQuotas);

    CampoValor* m_valor = nullptr;
    QLabel* m_titulo = nullptr;
    QLabel* m_mensagem = nullptr;
    QCheckBox* m_balancoReducao = nullptr;
    QCheckBox* m_saldoQuotas = nullptr;
    QWidget* m_quadroQuotas = nullptr;
};
