/*
 * Builds the "Outras Compensações" credit sheet: a credit-type list, the compensated amount and a
 * process panel on the base sheet's entry panel, with matching columns in the grid below. The base
 * FichaCredito drives the editing states, and the overrides aoIncluir, aposMudarEstado and
 * aposMostrarLinha keep m_tipoAnterior equal to the type last applied. Because of that,
 * acertaTipoProcesso empties the number only when the user really picks another type. On save,
 * criticaRegistro checks the whole entry through CriticaOutrasCompensacoes, and completaRegistro
 * adds the credit origin's ordering column read from the database.
 */
#include "debts/frmCompSDarf.h"

#include "base/messages.h"
#include "debts/TelaQuadroProcesso.h"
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

#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The type a new record starts with, and the one an emptied choice falls back to in
// acertaTipoProcesso.
const QString DComp = QStringLiteral("3");

} // namespace

frmCompSDarf::frmCompSDarf(bool modoQuota, QWidget* parent)
    : FichaCredito(TipoCredito::OutraCompensacao, modoQuota, parent) {
    setObjectName(QStringLiteral("frmCompSDarf"));
    criaCampos();
    criaGrade();
    const QString& grupo = RegDebito()->grupoTributo;
    // Debts of groups "06", "07" and "09" label the total as compensated or deducted; every other
    // group labels it as compensated only.
    const bool deduz = grupo == u"06" || grupo == u"07" || grupo == u"09";
    abreCreditos(deduz ? QStringLiteral("Total Compensado/Deduzido") : QStringLiteral("Total Compensado"));
}

void frmCompSDarf::criaCampos() {
    m_titulo = CriaTituloFicha(TituloFichaDebito(QStringLiteral("Outras Compensações"), *RegDebito(),
                                                 modoQuota() ? RegQuota()->numero : QString()),
                               this);
    // Index 0 puts the title above everything the base sheet already laid out; the cast requires
    // that layout to be a QVBoxLayout.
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
    grade->addWidget(rotulo(QStringLiteral("&Tipo de Crédito:"), m_origem), 0, 0);
    grade->addWidget(m_origem, 0, 1, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("&Valor Compensado/Deduzido ") + doDono() + u':', m_valor), 1, 0);
    grade->addWidget(m_valor, 1, 1);
    m_processo = new QuadroProcesso(this, painel, QStringLiteral("999992"));
    m_processo->dispoe(grade, 2, 4);
    // Column 3 takes the spare width, so the label and amount columns keep their size while the
    // credit-type list, which spans columns 1 to 3, widens.
    grade->setColumnStretch(3, 1);

    for (const auto& [campo, caixa] : std::initializer_list<std::pair<CampoDarf, QWidget*>>{
             {CampoDarf::TipoCredito, m_origem},
             {CampoDarf::Usado, m_valor},
             {CampoDarf::Numero, m_processo->numero},
             {CampoDarf::Medida, m_processo->medida},
             {CampoDarf::Vara, m_processo->vara},
             {CampoDarf::Municipio, m_processo->municipio},
             {CampoDarf::UF, m_processo->uf}})
        defineCampo(campo, caixa);
    // QComboBox::activated fires only on a user's choice, so the defineCodigo calls in aoIncluir
    // do not re-enter here; they call acertaTipoProcesso themselves.
    connect(m_processo->tipo, &QComboBox::activated, this, &frmCompSDarf::acertaTipoProcesso);
}

void frmCompSDarf::criaGrade() {
    mostraNaGrade(QStringLiteral("In_Origem_Credito"), QStringLiteral("Tipo de Crédito"),
                  [lista = m_origem](const QVariant& valor) { return lista->nomeDe(valor.toString().trimmed()); });
    mostraNaGrade(QStringLiteral("Va_Compensado_Debito"), m_valor->accessibleName(), ModeloGrade::Formato::Valor);
    m_processo->mostraTipoNaGrade(this);
    m_processo->mostraNumeroNaGrade(this);
    grade()->setAccessibleName(QStringLiteral("Compensações"));
}

// ---- The process type ------------------------------------------------------------------------

void frmCompSDarf::acertaTipoProcesso() {
    // While browsing the grid nothing is edited, so nothing is opened or emptied.
    if (estado() == EdicaoGrid)
        return;
    ListaEscolha* tipoProcesso = m_processo->tipo;
    if (tipoProcesso->codigo().isEmpty())
        tipoProcesso->defineCodigo(DComp);
    const QString tipo = tipoProcesso->codigo();
    m_processo->abrePaineis();
    // Court data survives only for type "2"; any other type empties it.
    if (tipo != u"2")
        m_processo->limpaJudicial();
    // Example: last type "1", now "3", so the number is emptied; "3" chosen again keeps it. Type
    // "0" empties it even when it is unchanged.
    if (tipo == u"0" || tipo != m_tipoAnterior)
        m_processo->limpaNumero();
    m_tipoAnterior = tipo;
    // Edit states turn the number's mask on; the grid state turns it off in aposMudarEstado.
    m_processo->mascaraDoNumero(true);
}

void frmCompSDarf::aoIncluir() {
    m_origem->defineCodigo({});
    m_valor->defineValor(Moeda());
    m_processo->tipo->defineCodigo(DComp);
    // With m_tipoAnterior already DComp, acertaTipoProcesso sees no change of type and leaves the
    // number alone, while still emptying the court data and opening the DComp panels.
    m_tipoAnterior = DComp;
    acertaTipoProcesso();
}

void frmCompSDarf::aposMudarEstado() {
    // A new compensation is asked for by administrative process or DComp; records of
    // other types are still shown and checked.
    const bool incluindo = estado() == EdicaoIncluir;
    // Only new records are limited to types "1" and "3"; the empty filter in the other states lets
    // stored records of any type show.
    m_processo->tipo->defineFiltro(incluindo ? std::function<bool(const QString&)>([](const QString& tipo) {
        return tipo == u"1" || tipo == u"3";
    })
                                             : std::function<bool(const QString&)>());
    if (estado() == EdicaoAlterar) {
        // The stored type becomes the last applied one, so opening a record for change keeps its
        // number.
        m_tipoAnterior = m_processo->tipo->codigo();
        acertaTipoProcesso();
    } else if (estado() == EdicaoGrid) {
        m_processo->mascaraDoNumero(false);
    }
}

void frmCompSDarf::aposMostrarLinha() {
    // Each shown row resets the comparison, so a later change of type is measured against this
    // row's own type.
    m_tipoAnterior = m_processo->tipo->codigo();
    m_processo->mascaraDoNumero(estado() != EdicaoGrid);
}

// ---- The record -----------------------------------------------------------------------------

EntradaCompensacao frmCompSDarf::entrada() const {
    const QuadroProcesso& p = *m_processo;
    // Brace initialisation fills EntradaCompensacao in member order, so this order must match its
    // declaration.
    return {m_origem->codigo(), m_valor->valor(),    p.tipo->codigo(),          p.numero->conteudo(),
            p.medida->codigo(), p.vara->conteudo(), p.municipio->conteudo(), p.uf->conteudo()};
}

bool frmCompSDarf::criticaRegistro() {
    // A failure stops the save only when respondeFalha does not accept it; an accepted failure
    // lets the save go on.
    if (const std::optional<FalhaEntradaDarf> falha = CriticaOutrasCompensacoes(entrada(), modoQuota());
        falha && !respondeFalha(*falha))
        return false;
    const QString tipo = m_processo->tipo->codigo();
    // Types other than "1" and "2" still save, after the informational message 001730.
    if (tipo != u"1" && tipo != u"2")
        Mensagem(QStringLiteral("001730"), Botoes::OK + Botoes::Informacao);
    return true;
}

void frmCompSDarf::completaRegistro() {
    // Stores the chosen origin's In_Ordem beside the record; a failed query or an origin with no
    // row stores an empty string.
    QSqlQuery ordem(Banco());
    ordem.prepare(QStringLiteral("SELECT In_Ordem FROM CB_ORIGEM_CREDITO WHERE In_Origem = :origem"));
    ordem.bindValue(QStringLiteral(":origem"), m_origem->codigo());
    vinculo()->poeColuna(QStringLiteral("In_Origem_Credito_Ordem"),
                         ordem.exec() && ordem.next() ? ordem.value(0).toString() : QString());
}
