#include "declaration/frmDadContr.h"

#include "base/programa.h"
#include "store/consultas.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaCores.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_cadastro.h"
#include "validation/periodo_declaracao.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace {

const QString ColInicio = QStringLiteral("Da_Periodo_Inicial");
const QString ColFim = QStringLiteral("Da_Periodo_Final");
const QString ColRetificadora = QStringLiteral("In_Retificadora");
const QString ColRetificada = QStringLiteral("Nu_Retificada");
const QString ColInativa = QStringLiteral("In_PJ_Inativa");
const QString ColQualificacao = QStringLiteral("In_Qualificacao");
const QString ColForma[2] = {QStringLiteral("In_Forma_Tributacao_T1"),
                             QStringLiteral("In_Forma_Tributacao_T2")};
const QString ColBalanco = QStringLiteral("In_Balanco_Suspensao");
const QString ColSCP = QStringLiteral("In_PJ_SCP");
const QString ColRetAfetacao = QStringLiteral("In_RET_Afetacao");
const QString ColObrigada = QStringLiteral("In_PJ_Obrigada_Ano_Anterior");

QString ColMes(int i) {
    return QStringLiteral("In_BS_Mes%1").arg(i + 1);
}


QString TextoForma(int trimestre, bool segundoSemestre) {
    return QStringLiteral("Forma de Tributação do Lucro no %1º Trimestre")
        .arg(trimestre + 1 + (segundoSemestre ? 2 : 0));
}

bool Marcado(const QVariant& valor) {
    return valor.toInt() != 0;
}

void Habilita(QWidget* campo, bool habilitado) {
    campo->setEnabled(habilitado);
    PintaFundoCampo(campo, habilitado ? CorCampoHabilitado : CorCampoDesabilitado);
}

} // namespace

frmDadContr::frmDadContr(QWidget* parent) : FichaCadastro(QStringLiteral("DECLARACAO"), parent) {
    criaCampos();
    if (selecionaLinha())
        carrega();
}

void frmDadContr::criaCampos() {
    auto* principal = new QVBoxLayout(this);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* gradePeriodo = new QGridLayout(periodo);
    m_perInic = declara(new CampoMascara(QStringLiteral("tdbmPerInic"), MascaraEntrada::DiaMes, periodo),
                        ColInicio, QStringLiteral("Início do Período"));
    m_perInic->setProperty(PropriedadeCampo::Tag, TagNumerico);
    m_anoInicio = new QLabel(periodo);
    m_perFim = declara(new CampoMascara(QStringLiteral("TDBMPerFim"), MascaraEntrada::DiaMes, periodo),
                       ColFim, QStringLiteral("Fim do Período"));
    m_perFim->setReadOnly(true);
    m_perFim->setFocusPolicy(Qt::NoFocus);
    PintaFundoCampo(m_perFim, CorCampoDesabilitado);
    m_anoFim = new QLabel(periodo);
    m_situacao = new QLineEdit(periodo);
    m_situacao->setObjectName(QStringLiteral("TDBTSituacao"));
    m_situacao->setAccessibleName(QStringLiteral("Situação"));
    m_situacao->setReadOnly(true);
    m_situacao->setFocusPolicy(Qt::NoFocus);
    PintaFundoCampo(m_situacao, CorCampoDesabilitado);
    gradePeriodo->addWidget(rotulo(QStringLiteral("&Início:"), m_perInic), 0, 0);
    gradePeriodo->addWidget(m_perInic, 0, 1);
    gradePeriodo->addWidget(m_anoInicio, 0, 2);
    gradePeriodo->addWidget(rotulo(QStringLiteral("Fim:"), m_perFim), 0, 3);
    gradePeriodo->addWidget(m_perFim, 0, 4);
    gradePeriodo->addWidget(m_anoFim, 0, 5);
    gradePeriodo->addWidget(rotulo(QStringLiteral("Situação:"), m_situacao), 0, 6);
    gradePeriodo->addWidget(m_situacao, 0, 7);
    gradePeriodo->setColumnStretch(7, 1);
    principal->addWidget(periodo);

    auto* retificacao = new QHBoxLayout;
    m_retificadora = declara(new QCheckBox(QStringLiteral("Declaração &Retificadora"), this),
                             ColRetificadora, QStringLiteral("Declaração Retificadora"));
    m_retificadora->setObjectName(QStringLiteral("chkRetificadora"));
    m_retificada = declara(new CampoMascara(QStringLiteral("TDBMNu_Retificada"), MascaraEntrada::Recibo, this),
                           ColRetificada, QStringLiteral("Número do Recibo da Declaração Retificada"));
    m_retificada->setProperty(PropriedadeCampo::Tag, TagNumerico);
    retificacao->addWidget(m_retificadora);
    retificacao->addWidget(rotulo(QStringLiteral("Nº do Recibo:"), m_retificada));
    retificacao->addWidget(m_retificada);
    retificacao->addStretch();
    principal->addLayout(retificacao);

    m_inativa = declara(
        new QCheckBox(QStringLiteral("PJ esteve inativa no semestre anterior ao desta BRAX"), this),
        ColInativa, QStringLiteral("PJ esteve inativa no semestre anterior ao desta BRAX"));
    m_inativa->setObjectName(QStringLiteral("chkInativa"));
    principal->addWidget(m_inativa);

    auto* qualificacao = new QHBoxLayout;
    m_qualificacao = declara(new ListaEscolha(QStringLiteral("cmbQualiPJ"),
                                              QStringLiteral("CB_QUALIFICACAO"),
                                              QStringLiteral("In_Qualificacao"),
                                              QStringLiteral("No_Qualificacao"),
                                              QStringLiteral("In_Ordem"), this),
                             ColQualificacao, QStringLiteral("Qualificação da Pessoa Jurídica"));
    qualificacao->addWidget(rotulo(QStringLiteral("&Qualificação da Pessoa Jurídica:"), m_qualificacao));
    qualificacao->addWidget(m_qualificacao, 1);
    principal->addLayout(qualificacao);

    auto* formas = new QVBoxLayout;
    for (int q = 0; q < 2; ++q) {
        m_quadroForma[q] = new QGroupBox(this);
        m_quadroForma[q]->setObjectName(NomeIndexado(QStringLiteral("fraFormaTrib"), q));
        auto* linha = new QHBoxLayout(m_quadroForma[q]);
        m_forma[q] = declara(new ListaEscolha(NomeIndexado(QStringLiteral("cmbFormaTrib"), q),
                                              QStringLiteral("CB_FORMA_TRIBUTACAO"),
                                              QStringLiteral("In_Tributacao"),
                                              QStringLiteral("No_Tributacao"),
                                              QStringLiteral("In_Tributacao"), m_quadroForma[q]),
                             ColForma[q], TextoForma(q, false));
        // The caption is the combo's label, so that a screen reader announces it.
        m_rotuloForma[q] = rotulo(TextoForma(q, false), m_forma[q]);
        linha->addWidget(m_rotuloForma[q]);
        linha->addWidget(m_forma[q], 1);
        formas->addWidget(m_quadroForma[q]);
    }
    principal->addLayout(formas);

    auto* balanco = new QGroupBox(this);
    auto* gradeBalanco = new QGridLayout(balanco);
    m_balanco = declara(
        new QCheckBox(QStringLiteral("PJ Levantou Balanço/Balancete de Suspensão"), balanco),
        ColBalanco, QStringLiteral("PJ Levantou Balanço/Balancete de Suspensão"));
    m_balanco->setObjectName(QStringLiteral("chkBalSusp"));
    gradeBalanco->addWidget(m_balanco, 0, 0, 1, 6);
    for (int i = 0; i < 6; ++i) {
        m_mes[i] = declara(new QCheckBox(balanco), ColMes(i), QString());
        m_mes[i]->setObjectName(NomeIndexado(QStringLiteral("chkBSMes"), i + 1));
        gradeBalanco->addWidget(m_mes[i], 1, i);
    }
    principal->addWidget(balanco);

    m_scp = declara(new QCheckBox(QStringLiteral("PJ com débitos de SCP a serem declarados"), this),
                    ColSCP, QStringLiteral("PJ com débitos de SCP a serem declarados"));
    m_scp->setObjectName(QStringLiteral("chkSCP"));
    const QString textoRet = QStringLiteral(
        "PJ com incorporação submetida ao Regime Especial Tributário do Patrimônio de Afetação "
        "(art.1º da Lei nº 10.931/2004) com débitos a declarar");
    m_retAfetacao = declara(new QCheckBox(textoRet, this), ColRetAfetacao, textoRet);
    m_retAfetacao->setObjectName(QStringLiteral("chkIn_RET_Afetacao"));
    const QString textoObrigada = QStringLiteral(
        "PJ esteve obrigada à apresentação da BRAX mensal no ano anterior com débitos de ajuste "
        "anual e/ou débitos do trimestre anterior a declarar");
    m_obrigadaAnoAnterior = declara(new QCheckBox(textoObrigada, this), ColObrigada, textoObrigada);
    m_obrigadaAnoAnterior->setObjectName(QStringLiteral("chkIn_PJ_Obrigada_Ano_Anterior"));
    for (QCheckBox* caixa : {m_scp, m_retAfetacao, m_obrigadaAnoAnterior})
        principal->addWidget(caixa);
    principal->addStretch();

    defineCritica(m_perInic, [this] { return criticaPeriodoInicial(); });
    defineAposGravar(m_perInic, [this] { aplica(AcertaDadosIniciais); });
    defineCritica(m_retificada, [this] {
        const QString recibo = m_retificada->conteudo();
        if (recibo.isEmpty() || ReciboValido(recibo))
            return true;
        mostraErro(QStringLiteral("000191"));
        return false;
    });
    defineAposGravar(m_retificadora, [this] { retificadoraMudou(); });
    defineAposGravar(m_qualificacao, [this] { qualificacaoMudou(); });
    for (int q = 0; q < 2; ++q)
        defineAposGravar(m_forma[q], [this, q] { formaMudou(q); });
    defineAposGravar(m_balanco, [this] { balancoMudou(); });
    defineAposGravar(m_scp, [this] {
        mostraAviso(m_scp->isChecked() ? QStringLiteral("000940") : QStringLiteral("000950"),
                    {titulo()});
    });
    defineAposGravar(m_retAfetacao, [this] {
        mostraAviso(m_retAfetacao->isChecked() ? QStringLiteral("000995")
                                               : QStringLiteral("000985"),
                    {titulo()});
    });
    defineAposGravar(m_obrigadaAnoAnterior, [this] {
        if (!m_obrigadaAnoAnterior->isChecked())
            return;
        const QString anoAnterior = QString::number(RegDeclaracao()->semestreAno.aparado().left(4).toInt() - 1);
        mostraAviso(QStringLiteral("000990"), {anoAnterior, anoAnterior});
    });
}

void frmDadContr::aposCarregar() {
    const QString sofg = vinculo()->valorGravado(QStringLiteral("In_sofg")).toString();
    const QString ano = sofg.left(4);
    const bool segundo = sofg.mid(4, 2) == u"02";
    m_anoInicio->setText(QStringLiteral("/") + ano);
    m_anoFim->setText(QStringLiteral("/") + ano);
    const QString situacao =
        NomeSituacao(vinculo()->valorGravado(QStringLiteral("In_Situacao_Especial")).toString());
    m_situacao->setText(situacao.isEmpty() ? QStringLiteral("Normal") : situacao);

    for (int i = 0; i < 6; ++i) {
        const QString mes = TabelaMeses().at(i + 1 + (segundo ? 6 : 0)).trimmed();
        m_mes[i]->setText(mes);
        m_mes[i]->setAccessibleName(QStringLiteral("Balanço de Suspensão em ") + mes);
    }
    for (int q = 0; q < 2; ++q) {
        m_rotuloForma[q]->setText(TextoForma(q, segundo) + u':');
        m_forma[q]->setAccessibleName(TextoForma(q, segundo));
    }
    m_obrigadaAnoAnterior->setVisible(sofg.mid(4, 2) == u"01" && ano.toInt() >= 2006);
    habilitaRetificada(m_retificadora->isChecked());

    m_qualificacaoAnterior = m_qualificacao->codigo();
    m_qualificacao->setToolTip(m_qualificacao->nomeDe(m_qualificacaoAnterior));
    aplica(AcertaDadosIniciais);
    RegDeclaracao().carrega(vinculo()->modelo()->record(vinculo()->linha()));
}

EstadoDadosIniciais frmDadContr::estadoDaLinha() const {
    const VinculoLinha* linha = vinculo();
    EstadoDadosIniciais estado;
    estado.sofg = linha->valorGravado(QStringLiteral("In_sofg")).toString();
    estado.inicio = linha->valorGravado(ColInicio).toString().trimmed();
    estado.fim = linha->valorGravado(ColFim).toString().trimmed();
    estado.qualificacao = linha->valorGravado(ColQualificacao).toString().trimmed();
    estado.inativa = Marcado(linha->valorGravado(ColInativa));
    for (int q = 0; q < 2; ++q)
        estado.forma[q] = linha->valorGravado(ColForma[q]).toString().trimmed();
    estado.balanco = Marcado(linha->valorGravado(ColBalanco));
    for (int i = 0; i < 6; ++i)
        estado.mes[i] = Marcado(linha->valorGravado(ColMes(i)));
    return estado;
}

void frmDadContr::aplica(const std::function<void(EstadoDadosIniciais&)>& regra) {
    EstadoDadosIniciais estado = estadoDaLinha();
    regra(estado);

    VinculoLinha* linha = vinculo();
    linha->gravaColuna(ColInativa, estado.inativa ? 1 : 0);
    Habilita(m_inativa, estado.inativaHabilitada);
    for (int q = 0; q < 2; ++q) {
        m_forma[q]->defineFiltro([qualificacao = estado.qualificacao](const QString& forma) {
            return FormaOferecida(forma, qualificacao);
        });
        linha->gravaColuna(ColForma[q], estado.forma[q]);
        Habilita(m_forma[q], estado.formaHabilitada[q]);
    }
    linha->gravaColuna(ColBalanco, estado.balanco ? 1 : 0);
    Habilita(m_balanco, estado.balancoHabilitado);
    for (int i = 0; i < 6; ++i) {
        linha->gravaColuna(ColMes(i), estado.mes[i] ? 1 : 0);
        Habilita(m_mes[i], estado.mesHabilitado[i]);
    }
}

bool frmDadContr::criticaPeriodoInicial() {
    const QString inicio = m_perInic->conteudo();
    const QString sofg = vinculo()->valorGravado(QStringLiteral("In_sofg")).toString();
    const QString fim = vinculo()->valorGravado(ColFim).toString().trimmed();
    const QString falha = CriticaPeriodoDeclarado(inicio, fim, sofg);
    if (!falha.isEmpty()) {
        mostraErro(falha);
        return false;
    }
    // A start later than the semester's first day stands only when the user has read why
    // it is unusual.
    const QString gravado = vinculo()->valorGravado(ColInicio).toString().trimmed();
    if (PeriodoComecaDepoisDoSemestre(inicio, sofg) && inicio != gravado)
        return mostraAviso(QStringLiteral("000860"), {titulo()});
    return true;
}

void frmDadContr::retificadoraMudou() {
    if (m_retificadora->isChecked()) {
        mostraAviso(QStringLiteral("000870"), {titulo()});
        habilitaRetificada(true);
        m_retificada->setFocus();
    } else {
        vinculo()->gravaColuna(ColRetificada, QVariant());
        habilitaRetificada(false);
    }
}

void frmDadContr::habilitaRetificada(bool habilitada) {
    Habilita(m_retificada, habilitada);
}

void frmDadContr::qualificacaoMudou() {
    const QString qualificacao = m_qualificacao->codigo();
    m_qualificacao->setToolTip(m_qualificacao->nomeDe(qualificacao));
    aplica([this, qualificacao](EstadoDadosIniciais& estado) {
        // The row holds the new qualification already; the rules need the one it replaced.
        estado.qualificacao = m_qualificacaoAnterior;
        MudaQualificacao(estado, qualificacao);
    });
    m_qualificacaoAnterior = qualificacao;
}

void frmDadContr::formaMudou(int trimestre) {
    aplica([trimestre](EstadoDadosIniciais& estado) {
        MudaFormaTributacao(estado, trimestre, estado.forma[trimestre]);
    });
}

void frmDadContr::balancoMudou() {
    aplica(::AcertaBalSusp);
}

void frmDadContr::AcertaInativa() {
    aplica(::AcertaInativa);
}

void frmDadContr::AcertaFormaTrib() {
    aplica(::AcertaFormaTrib);
}

void frmDadContr::AcertaFormaTrib_X_BalSusp(int trimestre) {
    aplica([trimestre](EstadoDadosIniciais& estado) { ::AcertaFormaTrib_X_BalSusp(estado, trimestre); });
}

void frmDadContr::AcertaBalSusp() {
    aplica(::AcertaBalSusp);
}

void frmDadContr::mousePressEvent(QMouseEvent* evento) {
    // A click on the sheet's background checks the field being typed and settles the rules.
    confirmaCampoAtual();
    aplica(AcertaDadosIniciais);
    if (Programa().estadoTela == EstadoEdicao)
        m_perInic->setFocus(Qt::MouseFocusReason);
    FichaCadastro::mousePressEvent(evento);
}
