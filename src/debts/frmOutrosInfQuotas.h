#pragma once

#include "ui/FichaLista.h"

class ListaEscolha;

// The quotas of the current debt ("1ª Quota" to "3ª Quota"), each with the credits linked to
// it.  A quota is added by its number and deleted with its credits; the current row is the
// current quota the quota sheets of the tree work on.
class frmOutrosInfQuotas final : public FichaLista {
    Q_OBJECT
public:
    explicit frmOutrosInfQuotas(const QString& grupo, QWidget* parent = nullptr);

protected:
    bool criticaRegistro() override;
    void completaRegistro() override;
    QSqlError gravaJunto() override;
    void aoIncluir() override;
    void aposMostrarLinha() override;
    bool confirmaExclusao() override;

private:
    void criaCabecalho();

    QString m_grupo;
    ListaEscolha* m_numero = nullptr;
};
