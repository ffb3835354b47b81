/*
 * Shows the read-only balance statements of the current debt; one widget serves four forms, chosen
 * by the form name given to the constructor. The constructor derives three flags from that name
 * and creates the debt's amount and credit rows. For the quota forms it adds the quota section,
 * then fills everything once from LeTotaisDoDebito through either mostraSemQuotas or
 * mostraEmQuotas. Row pointers that a variant does not create stay null, and each fill method
 * touches only the rows its own variant created.
 */
#include "debts/frmDemonstrativoSaldo.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "debts/TelaQuadroValores.h"
#include "debts/debitos.h"
#include "debts/saldos_debito.h"
#include "store/records.h"
#include "ui/CampoValor.h"
#include "ui/TelaJanelas.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A zero-value credit is pointed out only on debts of some size.
const Moeda DebitoMinimoParaAviso = Moeda::deCentavos(1000);

QString TextoSaldo(Moeda saldo) {
    return MensagemTexto(QStringLiteral("001960"), {FormataValor(saldo)});
}

// The zero-value notice over the balance's text.
QString ComAvisoDeZerados(bool zerados, const QString& texto) {
    return zerados ? MensagemTexto(QStringLiteral("002640")) + QStringLiteral("\n\n") + texto : texto;
}

} // namespace

// Flags from the name: any name ending in TA is a quota form, only frmDemSaldoPagarDebitoCIDE adds
// the deduction row, and only frmDemSaldoDebitoTA stops at the debt's balance. For example,
// frmDemSaldoPagarDebitoTA sets both m_emQuotas and m_aPagar to true.
frmDemonstrativoSaldo::frmDemonstrativoSaldo(const QString& formulario, QWidget* parent)
    : QWidget(parent), m_emQuotas(formulario.endsWith(u"TA")), m_cide(formulario == u"frmDemSaldoPagarDebitoCIDE"),
      m_aPagar(formulario != u"frmDemSaldoDebitoTA") {
    setObjectName(formulario);
    const DadosDebito& debito = *RegDebito();
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(CriaTituloFicha(
        TituloFichaDebito(m_aPagar ? QStringLiteral("Demonstrativo do Saldo a Pagar do Débito")
                                   : QStringLiteral("Demonstrativo do Saldo do Débito"),
                          debito),
        this));
    m_quadro = new QuadroValores(this);
    principal->addWidget(m_quadro);
    m_mensagem = new QLabel(this);
    m_mensagem->setObjectName(QStringLiteral("lblMsgSaldoPagar"));
    m_mensagem->setWordWrap(true);
    principal->addWidget(m_mensagem);
    principal->addStretch();

    // Created ahead of the credit rows, because all four variants show the debt's amount.
    m_debito = m_quadro->linha("tdbnVaDebApur", QStringLiteral("Débito Apurado"));
    criaCreditosDoDebito();
    if (m_emQuotas) {
        criaCreditosDasQuotas();
        mostraEmQuotas();
    } else {
        mostraSemQuotas();
    }
}

void frmDemonstrativoSaldo::criaCreditosDoDebito() {
    m_quadro->secao(QStringLiteral("Créditos Vinculados ao Débito"));
    m_pagamentos = m_quadro->linha("TDBNPagamDarf", QStringLiteral("- Pagamento com DARF"), true);
    m_compensacaoComDarf = m_quadro->linha(
        "TDBNCompCDarf", QStringLiteral("- Compensação de Pagamento Indevido ou a Maior"), true);
    m_compensacaoSemDarf = m_quadro->linha("TDBNCompSDarf", QStringLiteral("- Outras Compensações"), true);
    m_suspensao = m_quadro->linha("TDBNExigSusp", QStringLiteral("- Suspensão"), true);
    // The instalment row exists only outside quotas. mostraSemQuotas relies on this when it writes
    // to the row without a null check.
    if (!m_emQuotas) {
        m_parcelamento = m_quadro->linha("TDBNParcelamento", QStringLiteral("- Parcelamento "), true);
        // RET debts have no instalment: the suspension stands in its place.
        m_quadro->mostraLinha(m_parcelamento, RegDebito()->grupoTributo != u"10");
    }
    // m_deducao stays null on the other three forms, and mostraSemQuotas checks for that.
    if (m_cide)
        m_deducao = m_quadro->linha("TDBNDeducao", QStringLiteral("- Dedução com DARF"), true);
    m_somaDebito = m_quadro->linha("TDBNSomaCredVincu", QStringLiteral("Soma dos Créditos Vinculados ao Débito"));
}

void frmDemonstrativoSaldo::criaCreditosDasQuotas() {
    m_aPagarEmQuotas = m_quadro->linha("TDBNSaldoPagarQuotas", QStringLiteral("Saldo a Pagar do Débito em Quotas"));
    m_quadro->secao(QStringLiteral("Créditos Vinculados às Quotas"));
    m_quotasPagamentos = m_quadro->linha("TDBNPagamDarfQuotas", QStringLiteral("- Pagamento com DARF"), true);
    m_quotasComDarf = m_quadro->linha(
        "TDBNCompCDarfQuotas", QStringLiteral("- Compensação de Pagamento Indevido ou a Maior"), true);
    m_quotasSemDarf = m_quadro->linha("TDBNCompSDarfQuotas", QStringLiteral("- Outras Compensações"), true);
    m_somaQuotas = m_quadro->linha("TDBNSomaCredVincuQuotas", QStringLiteral("Soma dos Créditos Vinculados às Quotas"));
    m_saldoDoDebito = m_quadro->linha("TDBNSaldoDebito", QStringLiteral("Saldo do Débito"));
    // These two closing rows exist only on the a-pagar quota form, which matches the early-return
    // branch of mostraEmQuotas that fills them.
    if (m_aPagar) {
        m_parceladoDoDebito = m_quadro->linha("TDBNValorParcelado", QStringLiteral("Valor Parcelado do Débito"));
        m_saldo = m_quadro->linha("TDBNSaldoPagar", QStringLiteral("Saldo a Pagar do Débito"));
    }
}

bool frmDemonstrativoSaldo::marcaZerados(const CreditosDeValorZero& zerados, CampoValor* pagamentos,
                                         CampoValor* comDarf, CampoValor* semDarf) {
    m_quadro->marca(pagamentos, zerados.pagamento);
    m_quadro->marca(comDarf, zerados.compensacaoComDarf);
    m_quadro->marca(semDarf, zerados.compensacaoSemDarf);
    // All three marks are set or cleared before the answer is returned, so each call both updates
    // the captions and reports.
    return zerados.algum();
}

void frmDemonstrativoSaldo::mostraMensagem(const QString& texto) {
    m_mensagem->setText(texto);
    // Only the label hides here; there is no frame around it.
    m_mensagem->setVisible(!texto.isEmpty());
}

void frmDemonstrativoSaldo::mostraCreditosDoDebito(const TotaisDoDebito& t) {
    m_debito->defineValor(t.debito);
    m_pagamentos->defineValor(t.pagamentos);
    m_compensacaoComDarf->defineValor(t.compensacaoComDarf);
    m_compensacaoSemDarf->defineValor(t.compensacaoSemDarf);
    m_suspensao->defineValor(t.suspensao);
}

void frmDemonstrativoSaldo::mostraSemQuotas() {
    const DadosDebito& debito = *RegDebito();
    const TotaisDoDebito t = LeTotaisDoDebito(debito.idDebito);
    const SaldoDoDebito s = CalculaSaldoDoDebito(t);
    mostraCreditosDoDebito(t);
    m_parcelamento->defineValor(t.parcelamento);
    if (m_deducao)
        m_deducao->defineValor(t.deducao);
    QuadroValores::mostra(m_somaDebito, s.creditos);

    // The balance of a debt whose balance goes to quotas says so.
    const QString& grupo = debito.grupoTributo;
    // Only groups 01, 05, 09, and group 06 with a revenue code starting 8002, take the quota
    // caption, and then only when the debt is flagged saldoEmQuotas.
    const bool grupoDeQuotas = grupo == u"01" || grupo == u"05" || grupo == u"09" ||
                               (grupo == u"06" && debito.receita.startsWith(u"8002"));
    // The balance row is created here, after the credit rows and their sum, because its caption
    // depends on the debt.
    m_saldo = m_quadro->linha("TDBNSaldoPagar", debito.saldoEmQuotas && grupoDeQuotas
                                                    ? QStringLiteral("Saldo a Pagar ") + QStringLiteral(" em Quotas")
                                                    : QStringLiteral("Saldo a Pagar do Débito"));
    m_saldo->defineValor(s.saldo);

    // The && short-circuits. On a debt under 10,00, or on one whose balance goes to quotas,
    // marcaZerados is never called, no caption gets its mark, and the message is the balance text
    // alone.
    const bool zerados = t.debito >= DebitoMinimoParaAviso && !debito.saldoEmQuotas &&
                         marcaZerados(CreditosZeradosDoDebito(debito.idDebito), m_pagamentos,
                                      m_compensacaoComDarf, m_compensacaoSemDarf);
    mostraMensagem(ComAvisoDeZerados(zerados, TextoSaldo(s.saldo)));
}

void frmDemonstrativoSaldo::mostraEmQuotas() {
    const DadosDebito& debito = *RegDebito();
    const TotaisDoDebito t = LeTotaisDoDebito(debito.idDebito);
    const SaldoEmQuotas s = CalculaSaldoEmQuotas(t);
    mostraCreditosDoDebito(t);
    QuadroValores::mostra(m_somaDebito, s.creditosDoDebito);
    m_aPagarEmQuotas->defineValor(s.aPagarEmQuotas);
    QuadroValores::mostra(m_quotasPagamentos, t.quotasPagamentos);
    QuadroValores::mostra(m_quotasComDarf, t.quotasCompensacaoComDarf);
    QuadroValores::mostra(m_quotasSemDarf, t.quotasCompensacaoSemDarf);
    QuadroValores::mostra(m_somaQuotas, t.quotasCreditos);
    m_saldoDoDebito->defineValor(s.saldoDoDebito);
    // The a-pagar form ends on the balance text and never looks at zero-value credits.
    if (m_aPagar) {
        m_parceladoDoDebito->defineValor(t.parcelamento);
        m_saldo->defineValor(s.aPagar);
        mostraMensagem(TextoSaldo(s.aPagar));
        return;
    }
    // Both checks run as separate statements, so the quota captions are marked even when the
    // debt's own credits already were. The notice then stands alone, without a balance text.
    const bool doDebito = marcaZerados(CreditosZeradosDoDebito(debito.idDebito), m_pagamentos,
                                       m_compensacaoComDarf, m_compensacaoSemDarf);
    const bool dasQuotas = marcaZerados(CreditosZeradosDasQuotas(debito.idDebito), m_quotasPagamentos,
                                        m_quotasComDarf, m_quotasSemDarf);
    mostraMensagem(doDebito || dasQuotas ? MensagemTexto(QStringLiteral("002640")) : QString());
}
