#pragma once

#include "declaration/dados_iniciais.h"
#include "ui/FichaCadastro.h"

class CampoMascara;
class ListaEscolha;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// "Dados Iniciais": the declared period, rectification, qualification, the taxation form of
// each quarter, the suspension balance and the company's situation indicators.
class frmDadContr final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmDadContr(QWidget* parent = nullptr);

    // The rules of the boxes that follow the period, qualification and forms, applied to the
    // screen and to the row.
    void AcertaInativa();
    void AcertaFormaTrib();
    void AcertaFormaTrib_X_BalSusp(int trimestre);
    void AcertaBalSusp();

protected:
    void aposCarregar() override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void criaCampos();
    bool criticaPeriodoInicial();
    void retificadoraMudou();
    void qualificacaoMudou();
    void formaMudou(int trimestre);
    void balancoMudou();
    // Reads the rule inputs from the row, runs `regra`, shows the outcome and writes every
    // column the rule changed.
    void aplica(const std::function<void(EstadoDadosIniciais&)>& regra);
    EstadoDadosIniciais estadoDaLinha() const;
    void habilitaRetificada(bool habilitada);

    CampoMascara* m_perInic = nullptr;
    CampoMascara* m_perFim = nullptr;
    QLineEdit* m_situacao = nullptr;
    QCheckBox* m_retificadora = nullptr;
    CampoMascara* m_retificada = nullptr;
    QCheckBox* m_inativa = nullptr;
    ListaEscolha* m_qualificacao = nullptr;
    QGroupBox* m_quadroForma[2] = {};
    ListaEscolha* m_forma[2] = {};
    QLabel* m_rotuloForma[2] = {};
    QCheckBox* m_balanco = nullptr;
    QCheckBox* m_mes[6] = {};
    QCheckBox* m_scp = nullptr;
    QCheckBox* m_retAfetacao = nullptr;
    QCheckBox* m_obrigadaAnoAnterior = nullptr;
    QLabel* m_anoInicio = nullptr;
    QLabel* m_anoFim = nullptr;
    QString m_qualificacaoAnterior;
};
