#include "import/frmErroImportacao.h"

#include "import/lista_erros_importacao.h"
#include "ui/Ficha.h"
#include "ui/TelaJanelas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int EsquerdaTwips = 120;
constexpr int TopoTwips = 100;

ImpressaoErrosImportacao& Impressao() {
    static ImpressaoErrosImportacao impressao;
    return impressao;
}

QLabel* Painel(const QString& nome, const QString& texto, QWidget* pai) {
    auto* painel = new QLabel(texto, pai);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::Panel);
    painel->setFrameShadow(QFrame::Sunken);
    return painel;
}

QTableWidgetItem* Celula(const QString& texto) {
    auto* celula = new QTableWidgetItem(texto);
    celula->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return celula;
}

} // namespace

void InstalaImpressaoErrosImportacao(ImpressaoErrosImportacao impressao) {
    Impressao() = std::move(impressao);
}

FrmErroImportacao::FrmErroImportacao(const IdentificacaoImportada& identificacao, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_identificacao(identificacao) {
    setObjectName(QStringLiteral("FrmErroImportacao"));
    setWindowTitle(QStringLiteral("Relação de Pendências da Importação"));
    setModal(true);
    resize(760, 520);
    move(PixelsDeTwips(EsquerdaTwips), PixelsDeTwips(TopoTwips));

    const QList<ErroImportacao> erros = CarregaErrosImportacao();
    const ContagemErrosImportacao contagem = ContaErrosImportacao(erros);
    const QString situacao = identificacao.situacao.trimmed().isEmpty() || identificacao.situacao == u"Normal"
                                 ? QStringLiteral("Normal")
                                 : identificacao.situacao + QStringLiteral(" - ") + identificacao.dataEvento;
    auto* declarante = new QHBoxLayout;
    declarante->addWidget(Painel(QStringLiteral("PanCgcPend"), identificacao.cnpj, this));
    declarante->addWidget(Painel(QStringLiteral("PanSofgPend"), identificacao.tributacao, this));
    declarante->addWidget(Painel(QStringLiteral("Pandatapend"), situacao, this), 1);

    auto* aviso = new QLabel(QStringLiteral("ERRO  >>>  IMPEDE a importação da declaração.\n"
                                            "AVISO >>>  NÃO IMPEDE a importação da declaração. Além disso, não "
                                            "contempla  todas as possibilidades de verificação e pode,\n"
                                            "inclusive, não se aplicar  à situação da pessoa jurídica declarante."),
                             this);
    aviso->setObjectName(QStringLiteral("Label2"));
    auto* contadores = new QVBoxLayout;
    contadores->addWidget(Painel(NomeIndexado(QStringLiteral("PanErro"), 0),
                                 QStringLiteral("Erros - %1").arg(contagem.erros), this));
    contadores->addWidget(Painel(NomeIndexado(QStringLiteral("PanErro"), 1),
                                 QStringLiteral("Avisos - %1").arg(contagem.avisos), this));
    auto* topo = new QHBoxLayout;
    topo->addWidget(aviso, 1);
    topo->addLayout(contadores);

    auto* grade = new QTableWidget(int(erros.size()), 5, this);
    grade->setObjectName(QStringLiteral("TDBGrid1"));
    grade->setAccessibleName(QStringLiteral("Relação de Pendências da Importação"));
    grade->setHorizontalHeaderLabels({QStringLiteral("Registro"), QStringLiteral("Tipo do Registro"),
                                      QStringLiteral("Definição"), QStringLiteral("Campo"), QStringLiteral("Descrição ")});
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setWordWrap(true);
    for (int linha = 0; linha < erros.size(); ++linha) {
        const ErroImportacao& e = erros.at(linha);
        grade->setItem(linha, 0, Celula(e.registro));
        grade->setItem(linha, 1, Celula(e.tipo + u'\n' + e.descricao + QStringLiteral("\nNº Msg: ") + e.codigo));
        grade->setItem(linha, 2, Celula(GravidadeImportacao(e.classe)));
        grade->setItem(linha, 3, Celula(e.campo));
        grade->setItem(linha, 4, Celula(e.mensagem));
    }
    grade->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    grade->resizeRowsToContents();

    auto* imprimir = CriaBotao(QStringLiteral("CmdImprimir"), QStringLiteral("&Imprimir"), this);
    imprimir->setEnabled(bool(Impressao()) && !erros.isEmpty());
    connect(imprimir, &QPushButton::clicked, this, [this] {
        if (Impressao())
            Impressao()(this, m_identificacao);
    });
    auto* fechar = CriaBotao(QStringLiteral("ComFechar"), QStringLiteral("&Fechar"), this);
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);

    auto* disposicao = new QVBoxLayout(this);
    disposicao->addLayout(declarante);
    disposicao->addLayout(topo);
    disposicao->addWidget(grade, 1);
    disposicao->addLayout(botoes);
}

void FrmErroImportacao::done(int resultado) {
    EsqueceErrosImportacao();
    QDialog::done(resultado);
}
