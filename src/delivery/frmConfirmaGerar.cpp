/*
 * Runs the chosen declarations one at a time: it shows each one's identification, verifies its
 * pending items, and enables writing only when the verification finished with no errors. The first
 * show fills in the first identification and, after a short delay, calls inicia, which fills the
 * destination list and verifies index 0. grava writes the current declaration, and proxima moves
 * to the next one, accepting the dialog after the last. m_lidas carries the verification's table
 * reads into the write; it is dropped after each write and whenever the pending list is opened.
 * The dialog itself is the verification's progress sink and the writer's observer, so both update
 * the same progress bar and labels.
 */
#include "delivery/frmConfirmaGerar.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "base/programa.h"
#include "base/unidades.h"
#include "declaration/declaracoes.h"
#include "delivery/destino_zev.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "ui/Ficha.h"
#include "ui/TelaJanelas.h"
#include "validation/frmVerifica.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Delay between the first show and inicia, so the dialog can paint before the verification runs on
// this same thread.
constexpr int AtrasoMs = 200;

// Creates an empty label that is parented and named only; its text is set later by
// mostraIdentificacao, verifica or rotulo.
QLabel* Rotulo(const char* nome, QWidget* pai) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(QLatin1String(nome));
    return rotulo;
}

} // namespace

// Cancelar skips only the declaration on screen, while Encerrar rejects the whole dialog and
// leaves the rest of the choice unprocessed.
frmConfirmaGerar::frmConfirmaGerar(QList<int> declaracoes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_declaracoes(std::move(declaracoes)) {
    setObjectName(QStringLiteral("frmConfirmaGerar"));
    setWindowTitle(QStringLiteral("Gravar Declaração para Entrega à ZEV"));
    setModal(true);

    auto* quadro = new QGroupBox(QStringLiteral("Verificando Pendências da Declaração"), this);
    quadro->setObjectName(QStringLiteral("FraPendencias"));
    auto* identificacao = new QFormLayout;
    m_nome = Rotulo("lblNome", quadro);
    m_cnpj = Rotulo("lblCGC", quadro);
    m_tributacao = Rotulo("lblTributacao", quadro);
    m_tipo = Rotulo("lblTipo", quadro);
    m_situacao = Rotulo("lblSituacao", quadro);
    m_dataEvento = Rotulo("lblDataEvento", quadro);
    identificacao->addRow(QStringLiteral("Nome Empresarial:"), m_nome);
    identificacao->addRow(QStringLiteral("CNPJ:"), m_cnpj);
    identificacao->addRow(QStringLiteral("Semestre/Ano:"), m_tributacao);
    identificacao->addRow(QStringLiteral("Tipo:"), m_tipo);
    identificacao->addRow(QStringLiteral("Situação:"), m_situacao);
    identificacao->addRow(QStringLiteral("Data do Evento:"), m_dataEvento);
    m_progresso = new QProgressBar(quadro);
    m_progresso->setObjectName(QStringLiteral("ProEscala"));
    m_progresso->setRange(0, 100);
    m_progresso->setAccessibleName(QStringLiteral("Progresso"));
    m_mensagem = Rotulo("lblmensagem", quadro);
    m_mensagem->setWordWrap(true);
    auto* disposicaoQuadro = new QVBoxLayout(quadro);
    disposicaoQuadro->addLayout(identificacao);
    disposicaoQuadro->addWidget(m_progresso);
    disposicaoQuadro->addWidget(m_mensagem);

    m_destino = Rotulo("Label1", this);
    m_destino->setWordWrap(true);
    auto* quadroUnidade = new QGroupBox(QStringLiteral("Unidade"), this);
    quadroUnidade->setObjectName(QStringLiteral("fraDrive"));
    m_unidade = new QComboBox(quadroUnidade);
    m_unidade->setObjectName(QStringLiteral("cboUnidade"));
    m_unidade->setAccessibleName(QStringLiteral("Unidade"));
    auto* disposicaoUnidade = new QVBoxLayout(quadroUnidade);
    disposicaoUnidade->addWidget(m_unidade);

    m_botoes = new QWidget(this);
    m_botoes->setObjectName(NomeIndexado(QStringLiteral("panBotoes"), 1));
    m_gravar = CriaBotao(QStringLiteral("cmdGravar"), QStringLiteral("&Gravar"), m_botoes);
    m_pendencias = CriaBotao(QStringLiteral("cmdExibirpendencias"), QStringLiteral("&Pendências"), m_botoes);
    m_cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), m_botoes);
    m_encerrar = CriaBotao(QStringLiteral("cmdEncerrar"), QStringLiteral("&Encerrar"), m_botoes);
    // Stays off until a verification finds something to show.
    m_pendencias->setEnabled(false);
    auto* botoes = new QHBoxLayout(m_botoes);
    botoes->addStretch();
    for (QPushButton* botao : {m_gravar, m_pendencias, m_cancelar, m_encerrar})
        botoes->addWidget(botao);
    // With one declaration there is nothing to end early.
    m_encerrar->setEnabled(m_declaracoes.size() > 1);

    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(quadro);
    disposicao->addWidget(m_destino);
    disposicao->addWidget(quadroUnidade);
    disposicao->addWidget(m_botoes);
    resize(560, 420);

    connect(m_gravar, &QPushButton::clicked, this, &frmConfirmaGerar::grava);
    connect(m_cancelar, &QPushButton::clicked, this, &frmConfirmaGerar::proxima);
    connect(m_encerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pendencias, &QPushButton::clicked, this, [this] {
        // The list leads to the sheets: what it changes must be read afresh for the writing.
        m_lidas.reset();
        FrmVerifica lista(m_declaracoes.value(m_atual), this);
        lista.exec();
    });
}

// Recenters on every show, but m_iniciado lets only the first show start the run.
void frmConfirmaGerar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    if (m_iniciado)
        return;
    m_iniciado = true;
    if (!m_declaracoes.isEmpty())
        mostraIdentificacao(m_declaracoes.first());
    QTimer::singleShot(AtrasoMs, this, &frmConfirmaGerar::inicia);
}

// Gravar stays off while the destination list is rebuilt. Index 0 is the first entry that
// UnidadesDoSistema returns for the data directory.
void frmConfirmaGerar::inicia() {
    m_gravar->setEnabled(false);
    m_unidade->clear();
    // The program's own place first, and chosen.
    for (const QString& unidade : UnidadesDoSistema(DiretorioDados()))
        m_unidade->addItem(QDir::toNativeSeparators(unidade), unidade);
    m_unidade->setCurrentIndex(0);
    verifica(0);
}

// Reads one DECLARACAO row. When the row is missing, every label keeps its previous text.
void frmConfirmaGerar::mostraIdentificacao(int idDeclaracao) {
    ConsultaSQL consulta{QStringLiteral("SELECT No_Nome_Empresarial, Nu_CNPJ, In_sofg, In_Retificadora, "
                                        "In_Situacao_Especial, Da_Evento FROM DECLARACAO WHERE id_declaracao = :id"),
                         {}};
    consulta.vincula(QStringLiteral(":id"), idDeclaracao);
    QSqlQuery linha = Executa(consulta);
    if (!linha.next())
        return;
    m_nome->setText(linha.value(0).toString().trimmed());
    m_cnpj->setText(AplicaMascara(linha.value(1).toString().trimmed(), MascaraCNPJ));
    m_tributacao->setText(FormataSemestreAno(linha.value(2).toString().trimmed()));
    m_tipo->setText(linha.value(3).toInt() != 0 ? QStringLiteral("Retificadora") : QStringLiteral("Original"));
    m_situacao->setText(NomeSituacao(linha.value(4).toString().trimmed()));
    const QString evento = linha.value(5).toString().trimmed();
    // An empty date or the all-zero text "00000000" shows as blank. Any other date goes through
    // InverteData and then the date mask.
    m_dataEvento->setText(evento.isEmpty() || evento == u"00000000" ? QString()
                                                                    : AplicaMascara(InverteData(evento, 1), MascaraData));
}

void frmConfirmaGerar::mostraBotoes(bool visiveis) {
    m_botoes->setVisible(visiveis);
}

// Buttons are hidden during the verification, so nothing can be clicked midway. The events are
// processed once so the cleared bar and the new identification appear before the verification
// starts.
void frmConfirmaGerar::verifica(int indice) {
    m_atual = indice;
    const int id = m_declaracoes.value(indice);
    mostraIdentificacao(id);
    CarregaDeclaracao(id);
    m_cancelar->setEnabled(true);
    mostraBotoes(false);
    m_progresso->setValue(0);
    QApplication::processEvents();
    // The verification's reads of the tables, and the records' fields it measured, serve the
    // writing that may follow; the dialog is modal, so nothing changes the declaration in
    // between.
    m_lidas = std::make_unique<LinhasDaDeclaracao>(id);
    m_lidas->guardaCorpos();
    const bool verificada = VerificaPendencias(id, this, m_lidas.get()).has_value();
    // The counters are read from Programa() after VerificaPendencias has filled them.
    const int erros = Programa().qtdErros;
    const int avisos = Programa().qtdAvisos;
    // Chooses the message: not verified or any error gives 002380, warnings only give 002370,
    // otherwise 002360. For example, 0 errors and 3 warnings give 002370, with Gravar and
    // Pendências both on and the focus on Gravar.
    QString codigo;
    if (!verificada || erros > 0)
        codigo = QStringLiteral("002380");
    else if (avisos > 0)
        codigo = QStringLiteral("002370");
    else
        codigo = QStringLiteral("002360");
    m_mensagem->setText(MensagemTexto(codigo));
    const bool gravavel = verificada && erros == 0;
    m_gravar->setEnabled(gravavel);
    m_unidade->setEnabled(gravavel);
    // Pendências is also enabled when only warnings stand, even though writing is allowed.
    m_pendencias->setEnabled(!verificada || erros > 0 || avisos > 0);
    mostraBotoes(true);
    (gravavel ? m_gravar : m_pendencias)->setFocus();
}

// grava is public and may be called while the button is off, so the button's state is tested again
// here.
void frmConfirmaGerar::grava() {
    if (!m_gravar->isEnabled())
        return;
    mostraBotoes(false);
    // The first entry passes an empty unit; any other entry passes the path stored as that item's
    // data.
    const QString unidade = m_unidade->currentIndex() <= 0 ? QString() : m_unidade->currentData().toString();
    const ResultadoGravacao resultado =
        GravarDisqueteZEV(m_declaracoes.value(m_atual), unidade, this, nullptr, m_lidas.get());
    // The reads are discarded after every write, whatever the result, so a later write of this
    // declaration reads the tables again.
    m_lidas.reset();
    mostraBotoes(true);
    // Cancelled at a destination that did not answer: the same declaration, for another try.
    if (resultado == ResultadoGravacao::Cancelada || resultado == ResultadoGravacao::RegistroInvalido)
        return;
    proxima();
}

// After the last declaration the dialog closes with accept. Otherwise the destination label, which
// the writer filled, is cleared before the next verification.
void frmConfirmaGerar::proxima() {
    if (m_atual + 1 >= m_declaracoes.size()) {
        accept();
        return;
    }
    m_destino->clear();
    verifica(m_atual + 1);
}

// Progress of the verification. User input is excluded, so the bar repaints but no click is
// handled in the middle of a verification.
void frmConfirmaGerar::avanca(int porcentagem) {
    m_progresso->setValue(porcentagem);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmConfirmaGerar::rotulo(const QString& texto) {
    m_destino->setText(texto);
}

// The writer's percentage is truncated, so 99.9 shows as 99.
void frmConfirmaGerar::progresso(double percentual) {
    m_progresso->setValue(int(percentual));
}

// Same exclusion as in avanca: windows repaint during the write, but buttons do not react.
void frmConfirmaGerar::processaEventos() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
