#include "declaration/frmDadPJ.h"

#include "declaration/naturezas_juridicas.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString ColNatureza = QStringLiteral("Co_Natureza_Juridica");

// Where the tree keeps a nature's code (empty on a group node).
constexpr int PapelCodigo = Qt::UserRole;

} // namespace

frmDadPJ::frmDadPJ(QWidget* parent) : FichaCadastro(QStringLiteral("DECLARACAO"), parent) {
    auto* principal = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    principal->addLayout(grade);
    int linha = 0;
    const auto poe = [&](QWidget* caixa, const QString& legenda, int coluna = 0, int vao = 3) {
        grade->addWidget(rotulo(legenda, caixa), linha, coluna);
        grade->addWidget(caixa, linha, coluna + 1, 1, vao);
    };

    m_nome = texto(QStringLiteral("TDBTNome"), TagTexto, QStringLiteral("No_Nome_Empresarial"),
                   QStringLiteral("Nome Empresarial"));
    poe(m_nome, QStringLiteral("&Nome Empresarial:"), 0, 5);
    ++linha;

    m_natureza = texto(QStringLiteral("tdbmNatJur"), TagNumerico, ColNatureza,
                       QStringLiteral("Código da Natureza Jurídica"));
    m_natureza->setMaximumWidth(80);
    m_escolheNatureza = CriaBotao(QStringLiteral("cmdNatJur"), QStringLiteral("..."), this);
    m_escolheNatureza->setToolTip(QStringLiteral("Seleção de Natureza Jurídica"));
    m_escolheNatureza->setAccessibleName(QStringLiteral("Seleção de Natureza Jurídica"));
    m_escolheNatureza->setMaximumWidth(40);
    m_nomeNatureza = new QLabel(this);
    m_nomeNatureza->setObjectName(QStringLiteral("lblNatJur"));
    grade->addWidget(rotulo(QStringLiteral("Código da Natureza &Jurídica:"), m_natureza), linha, 0);
    grade->addWidget(m_natureza, linha, 1);
    grade->addWidget(m_escolheNatureza, linha, 2);
    grade->addWidget(m_nomeNatureza, linha, 3, 1, 3);
    ++linha;
    criaArvoreNaturezas();
    grade->addWidget(m_arvore, linha, 1, 1, 5);
    ++linha;

    poe(texto(QStringLiteral("TDBTLogradouro"), TagTexto, QStringLiteral("No_Logradouro"),
              QStringLiteral("Logradouro")),
        QStringLiteral("&Logradouro:"), 0, 5);
    ++linha;
    poe(texto(QStringLiteral("TDBTNumero"), TagTexto, QStringLiteral("Nu_Numero"),
              QStringLiteral("Número")),
        QStringLiteral("Nú&mero:"), 0, 1);
    poe(texto(QStringLiteral("TDBTComplemento"), TagTexto, QStringLiteral("No_Complemento"),
              QStringLiteral("Complemento")),
        QStringLiteral("&Complemento:"), 2, 3);
    ++linha;
    poe(texto(QStringLiteral("TDBTBairro"), TagTexto, QStringLiteral("No_Bairro"),
              QStringLiteral("Bairro/Distrito")),
        QStringLiteral("&Bairro/Distrito:"), 0, 1);
    poe(texto(QStringLiteral("TDBTMunicipio"), TagTexto, QStringLiteral("No_Municipio"),
              QStringLiteral("Município")),
        QStringLiteral("M&unicípio:"), 2, 3);
    ++linha;
    poe(uf(QStringLiteral("TDBMUF_Logradouro"), QStringLiteral("Co_UF_Logradouro"),
           QStringLiteral("UF")),
        QStringLiteral("UF:"), 0, 1);
    auto* cep = declara(new CampoMascara(QStringLiteral("TDBMCEP"), MascaraEntrada::CEP, this),
                        QStringLiteral("Nu_CEP_UF_Logradouro"), QStringLiteral("CEP"));
    cep->setProperty(PropriedadeCampo::Tag, TagNumerico);
    poe(cep, QStringLiteral("C&EP:"), 2, 1);
    ++linha;
    poe(texto(QStringLiteral("TDBTDDDTel"), TagNumerico, QStringLiteral("Nu_DDD_Logradouro"),
              QStringLiteral("DDD do Telefone")),
        QStringLiteral("DDD/&Telefone:"), 0, 1);
    poe(texto(QStringLiteral("TDBTTel"), TagNumerico, QStringLiteral("Nu_Telefone"),
              QStringLiteral("Telefone")),
        QStringLiteral("Telefone:"), 2, 1);
    ++linha;
    poe(texto(QStringLiteral("TDBTDDDFax"), TagNumerico, QStringLiteral("Nu_DDD_Fax"),
              QStringLiteral("DDD do Fax")),
        QStringLiteral("DDD/Fa&x:"), 0, 1);
    poe(texto(QStringLiteral("TDBTFax"), TagNumerico, QStringLiteral("Nu_Fax"),
              QStringLiteral("Fax")),
        QStringLiteral("Fax:"), 2, 1);
    ++linha;
    poe(texto(QStringLiteral("TDBTCxPostal"), TagNumerico, QStringLiteral("Nu_Caixa_Postal"),
              QStringLiteral("Caixa Postal")),
        QStringLiteral("Caixa &Postal:"), 0, 1);
    poe(uf(QStringLiteral("TDBMUF_Caixa_Postal"), QStringLiteral("Co_UF_Caixa_Postal"),
           QStringLiteral("UF da Caixa Postal")),
        QStringLiteral("UF da Caixa Po&stal:"), 2, 1);
    ++linha;
    auto* cepCaixa = declara(new CampoMascara(QStringLiteral("TDBMCEPCxPostal"), MascaraEntrada::CEP, this),
                             QStringLiteral("Nu_CEP_Caixa_Postal"),
                             QStringLiteral("CEP da Caixa Postal"));
    cepCaixa->setProperty(PropriedadeCampo::Tag, TagNumerico);
    poe(cepCaixa, QStringLiteral("CEP da Caixa P&ostal:"), 0, 1);
    ++linha;
    CampoTexto* email = texto(QStringLiteral("TDBTEMail"), TagTexto, QStringLiteral("No_Email"),
                              QStringLiteral("Correio Eletrônico"));
    email->setProperty(PropriedadeCampo::Email, true);
    poe(email, QStringLiteral("Correio Eletrôn&ico:"), 0, 5);
    grade->setColumnStretch(3, 1);
    principal->addStretch();

    defineAposGravar(m_nome, [this] { emit declaracaoAlterada(); });
    defineCritica(m_natureza, [this] { return criticaNatureza(); });
    defineAposGravar(m_natureza, [this] { mostraNomeNatureza(); });
    connect(m_escolheNatureza, &QPushButton::clicked, this, &frmDadPJ::mostraArvore);

    if (selecionaLinha())
        carrega();
}

CampoTexto* frmDadPJ::texto(const QString& nome, const QString& tag, const QString& coluna,
                            const QString& legenda) {
    return declara(new CampoTexto(nome, tag, this), coluna, legenda);
}

CampoMascara* frmDadPJ::uf(const QString& nome, const QString& coluna, const QString& legenda) {
    return declaraUF(nome, coluna, legenda, this);
}

void frmDadPJ::criaArvoreNaturezas() {
    m_arvore = new QTreeWidget(this);
    m_arvore->setObjectName(QStringLiteral("tvwNatJur"));
    m_arvore->setAccessibleName(QStringLiteral("Seleção de Natureza Jurídica"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setFixedHeight(PixelsDeTwips(1900));
    m_arvore->hide();

    QTreeWidgetItem* grupo = nullptr;
    int corrida = 0;
    for (const NaturezaJuridica& natureza : LeNaturezasJuridicas()) {
        if (natureza.ehGrupo()) {
            grupo = new QTreeWidgetItem(m_arvore, {natureza.nome});
            grupo->setData(0, Qt::StatusTipRole, QStringLiteral("NJ") + natureza.grupo);
            continue;
        }
        auto* no = grupo ? new QTreeWidgetItem(grupo) : new QTreeWidgetItem(m_arvore);
        no->setText(0, natureza.codigo + QStringLiteral(" - ") + natureza.nome);
        no->setData(0, PapelCodigo, natureza.codigo);
        no->setData(0, Qt::StatusTipRole,
                    QStringLiteral("NJGR%1%2").arg(natureza.grupo).arg(++corrida));
    }

    connect(m_arvore, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* no) { escolheNatureza(no, false); });
    connect(m_arvore, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* no) { escolheNatureza(no, true); });
    m_arvore->installEventFilter(this);
}

bool frmDadPJ::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_arvore && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            escolheNatureza(m_arvore->currentItem(), true);
            return true;
        }
    }
    return FichaCadastro::eventFilter(objeto, evento);
}

void frmDadPJ::mostraArvore() {
    m_arvore->setVisible(!m_arvore->isVisible());
    if (!m_arvore->isVisible())
        return;
    const QString codigo = m_natureza->conteudo();
    for (QTreeWidgetItemIterator i(m_arvore); *i; ++i) {
        if ((*i)->data(0, PapelCodigo).toString() == codigo && !codigo.isEmpty()) {
            m_arvore->setCurrentItem(*i);
            break;
        }
    }
    m_arvore->setFocus();
}

void frmDadPJ::escolheNatureza(QTreeWidgetItem* no, bool esconde) {
    if (!no || no->data(0, PapelCodigo).toString().isEmpty())
        return;
    const QString texto = no->text(0);
    m_natureza->defineConteudo(texto.left(4));
    if (vinculo()->grava(m_natureza)) {
        m_nomeNatureza->setText(texto.mid(6).trimmed());
        RegDeclaracao()->nomeNaturezaJuridica = m_nomeNatureza->text();
    }
    if (esconde) {
        m_arvore->hide();
        m_natureza->setFocus();
    }
}

bool frmDadPJ::criticaNatureza() {
    const QString codigo = m_natureza->conteudo();
    if (codigo.isEmpty() || codigo == CodigoGrupoNatureza || NomeNaturezaJuridica(codigo))
        return true;
    mostraErro(QStringLiteral("000600"));
    return false;
}

void frmDadPJ::mostraNomeNatureza() {
    const QString codigo = m_natureza->conteudo();
    // A group code keeps the name shown; it names no nature.
    if (codigo == CodigoGrupoNatureza)
        return;
    m_nomeNatureza->setText(NomeNaturezaJuridica(codigo).value_or(QString()));
    RegDeclaracao()->nomeNaturezaJuridica = m_nomeNatureza->text();
}

void frmDadPJ::aposCarregar() {
    mostraNomeNatureza();
}

void frmDadPJ::mousePressEvent(QMouseEvent* evento) {
    confirmaCampoAtual();
    FichaCadastro::mousePressEvent(evento);
}
