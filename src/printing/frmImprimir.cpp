/*
 * Runs a printout under a small modal window that has a cancel button. Imprime builds the window
 * on the stack and calls exec. The first showEvent schedules executa after a short delay. executa
 * hands the stored job to the program's printer, together with a callback that reads m_cancelada,
 * and then accepts the window, which ends exec. Three wrappers fit the declaration printout, the
 * pending-issue report and the import findings to this path.
 */
#include "printing/frmImprimir.h"

#include "base/messages.h"
#include "printing/impressao_erros_importacao.h"
#include "printing/impressao_pendencias.h"
#include "ui/TelaImpressao.h"
#include "validation/lista_pendencias.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The window is painted before the printout takes the program.
constexpr int AtrasoMs = 200;
} // namespace

FrmImprimir::FrmImprimir(const QString& formulario, const QString& titulo, Trabalho trabalho, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_trabalho(std::move(trabalho)) {
    setObjectName(formulario);
    setWindowTitle(titulo);
    setModal(true);
    auto* rotulo = new QLabel(QStringLiteral("Imprimindo..."), this);
    rotulo->setObjectName(QStringLiteral("lblImprimindo"));
    m_cancelar = CriaBotao(QStringLiteral("CmdCancela"), QStringLiteral("&Cancelar"), this);
    // As the default button, Cancelar is what the Enter key presses.
    m_cancelar->setDefault(true);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cancelar);
    botoes->addStretch();
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(rotulo, 0, Qt::AlignCenter);
    disposicao->addLayout(botoes);
    resize(320, 110);
    connect(m_cancelar, &QPushButton::clicked, this, &FrmImprimir::cancela);
}

void FrmImprimir::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    // showEvent can run again if the window is shown again. m_iniciado makes sure the job is
    // scheduled only once per window.
    if (m_iniciado)
        return;
    m_iniciado = true;
    m_cancelada = false;
    // The delay lets the label paint before the job takes over the event loop. A click on Cancelar
    // is only seen when the job processes events between its steps, as the declaration printout
    // does in parou.
    QTimer::singleShot(AtrasoMs, this, &FrmImprimir::executa);
}

void FrmImprimir::executa() {
    // m_resultado stays Cancelada until this call returns, so that is the value resultado() gives
    // if the job never finishes.
    m_resultado = ImprimeNaImpressoraDoPrograma(this, [this](PaginaCaracteres& pagina) {
        return m_trabalho(pagina, [this] { return m_cancelada; });
    });
    // accept runs whatever the outcome, whether printed, cancelled or failed. Callers read the
    // outcome from resultado(), not from exec's return value.
    accept();
}

ResultadoImpressao FrmImprimir::Imprime(QWidget* pai, const QString& formulario, const QString& titulo,
                                        Trabalho trabalho) {
    // exec blocks until executa accepts the window. Only then is resultado read, while the window
    // still exists.
    FrmImprimir janela(formulario, titulo, std::move(trabalho), pai);
    janela.exec();
    return janela.resultado();
}

ResultadoImpressao ImprimeDeclaracoesComProgresso(QWidget* pai, const PedidoImpressao& pedido) {
    return FrmImprimir::Imprime(pai, QStringLiteral("frmMsgImpressao"), QStringLiteral("Impressão da declaração"),
                                [pedido](PaginaCaracteres& pagina, const std::function<bool()>& cancelada) {
                                    return ImprimeDeclaracoes(pagina, pedido, cancelada);
                                });
}

ResultadoImpressao ImprimePendenciasComProgresso(QWidget* pai, int idDeclaracao) {
    // The rows are checked before any window opens. With none, the message is shown, nothing is
    // printed, and the result is Cancelada.
    if (CarregaPendenciasRelatorio().isEmpty()) {
        MostraTexto(QStringLiteral("Não existe Pendência."), Botoes::OK);
        return ResultadoImpressao::Cancelada;
    }
    return FrmImprimir::Imprime(pai, QStringLiteral("FrmImprimir"), QStringLiteral("Impressão de Pendências"),
                                [idDeclaracao](PaginaCaracteres& pagina, const std::function<bool()>& cancelada) {
                                    return ImprimePendencias(pagina, idDeclaracao, cancelada);
                                });
}

ResultadoImpressao ImprimeErrosImportacaoComProgresso(QWidget* pai, const IdentificacaoImportada& identificacao) {
    // Reuses the form name and title of the pending-issue report.
    return FrmImprimir::Imprime(pai, QStringLiteral("FrmImprimir"), QStringLiteral("Impressão de Pendências"),
                                [identificacao](PaginaCaracteres& pagina, const std::function<bool()>& cancelada) {
                                    return ImprimeErrosImportacao(pagina, identificacao, cancelada);
                                });
}
