#pragma once

#include <QWidget>

class CampoValor;
class QLabel;
class QuadroValores;
struct CreditosDeValorZero;
struct TotaisDoDebito;

// The balance statements of the current debt, which only show what its stored credit totals
// leave to pay:
//   frmDemSaldoPagarDebito      a debt not paid in quotas;
//   frmDemSaldoPagarDebitoCIDE  the same for CIDE, with its deductions;
//   frmDemSaldoPagarDebitoTA    a debt paid in quotas, down to what is left to pay;
//   frmDemSaldoDebitoTA         a debt paid in quotas, down to its balance.
class frmDemonstrativoSaldo final : public QWidget {
    Q_OBJECT
public:
    explicit frmDemonstrativoSaldo(const QString& formulario, QWidget* parent = nullptr);

private:
    void criaCreditosDoDebito();
    void criaCreditosDasQuotas();
    // The debt's amount and its own credits, common to every statement.
    void mostraCreditosDoDebito(const TotaisDoDebito& totais);
    void mostraSemQuotas();
    void mostraEmQuotas();
    // The captions of the kinds with a credit of value zero get "(*)"; true when any has.
    bool marcaZerados(const CreditosDeValorZero& zerados, CampoValor* pagamentos,
                      CampoValor* comDarf, CampoValor* semDarf);
    void mostraMensagem(const QString& texto);

    bool m_emQuotas = false;
    bool m_cide = false;
    bool m_aPagar = true; // down to what is left to pay (not only the debt's balance)
    QuadroValores* m_quadro = nullptr;
    CampoValor* m_debito = nullptr;
    CampoValor* m_pagamentos = nullptr;
    CampoValor* m_compensacaoComDarf = nullptr;
    CampoValor* m_compensacaoSemDarf = nullptr;
    CampoValor* m_suspensao = nullptr;
    CampoValor* m_parcelamento = nullptr;
    CampoValor* m_deducao = nullptr;
    CampoValor* m_somaDebito = nullptr;
    CampoValor* m_quotasPagamentos = nullptr;
    CampoValor* m_quotasComDarf = nullptr;
    CampoValor* m_quotasSemDarf = nullptr;
    CampoValor* m_somaQuotas = nullptr;
    CampoValor* m_aPagarEmQuotas = nullptr;
    CampoValor* m_saldoDoDebito = nullptr;
    CampoValor* m_parceladoDoDebito = nullptr;
    CampoValor* m_saldo = nullptr;
    QLabel* m_mensagem = nullptr;
};
