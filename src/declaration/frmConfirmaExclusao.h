#pragma once

#include "declaration/lista_declaracoes.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Asks, declaration by declaration, whether each chosen declaration is to be deleted, and
// deletes those confirmed with a progress display.
class frmConfirmaExclusao final : public QDialog {
    Q_OBJECT
public:
    explicit frmConfirmaExclusao(const QList<ItemDeclaracao>& declaracoes,
                                 QWidget* parent = nullptr);

    // The declaration being asked about (index into the list).
    int atual() const { return m_atual; }

    void sim();     // "&Sim": delete this one, go on to the next
    void nao();     // "&Não": keep this one, go on to the next
    void todas();   // "&Todas": delete this one and the rest without asking
    void cancela(); // "&Cancelar": keep this one and the rest

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void mostraAtual();
    void exclui(const ItemDeclaracao& declaracao);
    void avanca();
    void habilitaBotoes(bool habilitados);

    QList<ItemDeclaracao> m_declaracoes;
    int m_atual = 0;
    QLabel* m_lblNome = nullptr;
    QLabel* m_lblCnpj = nullptr;
    QLabel* m_lblSemestre = nullptr;
    QLabel* m_lblTipo = nullptr;
    QLabel* m_lblSituacao = nullptr;
    QLabel* m_lblDataEvento = nullptr;
    QLabel* m_lblPergunta = nullptr;
    QProgressBar* m_prgExclusao = nullptr;
    QPushButton* m_cmdSim = nullptr;
    QPushButton* m_cmdNao = nullptr;
    QPushButton* m_cmdTodas = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};
