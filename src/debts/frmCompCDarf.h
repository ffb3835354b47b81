#pragma once

#include "debts/TelaFichaCredito.h"
#include "validation/critica_entrada_darf.h"

class CampoValor;
class QLabel;
class QuadroDarf;
class QuadroProcesso;

// Compensations of the current debt (or quota) with the credit of a DARF paid unduly or in
// excess ("Compensação de Pagamento Indevido ou a Maior"): the amount, how it was asked for
// (without process, by administrative process or by DComp) and, for a DComp, the DARF that
// made the credit.  The process type decides which panels are open; a new type empties what
// was typed for the one before.
class frmCompCDarf final : public FichaCredito {
    Q_OBJECT
public:
    explicit frmCompCDarf(bool modoQuota, QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    void aoIncluir() override;
    void aposMudarEstado() override;
    void aposMostrarLinha() override;

private:
    void criaCampos();
    void criaGrade();
    // A type other than the one last applied empties the number, the court and the DARF, and
    // opens the panels of the new one.
    void acertaTipoProcesso();
    // The panels the type calls for, nothing emptied.
    void abrePaineis();

    bool criticaContribuinte();
    bool criticaReceita();
    bool criticaReferencia();

    EntradaCompensacaoDarf entrada() const;

    QLabel* m_titulo = nullptr;
    CampoValor* m_valor = nullptr;
    QuadroProcesso* m_processo = nullptr;
    QuadroDarf* m_darf = nullptr;
    QString m_tipoAplicado;
};
