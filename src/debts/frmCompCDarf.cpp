/*
 * A sheet for compensations with DARF of a debt or, in quota mode, of a quota. It holds the amount
 * compensated, a QuadroProcesso for how the compensation was asked for and a QuadroDarf for the
 * DARF. The process type drives the rest: m_tipoAplicado records the type last applied, so a
 * change of type empties the number, the court and the DARF once, and only while editing. Boxes
 * are checked as they are left; criticaRegistro checks the whole record through
 * CriticaCompensacaoPIM, and completaRegistro writes the derived columns.
 */
#include "debts/frmCompCDarf.h"

#include "base/messages.h"
#include "debts/TelaQuadroDarf.h"
#include "debts/TelaQuadroProcesso.h"
#include "debts/debitos.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/CampoValor.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "validation/condicoes_credito.h"
#include "validation/criticas_campos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString SemProcesso = QStringLiteral("0");
const QString ProcessoJudicial = QStringLiteral("2");
const QString DComp = QStringLiteral("3");

} // namespace

frmCompCDarf::frmCompCDarf(bool modoQuota, QWidget* parent)
    : FichaCredito(TipoCredito::CompensacaoComDarf, modoQuota, parent) {
    setObjectName(QStringLiteral("frmCompCDarf"));
    // The boxes must exist before criaGrade, which reads the amount box's accessible name and the
    // process frame's lists.
    criaCampos();
    criaGrade();
    abreCreditos(QStringLiteral("Total Compensado"));
}

void frmCompCDarf::criaCampos() {
    m_titulo = CriaTituloFicha(TituloFichaDebito(QStringLiteral("Compensação de Pagamento Indevido ou a Maior"),
                                                 *RegDebito(), modoQuota() ? RegQuota()->numero : QString()),
                               this);
    // The title goes above everything else in the sheet's vertical layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titulo);

    QWidget* painel = painelEntrada();
    auto* disposicao = new QVBoxLayout(painel);
    disposicao->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    // The amount comes first: a new record starts there.
    const QString textoValor = QStringLiteral("Valor Compensado ") + doDono();
    m_valor = declara(new CampoValor(QStringLiteral("tdbnVaCompDeb"), painel),
                      QStringLiteral("Va_Compensado_Debito"), textoValor);
    // "Valor Compensado do Débi&to:", "Valor Compensado da Quo&ta:".
    QString legendaValor = textoValor + u':';
    // The access key goes before the last 't': "Valor Compensado do Débito:" becomes "Débi&to:",
    // and "…da Quota:" becomes "Quo&ta:".
    legendaValor.insert(legendaValor.lastIndexOf(u't'), u'&');
    grade->addWidget(rotulo(legendaValor, m_valor), 0, 0);
    grade->addWidget(m_valor, 0, 1);
    // 001180 is the message a state code outside CB_UF is refused with. The process rows start on
    // grid row 1, under the amount, across 4 columns.
    m_processo = new QuadroProcesso(this, painel, QStringLiteral("001180"));
    m_processo->dispoe(grade, 1, 4);
    grade->setColumnStretch(3, 1);
    disposicao->addLayout(grade);

    OpcoesQuadroDarf opcoes;
    // The contributor and principal are stored in this table's own columns, and its reference
    // column holds 10 digits.
    opcoes.colunaContribuinte = QStringLiteral("Nu_CPF_CNPJ_DARF");
    // The credit's DARF is kept by its principal.
    opcoes.colunaPrincipal = QStringLiteral("Va_Total_DARF");
    opcoes.digitosReferencia = 10;
    m_darf = new QuadroDarf(this, painel, opcoes);
    m_darf->quadro()->setObjectName(QStringLiteral("picInformacoesDARF"));
    disposicao->addWidget(m_darf->quadro());

    // Each box is tied to its CampoDarf slot so record checks can name and return to it.
    for (const auto& [campo, caixa] : std::initializer_list<std::pair<CampoDarf, QWidget*>>{
             {CampoDarf::Usado, m_valor},
             {CampoDarf::Processo, m_processo->tipo},
             {CampoDarf::Numero, m_processo->numero},
             {CampoDarf::Medida, m_processo->medida},
             {CampoDarf::Vara, m_processo->vara},
             {CampoDarf::Municipio, m_processo->municipio},
             {CampoDarf::UF, m_processo->uf},
             {CampoDarf::Periodo, m_darf->periodo},
             {CampoDarf::Contribuinte, m_darf->contribuinte},
             {CampoDarf::Receita, m_darf->receita},
             {CampoDarf::Referencia, m_darf->referencia},
             {CampoDarf::Vencimento, m_darf->vencimento},
             {CampoDarf::Principal, m_darf->principal}})
        defineCampo(campo, caixa);
    defineCritica(m_darf->contribuinte, [this] { return criticaContribuinte(); });
    defineCritica(m_darf->receita, [this] { return criticaReceita(); });
    defineCritica(m_darf->referencia, [this] { return criticaReferencia(); });
    // activated fires only on the user's choice, so a type set by code (loading a row, aoIncluir)
    // does not trigger the clearing.
    connect(m_processo->tipo, &QComboBox::activated, this, &frmCompCDarf::acertaTipoProcesso);
}

void frmCompCDarf::criaGrade() {
    m_processo->mostraTipoNaGrade(this);
    mostraNaGrade(QStringLiteral("Va_Compensado_Debito"), m_valor->accessibleName(), ModeloGrade::Formato::Valor);
    m_processo->mostraNumeroNaGrade(this);
    mostraNaGrade(QStringLiteral("Da_Periodo_Apuracao"), QStringLiteral("Período de Apuração"),
                  ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Nu_CPF_CNPJ_DARF"), QStringLiteral("CNPJ"), ModeloGrade::Formato::CPFouCNPJ);
    mostraNaGrade(QStringLiteral("Co_Receita"), QStringLiteral("Código da Receita"));
    mostraNaGrade(QStringLiteral("Da_Vencimento"), QStringLiteral("Data de Vencimento"), ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Nu_Referencia"), QStringLiteral("Número de Referência"));
    mostraNaGrade(QStringLiteral("Va_Total_DARF"), QStringLiteral("Valor do Principal"), ModeloGrade::Formato::Valor);
    grade()->setAccessibleName(QStringLiteral("Compensações"));
}

// ---- The process type ------------------------------------------------------------------------

void frmCompCDarf::abrePaineis() {
    const QString tipo = m_processo->tipo->codigo();
    m_processo->abrePaineis();
    // The court belongs to judicial processes, which a new compensation cannot name; it shows
    // only for a record of that type brought by an import, to be corrected.
    m_processo->painelJudicial->setVisible(tipo == ProcessoJudicial);
    // The DARF frame is open only for a DComp type ("3"), or in the list, where the row is only
    // shown.
    m_darf->quadro()->setEnabled(estado() == EdicaoGrid || tipo == DComp);
}

void frmCompCDarf::acertaTipoProcesso() {
    const QString tipo = m_processo->tipo->codigo();
    // In the list, or when the same type is chosen again, nothing is emptied. Only a real change
    // clears the boxes that depend on the type.
    if (estado() == EdicaoGrid || tipo == m_tipoAplicado)
        return;
    m_tipoAplicado = tipo;
    m_processo->limpaNumero();
    m_processo->limpaJudicial();
    m_darf->limpa();
    abrePaineis();
    m_processo->mascaraDoNumero(true);
}

void frmCompCDarf::aoIncluir() {
    m_valor->defineValor(Moeda());
    m_processo->tipo->defineCodigo(SemProcesso);
    // With m_tipoAplicado cleared, type "0" counts as a change, so unless the sheet is in
    // EdicaoGrid the number, court and DARF are emptied and the panels and mask set for a new
    // record.
    m_tipoAplicado.clear();
    acertaTipoProcesso();
}

void frmCompCDarf::aposMudarEstado() {
    // A new compensation is not asked for by judicial process; a record of that type keeps
    // it while it is changed.
    const bool editando = estado() != EdicaoGrid;
    // proprio is the record's own type only when changing. When adding it is empty, so "2" is
    // filtered out of the list.
    const QString proprio = estado() == EdicaoAlterar ? m_processo->tipo->codigo() : QString();
    // No filter in the list, so rows of any type, including "2", show their name.
    m_processo->tipo->defineFiltro(editando ? std::function<bool(const QString&)>([proprio](const QString& tipo) {
        return tipo != ProcessoJudicial || tipo == proprio;
    })
                                            : std::function<bool(const QString&)>());
    if (estado() == EdicaoAlterar)
        m_tipoAplicado = m_processo->tipo->codigo();
    abrePaineis();
    m_processo->mascaraDoNumero(editando);
}

void frmCompCDarf::aposMostrarLinha() {
    // A shown row's type becomes the one applied, and the DARF total is rebuilt from its loaded
    // amounts.
    m_tipoAplicado = m_processo->tipo->codigo();
    m_darf->recalculaTotal();
    abrePaineis();
    m_processo->mascaraDoNumero(estado() != EdicaoGrid);
}

// ---- Checks of the boxes as they are left ---------------------------------------------------

bool frmCompCDarf::criticaContribuinte() {
    // The credit is the declarant's or a company's it took over: a CNPJ, whatever was typed.
    const QString digitos = m_darf->contribuinte->conteudo();
    // An empty box passes. Any other content must be a valid CNPJ, or message 000020 is shown and
    // false is answered.
    if (digitos.isEmpty() || CriticaCNPJ(digitos))
        return true;
    Mensagem(QStringLiteral("000020"), Botoes::OK + Botoes::Critico);
    return false;
}

bool frmCompCDarf::criticaReceita() {
    const QString codigo = m_darf->receita->conteudo();
    // A code refused by ReceitaDarfAceita answers false with message 000470. The codes refused
    // below instead answer true after emptying the box and returning focus to it.
    if (!ReceitaDarfAceita(codigo)) {
        Mensagem(QStringLiteral("000470"), Botoes::OK + Botoes::Critico);
        return false;
    }
    QString recusa;
    if (codigo == u"2160")
        recusa = QStringLiteral("001575");
    else if (CodigoRecusadoNaCompensacaoComDarf(codigo))
        recusa = QStringLiteral("001590");
    if (recusa.isEmpty())
        return true;
    Mensagem(recusa, Botoes::OK + Botoes::Critico);
    m_darf->receita->defineConteudo({});
    devolveFoco(m_darf->receita);
    return true;
}

bool frmCompCDarf::criticaReferencia() {
    // The check takes the revenue code with the reference, so it depends on the code box being
    // filled first.
    const QString falha = FalhaReferenciaDarf(m_darf->receita->conteudo(), m_darf->referencia->conteudo(), true);
    if (falha.isEmpty())
        return true;
    Mensagem(falha, Botoes::OK + Botoes::Critico);
    m_darf->referencia->defineConteudo({});
    devolveFoco(m_darf->referencia);
    return true;
}

// ---- The record -----------------------------------------------------------------------------

EntradaCompensacaoDarf frmCompCDarf::entrada() const {
    const QuadroProcesso& p = *m_processo;
    // The process part and the DARF part are gathered in the order EntradaCompensacaoDarf takes
    // them; the DARF part is set just after.
    EntradaCompensacaoDarf e{p.tipo->codigo(), p.numero->conteudo(),    p.medida->codigo(),
                             p.vara->conteudo(), p.municipio->conteudo(), p.uf->conteudo(), {}};
    e.darf = {m_darf->periodo->conteudo(),    m_darf->contribuinte->conteudo(), m_darf->receita->conteudo(),
              m_darf->referencia->conteudo(), m_darf->vencimento->conteudo(),   m_darf->principal->valor(),
              m_darf->multa->valor(),         m_darf->juros->valor(),           m_valor->valor()};
    return e;
}

bool frmCompCDarf::criticaRegistro() {
    const EntradaCompensacaoDarf registro = entrada();
    const std::optional<FalhaEntradaDarf> falha = CriticaCompensacaoPIM(registro, modoQuota());
    // A failure that is not a question stops the record before any warning is shown. A question is
    // asked only after the warnings, and a refusal there stops the record.
    if (falha && !falha->pergunta)
        return respondeFalha(*falha);
    for (const QString& aviso : AvisosCompensacaoPIM(registro))
        Mensagem(aviso, Botoes::OK + Botoes::Informacao);
    if (falha && !respondeFalha(*falha))
        return false;
    const QString& tipo = registro.tipoProcesso;
    // Types "1" and "2" pass with message 001730 for information.
    if (tipo == u"1" || tipo == ProcessoJudicial)
        Mensagem(QStringLiteral("001730"), Botoes::OK + Botoes::Informacao);
    return true;
}

void frmCompCDarf::completaRegistro() {
    VinculoLinha* v = vinculo();
    // PA_Invertido stores the period through DataInvertida.
    v->poeColuna(QStringLiteral("PA_Invertido"), DataInvertida(m_darf->periodo->conteudo()));
    // The principal is written to the file in its own field as well.
    v->poeColuna(QStringLiteral("Va_Principal"), m_darf->principal->valor().toVariant());
    // Only codes 1070 and 4028 carry a reference in the file.
    const QString codigo = m_darf->receita->conteudo();
    // Any other code has its reference written as an empty text, whatever the box holds.
    if (codigo != u"1070" && codigo != u"4028")
        v->poeColuna(QStringLiteral("Nu_Referencia"), QString());
}
