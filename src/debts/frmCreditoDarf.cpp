/*
 * One sheet serves both DARF payments and DARF deductions. The formulario name picks both the base
 * TipoCredito and m_deducao, and that flag then steers the title, the box names, which checks run,
 * the prefilled contributor and code, and which extra columns are written. A QuadroDarf holds the
 * DARF's own boxes; this sheet adds the used-value box to its grid and registers per-box checks
 * that run as the boxes are left. New records are prefilled from the current debt by preencheDarf.
 * criticaRegistro then checks the whole entry against debito(), and completaRegistro adds inverted
 * dates and, for payments, the DARF total.
 */
#include "debts/frmCreditoDarf.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "debts/TelaQuadroDarf.h"
#include "debts/debitos.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "validation/criticas_campos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString ColPeriodo = QStringLiteral("Da_Periodo_Apuracao");
const QString ColVencimento = QStringLiteral("Da_Vencimento");


QString CnpjDeclarante() {
    return RegDeclaracao()->cnpj.aparado();
}

} // namespace

frmCreditoDarf::frmCreditoDarf(const QString& formulario, bool modoQuota, QWidget* parent)
    : FichaCredito(formulario == u"frmDeducaoComDarf" ? TipoCredito::Deducao : TipoCredito::Pagamento,
                   modoQuota, parent),
      m_deducao(formulario == u"frmDeducaoComDarf") {
    setObjectName(formulario);
    criaCampos();
    criaGrade();
    abreCreditos(m_deducao ? QStringLiteral("Total Deduzido") : QStringLiteral("Total Pago"));
}

void frmCreditoDarf::criaCampos() {
    const QString nome = m_deducao ? QStringLiteral("Dedução com DARF")
                                   : QStringLiteral("Pagamento com DARF");
    m_titulo = CriaTituloFicha(
        TituloFichaDebito(nome, *RegDebito(), modoQuota() ? RegQuota()->numero : QString()), this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titulo);

    QWidget* painel = painelEntrada();
    auto* disposicaoPainel = new QVBoxLayout(painel);
    disposicaoPainel->setContentsMargins(0, 0, 0, 0);
    OpcoesQuadroDarf opcoes;
    // The deduction's contributor is typed in the box that keeps it.
    if (m_deducao)
        opcoes.nomeContribuinte = "tdbmCPFCNPJ";
    m_darf = new QuadroDarf(this, painel, opcoes);
    disposicaoPainel->addWidget(m_darf->quadro());

    const QString textoValor = (m_deducao ? QStringLiteral("Valor Deduzido") : QStringLiteral("Valor Pago")) +
                               u' ' + doDono();
    m_usado = declara(new CampoValor(QLatin1String(m_deducao ? "tdbnVaDeduDeb" : "tdbnVaCompDeb"),
                                     m_darf->quadro()),
                      m_deducao ? QStringLiteral("Va_Deducao_Debito") : QStringLiteral("Va_Pago_Debito"),
                      textoValor);
    // "Valor Pago do Débi&to:", "Valor Pago da Quo&ta:".
    QString legendaUsado = textoValor + u':';
    // The last 't' falls in the owner's word from doDono, so the shortcut letter is that 't'
    // whether the text starts "Valor Pago" or "Valor Deduzido".
    legendaUsado.insert(legendaUsado.lastIndexOf(u't'), u'&');
    QLabel* rotuloUsado = rotulo(legendaUsado, m_usado);
    rotuloUsado->setObjectName(QStringLiteral("lblValCompDeb"));
    m_darf->grade()->addWidget(rotuloUsado, m_darf->proximaLinha(), 0);
    m_darf->grade()->addWidget(m_usado, m_darf->proximaLinha(), 1);
    // The deduction's code follows its debt and is never typed.
    m_darf->receita->setEnabled(!m_deducao);

    for (const auto& [campo, caixa] : std::initializer_list<std::pair<CampoDarf, QWidget*>>{
             {CampoDarf::Periodo, m_darf->periodo},
             {CampoDarf::Contribuinte, m_darf->contribuinte},
             {CampoDarf::Receita, m_darf->receita},
             {CampoDarf::Referencia, m_darf->referencia},
             {CampoDarf::Vencimento, m_darf->vencimento},
             {CampoDarf::Principal, m_darf->principal},
             {CampoDarf::Usado, m_usado}})
        defineCampo(campo, caixa);
    // Deductions and payments accept different contributors, so the check on leaving the box is
    // chosen by kind at run time.
    defineCritica(m_darf->contribuinte, [this] {
        return m_deducao ? criticaContribuinteDeducao() : criticaContribuintePagamento();
    });
    // The deduction's code box is disabled, so only payments get a check on it.
    if (!m_deducao)
        defineCritica(m_darf->receita, [this] { return criticaReceita(); });
    defineCritica(m_darf->referencia, [this] { return criticaReferencia(); });
    // What a payment takes of its DARF starts as the whole principal.
    if (!m_deducao)
        connect(m_darf, &QuadroDarf::principalAceito, this,
                [this] { m_usado->defineValor(m_darf->principal->valor()); });
}

void frmCreditoDarf::criaGrade() {
    mostraNaGrade(ColPeriodo, QStringLiteral("Período de Apuração"), ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Nu_CNPJ_DARF"), QStringLiteral("CNPJ"),
                  ModeloGrade::Formato::CPFouCNPJ);
    mostraNaGrade(QStringLiteral("Co_Receita"), QStringLiteral("Código da Receita"));
    mostraNaGrade(ColVencimento, QStringLiteral("Data de Vencimento"), ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Nu_Referencia"), QStringLiteral("Número de Referência"));
    mostraNaGrade(QStringLiteral("Va_Principal"), QStringLiteral("Valor do Principal"),
                  ModeloGrade::Formato::Valor);
    // The column follows the box, so it is Va_Deducao_Debito for deductions and Va_Pago_Debito for
    // payments.
    mostraNaGrade(vinculo()->colunaDe(m_usado), m_usado->accessibleName(), ModeloGrade::Formato::Valor);
    grade()->setAccessibleName(m_deducao ? QStringLiteral("Deduções") : QStringLiteral("Pagamentos"));
}

bool frmCreditoDarf::contribuinteLivre() const {
    const QString& grupo = RegDebito()->grupoTributo;
    return grupo != u"03" && grupo != u"09" && grupo != u"10";
}

QString frmCreditoDarf::cnpjDoEstabelecimento() const {
    // Example: declarant "12345678000190" gives root "12345678", and a debt suffix "000255" gives
    // "12345678000255".
    return CnpjDeclarante().left(8) + RegDebito()->cnpjEstabelecimento.trimmed();
}

QString frmCreditoDarf::codigoDaDeducao() const {
    // Debt code "874101" maps to "8741"; every other debt code maps to "9438".
    return RegDebito()->receita.trimmed() == u"874101" ? QStringLiteral("8741")
                                                       : QStringLiteral("9438");
}

void frmCreditoDarf::preencheDarf() {
    const DadosDebito& d = *RegDebito();
    const QString& grupo = d.grupoTributo;
    if (m_deducao) {
        QString cnpj = CnpjDeclarante();
        // A deduction takes the establishment for groups "03" and "09", except that group "09"
        // with debt code "933101" is left empty; other groups take the declarant.
        if (grupo == u"03" || grupo == u"09")
            cnpj = grupo == u"09" && d.receita.trimmed() == u"933101" ? QString()
                                                                      : cnpjDoEstabelecimento();
        m_darf->contribuinte->defineConteudo(cnpj);
        m_darf->receita->defineConteudo(codigoDaDeducao());
    } else {
        if (grupo == u"03" || grupo == u"09")
            m_darf->contribuinte->defineConteudo(cnpjDoEstabelecimento());
        else if (grupo == u"10")
            m_darf->contribuinte->defineConteudo(d.cnpjIncorporacao.trimmed());
        else
            m_darf->contribuinte->defineConteudo(CnpjDeclarante());
        // The payment's code is the debt code's first four digits, e.g. "874101" gives "8741".
        m_darf->receita->defineConteudo(d.receita.trimmed().left(4));
    }
}

void frmCreditoDarf::aoIncluir() {
    // The fine and interest are zeroed too, even though they are not registered as CampoDarf
    // fields.
    for (CampoValor* caixa : {m_darf->principal, m_darf->multa, m_darf->juros, m_usado})
        caixa->defineValor(Moeda());
    preencheDarf();
    // Recomputed after the zeroing so the shown total matches the empty amounts.
    recalculaTotal();
}

void frmCreditoDarf::aposMudarEstado() {
    const bool editando = estado() != EdicaoGrid;
    // Only a payment being edited for a group that contribuinteLivre rejects locks the
    // contributor; deductions and the grid state keep it enabled.
    m_darf->contribuinte->setEnabled(m_deducao || !editando || contribuinteLivre());
    // A changed deduction takes its debt's code again.
    if (m_deducao && estado() == EdicaoAlterar)
        m_darf->receita->defineConteudo(codigoDaDeducao());
}

void frmCreditoDarf::aposMostrarLinha() {
    recalculaTotal();
}

void frmCreditoDarf::recalculaTotal() {
    m_darf->recalculaTotal();
}

// ---- Checks of the boxes as they are left ---------------------------------------------------

void frmCreditoDarf::recusa(const QString& codigo, const QStringList& valores) {
    Mensagem(codigo, Botoes::OK + Botoes::Critico, valores);
}

bool frmCreditoDarf::criticaContribuintePagamento() {
    const QString digitos = m_darf->contribuinte->conteudo();
    // An empty box is not judged on leaving; the whole-record check in criticaRegistro sees it on
    // save.
    if (digitos.isEmpty())
        return true;
    const QString falha = FalhaContribuintePagamento(digitos, RegDebito()->grupoTributo, CnpjDeclarante());
    if (falha.isEmpty())
        return true;
    recusa(falha);
    return false;
}

bool frmCreditoDarf::criticaContribuinteDeducao() {
    const QString digitos = m_darf->contribuinte->conteudo();
    if (digitos.isEmpty())
        return true;
    const bool cide = m_darf->receita->conteudo() == u"8741";
    // Eleven digits are checked as a CPF; any other length as a CNPJ.
    const bool valido = digitos.size() == 11 ? CriticaCPF(digitos) : CriticaCNPJ(digitos);
    QString codigo;
    if (!valido)
        codigo = QStringLiteral("000020");
    else if (cide && digitos.left(8) != CnpjDeclarante().left(8))
        codigo = QStringLiteral("001285");
    if (codigo.isEmpty())
        return true;
    recusa(codigo);
    // The CIDE deduction goes back to the debt's establishment, the other is emptied.
    m_darf->contribuinte->defineConteudo(cide ? cnpjDoEstabelecimento() : QString());
    devolveFoco(m_darf->contribuinte);
    // Returns true even after a refusal: the box is reset and focus sent back instead of blocking
    // the move.
    return true;
}

bool frmCreditoDarf::criticaReceita() {
    const QString codigo = m_darf->receita->conteudo();
    if (!ReceitaDarfAceita(codigo)) {
        recusa(QStringLiteral("001650"));
        return false;
    }
    // Code 2160 is refused separately, with its own message, even when ReceitaDarfAceita allows
    // it.
    if (codigo == u"2160") {
        recusa(QStringLiteral("001575"));
        return false;
    }
    return true;
}

bool frmCreditoDarf::criticaReferencia() {
    // On a payment, code 4028 asks for its reference only for debts of that code.
    const bool exige4028 = m_deducao || RegDebito()->receita.trimmed().startsWith(u"4028");
    const QString falha = FalhaReferenciaDarf(m_darf->receita->conteudo(), m_darf->referencia->conteudo(), exige4028);
    if (falha.isEmpty())
        return true;
    recusa(falha);
    return false;
}

// ---- The record -----------------------------------------------------------------------------

EntradaDarf frmCreditoDarf::entrada() const {
    // Brace initialisation follows EntradaDarf's member order, so this order must match its
    // declaration.
    return {m_darf->periodo->conteudo(),   m_darf->contribuinte->conteudo(), m_darf->receita->conteudo(),
            m_darf->referencia->conteudo(), m_darf->vencimento->conteudo(),  m_darf->principal->valor(),
            m_darf->multa->valor(),         m_darf->juros->valor(),          m_usado->valor()};
}

DebitoDaEntrada frmCreditoDarf::debito() const {
    const DadosDebito& d = *RegDebito();
    return {d.grupoTributo.trimmed(),        d.receita.trimmed(), d.cnpjEstabelecimento.trimmed(),
            d.cnpjIncorporacao.trimmed(), CnpjDeclarante(),   modoQuota()};
}

bool frmCreditoDarf::criticaRegistro() {
    const std::optional<FalhaEntradaDarf> falha =
        m_deducao ? CriticaDeducaoDarf(entrada(), debito()) : CriticaPagamentoDarf(entrada(), debito());
    // The record saves when there is no failure or when respondeFalha accepts the one found.
    return !falha || respondeFalha(*falha);
}

void frmCreditoDarf::completaRegistro() {
    VinculoLinha* v = vinculo();
    // Both kinds store the inverted period; deductions stop here and write neither the due date
    // nor the total.
    v->poeColuna(QStringLiteral("PA_Invertido"), DataInvertida(m_darf->periodo->conteudo()));
    if (m_deducao)
        return;
    v->poeColuna(QStringLiteral("DV_Invertida"), DataInvertida(m_darf->vencimento->conteudo()));
    // The DARF's total goes with it, so that the file written from it reads back.
    v->poeColuna(QStringLiteral("Va_Total_DARF"),
                 m_darf->somaDarf().toVariant());
}
