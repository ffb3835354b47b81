#pragma once

#include "import/leitura_declaracao.h"

#include <QDialog>
#include <functional>

// "Relação de Pendências da Importação": the findings the last import left, by field order,
// under the identification read from its file.  "&Imprimir" prints them; closing the list
// forgets them.
class FrmErroImportacao final : public QDialog {
    Q_OBJECT
public:
    FrmErroImportacao(const IdentificacaoImportada& identificacao, QWidget* parent = nullptr);

protected:
    void done(int resultado) override;

private:
    IdentificacaoImportada m_identificacao;
};

// How the list prints: installed by the program (the printout lives above the import).
using ImpressaoErrosImportacao = std::function<void(QWidget* lista, const IdentificacaoImportada&)>;
void InstalaImpressaoErrosImportacao(ImpressaoErrosImportacao impressao);
