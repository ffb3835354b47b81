/*
 * Edits the suspensions of the current debt as credit rows of type Suspensao: amount, motive,
 * process with court, and a judicial deposit document (DJE) shown in a DARF-style box. The motive
 * decides which parts are enabled and which mask the number uses. acertaMotivo runs when a motive
 * is picked, when a row is added and when altering starts, and m_motivoAnterior records the last
 * motive so that only a real change clears the process and deposit boxes. Boxes are checked as
 * they are left, the whole entry through CriticaSuspensao. completaRegistro then adds the motive's
 * order, the inverted period and, for an administrative deposit, the shortened process number.
 */
#include "debts/frmSuspensao.h"

#include "base/messages.h"
#include "debts/TelaQuadroDarf.h"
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

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Both motives tick Com Depósito in acertaMotivo; "5" also switches the number to 17 digits and
// disables the court boxes.
const QString DepositoJudicial = QStringLiteral("2");
const QString DepositoAdministrativo = QStringLiteral("5");

// Empty, "0" and "7" count as no motive: the process frame is disabled, Com Depósito is unticked
// and the deposit cleared.
bool SemMotivo(const QString& motivo) {
    return motivo.isEmpty() || motivo == u"0" || motivo == u"7";
}


} // namespace

frmSuspensao::frmSuspensao(QWidget* parent)
    : FichaCredito(TipoCredito::Suspensao, false, parent) {
    setObjectName(QStringLiteral("frmSuspensao"));
    // criaGrade captures m_motivo in a lambda, so the boxes must exist before it runs.
    criaCampos();
    criaGrade();
    abreCreditos(QStringLiteral("Total Suspenso"));
}

void frmSuspensao::criaCampos() {
    m_titulo = CriaTituloFicha(TituloFichaDebito(QStringLiteral("Suspensão"), *RegDebito()), this);
    // The base layout is cast to QVBoxLayout; index 0 puts the title above everything the base
    // placed.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titulo);

    QWidget* painel = painelEntrada();
    auto* disposicao = new QVBoxLayout(painel);
    disposicao->setContentsMargins(0, 0, 0, 0);

    auto* topo = new QGridLayout;
    m_valor = declara(new CampoValor(QStringLiteral("tdbnVaSuspDeb"), painel),
                      QStringLiteral("Va_Suspenso_Debito"), QStringLiteral("Valor Suspenso do Débito"));
    m_motivo = declara(new ListaEscolha(QStringLiteral("cmbMotivoSuspensao"),
                                        QStringLiteral("CB_MOTIVO_SUSPENSAO"), QStringLiteral("In_Tipo"),
                                        QStringLiteral("No_Tipo"), QStringLiteral("In_Ordem"), painel),
                       QStringLiteral("In_Motivo_Suspensao"), QStringLiteral("Motivo da Suspensão"));
    topo->addWidget(rotulo(QStringLiteral("Valor Suspenso do Dé&bito:"), m_valor), 0, 0);
    topo->addWidget(m_valor, 0, 1);
    topo->addWidget(rotulo(QStringLiteral("Motivo da &Suspensão:"), m_motivo), 0, 2);
    topo->addWidget(m_motivo, 0, 3);
    topo->setColumnStretch(3, 1);
    disposicao->addLayout(topo);

    // The process, the deposit box and the court.
    m_frame1 = new QGroupBox(QStringLiteral("Processo"), painel);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    auto* processo = new QGridLayout(m_frame1);
    // Fifteen digits by default; mascaraDoNumero switches to 17 for an administrative deposit.
    m_numero = declara(new CampoMascara(QStringLiteral("tdbmNuProcesso"), QStringLiteral("999999999999999;_"),
                                        m_frame1),
                       QStringLiteral("Nu_Processo"), QStringLiteral("Número do Processo"));
    m_numero->setProperty(PropriedadeCampo::Tag, TagNumerico);
    m_comDeposito = declara(new QCheckBox(QStringLiteral("Com Depósi&to"), m_frame1),
                            QStringLiteral("In_Tipo_Suspensao"), QStringLiteral("Com Depósito"));
    m_comDeposito->setObjectName(QStringLiteral("chkCDeposito"));
    processo->addWidget(rotulo(QStringLiteral("Núm&ero do Processo:"), m_numero), 0, 0);
    processo->addWidget(m_numero, 0, 1);
    processo->addWidget(m_comDeposito, 0, 2);
    // Court, city and state sit in their own widget so acertaMotivo can disable them apart from
    // the rest of the process frame.
    m_picture3 = new QWidget(m_frame1);
    m_picture3->setObjectName(QStringLiteral("Picture3"));
    auto* vara = new QGridLayout(m_picture3);
    vara->setContentsMargins(0, 0, 0, 0);
    m_vara = declara(new CampoTexto(QStringLiteral("TDBMVara"), TagNumerico, m_picture3),
                     QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    m_municipio = declara(new CampoTexto(QStringLiteral("TDBMMunicipio"), TagTexto, m_picture3),
                          QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    m_uf = declaraUF(QStringLiteral("TDBMCo_UF"), QStringLiteral("Co_UF"), QStringLiteral("UF"), m_picture3);
    vara->addWidget(rotulo(QStringLiteral("Vara:"), m_vara), 0, 0);
    vara->addWidget(m_vara, 0, 1);
    vara->addWidget(rotulo(QStringLiteral("M&unicípio:"), m_municipio), 0, 2);
    vara->addWidget(m_municipio, 0, 3);
    vara->addWidget(rotulo(QStringLiteral("UF:"), m_uf), 0, 4);
    vara->addWidget(m_uf, 0, 5);
    vara->setColumnStretch(3, 1);
    processo->addWidget(m_picture3, 1, 0, 1, 4);
    processo->setColumnStretch(3, 1);
    disposicao->addWidget(m_frame1);

    // The deposit's document.
    m_identificacao = declara(new CampoTexto(QStringLiteral("txtCo_Identificacao_Deposito"), TagNumerico, painel),
                              QStringLiteral("Co_Identificacao_Deposito"),
                              QStringLiteral("Identificação do Depósito"));
    OpcoesQuadroDarf opcoes;
    opcoes.titulo = QStringLiteral("Informações do DJE");
    opcoes.colunaContribuinte = QStringLiteral("Nu_CNPJ");
    opcoes.legendaContribuinte = QStringLiteral("CPF/CNPJ");
    opcoes.aceitaCpf = true;
    opcoes.referencia = false;
    opcoes.avisoVencimento = QStringLiteral("001675");
    m_dje = new QuadroDarf(this, painel, opcoes);
    m_dje->quadro()->setObjectName(QStringLiteral("Frame2"));
    // Reparented into the DJE frame, so enabling or disabling that frame covers the identification
    // box too.
    m_identificacao->setParent(m_dje->quadro());
    m_dje->grade()->addWidget(rotulo(QStringLiteral("Identificação do Depósito:"), m_identificacao),
                              m_dje->proximaLinha(), 0);
    m_dje->grade()->addWidget(m_identificacao, m_dje->proximaLinha(), 1, 1, 3);
    disposicao->addWidget(m_dje->quadro());

    // Ties each CampoDarf the base works with to its box here; the DJE's fine and interest boxes
    // are not in the list.
    for (const auto& [campo, caixa] : std::initializer_list<std::pair<CampoDarf, QWidget*>>{
             {CampoDarf::Usado, m_valor},
             {CampoDarf::Motivo, m_motivo},
             {CampoDarf::Numero, m_numero},
             {CampoDarf::Vara, m_vara},
             {CampoDarf::Municipio, m_municipio},
             {CampoDarf::UF, m_uf},
             {CampoDarf::Identificacao, m_identificacao},
             {CampoDarf::Periodo, m_dje->periodo},
             {CampoDarf::Contribuinte, m_dje->contribuinte},
             {CampoDarf::Receita, m_dje->receita},
             {CampoDarf::Vencimento, m_dje->vencimento},
             {CampoDarf::Principal, m_dje->principal}})
        defineCampo(campo, caixa);
    defineCritica(m_numero, [this] { return criticaNumero(); });
    defineCritica(m_dje->contribuinte, [this] { return criticaContribuinte(); });
    defineCritica(m_dje->receita, [this] { return criticaReceita(); });
    // QComboBox::activated fires only on a user choice, so showing or loading a row does not run
    // acertaMotivo; likewise setChecked does not emit clicked, so acertaMotivo's ticks never reach
    // depositoMudou.
    connect(m_motivo, &QComboBox::activated, this, &frmSuspensao::acertaMotivo);
    connect(m_comDeposito, &QCheckBox::clicked, this, &frmSuspensao::depositoMudou);
}

void frmSuspensao::criaGrade() {
    mostraNaGrade(QStringLiteral("Va_Suspenso_Debito"), QStringLiteral("Valor Suspenso do Débito"),
                  ModeloGrade::Formato::Valor);
    mostraNaGrade(QStringLiteral("In_Motivo_Suspensao"), QStringLiteral("Motivo da Suspensão"),
                  [motivo = m_motivo](const QVariant& valor) { return motivo->nomeDe(valor.toString().trimmed()); });
    mostraNaGrade(QStringLiteral("Nu_Processo"), QStringLiteral("Número do Processo"));
    mostraNaGrade(QStringLiteral("Nu_Vara"), QStringLiteral("Vara"));
    mostraNaGrade(QStringLiteral("No_Municipio"), QStringLiteral("Município"));
    mostraNaGrade(QStringLiteral("Co_UF"), QStringLiteral("UF"));
    mostraNaGrade(QStringLiteral("In_Tipo_Suspensao"), QStringLiteral("Com Depósito"), [](const QVariant& valor) {
        // "1" after trimming, or "true", shows Sim; anything else, empty included, shows Não.
        return valor.toString().trimmed() == u"1" || valor.toString() == u"true" ? QStringLiteral("Sim")
                                                                                 : QStringLiteral("Não");
    });
    mostraNaGrade(QStringLiteral("Co_Identificacao_Deposito"), QStringLiteral("Identificação do Depósito"));
    mostraNaGrade(QStringLiteral("Da_Periodo_Apuracao"), QStringLiteral("Período de Apuração"),
                  ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Nu_CNPJ"), QStringLiteral("CPF/CNPJ"), ModeloGrade::Formato::CPFouCNPJ);
    mostraNaGrade(QStringLiteral("Co_Receita"), QStringLiteral("Código da Receita"));
    mostraNaGrade(QStringLiteral("Da_Vencimento"), QStringLiteral("Data de Vencimento"),
                  ModeloGrade::Formato::Data);
    mostraNaGrade(QStringLiteral("Va_Principal"), QStringLiteral("Valor do Principal"),
                  ModeloGrade::Formato::Valor);
    grade()->setAccessibleName(QStringLiteral("Suspensões"));
}

// ---- The reason and the deposit -------------------------------------------------------------

void frmSuspensao::mascaraDoNumero() {
    // Motive "5" takes 17 digits; any other motive takes 15.
    m_numero->trocaMascara(m_motivo->codigo() == DepositoAdministrativo
                               ? QStringLiteral("99999999999999999;_")
                               : QStringLiteral("999999999999999;_"));
}

void frmSuspensao::limpaDeposito() {
    m_identificacao->defineConteudo({});
    m_dje->limpa();
}

void frmSuspensao::acertaMotivo() {
    // Nothing changes while in grid state; aposMudarEstado sets the boxes for that state.
    if (estado() == EdicaoGrid)
        return;
    const QString motivo = m_motivo->codigo();
    const bool deposito = motivo == DepositoJudicial || motivo == DepositoAdministrativo;
    const bool semMotivo = SemMotivo(motivo);
    // Example: motive "2" enables frame and court but disables a ticked Com Depósito; "5" also
    // disables the court; "0" disables all three.
    m_frame1->setEnabled(!semMotivo);
    m_picture3->setEnabled(!semMotivo && motivo != DepositoAdministrativo);
    m_comDeposito->setEnabled(!semMotivo && !deposito);
    // A changed motive empties the process boxes and the deposit and sets the tick to whether the
    // motive implies a deposit; an unchanged motive keeps what was typed.
    if (motivo != m_motivoAnterior) {
        for (QLineEdit* caixa : std::initializer_list<QLineEdit*>{m_numero, m_vara, m_municipio, m_uf})
            caixa->clear();
        m_comDeposito->setChecked(deposito);
        limpaDeposito();
    } else if (deposito) {
        m_comDeposito->setChecked(true);
    }
    // Applied after the change branch, so a no-motive code always ends unticked and cleared, even
    // when it equals the previous motive.
    if (semMotivo) {
        m_comDeposito->setChecked(false);
        limpaDeposito();
    }
    // The DJE frame follows the tick; the mask comes last because it reads the motive now chosen.
    m_dje->quadro()->setEnabled(m_comDeposito->isChecked());
    m_motivoAnterior = motivo;
    mascaraDoNumero();
}

void frmSuspensao::depositoMudou() {
    if (estado() == EdicaoGrid)
        return;
    // Unticking clears the deposit document, so its values are not kept in the row; the total is
    // recomputed in either case.
    m_dje->quadro()->setEnabled(m_comDeposito->isChecked());
    if (!m_comDeposito->isChecked())
        limpaDeposito();
    m_dje->recalculaTotal();
}

void frmSuspensao::aoIncluir() {
    // Motive and m_motivoAnterior start equal at "0", so acertaMotivo sees no change and the
    // no-motive branch disables and clears.
    m_motivo->defineCodigo(QStringLiteral("0"));
    m_motivoAnterior = QStringLiteral("0");
    m_valor->defineValor(Moeda());
    limpaDeposito();
    acertaMotivo();
}

void frmSuspensao::aposMudarEstado() {
    const bool editando = estado() != EdicaoGrid;
    // In grid state Com Depósito is locked and the DJE frame enabled whatever the tick, since
    // acertaMotivo and depositoMudou do nothing there.
    if (!editando) {
        m_comDeposito->setEnabled(false);
        m_dje->quadro()->setEnabled(true);
        return;
    }
    if (estado() == EdicaoAlterar) {
        // Set to the stored motive first, so acertaMotivo sees no change and keeps the stored
        // process and deposit, only adjusting what is enabled.
        m_motivoAnterior = m_motivo->codigo();
        acertaMotivo();
    }
}

void frmSuspensao::aposMostrarLinha() {
    // Each shown row resets the remembered motive, so the next choice is compared with that row's
    // motive.
    m_motivoAnterior = m_motivo->codigo();
    mascaraDoNumero();
    m_dje->recalculaTotal();
}

// ---- Checks of the boxes as they are left ---------------------------------------------------

bool frmSuspensao::criticaNumero() {
    const QString motivo = m_motivo->codigo();
    // Administrative deposit numbers are checked in 17-digit form; a refused number returns false,
    // unlike the length notice below.
    if (NumeroProcessoRecusado(motivo == DepositoAdministrativo, m_numero->conteudo())) {
        Mensagem(QStringLiteral("001940"), Botoes::OK + Botoes::Critico);
        return false;
    }
    const int tamanho = m_numero->conteudo().size();
    // Other motives expect 10 or 15 characters; a 12-character number shows notice 001925 yet is
    // accepted.
    if (motivo != DepositoAdministrativo && tamanho != 10 && tamanho != 15)
        Mensagem(QStringLiteral("001925"), Botoes::OK + Botoes::Informacao);
    return true;
}

bool frmSuspensao::criticaContribuinte() {
    const QString digitos = m_dje->contribuinte->conteudo();
    // Empty is accepted; an invalid CPF/CNPJ is erased and focus handed back, but the check still
    // returns true.
    if (digitos.isEmpty() || ContribuinteDepositoValido(digitos))
        return true;
    Mensagem(QStringLiteral("000025"), Botoes::OK + Botoes::Critico);
    m_dje->contribuinte->defineConteudo({});
    devolveFoco(m_dje->contribuinte);
    return true;
}

bool frmSuspensao::criticaReceita() {
    if (ReceitaDarfAceita(m_dje->receita->conteudo()))
        return true;
    Mensagem(QStringLiteral("001655"), Botoes::OK + Botoes::Critico);
    return false;
}

// ---- The record -----------------------------------------------------------------------------

EntradaSuspensao frmSuspensao::entrada() const {
    EntradaSuspensao e;
    e.suspenso = m_valor->valor();
    e.motivo = m_motivo->codigo();
    e.numero = m_numero->conteudo();
    e.vara = m_vara->conteudo();
    e.municipio = m_municipio->conteudo();
    e.uf = m_uf->conteudo();
    e.comDeposito = m_comDeposito->isChecked();
    e.identificacao = m_identificacao->conteudo();
    // The fourth slot is left empty and the last takes the suspended amount, so the deposit is
    // checked together with the value entered above.
    e.deposito = {m_dje->periodo->conteudo(), m_dje->contribuinte->conteudo(),
                  m_dje->receita->conteudo(), {},
                  m_dje->vencimento->conteudo(), m_dje->principal->valor(),
                  m_dje->multa->valor(),       m_dje->juros->valor(),
                  e.suspenso};
    return e;
}

bool frmSuspensao::criticaRegistro() {
    const std::optional<FalhaEntradaDarf> falha = CriticaSuspensao(entrada(), RegDebito()->grupoTributo.trimmed());
    // No failure means the entry passes; otherwise the result of respondeFalha decides.
    return !falha || respondeFalha(*falha);
}

void frmSuspensao::completaRegistro() {
    VinculoLinha* v = vinculo();
    const QString motivo = m_motivo->codigo();
    // The motive's In_Ordem goes into the row; if the query fails or finds no row, an empty string
    // is written.
    QSqlQuery ordem(Banco());
    ordem.prepare(QStringLiteral("SELECT In_Ordem FROM CB_MOTIVO_SUSPENSAO WHERE In_Tipo = :motivo"));
    ordem.bindValue(QStringLiteral(":motivo"), motivo);
    v->poeColuna(QStringLiteral("In_Motivo_Suspensao_Ordem"),
                 ordem.exec() && ordem.next() ? ordem.value(0).toString() : QString());
    v->poeColuna(QStringLiteral("PA_Invertido"), DataInvertida(m_dje->periodo->conteudo()));
    // Only the stored value is shortened; the box itself keeps what was typed.
    if (motivo == DepositoAdministrativo)
        v->poeColuna(QStringLiteral("Nu_Processo"), NumeroProcessoEncurtado(m_numero->conteudo()));
}
