#pragma once

#include "import/leitura_declaracao.h"
#include "printing/impressao_declaracao.h"
#include "printing/saida_pdf.h"

#include <QDialog>
#include <functional>

class PaginaCaracteres;
class QPushButton;

// The window a printout runs under: "Imprimindo..." and "&Cancelar", which stops the run at
// its next step and abandons what was drawn.  Shown for the pending-issue report
// (FrmImprimir, "Impressão de Pendências"), the receipt ("Impressão do Recibo") and the
// declaration (frmMsgImpressao, "Impressão da declaração").
class FrmImprimir final : public QDialog {
    Q_OBJECT
public:
    // A printout that asks, between its steps, whether it was cancelled.
    using Trabalho = std::function<ResultadoImpressao(PaginaCaracteres& pagina, const std::function<bool()>& cancelada)>;

    FrmImprimir(const QString& formulario, const QString& titulo, Trabalho trabalho, QWidget* parent = nullptr);

    // Runs the printout on the program's printer under this window, which closes when done.
    static ResultadoImpressao Imprime(QWidget* pai, const QString& formulario, const QString& titulo,
                                      Trabalho trabalho);

    ResultadoImpressao resultado() const { return m_resultado; }
    // "&Cancelar": the run stops at its next step.
    void cancela() { m_cancelada = true; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void executa();

    Trabalho m_trabalho;
    QPushButton* m_cancelar = nullptr;
    bool m_cancelada = false;
    bool m_iniciado = false;
    ResultadoImpressao m_resultado = ResultadoImpressao::Cancelada;
};

// The declaration printout under "Impressão da declaração" (frmMsgImpressao).
ResultadoImpressao ImprimeDeclaracoesComProgresso(QWidget* pai, const PedidoImpressao& pedido);
// The pending-issue report of a declaration under "Impressão de Pendências"; without rows,
// "Não existe Pendência." and nothing printed.
ResultadoImpressao ImprimePendenciasComProgresso(QWidget* pai, int idDeclaracao);
// The import's pending list under "Impressão de Pendências".
ResultadoImpressao ImprimeErrosImportacaoComProgresso(QWidget* pai, const IdentificacaoImportada& identificacao);
