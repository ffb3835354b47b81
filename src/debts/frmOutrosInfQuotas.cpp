/*
 * Lists and edits the quotas of the current debt held in RegDebito, with one row per quota number
 * from 1 to 3. The constructor builds a header of year, quarter and named debt code above the
 * title, a single choice box for the number, and the grid columns. It then filters the list to the
 * debt's id_debito, sorted by Nu_Quota. Before a row is written, criticaRegistro refuses an empty
 * or already used number and completaRegistro copies the debt's identity columns into it;
 * gravaJunto returns the result of recomputing the debt's total of quota credits. Each shown row
 * is loaded into RegQuota, or RegQuota is cleared when no row is current, and debitoCorrenteMudou
 * is emitted with the group.
 */
#include "debts/frmOutrosInfQuotas.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "debts/totais_creditos.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/records.h"
#include "ui/ListaEscolha.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Trims before testing and before appending, so " 2 " gives "2ª Quota", while an empty or blank
// value gives an empty string and the cell stays empty.
QString TextoQuota(const QString& numero) {
    return numero.trimmed().isEmpty() ? QString() : numero.trimmed() + QStringLiteral("ª Quota");
}

// The name of the debt's code: "IRPJ - Lucro Real - 2089-01".
QString NomeDaReceita(const QString& receita) {
    ConsultaSQL consulta{QStringLiteral("SELECT No_Receita FROM TRIBUTO WHERE Co_Receita = :receita"), {}};
    consulta.vincula(QStringLiteral(":receita"), receita);
    QSqlQuery linha = Executa(consulta);
    // When the code has no row in TRIBUTO the name is empty, and the result begins with " - "
    // followed by the masked code.
    const QString nome = linha.next() ? linha.value(0).toString().trimmed() : QString();
    return nome + QStringLiteral(" - ") + AplicaMascara(receita, MascaraReceita);
}

// True as soon as the query yields one row, meaning a stored QUOTA row of this debt already
// carries the number.
bool QuotaJaExiste(int idDebito, const QString& numero) {
    ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM QUOTA WHERE id_debito = :debito AND Nu_Quota = :numero"), {}};
    consulta.vincula(QStringLiteral(":debito"), idDebito).vincula(QStringLiteral(":numero"), numero);
    return Executa(consulta).next();
}

} // namespace

frmOutrosInfQuotas::frmOutrosInfQuotas(const QString& grupo, QWidget* parent)
    : FichaLista(QStringLiteral("QUOTA"), &EstadoFichas::quotas, parent), m_grupo(grupo) {
    setObjectName(QStringLiteral("frmOutrosInfQuotas"));
    // criaCabecalho casts layout() to QVBoxLayout, so it relies on the base constructor having
    // installed one.
    criaCabecalho();

    auto* entrada = new QGridLayout(painelEntrada());
    entrada->setContentsMargins(0, 0, 0, 0);
    m_numero = declara(new ListaEscolha(QStringLiteral("cmbQuotas"), painelEntrada()), QStringLiteral("Nu_Quota"),
                       QStringLiteral("Número da Quota"));
    // Only these three numbers can be chosen, and criticaRegistro allows each only once per debt,
    // so a debt holds at most quotas 1, 2 and 3.
    m_numero->defineLinhas({{QStringLiteral("1"), QStringLiteral("1")},
                            {QStringLiteral("2"), QStringLiteral("2")},
                            {QStringLiteral("3"), QStringLiteral("3")}});
    entrada->addWidget(rotulo(QStringLiteral("Número da &Quota:"), m_numero), 0, 0);
    entrada->addWidget(m_numero, 0, 1);
    entrada->setColumnStretch(2, 1);

    defineSemAlteracao();
    // The debt's id is passed as read now, so the list shows only that debt's quotas, ordered by
    // number.
    defineLista(QStringLiteral("id_debito"), RegDebito()->idDebito, QStringLiteral("Nu_Quota"));
    const DadosDebito& debito = *RegDebito();
    // Copied once and captured by value, so every row shows this text and the column's own value
    // is ignored.
    const QString periodo = debito.pa;
    mostraNaGrade(QStringLiteral("Co_Receita"), QStringLiteral("Código da Receita"), ModeloGrade::Formato::Receita);
    // A quota's period is its debt's.
    mostraNaGrade(QStringLiteral("In_Mes_Apuracao"), QStringLiteral("Período de Apuração"),
                  [periodo](const QVariant&) { return periodo; });
    mostraNaGrade(QStringLiteral("Nu_Quota"), QStringLiteral("Número da Quota"),
                  [](const QVariant& valor) { return TextoQuota(valor.toString()); });
    mostraNaGrade(QStringLiteral("Va_Credito_Vinculados"), QStringLiteral("Créditos Vinculados"),
                  ModeloGrade::Formato::Valor);
    grade()->setAccessibleName(QStringLiteral("Quotas"));
    abre();
}

void frmOutrosInfQuotas::criaCabecalho() {
    const DadosDebito& debito = *RegDebito();
    auto* cabecalho = new QWidget(this);
    auto* linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(0, 0, 0, 0);
    const auto rotulo = [&](const char* nome, const QString& texto) {
        auto* r = new QLabel(texto, cabecalho);
        r->setObjectName(QLatin1String(nome));
        linha->addWidget(r);
    };
    // Year is the first four characters of anoApuracao; for a mesApuracao of "03", mid(1, 1) is
    // "3" and the label reads "3º Trimestre".
    rotulo("lblAno", debito.anoApuracao.left(4));
    rotulo("lblTrimestre", debito.mesApuracao.mid(1, 1) + QStringLiteral("º Trimestre"));
    rotulo("lblReceita", NomeDaReceita(debito.receita.trimmed()));
    linha->addStretch();
    auto* disposicao = static_cast<QVBoxLayout*>(layout());
    disposicao->insertWidget(0, cabecalho);
    // Inserted at index 0 after the header, so the title ends up first and the header second, both
    // above the base's own widgets.
    disposicao->insertWidget(
        0, CriaTituloFicha(QStringLiteral("Quotas - ") + GrupoTributo(4, m_grupo), this));
}

void frmOutrosInfQuotas::aoIncluir() {
    // A new quota starts with no number chosen, which criticaRegistro refuses until one is picked.
    m_numero->defineCodigo({});
}

bool frmOutrosInfQuotas::criticaRegistro() {
    const QString numero = m_numero->codigo();
    // Both refusals, 002590 for no number and 001270 for a duplicate, return focus to the box and
    // keep the row from being accepted.
    if (numero.isEmpty()) {
        Mensagem(QStringLiteral("002590"), Botoes::OK + Botoes::Critico);
        m_numero->setFocus();
        return false;
    }
    if (QuotaJaExiste(RegDebito()->idDebito, numero)) {
        Mensagem(QStringLiteral("001270"), Botoes::OK + Botoes::Critico);
        m_numero->defineCodigo({});
        m_numero->setFocus();
        return false;
    }
    return true;
}

void frmOutrosInfQuotas::completaRegistro() {
    // The quota carries its debt's identity; its totals start at zero.
    const DadosDebito& d = *RegDebito();
    // The values come from RegDebito at the moment of writing, not from those read when the screen
    // was built.
    VinculoLinha* v = vinculo();
    v->poeColuna(QStringLiteral("In_Grupo_Tributo"), d.grupoTributo);
    v->poeColuna(QStringLiteral("Nu_CNPJ_Estabelecimento"), d.cnpjEstabelecimento);
    v->poeColuna(QStringLiteral("Co_Receita"), d.receita);
    v->poeColuna(QStringLiteral("In_Ano_Apuracao"), d.anoApuracao);
    v->poeColuna(QStringLiteral("In_Mes_Apuracao"), d.mesApuracao);
    v->poeColuna(QStringLiteral("In_Dia_Apuracao"), d.diaApuracao);
    v->poeColuna(QStringLiteral("In_Periodicidade"), d.periodicidade);
}

QSqlError frmOutrosInfQuotas::gravaJunto() {
    // A quota deleted takes its credits with it; the debt's total of them follows.
    return TotalizaCreditosDasQuotas(RegDebito()->idDebito);
}

bool frmOutrosInfQuotas::confirmaExclusao() {
    // Any answer other than Sim keeps the quota.
    return Mensagem(QStringLiteral("002620"), Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim;
}

void frmOutrosInfQuotas::aposMostrarLinha() {
    // A negative row means there is no current row, for example in an empty list; RegQuota is then
    // cleared so nothing refers to a quota that is not shown.
    const int linha = linhaAtual();
    if (linha >= 0)
        RegQuota().carrega(vinculo()->modelo()->record(linha));
    else
        RegQuota().limpa();
    // Emitted after RegQuota is updated, on every call, including when no row is current.
    emit debitoCorrenteMudou(m_grupo);
}
