#include "debts/frmCreditoDarf.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "debts/debitos.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_campos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString ColPeriodo = QStringLiteral("Da_Periodo_Apuracao");
const QString ColVencimento = QStringLiteral("Da_Vencimento");

// A date ddmmaaaa as aaaammdd, which sorts; empty for an incomplete date.
QString DataInvertida(const QString& data) {
    return data.size() == 8 ? data.mid(4, 4) + data.mid(2, 2) + data.left(2) : QString();
}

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
    auto* quadro = new QGroupBox(QStringLiteral("Informações do DARF"), painel);
    quadro->setObjectName(QStringLiteral("fraDarf"));
    disposicaoPainel->addWidget(quadro);
    auto* grade = new QGridLayout(quadro);

    const auto mascara = [&](const char* objeto, const QString& formato, const QString& coluna,
                             const QString& legenda) {
        auto* caixa = declara(new CampoMascara(QLatin1String(objeto), formato, quadro), coluna,
                              legenda);
        caixa->setProperty(PropriedadeCampo::Tag, TagNumerico);
        return caixa;
    };
    const auto valor = [&](const char* objeto, const QString& coluna, const QString& legenda) {
        return declara(new CampoValor(QLatin1String(objeto), quadro), coluna, legenda);
    };
    m_periodo = mascara("TDBMPerApuracao", MascaraEntrada::Data, ColPeriodo,
                        QStringLiteral("Período de Apuração"));
    m_contribuinte = mascara(m_deducao ? "tdbmCPFCNPJ" : "txtcpfcgc", MascaraEntrada::CNPJ,
                             QStringLiteral("Nu_CNPJ_DARF"), QStringLiteral("CNPJ"));
    m_receita = mascara("tdbmCoRec", MascaraEntrada::ReceitaDarf, QStringLiteral("Co_Receita"),
                        QStringLiteral("Código da Receita"));
    m_vencimento = mascara("TDBMVencimento", MascaraEntrada::Data, ColVencimento,
                           QStringLiteral("Data de Vencimento"));
    m_referencia = mascara("TDBMNuRef", MascaraEntrada::ReferenciaDarf,
                           QStringLiteral("Nu_Referencia"), QStringLiteral("No. de Referência"));
    m_principal = valor("tdbnVaPrinc", QStringLiteral("Va_Principal"), QStringLiteral("Valor do Principal"));
    m_multa = valor("tdbnVaMulta", QStringLiteral("Va_Multa"), QStringLiteral("Valor da Multa"));
    m_juros = valor("tdbnJuros", QStringLiteral("Va_Juros"), QStringLiteral("Valor dos Juros"));
    m_total = new CampoValor(QStringLiteral("tdbnTotDarf"), quadro);
    m_total->setReadOnly(true);
    m_total->setFocusPolicy(Qt::NoFocus);
    m_total->setAccessibleName(QStringLiteral("Valor Total do DARF"));
    const QString textoValor = (m_deducao ? QStringLiteral("Valor Deduzido") : QStringLiteral("Valor Pago")) +
                               u' ' + doDono();
    m_usado = valor(m_deducao ? "tdbnVaDeduDeb" : "tdbnVaCompDeb",
                    m_deducao ? QStringLiteral("Va_Deducao_Debito") : QStringLiteral("Va_Pago_Debito"),
                    textoValor);

    int linha = 0;
    const auto poe = [&](const QString& legenda, QWidget* caixa, int coluna) {
        grade->addWidget(rotulo(legenda, caixa), linha, coluna);
        grade->addWidget(caixa, linha, coluna + 1);
    };
    poe(QStringLiteral("&Período de Apuração:"), m_periodo, 0);
    poe(QStringLiteral("C&NPJ:"), m_contribuinte, 2);
    ++linha;
    poe(QStringLiteral("Códi&go da Receita:"), m_receita, 0);
    poe(QStringLiteral("Data de &Vencimento:"), m_vencimento, 2);
    ++linha;
    poe(QStringLiteral("No. de R&eferência:"), m_referencia, 0);
    ++linha;
    poe(QStringLiteral("Valor do P&rincipal:"), m_principal, 0);
    poe(QStringLiteral("Valor da &Multa:"), m_multa, 2);
    ++linha;
    poe(QStringLiteral("Valor dos &Juros:"), m_juros, 0);
    grade->addWidget(new QLabel(QStringLiteral("Valor Total do DARF:"), quadro), linha, 2);
    grade->addWidget(m_total, linha, 3);
    ++linha;
    // "Valor Pago do Débi&to:", "Valor Pago da Quo&ta:".
    QString legendaUsado = textoValor + u':';
    legendaUsado.insert(legendaUsado.lastIndexOf(u't'), u'&');
    QLabel* rotuloUsado = rotulo(legendaUsado, m_usado);
    rotuloUsado->setObjectName(QStringLiteral("lblValCompDeb"));
    grade->addWidget(rotuloUsado, linha, 0);
    grade->addWidget(m_usado, linha, 1);
    grade->setColumnStretch(4, 1);
    // The deduction's code follows its debt and is never typed.
    m_receita->setEnabled(!m_deducao);

    defineCritica(m_periodo, [this] { return criticaData(m_periodo); });
    defineCritica(m_vencimento, [this] { return criticaVencimento(); });
    defineCritica(m_contribuinte, [this] {
        return m_deducao ? criticaContribuinteDeducao() : criticaContribuintePagamento();
    });
    if (!m_deducao)
        defineCritica(m_receita, [this] { return criticaReceita(); });
    defineCritica(m_referencia, [this] { return criticaReferencia(); });
    for (CampoValor* caixa : {m_principal, m_multa, m_juros})
        defineCritica(caixa, [this, caixa] { return criticaValor(caixa); });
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
    mostraNaGrade(vinculo()->colunaDe(m_usado), m_usado->accessibleName(), ModeloGrade::Formato::Valor);
    grade()->setAccessibleName(m_deducao ? QStringLiteral("Deduções") : QStringLiteral("Pagamentos"));
}

bool frmCreditoDarf::contribuinteLivre() const {
    const QString& grupo = RegDebito()->grupoTributo;
    return grupo != u"03" && grupo != u"09" && grupo != u"10";
}

QString frmCreditoDarf::cnpjDoEstabelecimento() const {
    return CnpjDeclarante().left(8) + RegDebito()->cnpjEstabelecimento.trimmed();
}

QString frmCreditoDarf::codigoDaDeducao() const {
    return RegDebito()->receita.trimmed() == u"874101" ? QStringLiteral("8741")
                                                       : QStringLiteral("9438");
}

void frmCreditoDarf::preencheDarf() {
    const DadosDebito& d = *RegDebito();
    const QString& grupo = d.grupoTributo;
    if (m_deducao) {
        QString cnpj = CnpjDeclarante();
        if (grupo == u"03" || grupo == u"09")
            cnpj = grupo == u"09" && d.receita.trimmed() == u"933101" ? QString()
                                                                      : cnpjDoEstabelecimento();
        m_contribuinte->defineConteudo(cnpj);
        m_receita->defineConteudo(codigoDaDeducao());
    } else {
        if (grupo == u"03" || grupo == u"09")
            m_contribuinte->defineConteudo(cnpjDoEstabelecimento());
        else if (grupo == u"10")
            m_contribuinte->defineConteudo(d.cnpjIncorporacao.trimmed());
        else
            m_contribuinte->defineConteudo(CnpjDeclarante());
        m_receita->defineConteudo(d.receita.trimmed().left(4));
    }
}

void frmCreditoDarf::aoIncluir() {
    for (CampoValor* caixa : {m_principal, m_multa, m_juros, m_usado})
        caixa->defineValor(Moeda());
    preencheDarf();
    recalculaTotal();
}

void frmCreditoDarf::aposMudarEstado() {
    const bool editando = estado() != EdicaoGrid;
    m_contribuinte->setEnabled(m_deducao || !editando || contribuinteLivre());
    // A changed deduction takes its debt's code again.
    if (m_deducao && estado() == EdicaoAlterar)
        m_receita->defineConteudo(codigoDaDeducao());
}

void frmCreditoDarf::aposMostrarLinha() {
    recalculaTotal();
}

void frmCreditoDarf::recalculaTotal() {
    const std::optional<Moeda> total = TotalDarf(m_principal->valor(), m_multa->valor(), m_juros->valor());
    m_total->defineValor(total.value_or(Moeda()));
}

// ---- Checks of the boxes as they are left ---------------------------------------------------

void frmCreditoDarf::recusa(const QString& codigo, const QStringList& valores) {
    Mensagem(codigo, Botoes::OK + Botoes::Critico, valores);
}

bool frmCreditoDarf::criticaData(CampoMascara* caixa) {
    if (!DataDarfRecusada(caixa->conteudo()))
        return true;
    recusa(QStringLiteral("000040"));
    return false;
}

bool frmCreditoDarf::criticaVencimento() {
    if (!criticaData(m_vencimento))
        return false;
    // A due date before the period is unusual, not wrong: the user is told and it stays.
    const QString periodo = m_periodo->conteudo();
    const QString vencimento = m_vencimento->conteudo();
    if (!periodo.isEmpty() && !vencimento.isEmpty() && !DataDarfRecusada(periodo) &&
        ComparaDatas(periodo, vencimento, 8, DisposicaoData::SemSeparadores) ==
            OrdemDatas::SegundaAnterior)
        Mensagem(QStringLiteral("001670"), Botoes::OK + Botoes::Informacao);
    return true;
}

bool frmCreditoDarf::criticaContribuintePagamento() {
    const QString digitos = m_contribuinte->conteudo();
    if (digitos.isEmpty())
        return true;
    const QString falha = FalhaContribuintePagamento(digitos, RegDebito()->grupoTributo, CnpjDeclarante());
    if (falha.isEmpty())
        return true;
    recusa(falha);
    return false;
}

bool frmCreditoDarf::criticaContribuinteDeducao() {
    const QString digitos = m_contribuinte->conteudo();
    if (digitos.isEmpty())
        return true;
    const bool cide = m_receita->conteudo() == u"8741";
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
    m_contribuinte->defineConteudo(cide ? cnpjDoEstabelecimento() : QString());
    devolveFoco(m_contribuinte);
    return true;
}

bool frmCreditoDarf::criticaReceita() {
    const QString codigo = m_receita->conteudo();
    if (!ReceitaDarfAceita(codigo)) {
        recusa(QStringLiteral("001650"));
        return false;
    }
    if (codigo == u"2160") {
        recusa(QStringLiteral("001575"));
        return false;
    }
    return true;
}

bool frmCreditoDarf::criticaReferencia() {
    // On a payment, code 4028 asks for its reference only for debts of that code.
    const bool exige4028 = m_deducao || RegDebito()->receita.trimmed().startsWith(u"4028");
    const QString falha = FalhaReferenciaDarf(m_receita->conteudo(), m_referencia->conteudo(), exige4028);
    if (falha.isEmpty())
        return true;
    recusa(falha);
    return false;
}

bool frmCreditoDarf::criticaValor(CampoValor* caixa) {
    if (!TotalDarf(m_principal->valor(), m_multa->valor(), m_juros->valor())) {
        recusa(QStringLiteral("000010"));
        caixa->defineValor(Moeda());
        recalculaTotal();
        devolveFoco(caixa);
        return true;
    }
    recalculaTotal();
    // What a payment takes of its DARF starts as the whole principal.
    if (caixa == m_principal && !m_deducao)
        m_usado->defineValor(m_principal->valor());
    return true;
}

// ---- The record -----------------------------------------------------------------------------

EntradaDarf frmCreditoDarf::entrada() const {
    return {m_periodo->conteudo(),   m_contribuinte->conteudo(), m_receita->conteudo(),
            m_referencia->conteudo(), m_vencimento->conteudo(),  m_principal->valor(),
            m_multa->valor(),         m_juros->valor(),          m_usado->valor()};
}

DebitoDaEntrada frmCreditoDarf::debito() const {
    const DadosDebito& d = *RegDebito();
    return {d.grupoTributo.trimmed(),        d.receita.trimmed(), d.cnpjEstabelecimento.trimmed(),
            d.cnpjIncorporacao.trimmed(), CnpjDeclarante(),   modoQuota()};
}

void frmCreditoDarf::vaiPara(CampoDarf campo) {
    QWidget* destino = m_periodo;
    switch (campo) {
    case CampoDarf::Periodo:
        break;
    case CampoDarf::Contribuinte:
        destino = m_contribuinte;
        break;
    case CampoDarf::Receita:
        destino = m_receita;
        break;
    case CampoDarf::Referencia:
        destino = m_referencia;
        break;
    case CampoDarf::Vencimento:
        destino = m_vencimento;
        break;
    case CampoDarf::Principal:
        destino = m_principal;
        break;
    case CampoDarf::Usado:
        destino = m_usado;
        break;
    }
    if (destino->isEnabled())
        destino->setFocus(Qt::OtherFocusReason);
}

bool frmCreditoDarf::criticaRegistro() {
    const std::optional<FalhaEntradaDarf> falha =
        m_deducao ? CriticaDeducaoDarf(entrada(), debito()) : CriticaPagamentoDarf(entrada(), debito());
    if (!falha)
        return true;
    if (falha->pergunta) {
        if (Mensagem(falha->codigo, Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim)
            return true;
    } else if (falha->codigo.isEmpty()) {
        MostraTexto(falha->texto, Botoes::OK + Botoes::Critico);
    } else {
        recusa(falha->codigo, falha->valores);
    }
    if (falha->limpaContribuinte)
        m_contribuinte->defineConteudo({});
    vaiPara(falha->campo);
    return false;
}

void frmCreditoDarf::completaRegistro() {
    VinculoLinha* v = vinculo();
    v->poeColuna(QStringLiteral("PA_Invertido"), DataInvertida(m_periodo->conteudo()));
    if (m_deducao)
        return;
    v->poeColuna(QStringLiteral("DV_Invertida"), DataInvertida(m_vencimento->conteudo()));
    // The DARF's total goes with it, so that the file written from it reads back.
    v->poeColuna(QStringLiteral("Va_Total_DARF"),
                 TotalDarf(m_principal->valor(), m_multa->valor(), m_juros->valor())
                     .value_or(Moeda())
                     .toVariant());
}
