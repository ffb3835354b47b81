/*
 * Builds the quota statement of the current debt from its stored credit totals and lets the user
 * choose how many quotas to pay. The constructor fills the QuadroValores rows once from
 * LeTotaisDoDebito and CalculaSaldoEmQuotas, and keeps the resulting balance in m_saldo. It then
 * loads the stored quota count through the FichaCadastro binding and decides which message to show
 * and whether the count may be edited. criticaQuantidade runs when the count is checked: it
 * recomputes the quota value from m_saldo and writes the accepted text into
 * RegDebito()->qtdQuotas.
 */
#include "debts/frmDemSalPagQTA.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "debts/TelaQuadroValores.h"
#include "debts/debitos.h"
#include "debts/saldos_debito.h"
#include "store/records.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// A balance below this is paid at once; a quota below the second is too small.
const Moeda SaldoMinimoEmQuotas = Moeda::deCentavos(200000);
// Both limits are in centavos: 200000 is 2.000,00 and 100000 is 1.000,00.
const Moeda QuotaMinima = Moeda::deCentavos(100000);

} // namespace

// The bound record is the DEBITO row whose id_debito is given by the lambda, which reads
// RegDebito() each time it is called, so it follows the current debt.
frmDemSalPagQTA::frmDemSalPagQTA(QWidget* parent)
    : FichaCadastro(QStringLiteral("DEBITO"), QStringLiteral("id_debito"), [] { return RegDebito()->idDebito; },
                    parent) {
    setObjectName(QStringLiteral("frmDemSalPagQTA"));
    const DadosDebito& debito = *RegDebito();
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(CriaTituloFicha(
        TituloFichaDebito(QStringLiteral("Demonstrativo do Saldo a Pagar do Débito em Quotas"), debito), this));
    m_quadro = new QuadroValores(this);
    principal->addWidget(m_quadro);
    CampoValor* valorDebito = m_quadro->linha("tdbnVaDebApur", QStringLiteral("Débito Apurado"));
    m_quadro->secao(QStringLiteral("Créditos Vinculados ao Débito"));
    CampoValor* pagamentos = m_quadro->linha("TDBNPagamDarf", QStringLiteral("- Pagamento com DARF"), true);
    CampoValor* comDarf = m_quadro->linha(
        "TDBNCompCDarf", QStringLiteral("- Compensação de Pagamento Indevido ou a Maior"), true);
    CampoValor* semDarf = m_quadro->linha("TDBNCompSDarf", QStringLiteral("- Outras Compensações"), true);
    CampoValor* suspensao = m_quadro->linha("TDBNExigSusp", QStringLiteral("- Suspensão"), true);
    CampoValor* soma = m_quadro->linha("TDBNSomaCredVincu", QStringLiteral("Soma dos Créditos Vinculados ao Débito"));
    CampoValor* saldo = m_quadro->linha("TDBNSaldoPagar", QStringLiteral("Saldo a Pagar do Débito em Quotas"));

    m_quantidade = declara(new CampoTexto(QStringLiteral("TDBMNu_Qtd_Quotas"), TagNumerico, this),
                           QStringLiteral("Nu_Qtd_Quotas"), QStringLiteral("Quantidade de Quotas"));
    // The validator admits an empty box, 2 or 3. An empty box converts to 0 through toInt, and the
    // code below treats 0 as no choice.
    m_quantidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[23]?")),
                                                               m_quantidade));
    m_quantidade->setMaximumWidth(60);
    m_valorQuota = new CampoValor(QStringLiteral("TDBNValorQuota"), this);
    m_valorQuota->setReadOnly(true);
    m_valorQuota->setAccessibleName(QStringLiteral("Valor da Quota"));
    m_valorQuota->setMinimumWidth(180);
    m_quadro->acrescenta(rotulo(QStringLiteral("&Quantidade de Quotas"), m_quantidade), m_quantidade);
    m_quadro->acrescenta(rotulo(QStringLiteral("Valor da Quota"), m_valorQuota), m_valorQuota);

    auto* quadroMensagem = new QGroupBox(this);
    quadroMensagem->setObjectName(QStringLiteral("fraMsgSaldoPagar"));
    auto* disposicaoMensagem = new QVBoxLayout(quadroMensagem);
    m_mensagem = new QLabel(quadroMensagem);
    m_mensagem->setObjectName(QStringLiteral("lblMsgSaldoPagar"));
    m_mensagem->setWordWrap(true);
    disposicaoMensagem->addWidget(m_mensagem);
    principal->addWidget(quadroMensagem);
    principal->addStretch();

    // What the debt's own credits leave, instalments and deductions aside.
    const TotaisDoDebito t = LeTotaisDoDebito(debito.idDebito);
    // m_saldo is set before any quota value is shown, because mostraValorDaQuota and
    // criticaQuantidade both compute from it through ValorDaQuota.
    const SaldoEmQuotas s = CalculaSaldoEmQuotas(t);
    m_saldo = s.aPagarEmQuotas;
    valorDebito->defineValor(t.debito);
    pagamentos->defineValor(t.pagamentos);
    comDarf->defineValor(t.compensacaoComDarf);
    semDarf->defineValor(t.compensacaoSemDarf);
    suspensao->defineValor(t.suspensao);
    QuadroValores::mostra(soma, s.creditosDoDebito);
    saldo->defineValor(m_saldo);

    // The zero-value notice is kept in m_avisoZerados so that every later message can be prefixed
    // with it. The marks on the three credit kinds are set or cleared in any case.
    const CreditosDeValorZero zerados = CreditosZeradosDoDebito(debito.idDebito);
    if (zerados.algum())
        m_avisoZerados = MensagemTexto(QStringLiteral("002640"));
    m_quadro->marca(pagamentos, zerados.pagamento);
    m_quadro->marca(comDarf, zerados.compensacaoComDarf);
    m_quadro->marca(semDarf, zerados.compensacaoSemDarf);

    // The stored count is loaded only when selecionaLinha succeeds; otherwise the box keeps
    // whatever it had.
    if (selecionaLinha())
        carrega();
    // A number never chosen is stored as "0" and shown empty.
    if (m_quantidade->conteudo() == u"0")
        m_quantidade->clear();
    const int numero = m_quantidade->conteudo().toInt();
    mostraValorDaQuota(numero);
    QString mensagem;
    // A balance under 2.000,00 disables the count and shows the balance text. Otherwise, a stored
    // count whose quota falls under 1.000,00 shows the other text. For example, a balance of
    // 1.500,00 takes the first branch whatever count is stored.
    if (m_saldo < SaldoMinimoEmQuotas) {
        mensagem = MensagemTexto(QStringLiteral("002260"), {FormataValor(m_saldo)});
        m_quantidade->setEnabled(false);
    } else if (numero > 0 && ValorDaQuota(m_saldo, numero) < QuotaMinima) {
        mensagem = MensagemTexto(QStringLiteral("002270"), {FormataValor(m_saldo)});
    }
    mostraMensagem(comAvisoDeZerados(mensagem));
    defineCritica(m_quantidade, [this] { return criticaQuantidade(); });
}

// Puts the zero-value notice, when there is one, before the text, with a blank line between them.
// An empty text yields the notice alone.
QString frmDemSalPagQTA::comAvisoDeZerados(const QString& texto) const {
    if (m_avisoZerados.isEmpty())
        return texto;
    return texto.isEmpty() ? m_avisoZerados : m_avisoZerados + QStringLiteral("\n\n") + texto;
}

void frmDemSalPagQTA::mostraMensagem(const QString& texto) {
    m_mensagem->setText(texto);
    // The whole group box hides when there is nothing to say, not just the label inside it.
    m_mensagem->parentWidget()->setVisible(!texto.isEmpty());
}

void frmDemSalPagQTA::mostraValorDaQuota(int quotas) {
    m_valorQuota->defineValor(ValorDaQuota(m_saldo, quotas));
}

bool frmDemSalPagQTA::criticaQuantidade() {
    const QString texto = m_quantidade->conteudo();
    const int numero = texto.toInt();
    const Moeda valor = ValorDaQuota(m_saldo, numero);
    mostraValorDaQuota(numero);
    // Only a count whose quota reaches 1.000,00 asks for confirmation, and the message box is
    // emptied first, zero-value notice included. Refusing shows the quota value of the stored
    // count again and returns false without writing to RegDebito.
    if (numero > 0 && valor >= QuotaMinima) {
        mostraMensagem({});
        const bool confirma = Mensagem(QStringLiteral("002100"), Botoes::SimNao + Botoes::Pergunta,
                                       {texto, FormataValor(valor)}) == Resposta::Sim;
        if (!confirma) {
            mostraValorDaQuota(vinculo()->valorGravado(QStringLiteral("Nu_Qtd_Quotas")).toInt());
            return false;
        }
    } else if (numero > 0 && m_saldo >= SaldoMinimoEmQuotas) {
        mostraMensagem(comAvisoDeZerados(MensagemTexto(QStringLiteral("002270"), {FormataValor(m_saldo)})));
    }
    // An empty box (count 0) also reaches this line and stores the empty text.
    RegDebito()->qtdQuotas = texto;
    m_quantidade->selectAll();
    return true;
}
