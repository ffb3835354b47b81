#include "import/frmImportar.h"

#include "base/unidades.h"
#include "import/frmErroImportacao.h"

#include "base/programa.h"
#include "import/nomes_importacao.h"
#include "store/limpeza.h"
#include "store/records.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TopicoAjuda = 7;

QLabel* Rotulo(QWidget* pai, const QString& nome) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    return rotulo;
}
} // namespace

frmImportar::frmImportar(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmImportar"));
    setWindowTitle(QStringLiteral("Importar Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_fraOrigem = new QGroupBox(QStringLiteral(" Origem "), this);
    m_fraOrigem->setObjectName(QStringLiteral("fraOrigem"));
    m_DrvDrive = new QComboBox(m_fraOrigem);
    m_DrvDrive->setObjectName(QStringLiteral("DrvDrive"));
    m_DirDiretorio = new QListWidget(m_fraOrigem);
    m_DirDiretorio->setObjectName(QStringLiteral("DirDiretorio"));
    m_lblDiretorio = new QLabel(m_fraOrigem);
    m_lblDiretorio->setObjectName(QStringLiteral("lblDiretorio"));
    m_lblDiretorio->setTextFormat(Qt::PlainText);
    m_lblDiretorio->setWordWrap(true);
    m_lblDiretorio->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_Text1 = new QLineEdit(m_fraOrigem);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_lstArquivos = new QListWidget(m_fraOrigem);
    m_lstArquivos->setObjectName(QStringLiteral("lstArquivos"));
    m_DrvDrive->setAccessibleName(QStringLiteral("Unidade Origem"));
    m_DirDiretorio->setAccessibleName(QStringLiteral("Diretório Origem"));
    m_Text1->setAccessibleName(QStringLiteral("Nome do Arquivo"));
    m_lstArquivos->setAccessibleName(QStringLiteral("Arquivos"));
    auto* rotuloUnidade = new QLabel(QStringLiteral("&Unidade Origem:"), m_fraOrigem);
    rotuloUnidade->setBuddy(m_DrvDrive);
    auto* rotuloPasta = new QLabel(QStringLiteral("&Diretório Origem:"), m_fraOrigem);
    rotuloPasta->setBuddy(m_DirDiretorio);
    auto* origem = new QFormLayout(m_fraOrigem);
    origem->addRow(rotuloUnidade, m_DrvDrive);
    origem->addRow(rotuloPasta, m_lblDiretorio);
    origem->addRow(QString(), m_DirDiretorio);
    origem->addRow(new QLabel(QStringLiteral("Nome do Arquivo"), m_fraOrigem), m_Text1);
    origem->addRow(QString(), m_lstArquivos);
    m_lblOrigem = new QLabel(QStringLiteral("Selecionar a origem dos dados."), this);
    m_lblOrigem->setObjectName(QStringLiteral("lblOrigem"));

    m_fraDeclaracao = new QGroupBox(this);
    m_fraDeclaracao->setObjectName(QStringLiteral("fraDeclaracao"));
    m_ProgressBar1 = new QProgressBar(m_fraDeclaracao);
    m_ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_ProgressBar1->setRange(0, 100);
    m_lblNome = Rotulo(m_fraDeclaracao, QStringLiteral("lblNome"));
    m_lblCGC = Rotulo(m_fraDeclaracao, QStringLiteral("lblCGC"));
    m_lblTributacao = Rotulo(m_fraDeclaracao, QStringLiteral("lblTributacao"));
    m_lblTipo = Rotulo(m_fraDeclaracao, QStringLiteral("lblTipo"));
    m_lblSituacao = Rotulo(m_fraDeclaracao, QStringLiteral("lblSituacao"));
    m_lblDataEvento = Rotulo(m_fraDeclaracao, QStringLiteral("lblDataEvento"));
    auto* painel = new QFormLayout(m_fraDeclaracao);
    painel->addRow(m_ProgressBar1);
    painel->addRow(QStringLiteral("Nome:"), m_lblNome);
    painel->addRow(QStringLiteral("CNPJ:"), m_lblCGC);
    painel->addRow(QStringLiteral("Semestre:"), m_lblTributacao);
    painel->addRow(QStringLiteral("Declaração:"), m_lblTipo);
    painel->addRow(QStringLiteral("Situação:"), m_lblSituacao);
    painel->addRow(QStringLiteral("Data do evento:"), m_lblDataEvento);
    m_fraDeclaracao->hide();

    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setEnabled(false);
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* ajuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    ajuda->setObjectName(QStringLiteral("cmdAjuda"));
    auto* botoes = BotoesADireita({m_cmdOk, m_cmdCancelar, ajuda});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fraOrigem, 1);
    layout->addWidget(m_fraDeclaracao, 1);
    layout->addWidget(m_lblOrigem);
    layout->addLayout(botoes);
    resize(560, 460);

    m_DrvDrive->addItems(UnidadesDoSistema(DiretorioDados()));
    connect(m_DrvDrive, &QComboBox::currentIndexChanged, this, &frmImportar::unidadeEscolhida);
    connect(m_DirDiretorio, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        mudaPasta(QDir(m_pasta).absoluteFilePath(item->text()));
    });
    connect(m_lstArquivos, &QListWidget::itemClicked, this, &frmImportar::arquivoEscolhido);
    connect(m_lstArquivos, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        arquivoEscolhido(item);
        confirma();
    });
    connect(m_Text1, &QLineEdit::textChanged, this, &frmImportar::nomeAlterado);
    connect(m_Text1, &QLineEdit::returnPressed, this, [this] {
        if (m_cmdOk->isEnabled())
            m_cmdOk->setFocus();
    });
    connect(m_cmdOk, &QPushButton::clicked, this, &frmImportar::confirma);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoAjuda); });
    m_lstArquivos->installEventFilter(this);

    mudaPasta(DiretorioDados());
}

void frmImportar::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}

bool frmImportar::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter in the file list takes the selected entry, as a click would.
    if (objeto == m_lstArquivos && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && m_lstArquivos->currentItem()) {
            arquivoEscolhido(m_lstArquivos->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmImportar::mudaPasta(const QString& pasta) {
    const QString limpa = QDir::cleanPath(pasta);
    if (!QDir(limpa).isReadable())
        return;
    m_pasta = limpa;
    preencheListas();
}

void frmImportar::preencheListas() {
    m_DirDiretorio->clear();
    QDir dir(m_pasta);
    if (!dir.isRoot())
        m_DirDiretorio->addItem(QStringLiteral(".."));
    m_DirDiretorio->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    m_lstArquivos->clear();
    m_lstArquivos->addItems(ArquivosImportaveis(m_pasta, Programa().anoExercicio));
    m_DirDiretorio->setToolTip(m_pasta);
    m_lblDiretorio->setText(QDir::toNativeSeparators(m_pasta));
    m_DirDiretorio->setAccessibleDescription(m_lblDiretorio->text());
}

void frmImportar::unidadeEscolhida(int indice) {
    if (indice >= 0)
        mudaPasta(m_DrvDrive->itemText(indice));
}

void frmImportar::arquivoEscolhido(QListWidgetItem* item) {
    if (!item)
        return;
    m_Text1->setText(item->text());
    m_cmdOk->setEnabled(true);
    m_cmdOk->setFocus();
}

void frmImportar::nomeAlterado(const QString& texto) {
    m_cmdOk->setEnabled(!texto.trimmed().isEmpty());
}

void frmImportar::mostraProgresso(bool visivel) {
    m_fraOrigem->setVisible(!visivel);
    m_lblOrigem->setVisible(!visivel);
    m_fraDeclaracao->setVisible(visivel);
}

void frmImportar::progresso(int registro, int total) {
    m_ProgressBar1->setValue(total > 0 ? qMin(100, registro * 100 / total) : 0);
    // The import runs in the user-interface thread: the window stays painted meanwhile.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmImportar::identificacao(const IdentificacaoImportada& dados) {
    if (!dados.cnpj.isEmpty())
        m_identificacao = dados;
    m_lblNome->setText(dados.nome);
    m_lblCGC->setText(dados.cnpj);
    m_lblTributacao->setText(dados.tributacao);
    m_lblTipo->setText(dados.tipo);
    m_lblSituacao->setText(dados.situacao);
    m_lblDataEvento->setText(dados.dataEvento);
}

void frmImportar::confirma() {
    const QString nome = m_Text1->text().trimmed();
    if (nome.isEmpty())
        return;
    identificacao({});
    m_ProgressBar1->setValue(0);
    mostraProgresso(true);
    m_cmdOk->setEnabled(false);
    m_cmdCancelar->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_resultado = ImportaArquivoDeclaracao(QDir(m_pasta).absoluteFilePath(nome), this);
    QApplication::restoreOverrideCursor();
    m_cmdCancelar->setEnabled(true);
    m_cmdOk->setEnabled(!m_Text1->text().trimmed().isEmpty());
    mostraProgresso(false);
    preencheListas();
    mostraAchados();
}

void frmImportar::mostraAchados() {
    if (m_resultado.achados <= 0)
        return;
    FrmErroImportacao lista(m_identificacao, this);
    lista.exec();
}

void frmImportar::done(int resultado) {
    LimpaRegistrosCorrentes();
    LimpaOperacoesPendentes();
    QDialog::done(resultado);
}

void AbreImportacao(QWidget* janela) {
    frmImportar importar(janela);
    importar.exec();
}
