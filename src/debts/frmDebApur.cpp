/*
 * Keeps a debt's value on the DEBITO table, keyed by the current debt's id_debito. It builds a
 * title, a message and the value box, and for frmPJCSTRPPDebApur also the reduction-balance box
 * and the quota controls. aposCarregar fills the title and message from the current debt. The
 * quota option is written by gravaSaldoEmQuotas, which reloads the row, updates the in-memory debt
 * and emits debitoCorrenteMudou. A key filter on the value box makes Tab and Enter run the box's
 * check and then move focus on.
 */
#include "debts/frmDebApur.h"

#include "base/textos.h"
#include "debts/debitos.h"
#include "debts/quotas_debito.h"
#include "base/messages.h"
#include "store/erros_banco.h"
#include "store/records.h"
#include "ui/CampoValor.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

frmDebApur::frmDebApur(const QString& formulario, QWidget* parent)
    : FichaCadastro(QStringLiteral("DEBITO"), QStringLiteral("id_debito"),
                    [] { return RegDebito()->idDebito; }, parent) {
    setObjectName(formulario);
    auto* principal = new QVBoxLayout(this);
    m_titulo = CriaTituloFicha({}, this);
    principal->addWidget(m_titulo);
    m_mensagem = new QLabel(this);
    m_mensagem->setObjectName(QStringLiteral("lblMsgDebito"));
    m_mensagem->setWordWrap(true);
    principal->addWidget(m_mensagem);

    auto* linha = new QHBoxLayout;
    m_valor = declara(new CampoValor(QStringLiteral("tdbnVaCompDeb"), this),
                      QStringLiteral("Va_Debito"), QStringLiteral("Valor do Débito"));
    m_valor->setMaximumWidth(220);
    linha->addWidget(rotulo(QStringLiteral("&Valor do Débito:"), m_valor));
    linha->addWidget(m_valor);
    linha->addStretch();
    principal->addLayout(linha);

    if (formulario == u"frmPJCSTRPPDebApur") {
        m_balancoReducao = declara(new QCheckBox(QStringLiteral("&Balanço de Redução"), this),
                                   QStringLiteral("In_Balanço_Redução"),
                                   QStringLiteral("Balanço de Redução"));
        m_balancoReducao->setObjectName(QStringLiteral("chkBalRedu"));
        principal->addWidget(m_balancoReducao);
        // The quota option belongs to the quotas of the debt; shown where they apply.
        m_quadroQuotas = new QGroupBox(this);
        m_quadroQuotas->setObjectName(QStringLiteral("fraQuotasAnoAnterior"));
        auto* quotas = new QVBoxLayout(m_quadroQuotas);
        quotas->addWidget(
            new QLabel(QStringLiteral("O saldo deste débito foi dividido em duas ou três quotas."),
                       m_quadroQuotas));
        // These controls exist only for this form; elsewhere m_saldoQuotas and m_balancoReducao
        // stay null, which later code tests.
        m_saldoQuotas = new QCheckBox(
            QStringLiteral("O saldo deste débito foi dividido em duas ou três quotas"), this);
        m_saldoQuotas->setObjectName(QStringLiteral("chkSaldoQuotas"));
        // Both stay hidden until ofereceQuotas picks which one, if any, to show.
        m_saldoQuotas->hide();
        m_quadroQuotas->hide();
        principal->addWidget(m_saldoQuotas);
        principal->addWidget(m_quadroQuotas);
        // QCheckBox::clicked fires only on user clicks, so the setChecked calls in ofereceQuotas
        // and saldoQuotasMudou do not re-enter.
        connect(m_saldoQuotas, &QCheckBox::clicked, this, &frmDebApur::saldoQuotasMudou);
    }
    principal->addStretch();
    m_valor->installEventFilter(this);

    if (selecionaLinha())
        carrega();
    if (m_saldoQuotas)
        ofereceQuotas();
}

void frmDebApur::ofereceQuotas() {
    const DadosDebito& debito = *RegDebito();
    switch (OfertaDeQuotas(debito, *RegDeclaracao())) {
    case OfertaQuotas::Nenhuma:
        return;
    case OfertaQuotas::AnoAnterior:
        // A debt of the year before was divided: stated, and stored so.
        m_quadroQuotas->show();
        m_saldoQuotas->setChecked(true);
        m_saldoQuotas->setEnabled(false);
        // The stored flag is written only when it is not already set, so opening the sheet again
        // does not rewrite it.
        if (!debito.saldoEmQuotas)
            gravaSaldoEmQuotas(true);
        return;
    case OfertaQuotas::Opcao:
        m_quadroQuotas->hide();
        m_saldoQuotas->show();
        m_saldoQuotas->setEnabled(true);
        m_saldoQuotas->setChecked(debito.saldoEmQuotas);
        return;
    }
}

void frmDebApur::saldoQuotasMudou() {
    const DadosDebito& debito = *RegDebito();
    const bool emQuotas = m_saldoQuotas->isChecked();
    // Unchecking a debt that is stored as divided and has quotas asks message 002310; any answer
    // but Sim puts the check back.
    if (!emQuotas && debito.saldoEmQuotas && DebitoTemQuotas(debito.idDebito, debito.qtdQuotas) &&
        Mensagem(QStringLiteral("002310"), Botoes::SimNao + Botoes::Pergunta) != Resposta::Sim) {
        m_saldoQuotas->setChecked(true);
        return;
    }
    // A failed write leaves the box showing the stored value.
    if (!gravaSaldoEmQuotas(emQuotas))
        m_saldoQuotas->setChecked(debito.saldoEmQuotas);
}

bool frmDebApur::gravaSaldoEmQuotas(bool emQuotas) {
    const int id = RegDebito()->idDebito;
    // The write is retried while TrataErro answers Repetir or Sim; any other answer returns false
    // with the in-memory debt untouched.
    for (;;) {
        const QSqlError erro = GravaSaldoEmQuotas(id, emQuotas);
        if (!erro.isValid())
            break;
        const int resposta = TrataErro(NumeroErroBanco(erro), DescricaoErroBanco(erro));
        if (resposta != Resposta::Repetir && resposta != Resposta::Sim)
            return false;
    }
    // The sheet reads its row again, as the option changed it.
    if (selecionaLinha())
        carrega();
    DadosDebito& debito = *RegDebito();
    debito.saldoEmQuotas = emQuotas;
    // Leaving quotas sets the quota count to "0" and clears the current quota record.
    if (!emQuotas) {
        debito.qtdQuotas = QStringLiteral("0");
        RegQuota().limpa();
    }
    // The group's quota nodes follow.
    emit debitoCorrenteMudou(debito.grupoTributo);
    return true;
}

bool frmDebApur::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_valor && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const int chave = tecla->key();
        // The keypad flag is ignored so keypad Enter counts, while Shift+Tab and other modified
        // keys go to the base handling.
        const bool semModificador =
            (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (semModificador &&
            (chave == Qt::Key_Tab || chave == Qt::Key_Return || chave == Qt::Key_Enter)) {
            avancaDoValor();
            // Consuming the key stops Qt's own Tab focus move from running on top of
            // avancaDoValor.
            return true;
        }
    }
    return FichaCadastro::eventFilter(objeto, evento);
}

void frmDebApur::avancaDoValor() {
    // When the value fails its check, focus stays in the box.
    if (!saiDoCampo(m_valor))
        return;
    m_valor->defineValor(m_valor->valor());
    const auto disponivel = [](QWidget* caixa) {
        return caixa && caixa->isVisible() && caixa->isEnabled();
    };
    // Focus goes to the first visible, enabled check box, quotas before reduction balance; with
    // neither available, the value's text is selected.
    if (disponivel(m_saldoQuotas))
        m_saldoQuotas->setFocus(Qt::TabFocusReason);
    else if (disponivel(m_balancoReducao))
        m_balancoReducao->setFocus(Qt::TabFocusReason);
    else
        m_valor->selectAll();
}

void frmDebApur::aposCarregar() {
    const DadosDebito& debito = *RegDebito();
    m_titulo->setText(TituloFichaDebito(QStringLiteral("Valor do Débito"), debito));
    m_mensagem->setText(QStringLiteral("\n\n") +
                        TextoValorDebito(debito.tipo.trimmed(), debito.grupoTributo.trimmed(),
                                         debito.periodicidade.trimmed(), debito.receita.trimmed()));
    if (m_balancoReducao)
        m_balancoReducao->setVisible(debito.periodicidade.trimmed() == u"M" &&
                                     !EUmDe(debito.receita.left(4), QLatin1String("3317 9086 0231")));
}
