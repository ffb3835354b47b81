#pragma once

#include "debts/TelaFichaCredito.h"
#include "validation/critica_entrada_darf.h"

class CampoValor;
class ListaEscolha;
class QLabel;
class QuadroProcesso;

// Compensations of the current debt (or quota) with a credit of another kind ("Outras
// Compensações"): the credit type, the amount, and the administrative process or DComp that
// asked for it.  The process type decides whether the number and the court panel are open.
class frmCompSDarf final : public FichaCredito {
    Q_OBJECT
public:
    explicit frmCompSDarf(bool modoQuota, QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    void aoIncluir() override;
    void aposMudarEstado() override;
    void aposMostrarLinha() override;

private:
    void criaCampos();
    void criaGrade();
    // Opens the number and court panels the process type calls for; a new type empties the
    // number typed for the one before.
    void acertaTipoProcesso();

    EntradaCompensacao entrada() const;

    QLabel* m_titulo = nullptr;
    ListaEscolha* m_origem = nullptr;
    CampoValor* m_valor = nullptr;
    QuadroProcesso* m_processo = nullptr;
    QString m_tipoAnterior;
};
