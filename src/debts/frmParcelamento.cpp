/*
 * Edits the single PARCELAMENTO_FORMALIZADO record of the current debt, keyed by id_debito and
 * In_Seq_Reg: its process number and the amount instalmented. The number box uses a plain typing
 * mask on focus in, and on focus out or after loading a display mask chosen by its content length.
 * criticaNumero shortens and checks the number as the box is left. The debt's instalment total is
 * recomputed through TotalizaCreditos after the amount is written, at construction and at
 * destruction.
 */
#include "debts/frmParcelamento.h"

#include "base/messages.h"
#include "debts/debitos.h"
#include "debts/totais_creditos.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/condicoes_credito.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace {

// Seventeen 9s accept up to 17 digits with no separators; the display masks add them.
const QString MascaraDigitacao = QStringLiteral("99999999999999999;_");

// Only idDebito is filled; the rest of TitularCredito stays default-constructed.
TitularCredito DebitoCorrente() {
    TitularCredito titular;
    titular.idDebito = RegDebito()->idDebito;
    return titular;
}

} // namespace

frmParcelamento::frmParcelamento(QWidget* parent)
    : FichaCadastro(QStringLiteral("PARCELAMENTO_FORMALIZADO"), QStringLiteral("id_debito"),
                    [] { return RegDebito()->idDebito; }, parent) {
    setObjectName(QStringLiteral("frmParcelamento"));
    vinculo()->defineChave({QStringLiteral("id_debito"), QStringLiteral("In_Seq_Reg")});
    vinculo()->defineOrdem(QStringLiteral("In_Seq_Reg"));

    auto* principal = new QVBoxLayout(this);
    m_titulo = CriaTituloFicha(TituloFichaDebito(QStringLiteral("Parcelamento"), *RegDebito()), this);
    principal->addWidget(m_titulo);
    auto* grade = new QGridLayout;
    m_numero = declara(new CampoMascara(QStringLiteral("tdbmNuProcesso"), MascaraDigitacao, this),
                       QStringLiteral("Nu_Processo"), QStringLiteral("Número do Processo"));
    m_numero->setProperty(PropriedadeCampo::Tag, TagNumerico);
    m_valor = declara(new CampoValor(QStringLiteral("tdbnVaParcDeb"), this),
                      QStringLiteral("Va_Parcelado_Debito"), QStringLiteral("Valor Parcelado do Débito"));
    m_valor->setMaximumWidth(220);
    grade->addWidget(rotulo(QStringLiteral("&Número do Processo:"), m_numero), 0, 0);
    grade->addWidget(m_numero, 0, 1);
    QLabel* rotuloValor = rotulo(QStringLiteral("Valor Parcela&do do Débito:"), m_valor);
    rotuloValor->setObjectName(QStringLiteral("lblValParcDeb"));
    grade->addWidget(rotuloValor, 1, 0);
    grade->addWidget(m_valor, 1, 1);
    grade->setColumnStretch(2, 1);
    principal->addLayout(grade);
    principal->addStretch();

    // criticaNumero always returns true, so a bad number never keeps the user in the box; it is
    // emptied instead.
    defineCritica(m_numero, [this] { return criticaNumero(); });
    // The total is recomputed each time the amount box's value has been written.
    defineAposGravar(m_valor, [this] { totaliza(); });

    // selecionaLinha runs first, and rowCount is read only if it succeeded; with no row the boxes
    // stay disabled and nothing is loaded.
    const bool temRegistro = selecionaLinha() && vinculo()->modelo()->rowCount() > 0;
    // A debt without its record (RET, or data of another program) has nothing to edit.
    for (QWidget* caixa : caixas())
        caixa->setEnabled(temRegistro);
    if (temRegistro)
        carrega();
    // The debt's total follows the record even when it changed elsewhere (an import).
    totaliza();
}

frmParcelamento::~frmParcelamento() {
    // Skipped when there is no current debt, meaning an id of zero or below.
    if (RegDebito()->idDebito > 0)
        totaliza();
}

void frmParcelamento::totaliza() {
    TotalizaCreditos(TipoCredito::Parcelamento, DebitoCorrente());
}

void frmParcelamento::aposCarregar() {
    // While the user is in the box, a loaded row keeps the plain mask set on focus in.
    if (!m_numero->hasFocus())
        mascaraDeExibicao();
}

void frmParcelamento::mascaraDeDigitacao() {
    m_numero->trocaMascara(MascaraDigitacao);
}

void frmParcelamento::mascaraDeExibicao() {
    const qsizetype digitos = m_numero->conteudo().size();
    // Example: 15 characters take Processo15 and 17 take Processo17; any other length, say 10,
    // keeps the plain typing mask.
    m_numero->trocaMascara(digitos == 15   ? MascaraEntrada::Processo15
                           : digitos == 17 ? MascaraEntrada::Processo17
                                           : MascaraDigitacao);
}

bool frmParcelamento::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_numero) {
        if (evento->type() == QEvent::FocusIn)
            mascaraDeDigitacao();
        else if (evento->type() == QEvent::FocusOut)
            mascaraDeExibicao();
    }
    // Every event still goes to the base filter, so its own handling runs after the mask switch.
    return FichaCadastro::eventFilter(objeto, evento);
}

bool frmParcelamento::criticaNumero() {
    // A number that passes the check but was shortened is written back in its shorter form.
    const QString numero = NumeroProcessoEncurtado(m_numero->conteudo());
    if (NumeroProcessoRecusado(true, numero)) {
        Mensagem(QStringLiteral("001940"), Botoes::OK + Botoes::Critico, {}, ModoGrid);
        // A wrong number is not kept: the record is written without it.
        m_numero->defineConteudo({});
        return true;
    }
    if (numero != m_numero->conteudo())
        m_numero->defineConteudo(numero);
    return true;
}
