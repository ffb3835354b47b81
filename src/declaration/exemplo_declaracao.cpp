/*
 * Generates a sample declaration for the first half of 2009 inside one database transaction. It
 * picks a CNPJ not yet used for that semester, inserts the DECLARACAO and
 * REPRESENTANTE_RESPONSAVEL rows, then has GeradorExemplo add the requested number of debts with
 * their credits. GeradorExemplo gives the kinds in Modelos turns, turns each kind's use count into
 * a distinct period with PeriodoDoModelo, and writes each debt row followed either by its credit
 * rows or, for quarterly debts with enough credits, by quota rows and their credits, all through
 * prepared Insercao statements. The DComp, process and origin counters run across all debts rather
 * than restarting per debt. Any failure rolls the transaction back and yields 0; success commits
 * and returns the declaration id.
 */
#include "declaration/exemplo_declaracao.h"

#include "base/moeda.h"
#include "base/programa.h"
#include "store/banco.h"
#include "validation/criticas_campos.h"
#include "validation/periodos.h"

#include <QDate>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace {

// Year of every period built here; UltimoDia, PeriodoDoModelo and the DComp dates convert it with
// toInt.
const QString Ano = QStringLiteral("2009");
// Semester key written to In_sofg and used by CNPJLivre to test whether a CNPJ is already taken.
const QString Semestre = QStringLiteral("200901");
// Starting root for the CNPJ search in CNPJLivre, stepped by 1009 on each try.
const QString RaizBase = QStringLiteral("12345678");

// Which extra CNPJ a debt carries: none, an establishment (order and check digits only) or an
// incorporation (the full CNPJ).
enum class Identificacao { Nenhuma, Estabelecimento, Incorporacao };

// One kind of debt: group, revenue code of TRIBUTO and its periodicity.  Codes were chosen
// so that none is a deposit code or needs a reference number, and so that they suit a
// company "em geral" taxed on presumed profit.
struct Modelo {
    // Two-digit group code written to In_Grupo_Tributo; TiposDoGrupo compares against it.
    const char* grupo;
    // Six-digit revenue code; its first four digits become the Co_Receita of the DARF rows.
    const char* receita;
    // Periodicity letter: M monthly, T quarterly, X ten-day, S weekly, D daily; it drives
    // PeriodosDoSemestre and PeriodoDoModelo.
    char periodicidade;
    // When not Nenhuma, each period repeats once per establishment order, raising the kind's
    // capacity.
    Identificacao identificacao = Identificacao::Nenhuma;
};

// Order matters: criaDebitos starts debt i at entry i % 12, so the first twelve debts use each
// entry once.
const std::array<Modelo, 12> Modelos = {{
    {"01", "208901", 'T'},                                 // IRPJ, presumed profit
    {"02", "056101", 'M'},                                 // IRRF, wages
    {"03", "109702", 'M', Identificacao::Estabelecimento}, // IPI
    {"04", "115001", 'X'},                                 // IOF, ten-day periods
    {"05", "237201", 'T'},                                 // CSLL, presumed profit
    {"06", "810901", 'M'},                                 // PIS/PASEP
    {"07", "217201", 'M'},                                 // COFINS
    {"09", "874101", 'M', Identificacao::Estabelecimento}, // CIDE
    {"10", "409501", 'M', Identificacao::Incorporacao},    // RET
    {"11", "596001", 'M'},                                 // CSRF
    {"12", "614701", 'S'},                                 // COSIRF, weekly
    {"02", "042201", 'D'},                                 // IRRF, daily
}};

// Establishment orders 0002 to 9999 multiply the periods of the identified groups.
constexpr int OrdensEstabelecimento = 9998;

// Key of one debt within its kind; mes and dia are two-digit strings written to In_Mes_Apuracao
// and In_Dia_Apuracao.
struct Periodo {
    QString mes;
    QString dia;
    int ordem = 0; // establishment or incorporation order, 0 when none
    QDate fim;     // last day of the period of apuração
};

// Returns 0 for an unknown letter, which gives that kind a capacity of 0 so criaDebitos never
// picks it. The 181 daily periods are the days of January to June 2009 (31+28+31+30+31+30), and
// the 18 ten-day periods are 6 months of 3.
int PeriodosDoSemestre(char periodicidade) {
    switch (periodicidade) {
    case 'M':
        return 6;
    case 'T':
        return 2;
    case 'X':
        return 18;
    case 'S':
        return 24; // the fifth week is left out: not every month has one
    case 'D':
        return 181;
    default:
        return 0;
    }
}

// How many distinct debts a kind can yield. For example, monthly IPI with establishments gives 6 ×
// 9998 = 59988, while unidentified quarterly IRPJ gives 2.
int Capacidade(const Modelo& modelo) {
    const int periodos = PeriodosDoSemestre(modelo.periodicidade);
    return modelo.identificacao == Identificacao::Nenhuma ? periodos
                                                          : periodos * OrdensEstabelecimento;
}

// Left-pads with zeros, so 3 becomes "03"; values with more digits are kept whole.
QString DoisDigitos(int valor) {
    return QString::number(valor).rightJustified(2, QLatin1Char('0'));
}

// Day 1 plus daysInMonth − 1, so February 2009 gives the 28th.
QDate UltimoDia(int mes) {
    const QDate primeiro(Ano.toInt(), mes, 1);
    return primeiro.addDays(primeiro.daysInMonth() - 1);
}

// The k-th distinct period of a kind of debt in the first half of 2009.
Periodo PeriodoDoModelo(const Modelo& modelo, int k) {
    // For identified kinds, k is first split into an establishment order starting at 2 and a
    // period index. For monthly IPI, k = 13 gives ordem 13 / 6 + 2 = 4 and period 1, that is
    // February.
    const int periodos = PeriodosDoSemestre(modelo.periodicidade);
    Periodo periodo;
    if (modelo.identificacao != Identificacao::Nenhuma) {
        periodo.ordem = k / periodos + 2;
        k %= periodos;
    }
    switch (modelo.periodicidade) {
    case 'M':
        // Monthly and quarterly periods carry day "00"; for quarters mes holds the quarter's
        // ordinal, not a calendar month.
        periodo.mes = DoisDigitos(k + 1);
        periodo.dia = QStringLiteral("00");
        periodo.fim = UltimoDia(k + 1);
        break;
    case 'T':
        periodo.mes = DoisDigitos(k + 1);
        periodo.dia = QStringLiteral("00");
        // Quarter k ends at the last day of month 3(k+1): k = 0 gives 31 March, k = 1 gives 30
        // June.
        periodo.fim = UltimoDia(3 * (k + 1));
        break;
    case 'X': {
        // Three ten-day periods per month: k = 4 gives month 2, period 2, ending on 20 February;
        // the third ends on the month's last day.
        const int mes = k / 3 + 1;
        const int decendio = k % 3 + 1;
        periodo.mes = DoisDigitos(mes);
        periodo.dia = DoisDigitos(decendio);
        periodo.fim = decendio < 3 ? QDate(Ano.toInt(), mes, 10 * decendio) : UltimoDia(mes);
        break;
    }
    case 'S': {
        // Four weeks per month, each ending on day 7, 14, 21 or 28.
        const int mes = k / 4 + 1;
        const int semana = k % 4 + 1;
        periodo.mes = DoisDigitos(mes);
        periodo.dia = DoisDigitos(semana);
        periodo.fim = QDate(Ano.toInt(), mes, 7 * semana);
        break;
    }
    case 'D': {
        // Day k of the year counting from 1 January, so k = 31 gives 1 February; its end is the
        // day itself.
        const QDate dia = QDate(Ano.toInt(), 1, 1).addDays(k);
        periodo.mes = DoisDigitos(dia.month());
        periodo.dia = DoisDigitos(dia.day());
        periodo.fim = dia;
        break;
    }
    }
    return periodo;
}

QString NoPa(const Modelo& modelo, const Periodo& periodo) {
    // NoPa label built by MontaNoPa from day, month text, year and periodicity; the month text
    // comes from TabelaMeses for the letters listed, and quarters (T) keep the ordinal in mes.
    const QString p(QLatin1Char(modelo.periodicidade));
    // Periods within a month are labelled with the month's name, the others by ordinal.
    const QString mes = QStringLiteral("DSXQM").contains(p)
                            ? TabelaMeses().at(periodo.mes.toInt()).trimmed()
                            : periodo.mes;
    return MontaNoPa(periodo.dia, mes, Ano, p);
}

// Date as ddMMyyyy text for the Da_ columns of the DARF rows.
QString Ddmmaaaa(const QDate& data) {
    return data.toString(QStringLiteral("ddMMyyyy"));
}

// Date as yyyyMMdd text for the "invertido" columns and for the DComp date.
QString Aaaammdd(const QDate& data) {
    return data.toString(QStringLiteral("yyyyMMdd"));
}

// Due date of a DARF: the last day of the month after its period.
QDate Vencimento(const QDate& periodo) {
    // Adds two months to the first of the period's month, then steps back a day. For a period
    // ending 31 January 2009 this gives 1 March, then 28 February.
    return QDate(periodo.year(), periodo.month(), 1).addMonths(2).addDays(-1);
}

// Money columns are bound from whole cents through Moeda, so sums stay exact until conversion.
QVariant Valor(qint64 centavos) {
    return Moeda::deCentavos(centavos).toVariant();
}

// An empty string becomes a null value of type QString, so optional columns are stored as NULL
// rather than "".
QVariant TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// A prepared INSERT of some columns of a table, values bound by name in column order.
class Insercao {
public:
    // Column names are double-quoted and the placeholders are :c0, :c1, … in column order. The
    // statement is prepared once on Banco() when the object is built, so the database must be open
    // by then.
    Insercao(const QString& tabela, const QStringList& colunas) : m_consulta(Banco()) {
        QStringList nomes;
        for (int i = 0; i < colunas.size(); ++i) {
            nomes << QLatin1Char('"') + colunas.at(i) + QLatin1Char('"');
            m_marcadores << QStringLiteral(":c%1").arg(i);
        }
        m_preparada = m_consulta.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, nomes.join(QLatin1Char(',')), m_marcadores.join(QLatin1Char(','))));
    }

    // Refuses to run when preparation failed or when the number of values differs from the number
    // of columns; otherwise binds each value to its positional placeholder and runs the same query
    // again.
    bool executa(const QVariantList& valores) {
        if (!m_preparada || valores.size() != m_marcadores.size())
            return false;
        for (int i = 0; i < valores.size(); ++i)
            m_consulta.bindValue(m_marcadores.at(i), valores.at(i));
        return m_consulta.exec();
    }

    // Id of the row just inserted, as reported by the driver; callers use it as the parent key of
    // the rows that follow.
    int ultimoId() const { return m_consulta.lastInsertId().toInt(); }
    // Text of the last error of this statement, read by GeradorExemplo::falha and
    // InsereDeclaracao.
    QString erro() const { return m_consulta.lastError().text(); }

private:
    QSqlQuery m_consulta;
    QStringList m_marcadores;
    bool m_preparada = false;
};

// The enumerators' values 0 to 5 index the six-element totals and sequence arrays in criaDebito,
// so their order and count must stay in step with those arrays.
enum class TipoCredito {
    Pagamento,
    CompensacaoComDarf,
    OutraCompensacao,
    Suspensao,
    Parcelamento,
    Deducao
};

// One credit tied to a debt or quota, with its amount in cents.
struct Credito {
    TipoCredito tipo;
    qint64 centavos = 0;
};

// The origins of other compensations with the kind of credit their DComp carries and
// their order in CB_ORIGEM_CREDITO.
struct Origem {
    // Code written to In_Origem_Credito; especie goes into the DComp number and ordem into
    // In_Origem_Credito_Ordem.
    const char* origem;
    const char* especie;
    const char* ordem;
};
constexpr std::array<Origem, 4> Origens = {
    {{"02", "02", "02"}, {"04", "03", "04"}, {"07", "06", "07"}, {"12", "08", "08"}}};

// The kinds of credit a debt of the group may carry: instalments not for IRRF, IOF, CPMF
// and RET; deductions for CIDE only.
QList<TipoCredito> TiposDoGrupo(const QString& grupo) {
    // The order of this list matters: criaDebito picks entry (indice + j) % size, so reordering
    // changes which credits each debt gets.
    QList<TipoCredito> tipos = {TipoCredito::Pagamento, TipoCredito::CompensacaoComDarf,
                                TipoCredito::OutraCompensacao, TipoCredito::Suspensao};
    if (grupo != u"02" && grupo != u"04" && grupo != u"08" && grupo != u"10")
        tipos << TipoCredito::Parcelamento;
    if (grupo == u"09")
        tipos << TipoCredito::Deducao;
    return tipos;
}

// Splits an amount into n parts that add up to it.
QList<qint64> Divide(qint64 centavos, int partes) {
    // The first centavos % partes parts get one cent more. For example, 10 cents in 3 parts gives
    // 4, 3, 3. With 0 parts the list is empty and no division happens.
    QList<qint64> valores;
    for (int i = 0; i < partes; ++i)
        valores << centavos / partes + (i < centavos % partes ? 1 : 0);
    return valores;
}

// Writes all debts of one declaration. It owns one prepared Insercao per target table, built at
// construction, and the counters for DComp numbers, process numbers and origin rotation, which run
// across all of its debts.
class GeradorExemplo {
public:
    // cnpj is the declaring company's CNPJ, whose first eight digits root the establishment CNPJs;
    // idDeclaracao is the parent row for every DEBITO.
    GeradorExemplo(const QString& cnpj, int idDeclaracao) : m_cnpj(cnpj), m_id(idDeclaracao) {}

    bool criaDebitos(const OpcoesExemplo& opcoes);
    const QString& erro() const { return m_erro; }

private:
    // Keeps the statement's error text and returns false, so callers can write executa(...) ||
    // falha(...) and return the result directly.
    bool falha(const Insercao& insercao) {
        m_erro = insercao.erro();
        return false;
    }
    // CNPJ stated on payment and deduction DARFs of a debt.
    QString cnpjDoDarf(const Modelo& modelo, const Periodo& periodo) const;
    bool insereCredito(const Credito& credito, int idDebito, int sequencia, const Modelo& modelo,
                       const Periodo& periodo, const QString& cnpjDarf);
    bool insereCreditoQuota(const Credito& credito, int idQuota, int sequencia,
                            const Modelo& modelo, const Periodo& periodo);
    // indice both seeds the debt's amount and rotates its credit kinds; creditos is the number of
    // credits requested per debt.
    bool criaDebito(int indice, const Modelo& modelo, const Periodo& periodo, int creditos);
    // Cycles through the four Origens across every other-compensation credit of the declaration,
    // for debts and quotas alike.
    const Origem& proximaOrigem() { return Origens.at(m_outras++ % Origens.size()); }
    // Each call takes the next DComp sequence. The date is the period's end plus 25 days: a period
    // ending 31 January 2009 gives 20090225.
    QString dcomp(const Periodo& periodo, const QString& especie) {
        return NumeroDCompExemplo(++m_sequenciaDComp, Aaaammdd(periodo.fim.addDays(25)), especie,
                                  m_cnpj);
    }

    QString m_cnpj;
    int m_id;
    QString m_erro;
    // Last DComp sequence used; dcomp pre-increments it, so the first number gets 1.
    qint64 m_sequenciaDComp = 0;
    // Shared by suspensions and instalment agreements, so their process numbers come from one
    // sequence.
    int m_sequenciaProcesso = 0;
    int m_outras = 0;
    // Set once any debt of group "10" is written; CriaDeclaracaoExemplo reads it to mark the
    // declaration.
    bool m_usouRet = false;

public:
    bool usouRet() const { return m_usouRet; }

private:
    // The values passed to m_debito.executa must follow this column order exactly; a count
    // mismatch makes executa return false.
    Insercao m_debito{QStringLiteral("DEBITO"),
                      {QStringLiteral("id_declaracao"),
                       QStringLiteral("In_Tipo"),
                       QStringLiteral("In_Grupo_Tributo"),
                       QStringLiteral("Co_Receita"),
                       QStringLiteral("In_Periodicidade"),
                       QStringLiteral("In_Ano_Apuracao"),
                       QStringLiteral("In_Mes_Apuracao"),
                       QStringLiteral("In_Dia_Apuracao"),
                       QStringLiteral("Nu_CNPJ_Estabelecimento"),
                       QStringLiteral("Nu_CNPJ_Incorporacao"),
                       QStringLiteral("Va_Debito"),
                       QStringLiteral("In_saldo_quotas"),
                       QStringLiteral("Nu_Qtd_Quotas"),
                       QStringLiteral("No_Pa"),
                       QStringLiteral("Va_Pagamentos_DARF"),
                       QStringLiteral("Va_Compensacao_Com_Darf"),
                       QStringLiteral("Va_Compensacao_Sem_Darf"),
                       QStringLiteral("VA_Deducao_com_darf"),
                       QStringLiteral("Va_Exigibilidade_Suspensa"),
                       QStringLiteral("VA_Parcelamento_Formalizado"),
                       QStringLiteral("Va_Creditos_Vinculados_Quotas")}};
    // One row per quota, with the quota number and the totals of its three credit kinds.
    Insercao m_quota{QStringLiteral("QUOTA"),
                     {QStringLiteral("id_debito"), QStringLiteral("In_Grupo_Tributo"),
                      QStringLiteral("Co_Receita"), QStringLiteral("In_Periodicidade"),
                      QStringLiteral("In_Ano_Apuracao"), QStringLiteral("In_Mes_Apuracao"),
                      QStringLiteral("In_Dia_Apuracao"), QStringLiteral("Va_Credito_Vinculados"),
                      QStringLiteral("Nu_Quota"), QStringLiteral("Va_Pagamentos_DARF"),
                      QStringLiteral("Va_Compensacao_Com_Darf"),
                      QStringLiteral("Va_Compensacao_Sem_Darf")}};
    // Column lists shared by the debt and quota versions of the same credit table, differing only
    // in the key column passed in.
    static QStringList ColunasPagamento(const QString& chave) {
        return {chave,
                QStringLiteral("In_Seq_Reg"),
                QStringLiteral("Da_Periodo_Apuracao"),
                QStringLiteral("Nu_CNPJ_DARF"),
                QStringLiteral("Co_Receita"),
                QStringLiteral("Da_Vencimento"),
                QStringLiteral("Va_Principal"),
                QStringLiteral("Va_Total_DARF"),
                QStringLiteral("Va_Pago_Debito"),
                QStringLiteral("PA_Invertido"),
                QStringLiteral("DV_Invertida")};
    }
    static QStringList ColunasCompensacaoComDarf(const QString& chave) {
        return {chave,
                QStringLiteral("In_Seq_Reg"),
                QStringLiteral("Da_Periodo_Apuracao"),
                QStringLiteral("Nu_CPF_CNPJ_DARF"),
                QStringLiteral("Co_Receita"),
                QStringLiteral("Da_Vencimento"),
                QStringLiteral("Va_Compensado_Debito"),
                QStringLiteral("Va_Principal"),
                QStringLiteral("Va_Total_DARF"),
                QStringLiteral("In_Tipo_processo"),
                QStringLiteral("Nu_Processo"),
                QStringLiteral("In_Medida_Judicial"),
                QStringLiteral("PA_Invertido")};
    }
    static QStringList ColunasOutraCompensacao(const QString& chave) {
        return {chave,
                QStringLiteral("In_Seq_Reg"),
                QStringLiteral("In_Origem_Credito"),
                QStringLiteral("Va_Compensado_Debito"),
                QStringLiteral("In_Tipo_processo"),
                QStringLiteral("Nu_Processo"),
                QStringLiteral("In_Medida_Judicial"),
                QStringLiteral("In_Origem_Credito_Ordem")};
    }
    // Credit tables keyed by id_debito; the m_quota… versions further down key the same kinds by
    // id_quota.
    Insercao m_pagamento{QStringLiteral("PAGAMENTO_COM_DARF"),
                         ColunasPagamento(QStringLiteral("id_debito"))};
    Insercao m_compensacaoComDarf{QStringLiteral("COMPENSACAO_COM_DARF"),
                                  ColunasCompensacaoComDarf(QStringLiteral("id_debito"))};
    Insercao m_outraCompensacao{QStringLiteral("COMPENSACAO_SEM_DARF"),
                                ColunasOutraCompensacao(QStringLiteral("id_debito"))};
    Insercao m_suspensao{
        QStringLiteral("SUSPENSAO"),
        {QStringLiteral("id_debito"), QStringLiteral("In_Seq_Reg"),
         QStringLiteral("Va_Suspenso_Debito"), QStringLiteral("In_Motivo_Suspensao"),
         QStringLiteral("In_Tipo_Suspensao"), QStringLiteral("In_Motivo_Suspensao_Ordem"),
         QStringLiteral("Nu_Processo"), QStringLiteral("Nu_Vara"), QStringLiteral("No_Municipio"),
         QStringLiteral("Co_UF")}};
    Insercao m_parcelamento{QStringLiteral("PARCELAMENTO_FORMALIZADO"),
                            {QStringLiteral("id_debito"), QStringLiteral("In_Seq_Reg"),
                             QStringLiteral("Nu_Processo"), QStringLiteral("Va_Parcelado_Debito")}};
    Insercao m_deducao{QStringLiteral("DEDUCAO_COM_DARF"),
                       {QStringLiteral("id_debito"), QStringLiteral("In_Seq_Reg"),
                        QStringLiteral("Da_Periodo_Apuracao"), QStringLiteral("Nu_CNPJ_DARF"),
                        QStringLiteral("Co_Receita"), QStringLiteral("Da_Vencimento"),
                        QStringLiteral("Va_Principal"), QStringLiteral("Va_Deducao_Debito"),
                        QStringLiteral("PA_Invertido")}};
    Insercao m_quotaPagamento{QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"),
                              ColunasPagamento(QStringLiteral("id_quota"))};
    Insercao m_quotaCompensacaoComDarf{QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"),
                                       ColunasCompensacaoComDarf(QStringLiteral("id_quota"))};
    Insercao m_quotaOutraCompensacao{QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"),
                                     ColunasOutraCompensacao(QStringLiteral("id_quota"))};
};

// For identified kinds the DARF is in the name of the CNPJ with the period's order, rebuilt from
// the company's root.
QString GeradorExemplo::cnpjDoDarf(const Modelo& modelo, const Periodo& periodo) const {
    // IPI and CIDE are paid by the establishment, RET by the incorporation.
    if (modelo.identificacao == Identificacao::Nenhuma)
        return m_cnpj;
    return CNPJExemplo(m_cnpj.left(8), periodo.ordem);
}

bool GeradorExemplo::insereCredito(const Credito& credito, int idDebito, int sequencia,
                                   const Modelo& modelo, const Periodo& periodo,
                                   const QString& cnpjDarf) {
    // Revenue code cut to its first four digits, so "208901" becomes "2089".
    const QString raiz = QString::fromLatin1(modelo.receita).left(4);
    const QVariant valor = Valor(credito.centavos);
    const QDate vencimento = Vencimento(periodo.fim);
    switch (credito.tipo) {
    case TipoCredito::Pagamento:
        // Principal, total and amount paid are all the credit's value, so each DARF is used
        // entirely by this debt.
        return m_pagamento.executa({idDebito, sequencia, Ddmmaaaa(periodo.fim), cnpjDarf, raiz,
                                    Ddmmaaaa(vencimento), valor, valor, valor,
                                    Aaaammdd(periodo.fim), Aaaammdd(vencimento)}) ||
               falha(m_pagamento);
    case TipoCredito::CompensacaoComDarf:
        // An IRPJ DARF of December 2008 paid in excess, compensated through a DComp.
        return m_compensacaoComDarf.executa(
                   {idDebito, sequencia, QStringLiteral("31122008"), m_cnpj, QStringLiteral("2089"),
                    QStringLiteral("30012009"), valor, valor, valor, QStringLiteral("3"),
                    dcomp(periodo, QStringLiteral("04")), QStringLiteral("0"),
                    QStringLiteral("20081231")}) ||
               falha(m_compensacaoComDarf);
    case TipoCredito::OutraCompensacao: {
        const Origem& origem = proximaOrigem();
        return m_outraCompensacao.executa(
                   {idDebito, sequencia, QString::fromLatin1(origem.origem), valor,
                    QStringLiteral("3"), dcomp(periodo, QString::fromLatin1(origem.especie)),
                    QStringLiteral("0"), QString::fromLatin1(origem.ordem)}) ||
               falha(m_outraCompensacao);
    }
    case TipoCredito::Suspensao:
        // A writ of mandamus, without deposit.
        return m_suspensao.executa({idDebito, sequencia, valor, QStringLiteral("1"),
                                    QStringLiteral("0"), QStringLiteral("01"),
                                    QStringLiteral("2009340") +
                                        QString::number(100000000 + ++m_sequenciaProcesso).right(8),
                                    QStringLiteral("12"), QStringLiteral("Brasília"),
                                    QStringLiteral("DF")}) ||
               falha(m_suspensao);
    case TipoCredito::Parcelamento:
        return m_parcelamento.executa(
                   {idDebito, sequencia, NumeroProcessoExemplo(++m_sequenciaProcesso), valor}) ||
               falha(m_parcelamento);
    case TipoCredito::Deducao: {
        // CIDE of 2009 may deduct at most 30 % of the DARF's principal.
        const QVariant principal = Valor(credito.centavos * 4);
        return m_deducao.executa({idDebito, sequencia, Ddmmaaaa(periodo.fim), cnpjDarf, raiz,
                                  Ddmmaaaa(vencimento), principal, valor, Aaaammdd(periodo.fim)}) ||
               falha(m_deducao);
    }
    }
    // Reached only if tipo holds a value outside the enumerators.
    return false;
}

// Quota credits are only made for quarterly kinds, which have no identification, so using the
// company CNPJ here matches cnpjDoDarf.
bool GeradorExemplo::insereCreditoQuota(const Credito& credito, int idQuota, int sequencia,
                                        const Modelo& modelo, const Periodo& periodo) {
    const QString raiz = QString::fromLatin1(modelo.receita).left(4);
    const QVariant valor = Valor(credito.centavos);
    const QDate vencimento = Vencimento(periodo.fim);
    switch (credito.tipo) {
    case TipoCredito::Pagamento:
        return m_quotaPagamento.executa({idQuota, sequencia, Ddmmaaaa(periodo.fim), m_cnpj, raiz,
                                         Ddmmaaaa(vencimento), valor, valor, valor,
                                         Aaaammdd(periodo.fim), Aaaammdd(vencimento)}) ||
               falha(m_quotaPagamento);
    case TipoCredito::CompensacaoComDarf:
        return m_quotaCompensacaoComDarf.executa(
                   {idQuota, sequencia, QStringLiteral("31122008"), m_cnpj, QStringLiteral("2089"),
                    QStringLiteral("30012009"), valor, valor, valor, QStringLiteral("3"),
                    dcomp(periodo, QStringLiteral("04")), QStringLiteral("0"),
                    QStringLiteral("20081231")}) ||
               falha(m_quotaCompensacaoComDarf);
    // The quota credits come from tiposQuota, so this branch receives only OutraCompensacao.
    default: {
        const Origem& origem = proximaOrigem();
        return m_quotaOutraCompensacao.executa(
                   {idQuota, sequencia, QString::fromLatin1(origem.origem), valor,
                    QStringLiteral("3"), dcomp(periodo, QString::fromLatin1(origem.especie)),
                    QStringLiteral("0"), QString::fromLatin1(origem.ordem)}) ||
               falha(m_quotaOutraCompensacao);
    }
    }
}

bool GeradorExemplo::criaDebito(int indice, const Modelo& modelo, const Periodo& periodo,
                                int creditos) {
    const QString grupo = QString::fromLatin1(modelo.grupo);
    // (indice × 7919) % 4700000 is added to 300000, giving 300000 to 4999999 cents. For example,
    // indice 1 gives 307919.
    qint64 centavos = 300000 + qint64(indice) * 7919 % 4700000;
    // A quarter's IRPJ and CSLL divide their balance into quotas once there are credits
    // enough to give each quota its own; a quota without credits would be a pending issue.
    const bool emQuotas = modelo.periodicidade == 'T' && creditos >= 2;
    // At most three quotas. The amount is trimmed to a multiple of their count: indice 1 with 2
    // credits turns 307919 into 307918, so each quota is 153959.
    const int quotas = emQuotas ? qMin(3, creditos) : 0;
    if (emQuotas)
        centavos -= centavos % quotas;

    QList<Credito> lista;
    std::array<qint64, 6> totais{};
    // Without quotas the credits hang on the debt itself; the amount is split evenly and each part
    // gets a kind in rotation. With zero credits the list stays empty and all totals stay 0.
    if (!emQuotas) {
        const QList<TipoCredito> tipos = TiposDoGrupo(grupo);
        const QList<qint64> partes = Divide(centavos, creditos);
        bool parcelado = false;
        for (int j = 0; j < creditos; ++j) {
            // For group "01" (five kinds) and indice 3, credits j = 0, 1, 2 get Suspensao,
            // Parcelamento and Pagamento.
            TipoCredito tipo = tipos.at((indice + j) % tipos.size());
            // The verification and the file take one instalment agreement per debt.
            if (tipo == TipoCredito::Parcelamento) {
                if (parcelado)
                    tipo = TipoCredito::Pagamento;
                parcelado = true;
            }
            lista << Credito{tipo, partes.at(j)};
            // Running total per kind for the debt's Va_ columns; it uses the kind after any switch
            // to Pagamento.
            totais[size_t(tipo)] += partes.at(j);
        }
    }

    QString estabelecimento;
    QString incorporacao;
    // The establishment column takes only the order and check digits (from position 8 on), while
    // the incorporation column takes the whole 14-digit CNPJ.
    if (modelo.identificacao == Identificacao::Estabelecimento)
        estabelecimento = CNPJExemplo(m_cnpj.left(8), periodo.ordem).mid(8);
    else if (modelo.identificacao == Identificacao::Incorporacao)
        incorporacao = CNPJExemplo(m_cnpj.left(8), periodo.ordem);
    m_usouRet = m_usouRet || grupo == u"10";

    const auto total = [&totais](TipoCredito tipo) { return Valor(totais[size_t(tipo)]); };
    // In the quota case the list is empty, so every per-kind total is 0 and the whole amount goes
    // to Va_Creditos_Vinculados_Quotas instead.
    if (!m_debito.executa({m_id,
                           QStringLiteral("1"),
                           grupo,
                           QString::fromLatin1(modelo.receita),
                           QString(QLatin1Char(modelo.periodicidade)),
                           Ano,
                           periodo.mes,
                           periodo.dia,
                           TextoOuNulo(estabelecimento),
                           TextoOuNulo(incorporacao),
                           Valor(centavos),
                           emQuotas ? 1 : 0,
                           TextoOuNulo(emQuotas ? QString::number(quotas) : QString()),
                           NoPa(modelo, periodo),
                           total(TipoCredito::Pagamento),
                           total(TipoCredito::CompensacaoComDarf),
                           total(TipoCredito::OutraCompensacao),
                           total(TipoCredito::Deducao),
                           total(TipoCredito::Suspensao),
                           total(TipoCredito::Parcelamento),
                           Valor(emQuotas ? centavos : 0)}))
        return falha(m_debito);
    // The debt's id links its credit or quota rows, so it must be read before any further insert
    // on this statement.
    const int idDebito = m_debito.ultimoId();

    if (!emQuotas) {
        const QString cnpjDarf = cnpjDoDarf(modelo, periodo);
        // In_Seq_Reg counts from 1 within each kind of each debt; the array is indexed by the
        // kind's enumerator value.
        std::array<int, 6> sequencias{};
        for (const Credito& credito : lista) {
            if (!insereCredito(credito, idDebito, ++sequencias[size_t(credito.tipo)], modelo,
                               periodo, cnpjDarf))
                return false;
        }
        return true;
    }

    // Each quota is worth the same and its credits add up to it.
    const qint64 valorQuota = centavos / quotas;
    const std::array<TipoCredito, 3> tiposQuota = {
        TipoCredito::Pagamento, TipoCredito::CompensacaoComDarf, TipoCredito::OutraCompensacao};
    for (int q = 0; q < quotas; ++q) {
        QList<Credito> daQuota;
        std::array<qint64, 6> totaisQuota{};
        // Credits are shared out across quotas, the earlier ones taking the remainder: 5 credits
        // over 3 quotas give 2, 2 and 1.
        const int quantos = creditos / quotas + (q < creditos % quotas ? 1 : 0);
        const QList<qint64> partes = Divide(valorQuota, quantos);
        for (int j = 0; j < quantos; ++j) {
            // Rotation over three kinds, shifted by quota, so quotas of the same debt start with
            // different kinds.
            const TipoCredito tipo = tiposQuota.at((indice + q + j) % tiposQuota.size());
            daQuota << Credito{tipo, partes.at(j)};
            totaisQuota[size_t(tipo)] += partes.at(j);
        }
        // The quota row goes in first so its id can key the quota's credits.
        if (!m_quota.executa({idDebito, grupo, QString::fromLatin1(modelo.receita),
                              QString(QLatin1Char(modelo.periodicidade)), Ano, periodo.mes,
                              periodo.dia, Valor(valorQuota), QString::number(q + 1),
                              Valor(totaisQuota[size_t(TipoCredito::Pagamento)]),
                              Valor(totaisQuota[size_t(TipoCredito::CompensacaoComDarf)]),
                              Valor(totaisQuota[size_t(TipoCredito::OutraCompensacao)])}))
            return falha(m_quota);
        const int idQuota = m_quota.ultimoId();
        std::array<int, 6> sequencias{};
        for (const Credito& credito : daQuota) {
            if (!insereCreditoQuota(credito, idQuota, ++sequencias[size_t(credito.tipo)], modelo,
                                    periodo))
                return false;
        }
    }
    return true;
}

bool GeradorExemplo::criaDebitos(const OpcoesExemplo& opcoes) {
    // Kinds of debt take turns; a kind whose distinct periods ran out gives its turn on, so
    // no two debts share a key.
    std::array<int, Modelos.size()> usados{};
    // Debt i starts its search at kind i % 12 and moves on to the next kind with periods left.
    // usados counts the periods each kind has given out and becomes the next k for
    // PeriodoDoModelo, so no period repeats within a kind.
    for (int i = 0; i < opcoes.debitos; ++i) {
        int escolhido = -1;
        for (size_t t = 0; t < Modelos.size() && escolhido < 0; ++t) {
            const size_t m = (size_t(i) + t) % Modelos.size();
            if (usados[m] < Capacidade(Modelos[m]))
                escolhido = int(m);
        }
        // Reached only when every kind has reached its capacity.
        if (escolhido < 0) {
            m_erro = QStringLiteral("Não há períodos distintos para tantos débitos.");
            return false;
        }
        const Modelo& modelo = Modelos[size_t(escolhido)];
        if (!criaDebito(i, modelo, PeriodoDoModelo(modelo, usados[size_t(escolhido)]++),
                        opcoes.creditos))
            return false;
    }
    return true;
}

// A CNPJ of the sample that no declaration of the semester uses yet.
QString CNPJLivre() {
    // Tries roots RaizBase + n × 1009 with order 0001 until one has no declaration for Semestre.
    // It returns an empty string when a query fails or after 100000 tries; callers treat empty as
    // failure.
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral(
        "SELECT 1 FROM DECLARACAO WHERE Nu_CNPJ = :cnpj AND In_sofg = :sofg LIMIT 1"));
    for (int n = 0; n < 100000; ++n) {
        // For n = 1 the root is 12345678 + 1009 = 12346687; right(8) keeps the last eight digits
        // once the sum grows past eight digits.
        const QString raiz = QString::number(RaizBase.toInt() + n * 1009).right(8);
        const QString cnpj = CNPJExemplo(raiz, 1);
        consulta.bindValue(QStringLiteral(":cnpj"), cnpj);
        consulta.bindValue(QStringLiteral(":sofg"), Semestre);
        if (!consulta.exec())
            return {};
        const bool usado = consulta.next();
        // Releases the result before the same query is bound and run again.
        consulta.finish();
        if (!usado)
            return cnpj;
    }
    return {};
}

// Returns the new declaration id, or 0 with *erro set; erro is dereferenced, so it must not be
// null. The representative row is linked to the declaration through the id just returned.
int InsereDeclaracao(const QString& cnpj, QString* erro) {
    Insercao declaracao(QStringLiteral("DECLARACAO"), {QStringLiteral("Nu_CNPJ"),
                                                       QStringLiteral("In_sofg"),
                                                       QStringLiteral("In_Situacao_Especial"),
                                                       QStringLiteral("Da_Evento"),
                                                       QStringLiteral("Da_Periodo_Inicial"),
                                                       QStringLiteral("Da_Periodo_Final"),
                                                       QStringLiteral("In_Retificadora"),
                                                       QStringLiteral("In_Forma_Tributacao_T1"),
                                                       QStringLiteral("In_Forma_Tributacao_T2"),
                                                       QStringLiteral("In_Qualificacao"),
                                                       QStringLiteral("No_Nome_Empresarial"),
                                                       QStringLiteral("Co_Natureza_Juridica"),
                                                       QStringLiteral("No_Logradouro"),
                                                       QStringLiteral("Nu_Numero"),
                                                       QStringLiteral("No_Bairro"),
                                                       QStringLiteral("No_Municipio"),
                                                       QStringLiteral("Co_UF_Logradouro"),
                                                       QStringLiteral("Nu_CEP_UF_Logradouro"),
                                                       QStringLiteral("Nu_DDD_Logradouro"),
                                                       QStringLiteral("Nu_Telefone"),
                                                       QStringLiteral("No_Email")});
    // The period runs from "0101" to "3006" (day and month) of the semester, and In_Retificadora 0
    // is bound as a number.
    if (!declaracao.executa({cnpj,
                             Semestre,
                             QStringLiteral("0"),
                             QStringLiteral("00000000"),
                             QStringLiteral("0101"),
                             QStringLiteral("3006"),
                             0,
                             QStringLiteral("2"),
                             QStringLiteral("2"),
                             QStringLiteral("08"),
                             QStringLiteral("Exemplo Indústria e Comércio Ltda"),
                             QStringLiteral("2062"),
                             QStringLiteral("Rua das Palmeiras"),
                             QStringLiteral("100"),
                             QStringLiteral("Centro"),
                             QStringLiteral("Brasília"),
                             QStringLiteral("DF"),
                             QStringLiteral("70000000"),
                             QStringLiteral("61"),
                             QStringLiteral("33334444"),
                             QStringLiteral("fiscal@exemplo.com.br")})) {
        *erro = declaracao.erro();
        return 0;
    }
    const int id = declaracao.ultimoId();
    Insercao representante(
        QStringLiteral("REPRESENTANTE_RESPONSAVEL"),
        {QStringLiteral("id_declaracao"), QStringLiteral("No_Representante"),
         QStringLiteral("Nu_CPF_Representante"), QStringLiteral("Nu_DDD_Telefone_Representante"),
         QStringLiteral("Nu_Telefone_Representante"), QStringLiteral("No_Email_Representante"),
         QStringLiteral("No_Responsavel"), QStringLiteral("Nu_CPF_Responsavel"),
         QStringLiteral("Nu_CRC_Responsavel"), QStringLiteral("Co_UF_CRC_Responsavel")});
    if (!representante.executa({id, QStringLiteral("Fulano de Tal"), QStringLiteral("11144477735"),
                                QStringLiteral("61"), QStringLiteral("33335555"),
                                QStringLiteral("fulano@exemplo.com.br"),
                                QStringLiteral("Beltrano Contador"), QStringLiteral("52998224725"),
                                QStringLiteral("DF012345"), QStringLiteral("DF")})) {
        *erro = representante.erro();
        return 0;
    }
    return id;
}

} // namespace

// Root left-padded or cut to eight digits, then the order padded to four, then two check digits,
// each computed over all the digits before it, giving 14 characters. For example, order 2 gives
// root + "0002" + two digits.
QString CNPJExemplo(const QString& raiz, int ordem) {
    QString cnpj = raiz.left(8).rightJustified(8, QLatin1Char('0')) +
                   QString::number(ordem).rightJustified(4, QLatin1Char('0'));
    cnpj += CalculaDigitoMod11(cnpj, 13, 9);
    cnpj += CalculaDigitoMod11(cnpj, 14, 9);
    return cnpj;
}

QString NumeroProcessoExemplo(int sequencia) {
    // 1000000 + sequence % 1000000 keeps the last six digits with leading zeros (sequence 7 gives
    // "000007"), making 15 digits with the year before the check digits.
    QString numero =
        QStringLiteral("10880") + QString::number(1000000 + sequencia % 1000000).right(6) + Ano;
    // Two check digits, each over every digit before it with weights 2, 3, ... from the right.
    for (int k = 0; k < 2; ++k) {
        int soma = 0;
        for (qsizetype p = numero.size() - 1, peso = 2; p >= 0; --p, ++peso)
            soma += (numero.at(p).unicode() - u'0') * int(peso);
        // (11 − soma % 11) % 10: a remainder of 0 gives 1 and a remainder of 1 gives 0; the first
        // digit is appended before the second is computed.
        numero += QChar(u'0' + (11 - soma % 11) % 10);
    }
    return numero;
}

QString NumeroDCompExemplo(qint64 sequencia, const QString& data, const QString& especie,
                           const QString& cnpj) {
    // Sequence, date as ddmmyy, a compensation declaration ("1") sent by the program ("3")
    // and the kind of credit.
    QString numero =
        QString::number(sequencia % 10000000000LL).rightJustified(10, QLatin1Char('0')) +
        data.mid(6, 2) + data.mid(4, 2) + data.mid(2, 2) + QStringLiteral("13") + especie.left(2);
    // The CNPJ root plus the sequence gets two check digits; only those two are appended to the
    // number, which then gets two check digits of its own, 24 characters in all.
    QString vinculo = cnpj.left(8) + numero.left(10);
    vinculo += CalculaDigitoMod11(vinculo, 19, 9);
    vinculo += CalculaDigitoMod11(vinculo, 20, 9);
    numero += vinculo.right(2);
    numero += CalculaDigitoMod11(numero, 23, 9);
    numero += CalculaDigitoMod11(numero, 24, 9);
    return numero;
}

// Returns the new declaration id or 0. erro may be null, in which case the failure text is
// dropped.
int CriaDeclaracaoExemplo(const OpcoesExemplo& opcoes, QString* erro) {
    QString motivo;
    const auto falha = [&](const QString& texto) {
        if (erro)
            *erro = texto;
        return 0;
    };
    // The bounds come from MaximoDebitosExemplo and MaximoCreditosExemplo; negative counts are
    // refused before the database is touched.
    if (opcoes.debitos < 0 || opcoes.debitos > MaximoDebitosExemplo)
        return falha(
            QStringLiteral("A quantidade de débitos vai de 0 a %1.").arg(MaximoDebitosExemplo));
    if (opcoes.creditos < 0 || opcoes.creditos > MaximoCreditosExemplo)
        return falha(QStringLiteral("A quantidade de créditos por débito vai de 0 a %1.")
                         .arg(MaximoCreditosExemplo));
    if (!BancoAberto())
        return falha(QStringLiteral("O banco de dados não está aberto."));

    QSqlDatabase banco = Banco();
    // Everything from here runs in one transaction, so each later failure goes through desfaz and
    // leaves no partial sample behind.
    if (!banco.transaction())
        return falha(banco.lastError().text());
    const auto desfaz = [&](const QString& texto) {
        banco.rollback();
        return falha(texto);
    };
    const QString cnpj = CNPJLivre();
    if (cnpj.isEmpty())
        return desfaz(QStringLiteral("Não há CNPJ livre para a declaração de exemplo."));
    const int id = InsereDeclaracao(cnpj, &motivo);
    if (id == 0)
        return desfaz(motivo);
    bool usouRet = false;
    {
        GeradorExemplo gerador(cnpj, id);
        if (!gerador.criaDebitos(opcoes))
            return desfaz(gerador.erro());
        usouRet = gerador.usouRet();
    }
    // RET debts ask for the flag of incorporation under the special regime.
    if (usouRet) {
        QSqlQuery marca(banco);
        marca.prepare(
            QStringLiteral("UPDATE DECLARACAO SET In_RET_Afetacao = 1 WHERE id_declaracao = :id"));
        marca.bindValue(QStringLiteral(":id"), id);
        if (!marca.exec())
            return desfaz(marca.lastError().text());
    }
    // A failed commit is also rolled back and reported with the database's error text.
    if (!banco.commit())
        return desfaz(banco.lastError().text());
    return id;
}
