#include "declaration/frmConfirmaExclusao.h"

#include "base/messages.h"
#include "base/programa.h"
#include "declaration/declaracoes.h"
#include "ui/TelaJanelas.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* CriaValor(const QString& nome, QWidget* pai) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setMinimumWidth(360);
    return rotulo;
}

} // namespace

frmConfirmaExclusao::frmConfirmaExclusao(const QList<ItemDeclaracao>& declaracoes, QWidget* parent)
    : QDialog(parent), m_declaracoes(declaracoes) {
    setObjectName(QStringLiteral("frmConfirmaExclusao"));
    setWindowTitle(QStringLiteral("Excluir Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_lblNome = CriaValor(QStringLiteral("lblNome"), this);
    m_lblCnpj = CriaValor(QStringLiteral("lblCnpj"), this);
    m_lblSemestre = CriaValor(QStringLiteral("lblSemestre"), this);
    m_lblTipo = CriaValor(QStringLiteral("lblTipo"), this);
    m_lblSituacao = CriaValor(QStringLiteral("lblSituacao"), this);
    m_lblDataEvento = CriaValor(QStringLiteral("lblDataEvento"), this);
    m_lblPergunta = CriaValor(QStringLiteral("lblPergunta"), this);
    m_lblPergunta->setText(QStringLiteral("Confirma exclusão?"));
    m_prgExclusao = new QProgressBar(this);
    m_prgExclusao->setObjectName(QStringLiteral("prgExclusao"));
    m_prgExclusao->setRange(0, 100);
    m_prgExclusao->setValue(0);
    m_prgExclusao->setTextVisible(false);

    m_cmdSim = CriaBotao(QStringLiteral("cmdSim"), QStringLiteral("&Sim"), this);
    m_cmdNao = CriaBotao(QStringLiteral("cmdNao"), QStringLiteral("&Não"), this);
    m_cmdTodas = CriaBotao(QStringLiteral("cmdTodas"), QStringLiteral("&Todas"), this);
    m_cmdCancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    // "&Todas" and "&Cancelar" only make sense with more than one declaration.
    const bool varias = m_declaracoes.size() > 1;
    m_cmdTodas->setVisible(varias);
    m_cmdCancelar->setVisible(varias);
    m_cmdSim->setDefault(true);

    auto* dados = new QFormLayout;
    dados->addRow(QStringLiteral("Nome Empresarial:"), m_lblNome);
    dados->addRow(QStringLiteral("CNPJ:"), m_lblCnpj);
    dados->addRow(QStringLiteral("Semestre/Ano:"), m_lblSemestre);
    dados->addRow(QStringLiteral("Tipo:"), m_lblTipo);
    dados->addRow(QStringLiteral("Situação:"), m_lblSituacao);
    dados->addRow(QStringLiteral("Data do Evento:"), m_lblDataEvento);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* botao : {m_cmdSim, m_cmdNao, m_cmdTodas, m_cmdCancelar})
        botoes->addWidget(botao);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dados);
    layout->addWidget(m_lblPergunta);
    layout->addWidget(m_prgExclusao);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_cmdSim, &QPushButton::clicked, this, &frmConfirmaExclusao::sim);
    connect(m_cmdNao, &QPushButton::clicked, this, &frmConfirmaExclusao::nao);
    connect(m_cmdTodas, &QPushButton::clicked, this, &frmConfirmaExclusao::todas);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &frmConfirmaExclusao::cancela);
    mostraAtual();
}

void frmConfirmaExclusao::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}

void frmConfirmaExclusao::mostraAtual() {
    if (m_atual >= m_declaracoes.size())
        return;
    const ItemDeclaracao& declaracao = m_declaracoes.at(m_atual);
    using Coluna = ModeloListaDeclaracoes::Coluna;
    m_lblNome->setText(declaracao.nomeEmpresarial);
    m_lblCnpj->setText(ModeloListaDeclaracoes::TextoCelula(declaracao, Coluna::CNPJ));
    m_lblSemestre->setText(ModeloListaDeclaracoes::TextoCelula(declaracao, Coluna::SemestreAno));
    m_lblTipo->setText(ModeloListaDeclaracoes::TextoCelula(declaracao, Coluna::Tipo));
    m_lblSituacao->setText(ModeloListaDeclaracoes::TextoCelula(declaracao, Coluna::Situacao));
    m_lblDataEvento->setText(ModeloListaDeclaracoes::TextoCelula(declaracao, Coluna::DataEvento));
}

void frmConfirmaExclusao::habilitaBotoes(bool habilitados) {
    for (QPushButton* botao : {m_cmdSim, m_cmdNao, m_cmdTodas, m_cmdCancelar})
        botao->setEnabled(habilitados);
}

void frmConfirmaExclusao::exclui(const ItemDeclaracao& declaracao) {
    habilitaBotoes(false);
    m_lblPergunta->setText(QStringLiteral("Aguarde..."));
    // The bar moves in two halves around the deletion, letting the window repaint.
    for (int passo = 1; passo <= 50; ++passo) {
        m_prgExclusao->setValue(passo);
        QCoreApplication::processEvents();
    }
    QString erro;
    if (!ExcluiDeclaracao(declaracao.id, &erro))
        MostraTexto(erro, Botoes::Critico);
    for (int passo = 51; passo <= 100; ++passo) {
        m_prgExclusao->setValue(passo);
        QCoreApplication::processEvents();
    }
    m_prgExclusao->setValue(0);
    m_lblPergunta->setText(QStringLiteral("Confirma exclusão ?"));
    habilitaBotoes(true);
}

void frmConfirmaExclusao::avanca() {
    ++m_atual;
    if (m_atual >= m_declaracoes.size()) {
        accept();
        return;
    }
    mostraAtual();
}

void frmConfirmaExclusao::sim() {
    if (m_atual >= m_declaracoes.size())
        return;
    exclui(m_declaracoes.at(m_atual));
    avanca();
}

void frmConfirmaExclusao::nao() {
    if (m_atual < m_declaracoes.size())
        avanca();
}

void frmConfirmaExclusao::todas() {
    for (; m_atual < m_declaracoes.size(); ++m_atual) {
        mostraAtual();
        exclui(m_declaracoes.at(m_atual));
    }
    accept();
}

void frmConfirmaExclusao::cancela() {
    reject();
}
