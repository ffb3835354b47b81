// Times the verification of pending issues on a declaration of many debts.
//
//   bench_verificacao [debts] [runs]
//
// Builds a temporary program directory from the build's template database, fills one
// declaration with the given number of debts (10 000 by default) of every group, some of
// them paid in quotas, each with credits of several kinds (a DARF payment, a compensation
// with DARF, an other compensation, suspensions with and without deposit, an instalment or
// a deduction where the group has them; quota payments and compensations), and times
// VerificaPendencias: first on debts filled correctly, then on the same debts with findings
// (amount zero), which writes rows for every debt.

#include "base/moeda.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "validation/auxiliares_regras.h"
#include "validation/criticas_campos.h"
#include "validation/periodos.h"
#include "validation/verificacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// Eight-digit root shared by the declarant's CNPJ and every establishment or incorporation CNPJ
// built below.
const QString Raiz = QStringLiteral("11222333");

// Appends two CalculaDigitoMod11 check digits to twelve digits. The second digit is computed over
// the thirteen characters that already include the first, so the two calls must stay in this
// order.
QString CNPJComDigitos(const QString& doze) {
    QString cnpj = doze;
    cnpj += CalculaDigitoMod11(cnpj, 13, 9);
    cnpj += CalculaDigitoMod11(cnpj, 14, 9);
    return cnpj;
}

// Runs a query, printing the driver's error to stderr on failure; callers stop inserting on the
// false it returns.
bool Executa(QSqlQuery& consulta) {
    if (consulta.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(consulta.lastError().text()));
    return false;
}

// An INSERT of the given columns, prepared once, with named placeholders.
class Insercao {
public:
    // Builds one named placeholder per column and prepares the statement once, so thousands of
    // rows reuse it. For columns {"a","b"} on table T the text is "INSERT INTO T (a,b) VALUES
    // (:a,:b)".
    Insercao(const char* tabela, const QStringList& colunas) : m_colunas(colunas) {
        QStringList marcadores;
        for (const QString& coluna : colunas)
            marcadores << QLatin1Char(':') + coluna;
        m_consulta.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(QLatin1String(tabela), colunas.join(QLatin1Char(',')),
                                    marcadores.join(QLatin1Char(','))));
    }
    // Values bind to columns by position. Every placeholder is bound again on each call, so no
    // value carries over from the previous row; a list shorter than the columns binds an invalid
    // QVariant for the rest.
    bool insere(const QVariantList& valores) {
        for (int i = 0; i < m_colunas.size(); ++i)
            m_consulta.bindValue(QLatin1Char(':') + m_colunas.at(i), valores.value(i));
        return Executa(m_consulta);
    }
    // Key of the row last inserted through this statement, used as the parent key of the child
    // rows.
    QVariant ultimoId() const { return m_consulta.lastInsertId(); }

private:
    QStringList m_colunas;
    // Declared after m_colunas, so both exist when the constructor body prepares the statement on
    // the Banco() connection.
    QSqlQuery m_consulta{Banco()};
};

// Whole reais to money via cents, for example 1000 becomes 100000 cents; the qint64 cast keeps the
// product from overflowing int.
QVariant Reais(int reais) {
    return Moeda::deCentavos(qint64(reais) * 100).toVariant();
}

// A DComp number of the declarant dated 15/07/2009, of a credit of kind "04".
QString NumeroDComp() {
    // Raiz plus the ten-digit sequence gives 18 digits and two check digits make 20. The number is
    // then built from the sequence, "150709", "1304" and the last two of those 20 digits, 22
    // characters in all, which two more check digits bring to 24.
    const QString sequencia = QStringLiteral("1234567890");
    QString vinculo = Raiz + sequencia;
    vinculo += CalculaDigitoMod11(vinculo, 19, 9);
    vinculo += CalculaDigitoMod11(vinculo, 20, 9);
    QString numero =
        sequencia + QStringLiteral("150709") + QStringLiteral("1304") + vinculo.right(2);
    numero += CalculaDigitoMod11(numero, 23, 9);
    numero += CalculaDigitoMod11(numero, 24, 9);
    return numero;
}

// Process number carried by every instalment row.
const QString ProcessoAdministrativo = QStringLiteral("108800000010914");

// The judicial deposit code of each group.
QString DepositoJudicial(const QString& grupo) {
    // Built once on first use; a group not listed, such as "08", yields an empty QString.
    static const QHash<QString, QString> codigos = {{QStringLiteral("01"), QStringLiteral("7429")},
                                                    {QStringLiteral("02"), QStringLiteral("7431")},
                                                    {QStringLiteral("03"), QStringLiteral("7389")},
                                                    {QStringLiteral("04"), QStringLiteral("7444")},
                                                    {QStringLiteral("05"), QStringLiteral("7485")},
                                                    {QStringLiteral("06"), QStringLiteral("7460")},
                                                    {QStringLiteral("07"), QStringLiteral("7498")},
                                                    {QStringLiteral("09"), QStringLiteral("8047")},
                                                    {QStringLiteral("10"), QStringLiteral("7429")},
                                                    {QStringLiteral("11"), QStringLiteral("7460")},
                                                    {QStringLiteral("12"), QStringLiteral("7429")}};
    return codigos.value(grupo);
}

// One kind of debt: its group, revenue code and periodicity letter. Debt i uses Modelos[i % 12].
struct Modelo {
    const char* grupo;
    const char* receita;
    const char* periodicidade;
};

// Debts a company of presumed profit declares, by group.
const Modelo Modelos[] = {
    {"02", "056101", "M"}, {"02", "042201", "D"}, {"03", "109702", "M"}, {"04", "115001", "X"},
    {"06", "810901", "M"}, {"07", "217201", "M"}, {"09", "874101", "M"}, {"10", "409501", "M"},
    {"11", "595201", "M"}, {"01", "208901", "T"}, {"05", "237201", "T"}, {"12", "619001", "S"},
};

// A date inside the debt's period of apuração, as ddmmaaaa: the DARF's period.
QString PeriodoDoDarf(const QString& periodicidade, int mes, const QString& dia) {
    const auto data = [](int d, int m) {
        return QStringLiteral("%1%2")
                   .arg(d, 2, 10, QLatin1Char('0'))
                   .arg(m, 2, 10, QLatin1Char('0')) +
               QStringLiteral("2009");
    };
    // Daily debts use their own day and month: day "07" of month 3 gives "07032009".
    if (periodicidade == u"D")
        return data(dia.toInt(), mes);
    // Ten-day periods 1 to 3 map to days 5, 15 and 25.
    if (periodicidade == u"X")
        return data(10 * dia.toInt() - 5, mes);
    // Quarterly debts have mes 1 or 2, giving 28 March or 28 June.
    if (periodicidade == u"T")
        return data(28, 3 * mes);
    return data(28, mes);
}

// The 20th of the month after a period.
QString Vencimento(const QString& periodo) {
    // Month 12 wraps to 1 and bumps the year: "28122009" gives "20012010", and "28062009" gives
    // "20072009".
    const int mes = periodo.mid(2, 2).toInt();
    return QStringLiteral("20%1").arg(mes % 12 + 1, 2, 10, QLatin1Char('0')) +
           QString::number(periodo.mid(4).toInt() + (mes == 12 ? 1 : 0));
}

// Inserts one declaration, its representative and the given number of debts with all their
// credits. It returns the declaration's key, or 0 as soon as any insert fails. The caller wraps
// the call in a transaction.
int InsereDeclaracao(int debitos) {
    QSqlQuery declaracao(Banco());
    declaracao.prepare(QStringLiteral(
        "INSERT INTO DECLARACAO (Nu_CNPJ, No_Nome_Empresarial, In_sofg, In_Situacao_Especial, "
        "Da_Evento, Da_Periodo_Inicial, Da_Periodo_Final, In_Qualificacao, In_Forma_Tributacao_T1, "
        "In_Forma_Tributacao_T2, Co_Natureza_Juridica, No_Logradouro, No_Municipio, "
        "Co_UF_Logradouro, Nu_CEP_UF_Logradouro, In_RET_Afetacao) VALUES ('11222333000181', "
        "'Comércio Exemplar Ltda', '200901', '0', '00000000', '0101', '3006', '08', '2', '2', "
        "'2062', 'Rua das Palmeiras', 'Brasília', 'DF', '70000000', 1)"));
    if (!Executa(declaracao))
        return 0;
    const int id = declaracao.lastInsertId().toInt();
    QSqlQuery representante(Banco());
    representante.prepare(QStringLiteral(
        "INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao, No_Representante, "
        "Nu_CPF_Representante, No_Responsavel, Nu_CPF_Responsavel) VALUES (:id, 'Fulano de Tal', "
        "'11144477735', 'Beltrano Contador', '52998224725')"));
    representante.bindValue(QStringLiteral(":id"), id);
    if (!Executa(representante))
        return 0;

    Insercao debito("DEBITO", {"id_declaracao",
                               "In_Tipo",
                               "In_Grupo_Tributo",
                               "Co_Receita",
                               "In_Periodicidade",
                               "No_Pa",
                               "In_Dia_Apuracao",
                               "In_Mes_Apuracao",
                               "In_Ano_Apuracao",
                               "Nu_CNPJ_Estabelecimento",
                               "Nu_CNPJ_Incorporacao",
                               "Nu_Qtd_Quotas",
                               "In_saldo_quotas",
                               "Va_Debito",
                               "Va_Pagamentos_DARF",
                               "Va_Compensacao_Com_Darf",
                               "Va_Compensacao_Sem_Darf",
                               "Va_Exigibilidade_Suspensa",
                               "VA_Parcelamento_Formalizado",
                               "VA_Deducao_com_darf"});
    Insercao quota("QUOTA", {"id_debito", "Nu_Quota", "In_Grupo_Tributo", "Co_Receita",
                             "In_Periodicidade", "In_Ano_Apuracao", "In_Mes_Apuracao",
                             "In_Dia_Apuracao", "Va_Pagamentos_DARF", "Va_Compensacao_Com_Darf"});
    // DARF columns shared by debt and quota payments; only the parent key column differs.
    const QStringList darf = {"In_Seq_Reg",    "Da_Periodo_Apuracao", "Nu_CNPJ_DARF",
                              "Co_Receita",    "Da_Vencimento",       "Va_Principal",
                              "Va_Total_DARF", "Va_Pago_Debito"};
    Insercao pagamento("PAGAMENTO_COM_DARF", QStringList{"id_debito"} + darf);
    Insercao pagamentoQuota("QUOTA_PAGAMENTO_COM_DARF", QStringList{"id_quota"} + darf);
    const QStringList comDarf = {"In_Seq_Reg",          "In_Tipo_processo",    "Nu_Processo",
                                 "In_Medida_Judicial",  "Da_Periodo_Apuracao", "Nu_CPF_CNPJ_DARF",
                                 "Co_Receita",          "Da_Vencimento",       "Va_Total_DARF",
                                 "Va_Compensado_Debito"};
    Insercao compensacao("COMPENSACAO_COM_DARF", QStringList{"id_debito"} + comDarf);
    Insercao compensacaoQuota("QUOTA_COMPENSACAO_COM_DARF", QStringList{"id_quota"} + comDarf);
    Insercao outra("COMPENSACAO_SEM_DARF",
                   {"id_debito", "In_Seq_Reg", "In_Origem_Credito", "In_Tipo_processo",
                    "Nu_Processo", "In_Medida_Judicial", "Va_Compensado_Debito"});
    Insercao suspensao("SUSPENSAO",
                       {"id_debito", "In_Seq_Reg", "Va_Suspenso_Debito", "In_Motivo_Suspensao",
                        "In_Tipo_Suspensao", "Nu_Processo", "Nu_Vara", "No_Municipio", "Co_UF",
                        "Co_Identificacao_Deposito", "Da_Periodo_Apuracao", "Nu_CNPJ", "Co_Receita",
                        "Da_Vencimento", "Va_Principal"});
    Insercao parcelamento("PARCELAMENTO_FORMALIZADO",
                          {"id_debito", "In_Seq_Reg", "Nu_Processo", "Va_Parcelado_Debito"});
    Insercao deducao("DEDUCAO_COM_DARF",
                     {"id_debito", "In_Seq_Reg", "Da_Periodo_Apuracao", "Nu_CNPJ_DARF",
                      "Co_Receita", "Da_Vencimento", "Va_Principal", "Va_Deducao_Debito"});

    const QString declarante = QStringLiteral("11222333000181");
    const QString dcomp = NumeroDComp();
    const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"),
                               QStringLiteral("Março"),   QStringLiteral("Abril"),
                               QStringLiteral("Maio"),    QStringLiteral("Junho")};
    // In_Seq_Reg runs across every credit row of the declaration. It is pre-incremented, so the
    // first row gets 1 and each row's number is unique.
    int sequencia = 0;
    for (int i = 0; i < debitos; ++i) {
        const Modelo& m = Modelos[i % std::size(Modelos)];
        const QString grupo = QString::fromLatin1(m.grupo);
        const QString receita = QString::fromLatin1(m.receita);
        const QString raiz = receita.left(4);
        const QString periodicidade = QString::fromLatin1(m.periodicidade);
        // Number of full passes through Modelos before debt i. For example i = 25 uses model 1
        // (group 02, daily) with serie 2, so mes is 3 and dia is "03".
        const int serie = i / int(std::size(Modelos));
        // Quarterly debts alternate between months 1 and 2; all others cycle through months 1 to
        // 6, matching the six month names.
        const int mes = periodicidade == u"T" ? 1 + serie % 2 : 1 + serie % 6;
        const QString textoMes = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        // Periodicities without a day keep "00". Daily debts take days 1 to 28, X takes periods 1
        // to 3 and S takes 1 to 4.
        QString dia = QStringLiteral("00");
        if (periodicidade == u"D")
            dia = QStringLiteral("%1").arg(1 + serie % 28, 2, 10, QLatin1Char('0'));
        else if (periodicidade == u"X")
            dia = QStringLiteral("%1").arg(1 + serie % 3, 2, 10, QLatin1Char('0'));
        else if (periodicidade == u"S")
            dia = QStringLiteral("%1").arg(1 + serie % 4, 2, 10, QLatin1Char('0'));
        // Establishments and incorporations vary so that the debts stay distinct.
        const QString ordem = QStringLiteral("%1").arg(2 + serie % 9000, 4, 10, QLatin1Char('0'));
        // ordem runs from 0002 to 9001, always four digits, so Raiz plus ordem is the twelve
        // digits CNPJComDigitos expects.
        const QString cnpj = CNPJComDigitos(Raiz + ordem);
        // One quarterly debt in ten, starting at serie 0, is split into two quotas.
        const bool emQuotas = periodicidade == u"T" && serie % 10 == 0;
        // Periodicities in "DSXQM" name the month (index mes - 1, valid for 1 to 6); quarterly
        // debts pass the numeric month.
        const QString pa = MontaNoPa(
            dia, QStringLiteral("DSXQM").contains(periodicidade) ? meses.at(mes - 1) : textoMes,
            QStringLiteral("2009"), periodicidade);
        const bool estabelecimento = grupo == u"03" || grupo == u"09";
        const bool incorporacao = grupo == u"10";
        // The DARF's contributor is the debt's establishment or incorporation, else the
        // declarant.
        const QString contribuinte = estabelecimento || incorporacao ? cnpj : declarante;
        const QString periodo = PeriodoDoDarf(periodicidade, mes, dia);
        const QString vencimento = Vencimento(periodo);
        // Debts in quotas and groups 02, 04, 08 and 10 get no formalised instalment; the others
        // get 500 of instalment and its row.
        const bool parcelavel = !emQuotas && !EUmDe(grupo, QLatin1String("02 04 08 10"));
        const bool cide = grupo == u"09";

        // The header totals match the child rows inserted below: payment 1000, compensation with
        // DARF 500, other compensation 500, suspensions 500 + 500, instalment 500 and deduction
        // 300 where they apply. The debt itself is 5000.00 plus i cents, and the establishment
        // column keeps the last six CNPJ digits.
        if (!debito.insere({id,
                            "1",
                            grupo,
                            receita,
                            periodicidade,
                            pa,
                            dia,
                            textoMes,
                            "2009",
                            estabelecimento ? cnpj.mid(8) : QString(),
                            incorporacao ? cnpj : QString(),
                            emQuotas ? "2" : QString(),
                            emQuotas ? 1 : 0,
                            Moeda::deCentavos(500000 + i).toVariant(),
                            Reais(1000),
                            Reais(500),
                            Reais(500),
                            Reais(1000),
                            Reais(parcelavel ? 500 : 0),
                            Reais(cide ? 300 : 0)}))
            return 0;
        const QVariant idDebito = debito.ultimoId();
        // Chained with ||, so the first failing insert skips the rest and returns 0. The first
        // suspension carries no deposit data and a zero principal, while the second carries the
        // deposit's DARF fields.
        if (!pagamento.insere({idDebito, ++sequencia, periodo, contribuinte, raiz, vencimento,
                               Reais(1000), Reais(1000), Reais(1000)}) ||
            !compensacao.insere({idDebito, ++sequencia, "3", dcomp, "0", "31122008", declarante,
                                 raiz, "20012009", Reais(500), Reais(500)}) ||
            !outra.insere({idDebito, ++sequencia, "99", "3", dcomp, "0", Reais(500)}) ||
            !suspensao.insere({idDebito, ++sequencia, Reais(500), "1", "0", "2009340001", "12",
                               "Brasília", "DF", QString(), QString(), QString(), QString(),
                               QString(), Reais(0)}) ||
            !suspensao.insere({idDebito, ++sequencia, Reais(500), "2", "1", "2009340001", "12",
                               "Brasília", "DF", "0001234567", periodo, declarante,
                               DepositoJudicial(grupo), vencimento, Reais(500)}))
            return 0;
        if (parcelavel &&
            !parcelamento.insere({idDebito, ++sequencia, ProcessoAdministrativo, Reais(500)}))
            return 0;
        if (cide && !deducao.insere({idDebito, ++sequencia, periodo, declarante, raiz, vencimento,
                                     Reais(1000), Reais(300)}))
            return 0;
        // The first quota is paid by a DARF of 500 and the second is compensated with 500, with
        // the header's quota count set to "2".
        if (emQuotas) {
            for (const char* numero : {"1", "2"}) {
                const bool primeira = *numero == '1';
                if (!quota.insere({idDebito, numero, grupo, receita, periodicidade, "2009",
                                   textoMes, dia, Reais(primeira ? 500 : 0),
                                   Reais(primeira ? 0 : 500)}))
                    return 0;
                const QVariant idQuota = quota.ultimoId();
                const bool inserida =
                    primeira
                        ? pagamentoQuota.insere({idQuota, ++sequencia, periodo, declarante, raiz,
                                                 vencimento, Reais(500), Reais(500), Reais(500)})
                        : compensacaoQuota.insere({idQuota, ++sequencia, "3", dcomp, "0",
                                                   "31122008", declarante, raiz, "20012009",
                                                   Reais(500), Reais(500)});
                if (!inserida)
                    return 0;
            }
        }
    }
    return id;
}

// Runs the verification and returns the fastest and the median time in milliseconds.
std::pair<qint64, qint64> Cronometra(int id, int vezes, int& linhas) {
    // Each run times one full VerificaPendencias. linhas keeps the last run's row count, or -1
    // when it returns no value. After sorting, index size/2 is the median, for example index 2 of
    // five runs.
    QList<qint64> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        linhas = VerificaPendencias(id).value_or(-1);
        tempos << relogio.elapsed();
    }
    std::sort(tempos.begin(), tempos.end());
    return {tempos.first(), tempos.at(tempos.size() / 2)};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    // Missing arguments default to 10 000 debts and 5 runs.
    const int debitos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;

    // The working folder and the database inside it are removed when diretorio goes out of scope
    // at the end of main.
    QTemporaryDir diretorio;
    const QString modelo = QDir(QStringLiteral(BRAX_BUILD_PROGRAM_DIR)).filePath(NomeBancoModelo);
    const QString banco = QDir(diretorio.path()).filePath(NomeBancoDados);
    if (!QFile::copy(modelo, banco)) {
        std::fprintf(stderr, "no template database at %s\n", qPrintable(modelo));
        return 1;
    }
    // Owner read and write, so the copy is writable whatever permissions the template file
    // carried.
    QFile(banco).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Points the program's directory at the working folder before the catalog is installed and the
    // database is opened.
    Programa().diretorioPrograma = diretorio.path();
    InstalaCatalogoDoBanco();
    if (!AbreArquivoBanco(banco))
        return 1;

    QElapsedTimer preparo;
    preparo.start();
    // One transaction around all inserts; it is committed even when insertion failed, and main
    // then returns 1.
    Banco().transaction();
    const int id = InsereDeclaracao(debitos);
    Banco().commit();
    if (id == 0)
        return 1;
    QTextStream saida(stdout);
    saida << debitos << " debts inserted in " << preparo.elapsed() << " ms\n";

    int linhas = 0;
    // First pass: every debt's credits match its amount.
    auto [minimo, mediana] = Cronometra(id, vezes, linhas);
    saida << "correct debts:     " << linhas << " rows of ERRO, fastest " << minimo
          << " ms, median " << mediana << " ms over " << vezes << " runs\n";

    QSqlQuery zera(Banco());
    // Every debt row's amount becomes zero, so its credits no longer match and the second pass
    // writes finding rows for each debt.
    zera.exec(QStringLiteral("UPDATE DEBITO SET Va_Debito = 0"));
    std::tie(minimo, mediana) = Cronometra(id, vezes, linhas);
    saida << "a finding a debt:  " << linhas << " rows of ERRO, fastest " << minimo
          << " ms, median " << mediana << " ms over " << vezes << " runs\n";
    return 0;
}
