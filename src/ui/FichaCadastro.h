#pragma once

#include "ui/Ficha.h"

class CampoMascara;

// A sheet of one row written field by field, with no Ok or Cancel: the registration sheets
// (the open declaration's row of their table) and a debt's amount (the current debt's row).
// The main window's Ctrl shortcuts reload the row.  A sheet on DECLARACAO keeps the
// program's current declaration in step with every value written, and leaves a copy of it
// when it closes.
class FichaCadastro : public Ficha {
    Q_OBJECT
public:
    // Bound to the open declaration's row.
    explicit FichaCadastro(const QString& tabela, QWidget* parent = nullptr);
    // Bound to the row whose key column holds what `identificador` gives when it loads.
    FichaCadastro(const QString& tabela, const QString& colunaChave,
                  std::function<int()> identificador, QWidget* parent = nullptr);
    ~FichaCadastro() override;

    // Shows an error of a field's check (critical icon, the sheet's title as #1).
    void mostraErro(const QString& codigo) const;
    // Shows a notice (information icon) and tells whether it was answered with OK.
    bool mostraAviso(const QString& codigo, const QStringList& valores) const;


protected:
    bool selecionaLinha() override;

private:
    bool m_declaracao;
    QString m_colunaChave;
    std::function<int()> m_identificador;
};
