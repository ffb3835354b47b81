/*
 * Reads the debt tables for the debt screens and derives the figures and texts they show.
 * ReceitasDoGrupo, NomePeriodicidade and DebitoJaExiste run parameterized queries through
 * ConsultaSQL and Executa. CreditosVinculados and SaldoAPagar work on a DEBITO row already read.
 * RotuloDoMes, TextoValorDebito and TituloFichaDebito build texts from codes alone, and nothing is
 * kept between calls.
 */
#include "debts/debitos.h"

#include "base/formatacao.h"
#include "base/programa.h"
#include "base/textos.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/records.h"
#include "validation/periodos.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The seven credit totals a DEBITO row stores, summed by CreditosVinculados. A new kind of linked
// credit must be added here to count against the debt.
const char* const ColunasCreditos[] = {
    "Va_Pagamentos_DARF",        "Va_Exigibilidade_Suspensa", "VA_Parcelamento_Formalizado",
    "Va_Compensacao_Sem_Darf",   "VA_Deducao_com_darf",       "Va_Compensacao_Com_Darf",
    "Va_Creditos_Vinculados_Quotas"};

Moeda Valor(const QSqlRecord& linha, const char* coluna) {
    return Moeda::deVariant(linha.value(QString::fromLatin1(coluna)));
}

// A null text binds as NULL, which equals nothing; the empty text compares as text.
QString TextoNaoNulo(const QString& texto) {
    // Used with COALESCE(column, '') in the query: a missing CNPJ then matches a row whose column
    // is NULL or empty.
    return texto.isNull() ? QStringLiteral("") : texto;
}

} // namespace

QList<ReceitaOferecida> ReceitasDoGrupo(const QString& grupo) {
    QList<ReceitaOferecida> receitas;
    // Only revenues with In_VYR "1" or "2" are offered, ordered by code.
    ConsultaSQL texto{QStringLiteral("SELECT Co_Receita, No_Receita, In_Periodicidade FROM TRIBUTO "
                                     "WHERE In_Grupo_Tributo = :grupo AND (In_VYR = '1' OR In_VYR = '2') "
                                     "ORDER BY Co_Receita"),
                      {}};
    QSqlQuery consulta = Executa(texto.vincula(QStringLiteral(":grupo"), grupo));
    while (consulta.next()) {
        const QString codigo = consulta.value(0).toString().trimmed();
        // The description is the formatted code, " - " and the name. The code itself is kept
        // trimmed and unformatted for storage.
        receitas.append({codigo, FormataReceita(codigo) + QStringLiteral(" - ") +
                                     consulta.value(1).toString(),
                         consulta.value(2).toString().trimmed()});
    }
    return receitas;
}

QString NomePeriodicidade(const QString& periodicidade) {
    ConsultaSQL texto{QStringLiteral("SELECT No_Periodicidade FROM CB_PERIODICIDADE "
                                     "WHERE In_Periodicidade = :periodicidade"),
                      {}};
    QSqlQuery consulta = Executa(texto.vincula(QStringLiteral(":periodicidade"), periodicidade));
    // An unknown periodicity answers a null QString.
    return consulta.next() ? consulta.value(0).toString().trimmed() : QString();
}

DeclaracaoDoDebito DeclaracaoDoDebitoDe(const DadosDeclaracao& d) {
    const QString sofg = d.semestreAno.aparado();
    // The first four characters of semestreAno and the two after them are split apart. An empty
    // special situation becomes "0".
    return {sofg.left(4),
            sofg.mid(4, 2),
            d.situacaoEspecial.aparado().isEmpty() ? QStringLiteral("0") : d.situacaoEspecial.aparado(),
            d.periodoInicial.aparado(),
            d.periodoFinal.aparado(),
            d.dataEvento.aparado()};
}

Moeda CreditosVinculados(const QSqlRecord& debito) {
    Moeda soma;
    for (const char* coluna : ColunasCreditos)
        soma += Valor(debito, coluna);
    return soma;
}

// For example, Va_Debito 100.00 with 120.00 of linked credits gives 0, not -20.00.
Moeda SaldoAPagar(const QSqlRecord& debito) {
    const Moeda saldo = Valor(debito, "Va_Debito") - CreditosVinculados(debito);
    return saldo < Moeda() ? Moeda() : saldo;
}

// Only debts of the declaration's own period (In_Tipo "1") are compared, on every part of the key,
// including both CNPJs.
bool DebitoJaExiste(const ChaveDebito& c) {
    ConsultaSQL consulta{QStringLiteral(
        "SELECT 1 FROM DEBITO WHERE id_declaracao = :declaracao AND In_Grupo_Tributo = :grupo "
        "AND In_Tipo = '1' AND Co_Receita = :receita AND In_Periodicidade = :periodicidade "
        "AND In_Dia_Apuracao = :dia AND In_Mes_Apuracao = :mes AND In_Ano_Apuracao = :ano "
        "AND COALESCE(Nu_CNPJ_Estabelecimento, '') = :estabelecimento "
        "AND COALESCE(Nu_CNPJ_Incorporacao, '') = :incorporacao"),
                         {}};
    consulta.vincula(QStringLiteral(":declaracao"), c.idDeclaracao)
        .vincula(QStringLiteral(":grupo"), c.grupo)
        .vincula(QStringLiteral(":receita"), c.receita)
        .vincula(QStringLiteral(":periodicidade"), c.periodicidade)
        .vincula(QStringLiteral(":dia"), c.dia)
        .vincula(QStringLiteral(":mes"), c.mes)
        .vincula(QStringLiteral(":ano"), c.ano)
        .vincula(QStringLiteral(":estabelecimento"), TextoNaoNulo(c.cnpjEstabelecimento))
        .vincula(QStringLiteral(":incorporacao"), TextoNaoNulo(c.cnpjIncorporacao));
    QSqlQuery resultado = Executa(consulta);
    return resultado.next();
}

QString RotuloDoMes(const QString& p, const QString& mes) {
    // For monthly-style periodicities, month "03" reads entry 3 of TabelaMeses. A month outside 1
    // to 12 gives an empty label.
    if (EUmDe(p, QLatin1String("M Q X S D"))) {
        const int numero = mes.toInt();
        return numero >= 1 && numero <= 12 ? TabelaMeses().at(numero).trimmed() : QString();
    }
    if (EUmDe(p, QLatin1String("E U T B")))
        return FormatPeriodLabel({}, mes, {}, p);
    return {};
}

QString TextoValorDebito(const QString& tipo, const QString& grupo, const QString& p,
                         const QString& receita) {
    // A debt counts as deferred when characters 5 and 6 of the revenue code are "10" and the
    // periodicity is A or T. For example, "208910" with A takes the deferred text in groups 01 and
    // 05.
    const bool postergado = receita.mid(4, 2) == u"10" && (p == u"A" || p == u"T");
    // Type "2" has texts only for groups 01 and 05. Types other than "1" and "2" have none.
    if (tipo == u"2") {
        if (grupo == u"01")
            return QStringLiteral(" Total do Imposto Líquido a pagar apurado no período, antes de efetuadas as compensações");
        if (grupo == u"05")
            return QStringLiteral(" Total da Contribuição Social Líquida a pagar no período, antes de efetuadas as compensações");
        return {};
    }
    if (tipo != u"1")
        return {};
    if (grupo == u"01") {
        if (postergado)
            return QStringLiteral(" Total do Imposto de Renda Postergado de Período de Apuração Anterior");
        if (p == u"A")
            return QStringLiteral(" Saldo do Imposto Líquido a pagar apurado no período, antes de efetuadas as compensações");
        if (p == u"T")
            return QStringLiteral(" Total do Imposto Líquido a pagar apurado no período, antes de efetuadas as compensações");
        // Monthly group 01 debts use the monthly text except codes starting with "3317", which
        // fall to the general text.
        if (p == u"M" && !receita.startsWith(u"3317"))
            return QStringLiteral(" Total do Imposto apurado mensalmente, antes de efetuadas as compensações");
        return QStringLiteral(" Total do Imposto apurado no período, antes de efetuadas as compensações");
    }
    if (grupo == u"02" || grupo == u"04")
        return QStringLiteral(" Total do Imposto apurado no período, antes de efetuadas as compensações");
    if (grupo == u"03")
        return QStringLiteral(" Total do Imposto apurado no período, registrado no Livro de Apuração do IPI");
    if (grupo == u"05") {
        if (postergado)
            return QStringLiteral(" Total da Contribuição Social Postergada de Período de Apuração Anterior");
        if (p == u"A")
            return QStringLiteral(" Saldo da Contribuição Social Líquida a pagar apurada no período, antes de efetuadas as compensações");
        if (p == u"M")
            return QStringLiteral(" Total da Contribuição Social apurada mensalmente, antes de efetuadas as compensações");
        return QStringLiteral(" Total da Contribuição Social Líquida a pagar no período, antes de efetuadas as compensações");
    }
    if (EUmDe(grupo, QLatin1String("06 07 08")))
        return QStringLiteral(" Total da Contribuição no período, antes de efetuadas as compensações");
    if (grupo == u"09")
        return QStringLiteral(" Total da Contribuição no período, antes de efetuadas as compensações e as deduções com DARF");
    if (grupo == u"10")
        return QStringLiteral(" Total do Imposto e/ou Contribuições da Incorporação, no período, apurado conforme regime da Lei nº 10.931/2004");
    if (grupo == u"11" || grupo == u"12")
        return QStringLiteral(" Total das Retenções no período, antes de efetuadas as compensações");
    return {};
}

QString TituloFichaDebito(const QString& nome, const DadosDebito& d, const QString& numeroQuota) {
    const QString grupo = d.grupoTributo.trimmed();
    QString titulo = nome + QStringLiteral(" - ") + GrupoTributo(4, grupo);
    // Groups 03 and 09 also carry the establishment's CNPJ, passed through FormataReceita.
    if (grupo == u"03" || grupo == u"09")
        titulo += QStringLiteral(" / ") + FormataReceita(d.cnpjEstabelecimento.trimmed());
    titulo += QStringLiteral(" / ") + FormataReceita(d.receita.trimmed()) + QStringLiteral(" / ") +
              d.pa.trimmed();
    // The quota part appears only when a quota number is given, e.g. "2" gives " / 2ª Quota".
    if (!numeroQuota.isEmpty())
        titulo += QStringLiteral(" / ") + numeroQuota.trimmed() + QStringLiteral("ª Quota");
    return titulo;
}
