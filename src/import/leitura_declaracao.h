#pragma once

#include "import/importacao.h"

#include <QString>

// What the import screen shows besides the progress: the identification of the declaration
// read from the header (and later from "R01" and "R02").
struct IdentificacaoImportada {
    QString nome;       // lblNome
    QString cnpj;       // lblCGC, with its mask
    QString tributacao; // lblTributacao: semester and year
    QString tipo;       // lblTipo: "Original" or "Retificadora"
    QString situacao;   // lblSituacao
    QString dataEvento; // lblDataEvento, dd/mm/aaaa
};

class ObservadorLeitura : public ObservadorImportacao {
public:
    virtual void identificacao(const IdentificacaoImportada& dados) { Q_UNUSED(dados) }
};
