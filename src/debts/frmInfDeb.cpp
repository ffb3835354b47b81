/*
 * Lists the debts of one tax group in the current declaration and records new ones. The FichaLista
 * base binds the DEBITO table, filtered to the declaration, the group and type 1, and shows a grid
 * with two computed columns. The panel built in criaCampos asks for an optional CNPJ, the revenue
 * code and a cascade of year, period and sub-period; each list is refilled when the one before it
 * is chosen, and only while including. criticaRegistro checks a new debt in a fixed order,
 * completaRegistro writes the derived columns, gravaJunto adds the instalment record, and
 * aposMostrarLinha loads the shown row into RegDebito and announces it.
 */
#include "debts/frmInfDeb.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "base/textos.h"
#include "debts/grupo_corrente.h"
#include "store/banco.h"
#include "store/consultas.h"
#include "store/records.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaConvencoes.h"
#include "ui/TelaCores.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_campos.h"
#include "validation/periodos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString ColReceita = QStringLiteral("Co_Receita");
const QString ColAno = QStringLiteral("In_Ano_Apuracao");
const QString ColEstabelecimento = QStringLiteral("Nu_CNPJ_Estabelecimento");
const QString ColIncorporacao = QStringLiteral("Nu_CNPJ_Incorporacao");

const QString OrdemDebitos = QStringLiteral(
    "In_Tipo, In_Grupo_Tributo, Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Co_Receita, "
    "In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_Qtd_Quotas");

// The mask of an establishment's CNPJ: the declarant's root as fixed text, then the order
// number and check digits to type.
QString MascaraEstabelecimento(const QString& cnpj) {
    // Each character of the formatted root is escaped with a backslash so that the input mask
    // shows it as fixed text. The user then types four digits, a literal hyphen and two digits,
    // with blanks shown as '_'.
    QString mascara;
    for (const QChar c : AplicaMascara(cnpj.left(8), QStringLiteral("@@.@@@.@@@/")))
        mascara += u'\\' + QString(c);
    return mascara + QStringLiteral("9999\\-99;_");
}

// Sub-period lists use each code as its own label.
QList<QPair<QString, QString>> Linhas(const QStringList& codigos) {
    QList<QPair<QString, QString>> linhas;
    for (const QString& codigo : codigos)
        linhas.append({codigo, codigo});
    return linhas;
}

} // namespace

// m_declaracao and m_receitas are computed once here, so the revenues offered do not change while
// the form is open.
frmInfDeb::frmInfDeb(const QString& formulario, const QString& grupo, QWidget* parent)
    : FichaLista(QStringLiteral("DEBITO"), &EstadoFichas::debitos, parent), m_grupo(grupo),
      m_declaracao(DeclaracaoDoDebitoDe(*RegDeclaracao())), m_receitas(ReceitasDoGrupo(grupo)) {
    setObjectName(formulario);
    // Only these three form names get a CNPJ box: IPI and CIDE ask for an establishment, RET for
    // an incorporation. Other forms create no CNPJ box, and the later code tests m_campoCnpj for
    // that.
    if (formulario == u"frmIPIInfDeb" || formulario == u"frmCideInfDeb")
        m_cnpj = Cnpj::Estabelecimento;
    else if (formulario == u"frmRETInfDeb")
        m_cnpj = Cnpj::Incorporacao;
    defineSemAlteracao();
    criaCampos();

    defineLista(QStringLiteral("id_declaracao"), RegDeclaracao()->id, OrdemDebitos);
    // Only the debts of the group (two digits, from the navigation's own table) and of the
    // declaration's own period.
    const bool grupoValido = grupo.size() == 2 && SoDigitos(grupo);
    // A group that is not exactly two digits is replaced by '00', so only two digits reach the
    // condition text. In_Tipo '1' matches what completaRegistro writes, so a new debt appears in
    // this list.
    defineCondicao(QStringLiteral("In_Grupo_Tributo = '%1' AND In_Tipo = '1'")
                       .arg(grupoValido ? grupo : QStringLiteral("00")));
    if (m_cnpj == Cnpj::Estabelecimento)
        mostraNaGrade(ColEstabelecimento, QStringLiteral("CNPJ do Estabelecimento"),
                      [raiz = RegDeclaracao()->cnpj.aparado().left(8)](const QVariant& valor) {
                          return AplicaMascara(raiz + valor.toString().trimmed(), MascaraCNPJ);
                      });
    else if (m_cnpj == Cnpj::Incorporacao)
        mostraNaGrade(ColIncorporacao, QStringLiteral("CNPJ da Incorporação"),
                      ModeloGrade::Formato::CPFouCNPJ);
    mostraNaGrade(ColReceita, QStringLiteral("Código Receita"), ModeloGrade::Formato::Receita);
    mostraNaGrade(QStringLiteral("No_Pa"), QStringLiteral("Período Apuração"));
    mostraNaGrade(QStringLiteral("Va_Debito"), QStringLiteral("Débitos Apurados"),
                  ModeloGrade::Formato::Valor);
    // Each computed column takes a row number and reads that row's record from the model.
    QSqlTableModel* modelo = vinculo()->modelo();
    acrescentaNaGrade(QStringLiteral("Créditos Vinculados"), [modelo](int linha) {
        return CreditosVinculados(modelo->record(linha)).toVariant();
    });
    acrescentaNaGrade(QStringLiteral("Saldo a Pagar"), [modelo](int linha) {
        return SaldoAPagar(modelo->record(linha)).toVariant();
    });
    abre();
}

void frmInfDeb::criaCampos() {
    m_titulo = CriaTituloFicha(QStringLiteral("Débitos/Créditos - ") + GrupoTributo(4, m_grupo), this);
    // The title is placed above everything the base already put in its layout; the cast assumes
    // that layout is a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_titulo);

    QWidget* painel = painelEntrada();
    auto* disposicao = new QGridLayout(painel);
    int linha = 0;
    const QString cnpjDeclarante = RegDeclaracao()->cnpj.aparado();
    if (m_cnpj == Cnpj::Estabelecimento) {
        m_campoCnpj = declara(new CampoMascara(QStringLiteral("tdbmCNPJEstabelecimento"),
                                               MascaraEstabelecimento(cnpjDeclarante), painel),
                              ColEstabelecimento, QStringLiteral("CNPJ do Estabelecimento"));
    } else if (m_cnpj == Cnpj::Incorporacao) {
        m_campoCnpj = declara(new CampoMascara(QStringLiteral("tdbmNu_CNPJ_Incorporacao"),
                                               MascaraEntrada::CNPJ, painel),
                              ColIncorporacao, QStringLiteral("CNPJ da Incorporação"));
    }
    if (m_campoCnpj) {
        m_campoCnpj->setProperty(PropriedadeCampo::Tag, TagNumerico);
        disposicao->addWidget(rotulo(m_cnpj == Cnpj::Estabelecimento
                                    ? QStringLiteral("CNPJ do &Estabelecimento:")
                                    : QStringLiteral("C&NPJ da Incorporação:"),
                                m_campoCnpj),
                         linha, 0);
        disposicao->addWidget(m_campoCnpj, linha++, 1, 1, 3);
        // Checked with aoSair true: leaving the box empty is allowed, and an incorporation CNPJ
        // must also share the declarant's root.
        defineCritica(m_campoCnpj, [this] { return criticaCnpj(true); });
    }

    m_receita = declara(new ListaEscolha(QStringLiteral("cmbCoRec"), painel), ColReceita,
                        QStringLiteral("Código da Receita / Denominação"));
    QList<QPair<QString, QString>> receitas;
    // The list carries code and description only; receita() maps the chosen code back to its
    // periodicity.
    for (const ReceitaOferecida& r : m_receitas)
        receitas.append({r.codigo, r.descricao});
    m_receita->defineLinhas(receitas);
    disposicao->addWidget(rotulo(QStringLiteral("Código da &Receita / Denominação:"), m_receita), linha, 0);
    disposicao->addWidget(m_receita, linha++, 1, 1, 3);

    m_ano = declara(new CampoTexto(QStringLiteral("TDBTAno"), TagNumerico, painel), ColAno,
                    QStringLiteral("Ano do Período de Apuração"));
    // Read-only echoes stay enabled, so that what they show can be read.
    m_ano->setReadOnly(true);
    m_ano->setFocusPolicy(Qt::NoFocus);
    // The year list is hidden until a revenue offers a choice of years. m_ano and m_listaAno share
    // the same place, and receitaEscolhida makes exactly one of them visible.
    m_listaAno = new QComboBox(painel);
    m_listaAno->setObjectName(QStringLiteral("cmbAno"));
    m_listaAno->hide();
    m_listaAno->setAccessibleName(QStringLiteral("Ano do Período de Apuração"));
    m_periodo = new ListaEscolha(QStringLiteral("cmbMes"), painel);
    m_periodo->setAccessibleName(QStringLiteral("Período de Apuração"));
    m_rotuloPeriodo = new CampoTexto(QStringLiteral("TDBTMes"), TagTexto, painel);
    m_rotuloPeriodo->setReadOnly(true);
    m_rotuloPeriodo->setFocusPolicy(Qt::NoFocus);
    m_rotuloPeriodo->setAccessibleName(QStringLiteral("Período escolhido"));
    m_subPeriodo = new ListaEscolha(QStringLiteral("CmbDia"), painel);
    m_subPeriodo->setAccessibleName(QStringLiteral("Dia, Semana, Decêndio ou Quinzena"));
    auto* rotuloPeriodo = new QLabel(QStringLiteral("&Período de Apuração:"), painel);
    // The label's shortcut goes to the year list, the first period control the user can choose.
    rotuloPeriodo->setBuddy(m_listaAno);
    disposicao->addWidget(rotuloPeriodo, linha, 0);
    disposicao->addWidget(m_ano, linha, 1);
    disposicao->addWidget(m_listaAno, linha, 2);
    disposicao->addWidget(m_periodo, linha, 3);
    disposicao->addWidget(m_rotuloPeriodo, linha, 4);
    disposicao->addWidget(m_subPeriodo, linha++, 5);
    m_periodicidade = new QLabel(painel);
    m_periodicidade->setObjectName(QStringLiteral("lblPeriodicidade"));
    disposicao->addWidget(new QLabel(QStringLiteral("Periodicidade:"), painel), linha, 0);
    disposicao->addWidget(m_periodicidade, linha, 1, 1, 3);
    disposicao->setColumnStretch(3, 1);

    // QComboBox::activated fires only on a choice made by the user, so the refills done by code
    // below do not set off the cascade.
    connect(m_receita, &QComboBox::activated, this, &frmInfDeb::receitaEscolhida);
    connect(m_listaAno, &QComboBox::activated, this, &frmInfDeb::anoEscolhido);
    connect(m_periodo, &QComboBox::activated, this, &frmInfDeb::periodoEscolhido);
    grade()->setObjectName(QStringLiteral("TDBGInfDeb"));
    grade()->setAccessibleName(QStringLiteral("Débitos"));
}

// Looks the chosen code up in m_receitas. A code that is not offered, an empty one included, comes
// back with an empty periodicity.
ReceitaDoDebito frmInfDeb::receita() const {
    const QString codigo = m_receita->codigo();
    for (const ReceitaOferecida& r : m_receitas)
        if (r.codigo == codigo)
            return {codigo, m_grupo, r.periodicidade};
    return {codigo, m_grupo, {}};
}

void frmInfDeb::habilita(QWidget* campo, bool habilitado) {
    campo->setEnabled(habilitado);
    // The background colour follows the enabled state, so both always change together through this
    // method.
    PintaFundoCampo(campo, habilitado ? CorCampoHabilitado : CorCampoDesabilitado);
}

void frmInfDeb::aoIncluir() {
    // The last accepted CNPJ is forgotten, so a refused entry in the new record restores an empty
    // box rather than the previous debt's CNPJ.
    m_ultimoCnpjValido.clear();
    m_receita->defineCodigo({});
    m_receita->setToolTip({});
    m_ano->clear();
    m_listaAno->clear();
    m_periodo->defineLinhas({});
    m_rotuloPeriodo->clear();
    m_subPeriodo->defineLinhas({});
    m_periodicidade->clear();
    // The year, period and sub-period lists start disabled and open one at a time as the cascade
    // is followed.
    for (QWidget* campo : std::initializer_list<QWidget*>{m_listaAno, m_periodo, m_subPeriodo})
        habilita(campo, false);
    if (m_campoCnpj)
        m_campoCnpj->setFocus();
    else
        m_receita->setFocus();
}

void frmInfDeb::receitaEscolhida() {
    const ReceitaDoDebito r = receita();
    // Periodicity and tooltip follow any revenue change. Outside inclusion, the period fields are
    // left as aposMostrarLinha loaded them.
    m_periodicidade->setText(NomePeriodicidade(r.periodicidade));
    m_receita->setToolTip(m_receita->currentText());
    if (estado() != EdicaoIncluir)
        return;
    const AnoDoDebito anos = AnosOferecidos(m_declaracao, r);
    m_ano->setText(anos.fixo);
    m_listaAno->clear();
    m_listaAno->addItems(anos.lista);
    // Index -1 leaves no year chosen, so the user must pick one; anoEscolhido then fills in the
    // rest.
    m_listaAno->setCurrentIndex(-1);
    m_listaAno->setVisible(anos.escolhido());
    m_ano->setVisible(!anos.escolhido());
    habilita(m_listaAno, anos.escolhido());
    // The periods are built from the fixed year. When there is a year list, they are rebuilt once
    // a year is chosen.
    mostraPeriodos(anos.fixo);
}

void frmInfDeb::anoEscolhido() {
    if (estado() != EdicaoIncluir)
        return;
    // m_ano mirrors the chosen year even while it is hidden.
    m_ano->setText(m_listaAno->currentText());
    mostraPeriodos(m_listaAno->currentText());
}

QString frmInfDeb::anoEscolhidoOuFixo() const {
    // Visibility decides where the year comes from: the list when years are offered, the fixed
    // echo otherwise.
    return m_listaAno->isVisible() ? m_listaAno->currentText() : m_ano->text();
}

void frmInfDeb::mostraPeriodos(const QString& ano) {
    const ReceitaDoDebito r = receita();
    QList<QPair<QString, QString>> linhas;
    for (const PeriodoOferecido& periodo : PeriodosOferecidos(m_declaracao, r, ano))
        linhas.append({periodo.mes, periodo.rotulo});
    m_periodo->defineLinhas(linhas);
    // A new period list starts with nothing chosen. The sub-period list is emptied and disabled,
    // because sub-periods depend on the period.
    m_periodo->defineCodigo({});
    m_rotuloPeriodo->clear();
    habilita(m_periodo, !linhas.isEmpty());
    m_subPeriodo->defineLinhas({});
    habilita(m_subPeriodo, false);
}

void frmInfDeb::periodoEscolhido() {
    if (estado() != EdicaoIncluir)
        return;
    const ReceitaDoDebito r = receita();
    m_rotuloPeriodo->setText(m_periodo->currentText());
    // Sub-periods are offered only when the periodicity has them and a period is actually chosen;
    // otherwise the list is emptied and disabled.
    const bool sub = TemSubPeriodo(r.periodicidade) && !m_periodo->codigo().isEmpty();
    m_subPeriodo->defineLinhas(
        sub ? Linhas(SubPeriodosOferecidos(m_declaracao, r.periodicidade, m_periodo->codigo(),
                                           anoEscolhidoOuFixo()))
            : QList<QPair<QString, QString>>{});
    m_subPeriodo->defineCodigo({});
    habilita(m_subPeriodo, sub);
}

bool frmInfDeb::criticaCnpj(bool aoSair) {
    if (!m_campoCnpj)
        return true;
    const bool aceito = avaliaCnpj(aoSair);
    // A refusal as the box was left for "&Ok" makes "&Ok" only send the user back to it.
    m_cnpjRecusadoAoSair = aoSair && !aceito;
    return aceito;
}

bool frmInfDeb::avaliaCnpj(bool aoSair) {
    const QString digitos = m_campoCnpj->conteudo();
    if (digitos.isEmpty()) {
        // Leaving an empty box is no answer yet; "&Ok" asks for it.
        if (aoSair)
            return true;
        recusa(QStringLiteral("001290"));
        return false;
    }
    // The declarant's root is the first eight digits of its CNPJ. An establishment entry holds
    // only the part after the root, so the two are joined before CriticaCNPJ.
    const QString raiz = RegDeclaracao()->cnpj.aparado().left(8);
    if (m_cnpj == Cnpj::Estabelecimento) {
        if (!CriticaCNPJ(raiz + digitos)) {
            recusa(QStringLiteral("001280"));
            // Each refusal puts back the last accepted content, which is an empty box after
            // aoIncluir.
            m_campoCnpj->defineConteudo(m_ultimoCnpjValido);
            return false;
        }
    } else {
        if (!CriticaCNPJ(digitos)) {
            recusa(QStringLiteral("000180"));
            m_campoCnpj->defineConteudo(m_ultimoCnpjValido);
            return false;
        }
        // The incorporation's root is compared with the declarant's only when the box is left;
        // criticaCnpj then remembers that refusal for the Ok step.
        if (aoSair && digitos.left(8) != raiz) {
            recusa(QStringLiteral("001745"));
            m_campoCnpj->defineConteudo(m_ultimoCnpjValido);
            return false;
        }
    }
    // Only accepted content is remembered, so a later refusal can restore it.
    m_ultimoCnpjValido = digitos;
    return true;
}

void frmInfDeb::recusa(const QString& codigo, const QStringList& valores) {
    Mensagem(codigo, Botoes::OK + Botoes::Critico, valores);
}

void frmInfDeb::vaiPara(CampoDebito campo) {
    // Receita is the default target, and also the fallback when the form has no CNPJ box.
    QWidget* destino = m_receita;
    switch (campo) {
    case CampoDebito::Cnpj:
        destino = m_campoCnpj ? static_cast<QWidget*>(m_campoCnpj) : m_receita;
        break;
    case CampoDebito::Receita:
        break;
    case CampoDebito::Ano:
        destino = m_listaAno;
        break;
    case CampoDebito::Periodo:
        destino = m_periodo;
        break;
    case CampoDebito::SubPeriodo:
        destino = m_subPeriodo;
        break;
    }
    // Focus moves only to a shown and enabled control; for a hidden year list, for example, the
    // focus stays where it is.
    if (destino->isVisible() && destino->isEnabled())
        destino->setFocus();
}

bool frmInfDeb::criticaRegistro() {
    // Checks run in this order: a pending refusal from leaving the CNPJ box, the CNPJ itself, the
    // choice through CriticaNovoDebito, and last the duplicate key. The pending flag is cleared
    // first, so the next Ok checks everything again.
    if (m_cnpjRecusadoAoSair) {
        m_cnpjRecusadoAoSair = false;
        vaiPara(CampoDebito::Cnpj);
        return false;
    }
    // Here aoSair is false, so an empty box is refused.
    if (m_campoCnpj && !criticaCnpj(false)) {
        vaiPara(CampoDebito::Cnpj);
        return false;
    }
    const ReceitaDoDebito r = receita();
    EscolhaDebito escolha{anoEscolhidoOuFixo(), m_listaAno->isVisible(), m_periodo->codigo(),
                          m_subPeriodo->codigo()};
    // A failure with no message code carries its own text. In either case the focus goes to the
    // field the failure names.
    if (const auto falha = CriticaNovoDebito(m_declaracao, r, escolha)) {
        if (falha->codigo.isEmpty())
            MostraTexto(falha->texto, Botoes::OK + Botoes::Exclamacao);
        else
            recusa(falha->codigo, falha->valores);
        vaiPara(falha->campo);
        return false;
    }
    // An empty period or sub-period becomes '00', the same value completaRegistro writes, so the
    // duplicate lookup compares like with like. The CNPJ fields start empty, and only the one for
    // the form's kind of box is filled.
    ChaveDebito chave{RegDeclaracao()->id, m_grupo, r.codigo, r.periodicidade, escolha.ano,
                      escolha.periodo.isEmpty() ? QStringLiteral("00") : escolha.periodo,
                      escolha.subPeriodo.isEmpty() ? QStringLiteral("00") : escolha.subPeriodo,
                      {}, {}};
    if (m_cnpj == Cnpj::Estabelecimento)
        chave.cnpjEstabelecimento = m_campoCnpj->conteudo();
    else if (m_cnpj == Cnpj::Incorporacao)
        chave.cnpjIncorporacao = m_campoCnpj->conteudo();
    if (DebitoJaExiste(chave)) {
        recusa(QStringLiteral("001270"));
        if (m_campoCnpj) {
            m_campoCnpj->setFocus();
            m_campoCnpj->selectAll();
        } else {
            m_receita->setFocus();
        }
        return false;
    }
    // A weekly debt in its first week only gets an information notice; the record is still
    // accepted.
    if (r.periodicidade == u"S" && escolha.subPeriodo == u"01")
        Mensagem(AvisoPrimeiraSemana, Botoes::OK + Botoes::Informacao);
    return true;
}

void frmInfDeb::completaRegistro() {
    const ReceitaDoDebito r = receita();
    const QString ano = anoEscolhidoOuFixo();
    const QString periodo = m_periodo->codigo().isEmpty() ? QStringLiteral("00") : m_periodo->codigo();
    const QString sub = m_subPeriodo->codigo().isEmpty() ? QStringLiteral("00") : m_subPeriodo->codigo();
    // The label takes the month's name for the monthly and shorter periods, the ordinal for
    // the others.
    const bool porNome = EUmDe(r.periodicidade, QLatin1String("D S X Q M"));
    // For example, a monthly debt with period 03 puts RotuloDoMes's label into No_Pa, while a
    // periodicity not in that list puts '03' itself.
    const QString mesDoRotulo = porNome ? RotuloDoMes(r.periodicidade, periodo) : periodo;
    VinculoLinha* linha = vinculo();
    linha->poeColuna(ColAno, ano);
    linha->poeColuna(QStringLiteral("In_Mes_Apuracao"), periodo);
    linha->poeColuna(QStringLiteral("In_Dia_Apuracao"), sub);
    linha->poeColuna(QStringLiteral("In_Periodicidade"), r.periodicidade);
    linha->poeColuna(QStringLiteral("No_Pa"), MontaNoPa(sub, mesDoRotulo, ano, r.periodicidade));
    linha->poeColuna(QStringLiteral("In_Grupo_Tributo"), m_grupo);
    // Group and type are written here rather than typed, so the new row matches the list's filter.
    linha->poeColuna(QStringLiteral("In_Tipo"), QStringLiteral("1"));
}

QSqlError frmInfDeb::gravaJunto() {
    // A new debt of any group but RET gets its (empty) instalment record.
    if (estado() != EdicaoIncluir || m_grupo == u"10")
        return {};
    // last_insert_rowid() gives the id of the latest insert on this connection, so this must run
    // right after the debt's row is inserted through the same Banco() connection. Any error goes
    // back to the caller.
    QSqlQuery comando(Banco());
    if (!comando.exec(QStringLiteral("INSERT INTO PARCELAMENTO_FORMALIZADO (id_debito, In_Seq_Reg) "
                                     "VALUES (last_insert_rowid(), 1)")))
        return comando.lastError();
    return {};
}

bool frmInfDeb::confirmaExclusao() {
    return Mensagem(QStringLiteral("002620"), Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
}

void frmInfDeb::aposMostrarLinha() {
    const int linha = linhaAtual();
    // No row is shown: the current debt is emptied but keeps this group and type 1, and the quota
    // record is emptied too.
    if (linha < 0) {
        m_periodicidade->clear();
        m_rotuloPeriodo->clear();
        RegDebito().limpa();
        RegDebito()->grupoTributo = m_grupo;
        RegDebito()->tipo = QStringLiteral("1");
        RegQuota().limpa();
    } else {
        const QSqlRecord debito = vinculo()->modelo()->record(linha);
        const auto coluna = [&debito](const char* nome) {
            return debito.value(QLatin1String(nome)).toString().trimmed();
        };
        const QString periodicidade = coluna("In_Periodicidade");
        const QString mes = coluna("In_Mes_Apuracao");
        const QString rotuloMes = RotuloDoMes(periodicidade, mes);
        m_periodicidade->setText(NomePeriodicidade(periodicidade));
        m_rotuloPeriodo->setText(rotuloMes);
        // The lists show the record's own period and sub-period.
        m_periodo->defineLinhas(rotuloMes.isEmpty() ? QList<QPair<QString, QString>>{}
                                                    : QList<QPair<QString, QString>>{{mes, rotuloMes}});
        m_periodo->defineCodigo(mes);
        const QString dia = coluna("In_Dia_Apuracao");
        // Sub-periods are listed only for periodicities that have them, but the code is set in
        // either case.
        m_subPeriodo->defineLinhas(TemSubPeriodo(periodicidade) ? Linhas({dia}) : QList<QPair<QString, QString>>{});
        m_subPeriodo->defineCodigo(dia);
        // The full debt is loaded by its id into the current-debt record.
        CarregaDebitoCorrente(debito.value(QStringLiteral("id_debito")).toInt());
    }
    // Emitted after both branches, so listeners are told of a cleared debt as well as a loaded
    // one.
    emit debitoCorrenteMudou(m_grupo);
}
