#pragma once

#include "debts/TelaFichaCredito.h"
#include "validation/critica_entrada_darf.h"

class CampoMascara;
class CampoValor;
class QLabel;
class QuadroDarf;

// The credits that rest on a DARF: payments (frmPagamDarf, of a debt or of a quota) and
// deductions (frmDeducaoComDarf, CIDE debts 8741-01 and 9331-01 only).  The DARF's period,
// contributor, code, due date, reference and amounts, with the part of it this debt (or
// quota) takes.
class frmCreditoDarf final : public FichaCredito {
    Q_OBJECT
public:
    frmCreditoDarf(const QString& formulario, bool modoQuota, QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    void aoIncluir() override;
    void aposMudarEstado() override;
    void aposMostrarLinha() override;

private:
    bool deducao() const { return m_deducao; }
    void criaCampos();
    void criaGrade();
    // What a new record starts with: the contributor and code the debt implies.
    void preencheDarf();
    // The code a deduction takes from its debt.
    QString codigoDaDeducao() const;
    // Whether the user may type the payment's contributor (not for IPI, CIDE and RET).
    bool contribuinteLivre() const;
    // The establishment of IPI and CIDE debts: the declarant's root and the debt's suffix.
    QString cnpjDoEstabelecimento() const;
    void recalculaTotal();

    bool criticaContribuintePagamento();
    bool criticaContribuinteDeducao();
    bool criticaReceita();
    bool criticaReferencia();

    EntradaDarf entrada() const;
    DebitoDaEntrada debito() const;
    void recusa(const QString& codigo, const QStringList& valores = {});

    bool m_deducao = false;
    QLabel* m_titulo = nullptr;
    QuadroDarf* m_darf = nullptr;
    CampoValor* m_usado = nullptr;
};
