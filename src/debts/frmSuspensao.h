#pragma once

#include "debts/TelaFichaCredito.h"
#include "validation/critica_entrada_darf.h"

class CampoMascara;
class CampoTexto;
class CampoValor;
class ListaEscolha;
class QCheckBox;
class QGroupBox;
class QLabel;
class QuadroDarf;

// The suspensions of the current debt's enforceability ("Suspensão"): the amount, the reason
// (a court measure or a deposit of the whole amount), the process and court, and for a
// suspension backed by a deposit the deposit's document (DJE).  The reason decides which
// panels are open and whether the deposit is required.
class frmSuspensao final : public FichaCredito {
    Q_OBJECT
public:
    explicit frmSuspensao(QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    void aoIncluir() override;
    void aposMudarEstado() override;
    void aposMostrarLinha() override;

private:
    void criaCampos();
    void criaGrade();
    // Opens the panels the reason calls for; a real change of reason empties what belonged
    // to the one before.
    void acertaMotivo();
    void depositoMudou();
    void limpaDeposito();
    void mascaraDoNumero();

    bool criticaNumero();
    bool criticaContribuinte();
    bool criticaReceita();

    EntradaSuspensao entrada() const;

    QLabel* m_titulo = nullptr;
    CampoValor* m_valor = nullptr;
    ListaEscolha* m_motivo = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QWidget* m_picture3 = nullptr;
    CampoMascara* m_numero = nullptr;
    QCheckBox* m_comDeposito = nullptr;
    CampoTexto* m_vara = nullptr;
    CampoTexto* m_municipio = nullptr;
    CampoMascara* m_uf = nullptr;
    CampoTexto* m_identificacao = nullptr;
    QuadroDarf* m_dje = nullptr;
    QString m_motivoAnterior;
};
