#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The unit that holds a written declaration, to transmit it or to print its receipt.  The
// program's own location leads to the list of the declarations written there; any other
// unit must hold exactly one declaration file at its top.
class frmImprimirRecibo final : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Recibo, Transmissao };

    explicit frmImprimirRecibo(Modo modo, QWidget* parent = nullptr);

    // The units offered: the program's own location first (when it holds written
    // declarations), then the other places declarations are written to.
    void preencheUnidades();
    // "&Ok": takes the chosen unit.
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void trataUnidade(const QString& unidade, bool propria);

    Modo m_modo;
    QComboBox* m_unidade = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_iniciado = false;
};
