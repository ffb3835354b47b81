#include "delivery/frmMostraDclaGerada.h"

#include "base/apresentador.h"
#include "base/formatacao.h"
#include "base/messages.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaGradeEscolha.h"
#include "ui/TelaJanelas.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TopicoRecibo = 58;
constexpr int TopicoTransmissao = 6007;

} // namespace

frmMostraDclaGerada::frmMostraDclaGerada(FinalidadeLista finalidade, const QString& pastaBase, AcaoDeclaracao acao,
                                         QWidget* parent)
    : QDialog(parent), m_finalidade(finalidade), m_pastaBase(pastaBase), m_acao(std::move(acao)) {
    const bool recibo = finalidade == FinalidadeLista::Recibo;
    PreparaDialogo(this, QStringLiteral("frmMostraDclaGerada"),
                   recibo ? QStringLiteral("Imprimir Recibo - Declarações Gravadas Para Entrega à ZEV")
                          : QStringLiteral("Transmitir Via Internet - Declarações Gravadas Para Entrega à ZEV"));

    auto* instrucao = new QLabel(recibo ? QStringLiteral("Selecionar as declarações para impressão do recibo.")
                                        : QStringLiteral("Selecionar, na lista abaixo, uma declaração para transmissão."),
                                 this);
    instrucao->setObjectName(QStringLiteral("LblInformativo"));
    m_modelo = new ModeloDeclaracoesGravadas(this);
    m_grade = new TelaGradeEscolha(this);
    m_grade->setObjectName(QStringLiteral("Grid"));
    m_grade->setAccessibleName(QStringLiteral("Declarações gravadas"));
    m_grade->setModel(m_modelo);
    m_grade->setTextElideMode(Qt::ElideMiddle);
    m_grade->setSelectionMode(recibo ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    instrucao->setBuddy(m_grade);

    const BotoesEscolha botoes = CriaBotoesEscolha(this);
    m_ok = botoes.ok;
    // One declaration at a time is transmitted.
    botoes.todas->setVisible(recibo);
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(instrucao);
    disposicao->addWidget(m_grade, 1);
    disposicao->addLayout(botoes.linha);
    resize(860, 380);

    connect(m_grade->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmMostraDclaGerada::selecaoMudou);
    connect(m_ok, &QPushButton::clicked, this, &frmMostraDclaGerada::confirma);
    connect(botoes.cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(botoes.ajuda, &QPushButton::clicked, this,
            [this, recibo] { ChamaAjuda(this, recibo ? TopicoRecibo : TopicoTransmissao); });
    m_grade->ligaBotoes(m_ok, botoes.todas, botoes.cancelar);
    preenche();
}

void frmMostraDclaGerada::preenche() {
    m_modelo->defineItens(ListaDeclaracoesGravadas(m_pastaBase, m_finalidade));
    m_grade->resizeColumnsToContents();
    // A full path would push "Transmitida" out of sight: it is cut in the middle, and shown
    // whole in the cell's tip.
    constexpr int LarguraArquivo = 260;
    if (m_grade->columnWidth(ModeloDeclaracoesGravadas::Arquivo) > LarguraArquivo)
        m_grade->setColumnWidth(ModeloDeclaracoesGravadas::Arquivo, LarguraArquivo);
    if (m_finalidade == FinalidadeLista::Transmissao && !vazia())
        m_grade->selectRow(0);
    selecaoMudou();
}

bool frmMostraDclaGerada::vazia() const {
    return m_modelo->rowCount() == 0;
}

void frmMostraDclaGerada::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_grade->setFocus();
    if (m_iniciado)
        return;
    m_iniciado = true;
    if (vazia()) {
        // Nothing written yet: said once the dialog is up, and the dialog goes.
        QTimer::singleShot(0, this, [this] {
            Mensagem(QStringLiteral("000220"), Botoes::OK + Botoes::Critico);
            reject();
        });
    }
}

void frmMostraDclaGerada::selecaoMudou() {
    const bool habilita = m_finalidade == FinalidadeLista::Recibo ? !m_grade->linhasSelecionadas().isEmpty() : !vazia();
    m_ok->setEnabled(habilita);
    m_ok->setDefault(habilita);
}

void frmMostraDclaGerada::todas() {
    m_grade->alternaTodas();
}

void frmMostraDclaGerada::confirma() {
    QList<int> linhas = m_grade->linhasSelecionadas();
    if (linhas.isEmpty() && m_grade->currentIndex().isValid())
        linhas.append(m_grade->currentIndex().row());
    // The action may change the folder (a receipt read, a transmission): the rows are copied.
    QList<DeclaracaoGravada> escolhidas;
    for (int linha : linhas)
        escolhidas.append(m_modelo->itens().at(linha));
    for (const DeclaracaoGravada& escolhida : escolhidas) {
        if (m_finalidade == FinalidadeLista::Transmissao) {
            m_acao(escolhida);
            accept();
            return;
        }
        if (!escolhida.transmitida) {
            MostraTexto(QStringLiteral("CNPJ: ") + AplicaMascara(escolhida.declaracao.cnpj, MascaraCNPJ) +
                            QStringLiteral("\r\n\r\n") + escolhida.declaracao.nomeEmpresarial +
                            QStringLiteral("\r\n\r\nO Recibo será impresso somente após a transmissão da declaração."),
                        Botoes::OK + Botoes::Critico);
            continue;
        }
        m_acao(escolhida);
    }
}
