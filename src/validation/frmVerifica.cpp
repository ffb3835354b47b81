#include "validation/frmVerifica.h"

#include "base/programa.h"
#include "ui/TelaJanelas.h"
#include "validation/lista_pendencias.h"
#include "validation/modelo_pendencias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int LarguraTwips = 10350;
constexpr int AlturaTwips = 7065;
constexpr int EsquerdaTwips = 120;
constexpr int TopoTwips = 100;

ImpressaoPendencias& Impressao() {
    static ImpressaoPendencias impressao;
    return impressao;
}

QLabel* Painel(const char* nome, const QString& texto, QWidget* pai) {
    auto* painel = new QLabel(texto, pai);
    painel->setObjectName(QString::fromLatin1(nome));
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    return painel;
}

} // namespace

void InstalaImpressaoPendencias(ImpressaoPendencias impressao) {
    Impressao() = std::move(impressao);
}

FrmVerifica::FrmVerifica(int idDeclaracao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmVerifica"));
    setWindowTitle(QStringLiteral("Relação de Pendências"));
    setModal(true);
    resize(PixelsDeTwips(LarguraTwips), PixelsDeTwips(AlturaTwips));
    move(PixelsDeTwips(EsquerdaTwips), PixelsDeTwips(TopoTwips));

    const CabecalhoPendencias cabecalho = CabecalhoDaDeclaracao(idDeclaracao);
    m_panCgcPend = Painel("PanCgcPend", cabecalho.cnpj, this);
    m_panSofgPend = Painel("PanSofgPend", cabecalho.semestreAno, this);
    m_pandatapend = Painel("Pandatapend", cabecalho.situacao, this);
    m_label1 = new QLabel(LegendaPendencias(), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_panErro = Painel("PanErro", {}, this);
    m_panAviso = Painel("panAviso", {}, this);
    mostraContagem();

    m_modelo = new ModeloPendencias(this);
    m_modelo->setObjectName(QStringLiteral("Data1"));
    m_modelo->carrega();
    m_tdbGrid1 = new QTableView(this);
    m_tdbGrid1->setObjectName(QStringLiteral("TDBGrid1"));
    m_tdbGrid1->setModel(m_modelo);
    m_tdbGrid1->setAccessibleName(QStringLiteral("Relação de Pendências"));
    m_tdbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tdbGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tdbGrid1->setWordWrap(true);
    m_tdbGrid1->verticalHeader()->hide();
    m_tdbGrid1->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_tdbGrid1->setColumnWidth(0, 230);
    m_tdbGrid1->setColumnWidth(1, 70);
    m_tdbGrid1->resizeRowsToContents();

    m_cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_cmdImprimir->setObjectName(QStringLiteral("CmdImprimir"));
    m_cmdImprimir->setEnabled(bool(Impressao()));
    connect(m_cmdImprimir, &QPushButton::clicked, this, [this] {
        if (Impressao())
            Impressao()(this);
    });
    m_cmdVerificarNovamente = new QPushButton(QStringLiteral("Verificar &Novamente"), this);
    m_cmdVerificarNovamente->setObjectName(QStringLiteral("cmdVerificarNovamente"));
    m_cmdVerificarNovamente->hide();
    connect(m_cmdVerificarNovamente, &QPushButton::clicked, this, &FrmVerifica::verificaNovamente);
    m_comFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_comFechar->setObjectName(QStringLiteral("ComFechar"));
    m_comFechar->setDefault(true);
    connect(m_comFechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* declarante = new QHBoxLayout;
    declarante->addWidget(m_panCgcPend);
    declarante->addWidget(m_panSofgPend);
    declarante->addWidget(m_pandatapend, 1);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(m_label1, 1);
    auto* contadores = new QVBoxLayout;
    contadores->addWidget(m_panErro);
    contadores->addWidget(m_panAviso);
    contagem->addLayout(contadores);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdVerificarNovamente);
    botoes->addWidget(m_cmdImprimir);
    botoes->addWidget(m_comFechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(declarante);
    layout->addLayout(contagem);
    layout->addWidget(m_tdbGrid1, 1);
    layout->addLayout(botoes);
}

void FrmVerifica::mostraContagem() {
    m_panErro->setText(QStringLiteral("Erros - %1").arg(Programa().qtdErros));
    m_panAviso->setText(QStringLiteral("Avisos - %1").arg(Programa().qtdAvisos));
}

void FrmVerifica::permiteSalto(std::function<bool()> verifica) {
    m_verifica = std::move(verifica);
    m_cmdVerificarNovamente->show();
    m_tdbGrid1->setToolTip(
        QStringLiteral("Duplo clique ou Enter: vai para o campo da pendência."));
    // Enter on a row goes to it; the list then closes as "&Fechar" would.
    connect(m_tdbGrid1, &QAbstractItemView::activated, this, &FrmVerifica::escolhe);
    // The keyboard starts on the first row, one Enter away from its place.
    posiciona({});
}

void FrmVerifica::escolhe(const QModelIndex& indice) {
    if (!indice.isValid())
        return;
    m_escolhida = m_modelo->pendencia(indice.row());
    accept();
}

void FrmVerifica::verificaNovamente() {
    const QString chave = chaveAtual();
    const int linha = m_tdbGrid1->currentIndex().row();
    if (!m_verifica || !m_verifica())
        return;
    m_modelo->carrega();
    m_tdbGrid1->resizeRowsToContents();
    mostraContagem();
    posiciona(chave, linha);
}

QString FrmVerifica::chaveAtual() const {
    const QModelIndex atual = m_tdbGrid1->currentIndex();
    return atual.isValid() ? ChavePendencia(m_modelo->pendencia(atual.row())) : QString();
}

int FrmVerifica::linhaAtual() const {
    return std::max(m_tdbGrid1->currentIndex().row(), 0);
}

void FrmVerifica::posiciona(const QString& chave, int linha) {
    const int linhas = m_modelo->rowCount();
    if (linhas == 0)
        return;
    int destino = std::clamp(linha, 0, linhas - 1);
    for (int i = 0; !chave.isEmpty() && i < linhas; ++i) {
        if (ChavePendencia(m_modelo->pendencia(i)) == chave) {
            destino = i;
            break;
        }
    }
    const QModelIndex indice = m_modelo->index(destino, 0);
    m_tdbGrid1->setCurrentIndex(indice);
    m_tdbGrid1->scrollTo(indice);
    m_tdbGrid1->setFocus();
}
