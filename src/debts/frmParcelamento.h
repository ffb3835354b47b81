#pragma once

#include "ui/FichaCadastro.h"

class CampoMascara;
class CampoValor;
class QLabel;

// The formal instalment agreement of the current debt ("Parcelamento"): the one record the
// debt was created with, its process number and the part of the debt it covers.  Written as
// each box is left; the debt's total of instalments follows the amount.
class frmParcelamento final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmParcelamento(QWidget* parent = nullptr);
    ~frmParcelamento() override;

protected:
    void aposCarregar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Typed as 17 digits; shown with the separators its length calls for.
    void mascaraDeDigitacao();
    void mascaraDeExibicao();
    bool criticaNumero();
    void totaliza();

    QLabel* m_titulo = nullptr;
    CampoMascara* m_numero = nullptr;
    CampoValor* m_valor = nullptr;
};
