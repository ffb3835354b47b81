#pragma once

#include "delivery/escritor_zev.h"
#include "validation/verificacao.h"

#include <QDialog>
#include <QList>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// Takes the chosen declarations one by one: verifies each, tells what was found, and writes
// its delivery file when the user asks and no error stands in the way.
class frmConfirmaGerar final : public QDialog, private ProgressoVerificacao, private ObservadorGravacao {
    Q_OBJECT
public:
    frmConfirmaGerar(QList<int> declaracoes, QWidget* parent = nullptr);

    // "&Gravar": writes the declaration on screen to the chosen place, then goes on to the
    // next (or stays, when the write was cancelled at the destination).
    void grava();
    // "&Cancelar": the next declaration, this one not written.
    void proxima();
    // The declaration on screen (its place in the choice).
    int atual() const { return m_atual; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void inicia();
    void verifica(int indice);
    void mostraIdentificacao(int idDeclaracao);
    void mostraBotoes(bool visiveis);

    void avanca(int porcentagem) override;
    void rotulo(const QString& texto) override;
    void progresso(double percentual) override;
    void processaEventos() override;

    QList<int> m_declaracoes;
    int m_atual = 0;
    std::unique_ptr<LinhasDaDeclaracao> m_lidas; // the last verification's reads
    bool m_iniciado = false;
    QLabel* m_nome = nullptr;
    QLabel* m_cnpj = nullptr;
    QLabel* m_tributacao = nullptr;
    QLabel* m_tipo = nullptr;
    QLabel* m_situacao = nullptr;
    QLabel* m_dataEvento = nullptr;
    QProgressBar* m_progresso = nullptr;
    QLabel* m_mensagem = nullptr;
    QLabel* m_destino = nullptr;
    QComboBox* m_unidade = nullptr;
    QWidget* m_botoes = nullptr;
    QPushButton* m_gravar = nullptr;
    QPushButton* m_pendencias = nullptr;
    QPushButton* m_cancelar = nullptr;
    QPushButton* m_encerrar = nullptr;
};
