#pragma once

#include "delivery/declaracoes_gravadas.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TelaGradeEscolha;

// "Declarações Gravadas Para Entrega à ZEV": the declarations written under the program's
// folder, to print the receipt of transmitted ones or to transmit one.  What is done with a
// chosen declaration is the caller's: the receipt printout or the transmission hand-off.
class frmMostraDclaGerada final : public QDialog {
    Q_OBJECT
public:
    using AcaoDeclaracao = std::function<void(const DeclaracaoGravada& declaracao)>;

    frmMostraDclaGerada(FinalidadeLista finalidade, const QString& pastaBase, AcaoDeclaracao acao,
                        QWidget* parent = nullptr);

    // Lists the folder again.
    void preenche();
    bool vazia() const;
    void confirma();
    void todas();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void selecaoMudou();

    FinalidadeLista m_finalidade;
    QString m_pastaBase;
    AcaoDeclaracao m_acao;
    ModeloDeclaracoesGravadas* m_modelo = nullptr;
    TelaGradeEscolha* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_iniciado = false;
};
