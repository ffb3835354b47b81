#pragma once

#include "ui/FichaCadastro.h"

class CampoMascara;

// "Dados dos Responsáveis pela Pessoa Jurídica": the legal representative (frame 0) and the
// person responsible for filling in the declaration (frame 1).
class frmDadRepre final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmDadRepre(QWidget* parent = nullptr);

private:
    QWidget* criaQuadro(int indice);
    bool criticaCPF(CampoMascara* caixa, bool representante);
};
