#include "debts/frmCompSDarf.h"

#include "base/messages.h"
#include "debts/debitos.h"
#include "store/banco.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/condicoes_credito.h"
#include "validation/criticas_campos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString DComp = QStringLiteral("3");
const QString ProcessoAdministrativo = QStringLiteral("1");
const QString ProcessoJudicial = QStringLiteral("2");

bool TipoDeDComp(const QString& tipo) {
    return tipo == DComp || tipo == u"4";
}

// The number shown with the separators its type and length call for.
QString MascaraDeExibicao(const QString& tipo, const QString& numero) {
    if (tipo == ProcessoAdministrativo || TipoDeDComp(tipo)) {
        if (numero.size() == 15)
            return MascaraEntrada::Processo15;
        if (numero.size() == 17)
            return MascaraEntrada::Processo17;
        if (numero.size() == 24)
            return MascaraEntrada::DComp;
    }
    return {};
}

// The digits the number is typed with, by its type.
QString MascaraDeDigitacao(const QString& tipo) {
    if (tipo == ProcessoAdministrativo)
        return QStringLiteral("99999999999999999;_");
    if (TipoDeDComp(tipo))
        return QStringLiteral("999999999999999999999999;_");
    return QStringLiteral("999999999999999;_");
}

} // namespace

frmCompSDarf::frmCompSDarf(bool modoQuota, QWidget* parent)
    : FichaCredito(TipoCredito::OutraCompensacao, modoQuota, parent) {
    setObjectName(QStringLiteral("frmCompSDarf"));
    criaCampos();
    criaGrade();
    const QString& grupo = RegDebito()->grupoTributo;
    const bool deduz = grupo == u"06" || grupo == u"07" || grupo == u"09";
    abreCreditos(deduz ? QStringLiteral("Total Compensado/Deduzido") : QStringLiteral("Total Compensado"));
}

void frmCompSDarf::criaCampos() {
    m_titulo = CriaTituloFicha(TituloFichaDebito(QStringLiteral("Outras Compensações"), *RegDebito(),
                                                 modoQuota() ? RegQuota()->numero : QString()),
                               this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titulo);

    QWidget* painel = painelEntrada();
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    m_origem = declara(new ListaEscolha(QStringLiteral("cmbOrigCred"), QStringLiteral("CB_ORIGEM_CREDITO"),
                                        QStringLiteral("In_Origem"), QStringLiteral("No_Origem"),
                                        QStringLiteral("In_Ordem"), painel),
                       QStringLiteral("In_Origem_Credito"), QStringLiteral("Tipo de Crédito"));
    m_valor = declara(new CampoValor(QStringLiteral("tdbnVaCompDeb"), painel),
                      QStringLiteral("Va_Compensado_Debito"),
                      QStringLiteral("Valor Compensado/Deduzido ") + doDono());
    m_tipoProcesso = declara(new ListaEscolha(QStringLiteral("cmbProcesso"), QStringLiteral("CB_TIPO_PROCESSO"),
                                              QStringLiteral("In_Tipo"), QStringLiteral("No_Tipo"),
                                              QStringLiteral("In_Ordem"), painel),
                             QStringLiteral("In_Tipo_processo"), QStringLiteral("Formalização do Pedido"));
    grade->addWidget(rotulo(QStringLiteral("&Tipo de Crédito:"), m_origem), 0, 0);
    grade->addWidget(m_origem, 0, 1, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("&Valor Compensado/Deduzido ") + doDono() + u':', m_valor), 1, 0);
    grade->addWidget(m_valor, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("Fo&rmalização do Pedido:"), m_tipoProcesso), 2, 0);
    grade->addWidget(m_tipoProcesso, 2, 1, 1, 3);

    m_picNuProcesso = new QWidget(painel);
    m_picNuProcesso->setObjectName(QStringLiteral("picNuProcesso"));
    auto* numero = new QHBoxLayout(m_picNuProcesso);
    numero->setContentsMargins(0, 0, 0, 0);
    m_numero = declara(new CampoMascara(QStringLiteral("tdbmNuProcesso"), MascaraDeDigitacao(DComp),
                                        m_picNuProcesso),
                       QStringLiteral("Nu_Processo"), QStringLiteral("Número da DComp ou Processo"));
    m_numero->setProperty(PropriedadeCampo::Tag, TagNumerico);
    grade->addWidget(rotulo(QStringLiteral("Nú&mero da DComp ou Processo:"), m_numero), 3, 0);
    numero->addWidget(m_numero);
    numero->addStretch();
    grade->addWidget(m_picNuProcesso, 3, 1, 1, 3);

    m_picProcJudic = new QGroupBox(QStringLiteral("Medida Judicial"), painel);
    m_picProcJudic->setObjectName(QStringLiteral("picProcJudic"));
    auto* judicial = new QGridLayout(m_picProcJudic);
    m_medida = declara(new ListaEscolha(QStringLiteral("cmbMedJud"), QStringLiteral("CB_MEDIDA_JUDICIAL"),
                                        QStringLiteral("In_Medida"), QStringLiteral("No_Medida"),
                                        QStringLiteral("In_Medida"), m_picProcJudic),
                       QStringLiteral("In_Medida_Judicial"), QStringLiteral("Medida Judicial"));
    m_vara = declara(new CampoTexto(QStringLiteral("TDBMVara"), TagNumerico, m_picProcJudic),
                     QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    m_municipio = declara(new CampoTexto(QStringLiteral("TDBMMunicipio"), TagTexto, m_picProcJudic),
                          QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    m_uf = declaraUF(QStringLiteral("TDBMCo_UF"), QStringLiteral("Co_UF"), QStringLiteral("UF"), m_picProcJudic);
    judicial->addWidget(rotulo(QStringLiteral("Medida &Judicial:"), m_medida), 0, 0);
    judicial->addWidget(m_medida, 0, 1, 1, 5);
    judicial->addWidget(rotulo(QStringLiteral("Vara:"), m_vara), 1, 0);
    judicial->addWidget(m_vara, 1, 1);
    judicial->addWidget(rotulo(QStringLiteral("M&unicípio:"), m_municipio), 1, 2);
    judicial->addWidget(m_municipio, 1, 3);
    judicial->addWidget(rotulo(QStringLiteral("UF:"), m_uf), 1, 4);
    judicial->addWidget(m_uf, 1, 5);
    judicial->setColumnStretch(3, 1);
    grade->addWidget(m_picProcJudic, 4, 0, 1, 4);
    grade->setColumnStretch(3, 1);

    for (const auto& [campo, caixa] : std::initializer_list<std::pair<CampoDarf, QWidget*>>{
             {CampoDarf::TipoCredito, m_origem},
             {CampoDarf::Usado, m_valor},
             {CampoDarf::Numero, m_numero},
             {CampoDarf::Medida, m_medida},
             {CampoDarf::Vara, m_vara},
             {CampoDarf::Municipio, m_municipio},
             {CampoDarf::UF, m_uf}})
        defineCampo(campo, caixa);
    defineCritica(m_numero, [this] { return criticaNumero(); });
    connect(m_tipoProcesso, &QComboBox::activated, this, &frmCompSDarf::acertaTipoProcesso);
}

void frmCompSDarf::criaGrade() {
    mostraNaGrade(QStringLiteral("In_Origem_Credito"), QStringLiteral("Tipo de Crédito"),
                  [lista = m_origem](const QVariant& valor) { return lista->nomeDe(valor.toString().trimmed()); });
    mostraNaGrade(QStringLiteral("Va_Compensado_Debito"), m_valor->accessibleName(), ModeloGrade::Formato::Valor);
    mostraNaGrade(QStringLiteral("In_Tipo_processo"), QStringLiteral("Formalização do Pedido"),
                  [lista = m_tipoProcesso](const QVariant& valor) {
                      return lista->nomeDe(valor.toString().trimmed());
                  });
    mostraNaGrade(QStringLiteral("Nu_Processo"), QStringLiteral("Número da DComp ou Processo"));
    mostraNaGrade(QStringLiteral("In_Medida_Judicial"), QStringLiteral("Medida Judicial"),
                  [lista = m_medida](const QVariant& valor) { return lista->nomeDe(valor.toString().trimmed()); });
    mostraNaGrade(QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    mostraNaGrade(QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    mostraNaGrade(QStringLiteral("Co_UF"), QStringLiteral("UF"));
    grade()->setAccessibleName(QStringLiteral("Compensações"));
}

// ---- The process type ------------------------------------------------------------------------

void frmCompSDarf::mascaraDoNumero() {
    const QString tipo = m_tipoProcesso->codigo();
    m_numero->trocaMascara(estado() == EdicaoGrid ? MascaraDeExibicao(tipo, m_numero->conteudo())
                                                  : MascaraDeDigitacao(tipo));
}

void frmCompSDarf::acertaTipoProcesso() {
    if (estado() == EdicaoGrid)
        return;
    if (m_tipoProcesso->codigo().isEmpty())
        m_tipoProcesso->defineCodigo(DComp);
    const QString tipo = m_tipoProcesso->codigo();
    const bool judicial = tipo == ProcessoJudicial;
    m_picNuProcesso->setEnabled(tipo != u"0");
    m_picProcJudic->setEnabled(judicial);
    if (!judicial) {
        m_medida->defineCodigo({});
        for (QLineEdit* caixa : std::initializer_list<QLineEdit*>{m_vara, m_municipio, m_uf})
            caixa->clear();
    }
    if (tipo == u"0" || tipo != m_tipoAnterior)
        m_numero->defineConteudo({});
    m_tipoAnterior = tipo;
    mascaraDoNumero();
}

void frmCompSDarf::aoIncluir() {
    m_origem->defineCodigo({});
    m_valor->defineValor(Moeda());
    m_tipoProcesso->defineCodigo(DComp);
    m_tipoAnterior = DComp;
    acertaTipoProcesso();
}

void frmCompSDarf::aposMudarEstado() {
    // A new compensation is asked for by administrative process or DComp; records of
    // other types are still shown and checked.
    const bool incluindo = estado() == EdicaoIncluir;
    m_tipoProcesso->defineFiltro(incluindo ? std::function<bool(const QString&)>(
                                                 [](const QString& tipo) { return tipo == u"1" || tipo == u"3"; })
                                           : std::function<bool(const QString&)>());
    if (estado() == EdicaoAlterar) {
        m_tipoAnterior = m_tipoProcesso->codigo();
        acertaTipoProcesso();
    } else if (estado() == EdicaoGrid) {
        mascaraDoNumero();
    }
}

void frmCompSDarf::aposMostrarLinha() {
    m_tipoAnterior = m_tipoProcesso->codigo();
    mascaraDoNumero();
}

// ---- Checks of the boxes as they are left ---------------------------------------------------

bool frmCompSDarf::criticaNumero() {
    const QString tipo = m_tipoProcesso->codigo();
    const QString numero = m_numero->conteudo();
    if (numero.isEmpty())
        return true;
    if (tipo == DComp) {
        const QString falha = FalhaFormaDComp(numero, {}, false);
        if (!falha.isEmpty()) {
            Mensagem(falha, Botoes::OK + Botoes::Critico, {titulo()});
            m_numero->defineConteudo({});
            devolveFoco(m_numero);
            return true;
        }
        // A number tied to another declarant may be a successor's: told, and kept.
        if (DCompDeOutroDeclarante(numero, RegDeclaracao()->cnpj.aparado()))
            Mensagem(QStringLiteral("001700"), Botoes::OK + Botoes::Informacao, {titulo()});
        return true;
    }
    if (NumeroProcessoRecusado(tipo == ProcessoAdministrativo, numero)) {
        Mensagem(QStringLiteral("001940"), Botoes::OK + Botoes::Critico);
        m_numero->defineConteudo({});
        devolveFoco(m_numero);
    }
    return true;
}

// ---- The record -----------------------------------------------------------------------------

EntradaCompensacao frmCompSDarf::entrada() const {
    return {m_origem->codigo(), m_valor->valor(),  m_tipoProcesso->codigo(), m_numero->conteudo(),
            m_medida->codigo(), m_vara->conteudo(), m_municipio->conteudo(), m_uf->conteudo()};
}

bool frmCompSDarf::criticaRegistro() {
    if (const std::optional<FalhaEntradaDarf> falha = CriticaOutrasCompensacoes(entrada(), modoQuota());
        falha && !respondeFalha(*falha))
        return false;
    const QString tipo = m_tipoProcesso->codigo();
    if (tipo != ProcessoAdministrativo && tipo != ProcessoJudicial)
        Mensagem(QStringLiteral("001730"), Botoes::OK + Botoes::Informacao);
    return true;
}

void frmCompSDarf::completaRegistro() {
    QSqlQuery ordem(Banco());
    ordem.prepare(QStringLiteral("SELECT In_Ordem FROM CB_ORIGEM_CREDITO WHERE In_Origem = :origem"));
    ordem.bindValue(QStringLiteral(":origem"), m_origem->codigo());
    vinculo()->poeColuna(QStringLiteral("In_Origem_Credito_Ordem"),
                         ordem.exec() && ordem.next() ? ordem.value(0).toString() : QString());
}
