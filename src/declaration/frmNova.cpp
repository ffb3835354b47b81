#include "declaration/frmNova.h"

#include "base/messages.h"
#include "base/programa.h"
#include "declaration/declaracoes.h"
#include "ui/CampoMascara.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaCores.h"
#include "ui/TelaJanelas.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_campos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TopicoAjuda = 51;
const QColor AzulEscuro(0, 0, 128);

QString SoDigitos(const QString& texto) {
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos += c;
    }
    return digitos;
}

void PintaRotulo(QLabel* rotulo, const QColor& cor) {
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
}

QComboBox* CriaLista(const QString& nome, const QStringList& itens, QWidget* pai) {
    auto* lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->addItems(itens);
    lista->setCurrentIndex(-1);
    return lista;
}

} // namespace

frmNova::frmNova(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNova"));
    setWindowTitle(QStringLiteral("Nova Declaração"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_mskCNPJ = new CampoMascara(QStringLiteral("mskCNPJ"), MascaraEntrada::CNPJ, this);
    m_cboSemestre = CriaLista(QStringLiteral("cboSemestre"), SemestresDeclaracao(), this);
    m_cboAnoApuracao = CriaLista(QStringLiteral("cboAnoApuracao"), AnosDeclaracao(), this);

    m_chkSituacaoEspecial = new QCheckBox(QStringLiteral("Situação Especial"), this);
    m_chkSituacaoEspecial->setObjectName(QStringLiteral("chkSituacaoEspecial"));
    m_chkSituacaoEspecial->setEnabled(false);

    m_fraEvento = new QGroupBox(this);
    m_fraEvento->setObjectName(QStringLiteral("fraEvento"));
    m_lblDataEvento = new QLabel(QStringLiteral("Data do Evento"), m_fraEvento);
    m_lblDataEvento->setObjectName(QStringLiteral("lblDataEvento"));
    m_dateEvento = new CampoMascara(QStringLiteral("dateEvento"), MascaraEntrada::Data, m_fraEvento);
    m_lblEvento = new QLabel(QStringLiteral("Evento"), m_fraEvento);
    m_lblEvento->setObjectName(QStringLiteral("lblEvento"));
    m_cboEvento = CriaLista(QStringLiteral("cboEvento"), EventosSituacaoEspecial(), m_fraEvento);
    m_lblDataEvento->setBuddy(m_dateEvento);
    m_lblEvento->setBuddy(m_cboEvento);
    auto* evento = new QFormLayout(m_fraEvento);
    evento->addRow(m_lblDataEvento, m_dateEvento);
    evento->addRow(m_lblEvento, m_cboEvento);
    m_fraEvento->setEnabled(false);
    PintaFundoCampo(m_dateEvento, CorCampoDesabilitado);
    PintaFundoCampo(m_cboEvento, CorCampoDesabilitado);

    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setEnabled(false);
    m_cmdOK->setDefault(true);
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    m_cmdAjuda = new QPushButton(QStringLiteral("&Ajuda"), this);
    m_cmdAjuda->setObjectName(QStringLiteral("cmdAjuda"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("CNPJ:"), m_mskCNPJ);
    campos->addRow(QStringLiteral("Semestre:"), m_cboSemestre);
    campos->addRow(QStringLiteral("Ano:"), m_cboAnoApuracao);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cmdOK);
    botoes->addWidget(m_cmdCancelar);
    botoes->addWidget(m_cmdAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(m_chkSituacaoEspecial);
    layout->addWidget(m_fraEvento);
    layout->addLayout(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_mskCNPJ, &QLineEdit::textChanged, this, &frmNova::cnpjAlterado);
    connect(m_cboSemestre, &QComboBox::currentIndexChanged, this, &frmNova::periodoAlterado);
    connect(m_cboAnoApuracao, &QComboBox::currentIndexChanged, this, &frmNova::periodoAlterado);
    connect(m_chkSituacaoEspecial, &QCheckBox::toggled, this, &frmNova::situacaoEspecialAlterada);
    connect(m_dateEvento, &QLineEdit::textChanged, this, &frmNova::dataAlterada);
    connect(m_cboEvento, &QComboBox::currentIndexChanged, this, &frmNova::atualizaOk);
    connect(m_cmdOK, &QPushButton::clicked, this, &frmNova::confirma);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_cmdAjuda, &QPushButton::clicked, this, [this] { ChamaAjuda(this, TopicoAjuda); });
    m_mskCNPJ->installEventFilter(this);
    m_dateEvento->installEventFilter(this);
}

void frmNova::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
}

QString frmNova::digitosCnpj() const {
    return SoDigitos(m_mskCNPJ->text());
}

// Day and month as typed, then the year (typed or fixed by the mask).
QString frmNova::digitosData() const {
    return SoDigitos(m_dateEvento->text());
}

QString frmNova::semestre() const {
    return m_cboSemestre->currentText();
}
QString frmNova::ano() const {
    return m_cboAnoApuracao->currentText();
}

void frmNova::cnpjAlterado() {
    const QString digitos = digitosCnpj();
    m_cnpjValido = digitos.size() == 14 && CriticaCNPJ(digitos);
    atualizaOk();
}

void frmNova::periodoAlterado() {
    m_dateEvento->clear();
    if (m_chkSituacaoEspecial->isChecked())
        defineMascaraData();
    m_chkSituacaoEspecial->setEnabled(m_cboSemestre->currentIndex() >= 0 &&
                                      m_cboAnoApuracao->currentIndex() >= 0);
    dataAlterada();
}

void frmNova::defineMascaraData() {
    // With the year chosen only day and month are typed; the year stands in the mask.
    QString mascara = MascaraEntrada::Data;
    if (!ano().isEmpty()) {
        QString fixo;
        for (const QChar c : ano())
            fixo += QLatin1Char('\\') + c;
        mascara = QStringLiteral("99/99/") + fixo + QStringLiteral(";_");
    }
    m_dateEvento->setInputMask(mascara);
    m_dateEvento->clear();
}

void frmNova::situacaoEspecialAlterada(bool marcada) {
    if (marcada) {
        Mensagem(QStringLiteral("000030"), Botoes::Informacao);
        m_fraEvento->setEnabled(true);
        PintaFundoCampo(m_dateEvento, CorCampoHabilitado);
        PintaFundoCampo(m_cboEvento, CorCampoHabilitado);
        PintaRotulo(m_lblDataEvento, AzulEscuro);
        PintaRotulo(m_lblEvento, AzulEscuro);
        defineMascaraData();
    } else {
        m_fraEvento->setEnabled(false);
        PintaFundoCampo(m_dateEvento, CorCampoDesabilitado);
        PintaFundoCampo(m_cboEvento, CorCampoDesabilitado);
        PintaRotulo(m_lblDataEvento, palette().color(QPalette::Disabled, QPalette::WindowText));
        PintaRotulo(m_lblEvento, palette().color(QPalette::Disabled, QPalette::WindowText));
        m_dateEvento->setInputMask(MascaraEntrada::Data);
        m_dateEvento->clear();
        m_cboEvento->setCurrentIndex(-1);
    }
    dataAlterada();
}

void frmNova::dataAlterada() {
    QString data = digitosData();
    m_dataValida = data.size() == 8 && CriticaData(data);
    m_dataNoSemestre = m_dataValida && MesNoSemestre(data.mid(2, 2), semestre());
    atualizaOk();
}

void frmNova::atualizaOk() {
    bool habilitado =
        m_cboSemestre->currentIndex() >= 0 && m_cboAnoApuracao->currentIndex() >= 0 && m_cnpjValido;
    if (m_chkSituacaoEspecial->isChecked())
        habilitado =
            habilitado && m_cboEvento->currentIndex() >= 0 && m_dataValida && m_dataNoSemestre;
    m_cmdOK->setEnabled(habilitado);
}

bool frmNova::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut && !Programa().mensagemNaTela) {
        // Where the focus went: leaving for these does not check the field.
        const QWidget* destino = QApplication::focusWidget();
        if (objeto == m_mskCNPJ && destino != m_cmdCancelar && destino != m_cmdAjuda)
            QTimer::singleShot(0, this, &frmNova::criticaCnpj);
        // The check box stays reachable: unticking it clears the date.
        else if (objeto == m_dateEvento && destino != m_cmdCancelar && destino != m_cmdAjuda &&
                 destino != m_cboSemestre && destino != m_cboAnoApuracao &&
                 destino != m_chkSituacaoEspecial)
            QTimer::singleShot(0, this, &frmNova::criticaData);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Checked once the focus has moved, so the box does not open inside the focus change.
void frmNova::criticaCnpj() {
    if (!isVisible() || digitosCnpj().isEmpty() || m_cnpjValido)
        return;
    Mensagem(QStringLiteral("000020"), Botoes::Critico);
    m_mskCNPJ->clear();
    m_mskCNPJ->setFocus();
}

void frmNova::criticaData() {
    // Only what was typed counts: the year may stand in the mask, and an untouched or
    // emptied date is no date yet.
    if (!isVisible() || !m_chkSituacaoEspecial->isChecked() || m_dateEvento->vazio())
        return;
    if (!m_dataValida)
        recusaData(QStringLiteral("000050"));
    else if (!m_dataNoSemestre)
        recusaData(QStringLiteral("000060"));
}

void frmNova::recusaData(const QString& codigo) {
    Mensagem(codigo, Botoes::Critico);
    m_cmdOK->setEnabled(false);
    m_dateEvento->clear();
    m_dateEvento->setFocus();
}

void frmNova::confirma() {
    if (!m_cmdOK->isEnabled())
        return;
    const int evento = m_chkSituacaoEspecial->isChecked() ? m_cboEvento->currentIndex() + 1 : 0;
    const IdentidadeDeclaracao identidade =
        MontaIdentidade(digitosCnpj(), semestre(), ano(), evento, digitosData());

    if (const int existente = ProcuraDeclaracao(identidade)) {
        const auto resposta = Mensagem(QStringLiteral("000070"), Botoes::SimNao + Botoes::Pergunta);
        if (resposta == Resposta::Sim && CarregaDeclaracao(existente))
            accept();
        return;
    }

    int resposta = Resposta::Nao;
    const int anterior = DeclaracaoMaisRecenteDoCNPJ(identidade.cnpj);
    if (anterior) {
        const auto escolha =
            Mensagem(QStringLiteral("000080"), Botoes::SimNaoCancelar + Botoes::Pergunta,
                     {DescreveDeclaracaoParaCopia(anterior)});
        if (escolha != Resposta::Sim && escolha != Resposta::Nao)
            return;
        resposta = *escolha;
    }

    QString erro;
    if (!CriaNovaDeclaracao(identidade, anterior, resposta, &erro)) {
        MostraTexto(erro, Botoes::Critico);
        return;
    }
    accept();
}
