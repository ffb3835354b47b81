#pragma once

#include "base/moeda.h"

#include <QLineEdit>
#include <QVariant>

// A money box: shows the amount as "###.###.###.##0,00" and takes digits, "," (a typed "."
// enters ","), at most 12 digits before the comma and 2 after it, never a minus.  The amount
// goes to and from its column as exact ten-thousandths; no floating point on the way.
class CampoValor : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QVariant valor READ valorColuna WRITE defineValorColuna USER true)
public:
    explicit CampoValor(const QString& nome, QWidget* parent = nullptr);

    // The amount typed; zero for an empty box.
    Moeda valor() const;
    void defineValor(Moeda valor);

    // The amount as its CURRENCY column holds it.
    QVariant valorColuna() const { return valor().toVariant(); }
    void defineValorColuna(const QVariant& valor) { defineValor(Moeda::deVariant(valor)); }

protected:
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void formata();
};
