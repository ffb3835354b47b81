#pragma once

#include "ui/Ficha.h"

class CampoMascara;

// A registration sheet: bound to the open declaration's row of its table, written field by
// field, with no Ok or Cancel.  The main window's Ctrl shortcuts reload the row.  A sheet
// on DECLARACAO keeps the program's current declaration in step with every value written,
// and leaves a copy of it when it closes.
class FichaCadastro : public Ficha {
    Q_OBJECT
public:
    explicit FichaCadastro(const QString& tabela, QWidget* parent = nullptr);
    ~FichaCadastro() override;

    // Shows an error of a field's check (critical icon, the sheet's title as #1).
    void mostraErro(const QString& codigo) const;
    // Shows a notice (information icon) and tells whether it was answered with OK.
    bool mostraAviso(const QString& codigo, const QStringList& valores) const;

    // A box of a state code: a value other than a state of CB_UF is refused ("999992").
    CampoMascara* declaraUF(const QString& nome, const QString& coluna, const QString& legenda,
                            QWidget* pai);

protected:
    bool selecionaLinha() override;

private:
    bool m_declaracao;
};
