#pragma once

#include "base/moeda.h"
#include "ui/FichaCadastro.h"

class CampoTexto;
class CampoValor;
class QLabel;
class QuadroValores;

// The quota statement of the current debt ("Demonstrativo do Saldo a Pagar do Débito em
// Quotas"): what its own credits leave to pay in quotas, the number of quotas the user
// chooses (2 or 3, when the balance allows) and the value each quota would have.
class frmDemSalPagQTA final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmDemSalPagQTA(QWidget* parent = nullptr);

private:
    // The number left: the quota value follows, and a quota of 1.000,00 or more is confirmed
    // first.  False puts the stored number back.
    bool criticaQuantidade();
    void mostraValorDaQuota(int quotas);
    void mostraMensagem(const QString& texto);
    QString comAvisoDeZerados(const QString& texto) const;

    QuadroValores* m_quadro = nullptr;
    CampoTexto* m_quantidade = nullptr;
    CampoValor* m_valorQuota = nullptr;
    QLabel* m_mensagem = nullptr;
    Moeda m_saldo;
    QString m_avisoZerados;
};
