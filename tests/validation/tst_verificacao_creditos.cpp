// The rules on the credits linked to a debt: DARF payments, compensations, deductions,
// suspensions, instalments and the balance statement.  Each case puts one debt with its
// credits in the correct declaration and expects the rows of one credit sheet, in the order
// written.
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/verificacao.h"

#include "declaracao_teste.h"

#include <QtTest>

namespace {

// One credit row to insert: the table it goes into and its columns. executa links each credit to
// the case's single debt.
struct Credito {
    QString tabela;
    Colunas colunas;
};
using Creditos = QList<Credito>;

// Suffix for establishment "0002". Put after the declarant's eight-digit root, it gives the CNPJ
// of one of the declarant's branches.
const QString Estabelecimento = SufixoEstabelecimento(QStringLiteral("0002"));
// Used as the DARF contributor in the row that expects only 001285.
const QString OutraRaiz = QStringLiteral("60316981000102");

// Turns C strings into a debt. The day defaults to "00", as used by monthly and longer
// periodicities, and the changes are laid over the result.
Colunas D(const char* grupo, const char* receita, const char* periodicidade, const char* ano,
          const char* mes, const char* dia = "00", const Colunas& mudancas = {}) {
    return Com(Debito(QString::fromLatin1(grupo), QString::fromLatin1(receita),
                      QString::fromLatin1(periodicidade), QString::fromLatin1(ano),
                      QString::fromLatin1(mes), QString::fromLatin1(dia)),
               mudancas);
}

// Monthly IRRF of March 2009, 5.000,00.
const Colunas IRRF = D("02", "056101", "M", "2009", "03");

// A DARF payment of 1000,00 for a period written DDMMYYYY. The default code "0561" is the first
// four digits of the IRRF debt's revenue "056101".
Credito Pagamento(const char* periodo, const char* receita = "0561", const Colunas& mudancas = {}) {
    return {
        QStringLiteral("PAGAMENTO_COM_DARF"),
        Com(PagamentoDarf(QString::fromLatin1(periodo), QString::fromLatin1(receita), "1000,00"),
            mudancas)};
}

// Pays on 31/03/2009, the last day of the IRRF debt's month, so only the given changes can bring
// rows.
Credito PagamentoIRRF(const Colunas& mudancas) {
    return Pagamento("31032009", "0561", mudancas);
}

// A DComp compensation dated "150309" with a DARF for 31/01/2009, code 0561, of 1000,00. Rows
// change it with the usual changes list.
Credito Compensacao(const Colunas& mudancas = {}) {
    return {QStringLiteral("COMPENSACAO_COM_DARF"),
            Com(CompensacaoDComp(QStringLiteral("150309"), QStringLiteral("31012009"),
                                 QStringLiteral("0561"), "1000,00"),
                mudancas)};
}

// A compensation without DARF, built with "02" and 1000,00, over which the row's changes are laid.
Credito Outra(const Colunas& mudancas = {}) {
    return {QStringLiteral("COMPENSACAO_SEM_DARF"),
            Com(OutraCompensacao(QStringLiteral("02"), "1000,00"), mudancas)};
}

// The columns are used as they are, with no correct base, so each row gives every suspension
// column it needs.
Credito Suspensao(const Colunas& colunas) {
    return {QStringLiteral("SUSPENSAO"), colunas};
}

// A judicial deposit of 1000,00 for the period and deposit code given, stored as a suspension.
Credito Deposito(const char* periodo, const char* codigo, const Colunas& mudancas = {}) {
    return Suspensao(
        Com(DepositoJudicial(QString::fromLatin1(periodo), QString::fromLatin1(codigo), "1000,00"),
            mudancas));
}

// A deduction of the DARF's principal of 1000,00 for the declarant, code 8741. The due date is
// derived from the period by VencimentoDe, and the deducted amount is the one given.
Credito Deducao(const char* periodo, const char* deduzido, const Colunas& mudancas = {}) {
    return {QStringLiteral("DEDUCAO_COM_DARF"),
            Com({{"Da_Periodo_Apuracao", periodo},
                 {"Nu_CNPJ_DARF", CNPJDeclarante},
                 {"Co_Receita", "8741"},
                 {"Da_Vencimento", VencimentoDe(QString::fromLatin1(periodo))},
                 {"Va_Principal", Valor("1000,00")},
                 {"Va_Deducao_Debito", Valor(deduzido)}},
                mudancas)};
}

// An instalment agreement, with its columns used as given.
Credito Parcela(const Colunas& colunas) {
    return {QStringLiteral("PARCELAMENTO_FORMALIZADO"), colunas};
}

// A 24-digit DComp number with one character changed and its last check digits made right
// again, so that only the changed part is wrong.
QString ComCaractere(QString numero, int posicao, QChar caractere) {
    // posicao counts from 1. Truncating to 22 drops the two check digits, and the second digit is
    // computed over the first, so the digits must be appended in this order. The number needs at
    // least 22 characters, and posicao must be at most 22.
    numero[posicao - 1] = caractere;
    numero.truncate(22);
    numero += CalculaDigitoMod11(numero, 23, 9);
    numero += CalculaDigitoMod11(numero, 24, 9);
    return numero;
}

// The digits 21-22 that bind a DComp number to the declarant, made wrong.
QString VinculoErrado(const QString& numero) {
    // Raises the 22nd character by one and turns '9' into '0', so the digit always changes. For
    // example, '4' becomes '5', and the check digits are then made right again.
    return ComCaractere(numero, 22,
                        numero.at(21) == u'9' ? u'0' : QChar(numero.at(21).unicode() + 1));
}

QString Referencia4028(const QString& inicio) {
    // Appends one mod-11 check digit, computed over the four-digit start with '0' in the fifth
    // place. The result has five characters, as the 4028 rows need.
    return inicio + CalculaDigitoMod11(inicio + QLatin1Char('0'), 5, 9);
}

} // namespace

// This registration is needed so that the credit list can be a column type for QTest::addColumn
// and QFETCH.
Q_DECLARE_METATYPE(Creditos)

class TesteVerificacaoCreditos : public QObject {
    Q_OBJECT

private:
    // Owns the database of the current row. init creates it and cleanup releases it, once per data
    // row.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

    // Every _data slot calls this first. The sheet is not a column: each test slot passes its own
    // sheet number to executa.
    static void colunas() {
        QTest::addColumn<Colunas>("debito");
        QTest::addColumn<Creditos>("creditos");
        QTest::addColumn<QStringList>("esperados");
    }
    // Stores the debt, its credits and the expected codes, in the order they must appear.
    static void caso(const char* nome, const Colunas& debito, const Creditos& creditos,
                     const QStringList& esperados) {
        QTest::newRow(nome) << debito << creditos << esperados;
    }

    // Builds the case, verifies it and returns the codes of one sheet.
    static QStringList executa(const char* ficha) {
        QFETCH(Colunas, debito);
        QFETCH(Creditos, creditos);
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), {{"In_RET_Afetacao", 1}}));
        const qlonglong idDebito = InsereDebito(id, debito);
        for (const Credito& credito : creditos)
            InsereCredito(credito.tabela, idDebito, credito.colunas);
        if (!VerificaPendencias(id))
            return {QStringLiteral("(falhou)")};
        return Pendencias(QStringLiteral("02"), QString::fromLatin1(ficha));
    }

private slots:
    // Runs before each data row, so credits and debts never pile up across rows.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // The DARF's period against the debt's, by the debt's periodicity.
    void janelaDoPeriodo_data() {
        colunas();
        const QStringList passa;
        const QStringList antes{"001815"};
        const QStringList depois{"001805"};
        struct Caso {
            const char* nome;
            Colunas debito;
            const char* periodo;
            QStringList esperados;
        };
        // Second week of March 2009 and fourth quarter of 2008. Their windows cross month and year
        // limits in the rows below.
        const Colunas semanal = D("02", "056101", "S", "2009", "03", "02");
        const Colunas trimestral = D("02", "056101", "T", "2008", "04");
        const Caso casos[] = {
            {"mensal, primeiro dia", IRRF, "01032009", passa},
            {"mensal, último dia", IRRF, "31032009", passa},
            {"mensal, mês anterior", IRRF, "28022009", antes},
            {"mensal, mês seguinte", IRRF, "01042009", depois},
            {"semanal, início do mês anterior", semanal, "01022009", passa},
            {"semanal, fim do mês seguinte", semanal, "30042009", passa},
            {"semanal, dois meses antes", semanal, "31012009", antes},
            {"semanal, dois meses depois", semanal, "01052009", depois},
            {"semanal de janeiro, dezembro anterior", D("02", "056101", "S", "2009", "01", "01"),
             "01122008", passa},
            {"semanal de janeiro, novembro anterior", D("02", "056101", "S", "2009", "01", "01"),
             "30112008", antes},
            {"semanal de dezembro, janeiro seguinte", D("02", "056101", "S", "2008", "12", "04"),
             "31012009", passa},
            {"semanal de dezembro, fevereiro seguinte", D("02", "056101", "S", "2008", "12", "04"),
             "01022009", depois},
            {"diário, o dia", D("02", "056101", "D", "2009", "03", "10"), "10032009", passa},
            {"diário, o dia seguinte", D("02", "056101", "D", "2009", "03", "10"), "11032009",
             depois},
            {"2º decêndio, dia 11", D("02", "056101", "X", "2009", "03", "02"), "11032009", passa},
            {"2º decêndio, dia 10", D("02", "056101", "X", "2009", "03", "02"), "10032009", antes},
            {"2º decêndio, dia 21", D("02", "056101", "X", "2009", "03", "02"), "21032009", depois},
            {"3º decêndio de fevereiro bissexto", D("02", "056101", "X", "2008", "02", "03"),
             "29022008", passa},
            {"2ª quinzena de fevereiro", D("02", "056101", "Q", "2009", "02", "02"), "28022009",
             passa},
            {"2ª quinzena, dia 15", D("02", "056101", "Q", "2009", "02", "02"), "15022009", antes},
            {"4º trimestre, início", trimestral, "01102008", passa},
            {"4º trimestre, 31 de dezembro", trimestral, "31122008", passa},
            {"4º trimestre, setembro", trimestral, "30092008", antes},
            {"4º trimestre, ano seguinte", trimestral, "01012009", depois},
            {"anual, último dia", D("02", "056101", "A", "2008", "00"), "31122008", passa},
            {"anual, ano seguinte", D("02", "056101", "A", "2008", "00"), "01012009", depois},
            {"eventual, sem janela", D("02", "056101", "U", "2009", "01"), "01011990", passa},
        };
        // Each row pays 1000,00 with code 0561 for the row's period, so only the period decides
        // the code.
        for (const Caso& c : casos)
            caso(c.nome, c.debito, {Pagamento(c.periodo)}, c.esperados);
        // Without a usable period there is no window to check.
        const Colunas vencimento = {{"Da_Vencimento", "20042009"}};
        // Both rows give a due date of 20/04/2009. The empty period then gives 001550, the
        // impossible date gives 000040, and neither gives a window code.
        caso("período vazio", IRRF, {Pagamento("", "0561", vencimento)}, {"001550"});
        caso("período inexistente", IRRF, {Pagamento("31022009", "0561", vencimento)}, {"000040"});
    }
    void janelaDoPeriodo() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("11"), esperados);
    }

    // Checks on sheet 02/11 of the DARF's contributor, its code against the debt's group, the due
    // date and the amounts.
    void pagamentos_data() {
        colunas();
        caso("pagamento correto", IRRF, {PagamentoIRRF({})}, {});
        // Contributor of the DARF.
        caso("CPF no DARF", IRRF, {PagamentoIRRF({{"Nu_CNPJ_DARF", "11144477735"}})},
             {"000180", "000020", "001285"});
        caso("CNPJ de outra raiz", IRRF, {PagamentoIRRF({{"Nu_CNPJ_DARF", OutraRaiz}})},
             {"001285"});
        caso("CNPJ vazio", IRRF, {PagamentoIRRF({{"Nu_CNPJ_DARF", ""}})}, {"000250", "001285"});
        // An IPI debt of the branch must be paid by that branch's CNPJ, the declarant's root plus
        // the suffix. A payment by the head office gives 000180.
        const Colunas ipi = D("03", "109702", "M", "2009", "03", "00",
                              {{"Nu_CNPJ_Estabelecimento", Estabelecimento}});
        caso("IPI pago pela matriz", ipi, {Pagamento("31032009", "1097")}, {"000180"});
        caso("IPI pago pelo estabelecimento", ipi,
             {Pagamento("31032009", "1097",
                        {{"Nu_CNPJ_DARF", CNPJDeclarante.left(8) + Estabelecimento}})},
             {});
        // A RET debt whose incorporation CNPJ is the declarant's passes when the declarant pays. A
        // payment by the branch gives 000180.
        const Colunas ret =
            D("10", "409501", "M", "2009", "03", "00", {{"Nu_CNPJ_Incorporacao", CNPJDeclarante}});
        caso("RET pago pela incorporação", ret, {Pagamento("31032009", "4095")}, {});
        caso("RET pago por outro CNPJ", ret,
             {Pagamento("31032009", "4095",
                        {{"Nu_CNPJ_DARF", CNPJDeclarante.left(8) + Estabelecimento}})},
             {"000180"});

        // DARF codes by the debt's group.
        const Colunas irpj = D("01", "208901", "T", "2009", "01");
        const Colunas estimativa = D("01", "236201", "M", "2009", "03");
        const Colunas csll = D("05", "237201", "T", "2009", "01");
        caso("IRPJ pago com 2807", irpj, {Pagamento("31032009", "2807")}, {});
        caso("IRPJ pago com outro código de IRPJ", estimativa, {Pagamento("31032009", "2089")},
             {"002785"});
        // Debt 9086 paid with 9004 gives both the code mismatch and 001600. With 3252 it passes.
        caso("IRPJ 9086 pago com 9004", D("01", "908601", "M", "2009", "03"),
             {Pagamento("31032009", "9004")}, {"002780", "001600"});
        caso("IRPJ 9086 pago com 3252", D("01", "908601", "M", "2009", "03"),
             {Pagamento("31032009", "3252")}, {});
        caso("CSLL pago com 1409", csll, {Pagamento("31032009", "1409")}, {});
        caso("CSLL pago com outro código de CSLL", csll, {Pagamento("31032009", "6012")},
             {"002785"});
        const Colunas csrf = D("11", "595201", "M", "2009", "03");
        caso("CSRF 5952 pago com 4452", csrf, {Pagamento("31032009", "4452")}, {});
        caso("CSRF 5952 pago com 5960", csrf, {Pagamento("31032009", "5960")}, {"002780"});
        caso("COSIRF pago com outro código", D("12", "619001", "S", "2009", "03", "02"),
             {Pagamento("31032009", "6147")}, {"002780"});
        caso("IRRF pago com outro código de IRRF", IRRF, {Pagamento("31032009", "0588")},
             {"002700"});
        caso("código de outro grupo", IRRF, {Pagamento("31032009", "2089")}, {"001570"});
        caso("código vazio", IRRF, {Pagamento("31032009", "")}, {"001560"});
        // Code 2160 gives 001570 twice for a single payment.
        caso("código 2160", IRRF, {Pagamento("31032009", "2160")}, {"001570", "001570"});
        caso("depósito pago com DARF", irpj, {Pagamento("31032009", "7429")}, {"002785", "001605"});
        caso("9004 para estimativa", estimativa, {Pagamento("31032009", "9004")}, {"001600"});
        // 4028 pays only debts of 4028, with its reference.
        const Colunas iof = D("04", "115001", "X", "2009", "03", "03");
        const Colunas iof4028 = D("04", "402802", "X", "2009", "03", "03");
        caso("4028 para outro débito", iof, {Pagamento("31032009", "4028")},
             {"002700", "001600", "001580"});
        caso("débito 4028 pago com outro código", iof4028, {Pagamento("31032009", "1150")},
             {"002700", "001600"});
        caso("4028 com referência", iof4028,
             {Pagamento("31032009", "4028", {{"Nu_Referencia", Referencia4028("1234")}})}, {});
        caso("4028 com referência de zeros", iof4028,
             {Pagamento("31032009", "4028", {{"Nu_Referencia", "00000"}})}, {"001580"});
        // Replaces the last digit with '0' if it was '9' and with '9' otherwise, so the check
        // digit is always wrong.
        caso("4028 com dígito errado", iof4028,
             {Pagamento(
                 "31032009", "4028",
                 {{"Nu_Referencia", Referencia4028("1234").left(4) +
                                        (Referencia4028("1234").endsWith(u'9') ? "0" : "9")}})},
             {"001580"});

        // Due date and amounts: the paid amount may exceed the DARF by 1,00.
        caso("vencimento antes do período", IRRF, {PagamentoIRRF({{"Da_Vencimento", "30032009"}})},
             {"001670"});
        caso("vencimento vazio", IRRF, {PagamentoIRRF({{"Da_Vencimento", ""}})}, {"001610"});
        // Principal and total at zero with 1,00 paid give 001620.
        caso("DARF zerado", IRRF,
             {PagamentoIRRF({{"Va_Principal", 0}, {"Va_Total_DARF", 0}, {"Va_Pago_Debito", Valor("1,00")}})},
             {"001620"});
        // The DARF totals 1010,00. Paying 1011,00 is exactly 1,00 over and passes, while 1011,01
        // gives 001630.
        caso("pago 1,00 acima do DARF", IRRF,
             {PagamentoIRRF({{"Va_Multa", Valor("10,00")},
                             {"Va_Total_DARF", Valor("1010,00")},
                             {"Va_Pago_Debito", Valor("1011,00")}})},
             {});
        caso("pago 1,01 acima do DARF", IRRF,
             {PagamentoIRRF({{"Va_Multa", Valor("10,00")},
                             {"Va_Total_DARF", Valor("1010,00")},
                             {"Va_Pago_Debito", Valor("1011,01")}})},
             {"001630"});
        // The stored total is the sum of the DARF's parts.
        caso("total do DARF diferente das parcelas", IRRF,
             {PagamentoIRRF({{"Va_Multa", Valor("10,00")}})}, {"002960"});
    }
    void pagamentos() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("11"), esperados);
    }

    // Rows of a payment carry its description, except where they name the DARF code.
    void linhasDoPagamento() {
        // An IOF debt of revenue 115001 is paid with code 4028 on 01/03/2009 for 1234,56. This
        // gives both 002700 and 001600.
        const int id = InsereDeclaracao();
        const qlonglong debito = InsereDebito(id, D("04", "115001", "X", "2009", "03", "03"));
        InsereCredito(QStringLiteral("PAGAMENTO_COM_DARF"), debito,
                      PagamentoDarf(QStringLiteral("01032009"), QStringLiteral("4028"), "1234,56"));
        QVERIFY(VerificaPendencias(id));
        // The description has the period, the code, a due date of 20/04/2009 and the principal
        // with a thousands point, with two spaces before the amount.
        const QString descricao = QStringLiteral(
            "PA - 01/03/2009 Co. Receita - 4028 Dt. Vcto - 20/04/2009 Vr. Princ  1.234,56");
        // value(0) gives an empty record when there is no such row, so a missing row fails the
        // comparisons below and does not crash.
        const QSqlRecord diferente = LinhasErro(QStringLiteral("002700")).value(0);
        QCOMPARE(diferente.value("NO_CREDITO").toString(), descricao);
        QCOMPARE(diferente.value("In_Tipo_Formato_Mensagem").toString(), QStringLiteral("04"));
        // The row names the debt's revenue 115001 and quota "P", not the DARF's code.
        QCOMPARE(diferente.value("Co_Receita").toString(), QStringLiteral("115001"));
        QCOMPARE(diferente.value("Nu_Quota").toString(), QStringLiteral("P"));
        // The row about the code names 4028 in its message and still carries the same description.
        const QSqlRecord codigo = LinhasErro(QStringLiteral("001600")).value(0);
        QVERIFY2(codigo.value("No_Mensagem").toString().contains(QStringLiteral("4028")),
                 qPrintable(codigo.value("No_Mensagem").toString()));
        QCOMPARE(codigo.value("NO_CREDITO").toString(), descricao);
    }

    // Checks on sheet 02/16. On a principal of 1000,00, 70 % is 700,00, so up to 701,00 passes,
    // and 30 % gives up to 301,00. Both ends of each range are checked: 01/01/2004, 31/12/2003,
    // 31/12/2013 and 01/01/2014.
    void deducoes_data() {
        colunas();
        const Colunas cide = D("09", "874101", "M", "2009", "01", "00",
                               {{"Nu_CNPJ_Estabelecimento", Estabelecimento}});
        // Up to 70 % of the principal for periods of 2004 to 2008, 30 % for 2009 to 2013, plus
        // 1,00.
        caso("70 % mais 1,00", cide, {Deducao("15062008", "701,00")}, {});
        caso("70 % mais 1,01", cide, {Deducao("15062008", "701,01")}, {"001835"});
        caso("70 % desde 2004", cide, {Deducao("01012004", "701,01")}, {"001835"});
        caso("antes de 2004, sem limite", cide, {Deducao("31122003", "1000,00")}, {});
        caso("30 % mais 1,00", cide, {Deducao("31012009", "301,00")}, {});
        caso("30 % mais 1,01", cide, {Deducao("31012009", "301,01")}, {"001845"});
        caso("30 % até 2013", cide, {Deducao("31122013", "301,01")}, {"001845"});
        caso("depois de 2013, sem limite", cide, {Deducao("01012014", "1000,00")}, {});
        // The debt 8741-01 is deducted by DARFs of code 8741 only.
        caso("outro código de DARF", cide,
             {Deducao("31012009", "1000,00", {{"Co_Receita", "9438"}})}, {"002940"});
        // After 2013 there is no percentage limit, but a deduction above the principal still gives
        // 001830.
        caso("maior que o principal", cide, {Deducao("01012014", "1000,01")}, {"001830"});
        caso("dedução zero", cide, {Deducao("31012009", "0")}, {"001840"});
        caso("sem período", cide, {Deducao("", "100,00", {{"Da_Vencimento", "20022009"}})},
             {"001550"});
        // Without a CNPJ, 001290 comes before 000250.
        caso("sem CNPJ", cide, {Deducao("31012009", "100,00", {{"Nu_CNPJ_DARF", ""}})},
             {"001290", "000250"});
        caso("DARF zerado", cide, {Deducao("31012009", "0", {{"Va_Principal", 0}})},
             {"001620", "001840"});
        caso("vencimento antes do período", cide,
             {Deducao("31012009", "100,00", {{"Da_Vencimento", "30012009"}})}, {"001670"});
    }
    void deducoes() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("16"), esperados);
    }

    // Checks on sheet 02/12 of the process type, the DComp number and date, and the DARF data of a
    // compensation.
    void compensacoesComDarf_data() {
        colunas();
        const QString dcomp = NumeroDComp(QStringLiteral("150309"));
        caso("DComp correta", IRRF, {Compensacao()}, {});
        caso("sem processo", IRRF, {Compensacao(Com(SemDadosDoDarf, {{"In_Tipo_processo", "0"}}))},
             {"001790"});
        // Administrative process: the notice, and no court data.
        const Colunas administrativo = Com(SemDadosDoDarf, {{"In_Tipo_processo", "1"},
                                                            {"Nu_Processo", ProcessoAdministrativo}});
        // Every compensation based on a process, administrative or judicial, gives 001730.
        caso("processo administrativo", IRRF, {Compensacao(administrativo)}, {"001730"});
        // The DARF belongs to a DComp only.
        caso("processo administrativo com dados do DARF", IRRF,
             {Compensacao(Com(administrativo, {{"Co_Receita", "0561"}}))}, {"002950", "001730"});
        caso("processo administrativo com vara", IRRF,
             {Compensacao(Com(administrativo, {{"Nu_Vara", "12"}}))}, {"001730", "901145"});
        // Each court field on an administrative process gives one 901145, so four fields give four
        // rows.
        caso("processo administrativo com dados judiciais", IRRF,
             {Compensacao(Com(administrativo, {{"In_Medida_Judicial", "1"},
                                               {"Nu_Vara", "12"},
                                               {"No_Municipio", "Brasília"},
                                               {"Co_UF", "DF"}}))},
             {"001730", "901145", "901145", "901145", "901145"});
        caso("processo de 15 zeros", IRRF,
             {Compensacao(Com(administrativo, {{"Nu_Processo", "000000000000000"}}))},
             {"001940", "001730"});
        caso("processo com dígito errado", IRRF,
             {Compensacao(Com(administrativo, {{"Nu_Processo", "108800000010915"}}))},
             {"001940", "001730"});
        // An empty number adds 001760 before the invalid-number row.
        caso("processo administrativo sem número", IRRF,
             {Compensacao(Com(administrativo, {{"Nu_Processo", ""}}))},
             {"001760", "001940", "001730"});
        // Judicial process.
        const Colunas judicial = Com(SemDadosDoDarf, {{"In_Tipo_processo", "2"},
                                                      {"Nu_Processo", "2009340001"},
                                                      {"In_Medida_Judicial", "1"},
                                                      {"Nu_Vara", "12"},
                                                      {"No_Municipio", "Brasília"},
                                                      {"Co_UF", "DF"}});
        caso("processo judicial completo", IRRF, {Compensacao(judicial)}, {"001730"});
        // Without measure, court, town and UF, the four missing fields are reported in this order
        // before 001730.
        caso("processo judicial sem dados", IRRF,
             {Compensacao(Com(judicial, {{"In_Medida_Judicial", "0"},
                                         {"Nu_Vara", ""},
                                         {"No_Municipio", ""},
                                         {"Co_UF", ""}}))},
             {"001780", "001800", "000650", "000660", "001730"});
        caso("processo judicial com UF inexistente", IRRF,
             {Compensacao(Com(judicial, {{"Co_UF", "XX"}}))}, {"001180", "001730"});
        // The DComp number and its date against the debt's period.
        caso("DComp anterior ao débito", D("02", "056101", "M", "2009", "04"), {Compensacao()},
             {"001820"});
        caso("DComp do mês do débito", IRRF, {Compensacao()}, {});
        caso("DComp semanal anterior ao mês anterior", D("02", "056101", "S", "2009", "05", "01"),
             {Compensacao()}, {"001820"});
        // Only the last check digit is changed, and the rows expect 001680 twice.
        caso("DComp com dígito de controle errado", IRRF,
             {Compensacao({{"Nu_Processo", dcomp.left(23) + (dcomp.endsWith(u'9') ? "0" : "9")}})},
             {"001680", "001680"});
        // Character 17 set to '2' gives 001740. With the declarant binding also wrong, only 001700
        // remains.
        caso("DComp de retificação", IRRF,
             {Compensacao({{"Nu_Processo", ComCaractere(dcomp, 17, u'2')}})}, {"001740"});
        caso("DComp de retificação de outra raiz", IRRF,
             {Compensacao({{"Nu_Processo", VinculoErrado(ComCaractere(dcomp, 17, u'2'))}})},
             {"001700"});
        caso("DComp de outra raiz", IRRF, {Compensacao({{"Nu_Processo", VinculoErrado(dcomp)}})},
             {"001700"});
        caso("DComp de outra forma", IRRF,
             {Compensacao({{"Nu_Processo", ComCaractere(dcomp, 18, u'5')}})}, {"001710"});
        // The credit type "01" gives 001720, while "54" passes.
        caso("DComp de outro crédito", IRRF,
             {Compensacao(
                 {{"Nu_Processo", NumeroDComp(QStringLiteral("150309"), QStringLiteral("01"))}})},
             {"001720"});
        caso("DComp de crédito 54", IRRF,
             {Compensacao(
                 {{"Nu_Processo", NumeroDComp(QStringLiteral("150309"), QStringLiteral("54"))}})},
             {});
        // An empty number gives three rows, including the date check against the period.
        caso("DComp sem número", IRRF, {Compensacao({{"Nu_Processo", ""}})},
             {"001760", "001680", "001820"});
        caso("DComp sem DARF (tipo 4)", IRRF,
             {Compensacao({{"In_Tipo_processo", "4"}, {"Da_Periodo_Apuracao", ""}})}, {});
        // The DARF of a DComp.
        caso("sem período nem vencimento", IRRF,
             {Compensacao({{"Da_Periodo_Apuracao", ""}, {"Da_Vencimento", ""}})},
             {"002210", "002220"});
        caso("CPF no DARF", IRRF, {Compensacao({{"Nu_CPF_CNPJ_DARF", "11144477735"}})}, {"000180"});
        caso("sem CNPJ", IRRF, {Compensacao({{"Nu_CPF_CNPJ_DARF", ""}})}, {"000250"});
        // A code whose check digit does not match, "0562" against "0561", gives 000470.
        caso("código com dígito errado", IRRF, {Compensacao({{"Co_Receita", "0562"}})}, {"000470"});
        caso("código 1070 sem referência", IRRF, {Compensacao({{"Co_Receita", "1070"}})},
             {"002180"});
        caso("código 2160", IRRF, {Compensacao({{"Co_Receita", "2160"}})}, {"001575"});
        caso("código 4028 sem referência", IRRF, {Compensacao({{"Co_Receita", "4028"}})},
             {"001580"});
        caso("código de incentivo", IRRF, {Compensacao({{"Co_Receita", "9004"}})}, {"001590"});
        caso("código de depósito", IRRF, {Compensacao({{"Co_Receita", "7429"}})}, {"001590"});
        caso("DARF zerado", IRRF, {Compensacao({{"Va_Total_DARF", 0}})}, {"001620"});
        caso("DComp com vara", IRRF, {Compensacao({{"Nu_Vara", "12"}})}, {"901145"});
    }
    void compensacoesComDarf() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("12"), esperados);
    }

    // The invalid administrative number is the one compensation row without the description
    // as placeholder; the description is still the row's credit.
    void linhasDaCompensacao() {
        // The administrative number "108800000010915" is written as "10880.000001/09-15" in the
        // description, and the amount as 10,00.
        const int id = InsereDeclaracao();
        const qlonglong debito = InsereDebito(id, IRRF);
        InsereCredito(QStringLiteral("COMPENSACAO_COM_DARF"), debito,
                      {{"In_Tipo_processo", "1"},
                       {"Nu_Processo", "108800000010915"},
                       {"Va_Compensado_Debito", Valor("10,00")}});
        QVERIFY(VerificaPendencias(id));
        const QString descricao = QStringLiteral(
            "Formalização do Pedido - Processo Administrativo / Número da DCOMP ou Processo - "
            "10880.000001/09-15 / Valor Compensado do Débito - 10,00");
        // The invalid-number row has no quota. The row for the process itself, 001730, has quota
        // "F".
        const QSqlRecord invalido = LinhasErro(QStringLiteral("001940")).value(0);
        QCOMPARE(invalido.value("NO_CREDITO").toString(), descricao);
        QCOMPARE(invalido.value("Nu_Quota").toString(), QString());
        QCOMPARE(LinhasErro(QStringLiteral("001730")).value(0).value("Nu_Quota").toString(),
                 QStringLiteral("F"));
    }

    // Checks on sheet 02/13 of compensations without DARF.
    void outrasCompensacoes_data() {
        colunas();
        caso("processo administrativo", IRRF, {Outra()}, {"001730"});
        caso("sem tipo de crédito", IRRF, {Outra({{"In_Origem_Credito", ""}})},
             {"001750", "001730"});
        caso("sem número", IRRF, {Outra({{"Nu_Processo", ""}})}, {"001760"});
        // Seventeen zeros are an invalid process number here, where fifteen were for the
        // compensation with DARF.
        caso("processo de 17 zeros", IRRF, {Outra({{"Nu_Processo", "00000000000000000"}})},
             {"001940", "001730"});
        const Colunas judicial = {{"In_Tipo_processo", "2"},    {"Nu_Processo", "2009340001"},
                                  {"In_Medida_Judicial", "1"},  {"Nu_Vara", "12"},
                                  {"No_Municipio", "Brasília"}, {"Co_UF", "DF"}};
        caso("processo judicial completo", IRRF, {Outra(judicial)}, {"001730"});
        // Only the first missing court data is told.
        caso("processo judicial sem vara nem UF", IRRF,
             {Outra(Com(judicial, {{"Nu_Vara", ""}, {"Co_UF", ""}}))}, {"001800", "001730"});
        caso("processo judicial com UF inexistente", IRRF,
             {Outra(Com(judicial, {{"Co_UF", "XX"}}))}, {"001180", "001730"});
        // A DComp for origin "99" with process type "3". Origin "01" gives 001720, and "08"
        // passes.
        const Colunas dcomp = {{"In_Origem_Credito", "99"},
                               {"In_Tipo_processo", "3"},
                               {"Nu_Processo", NumeroDComp(QStringLiteral("150309"))}};
        caso("DComp de outros créditos", IRRF, {Outra(dcomp)}, {});
        caso("DComp de crédito de outro tipo", IRRF,
             {Outra(Com(dcomp, {{"In_Origem_Credito", "01"}}))}, {"001720"});
        caso("DComp de tipo de crédito sem restrição", IRRF,
             {Outra(Com(dcomp, {{"In_Origem_Credito", "08"}}))}, {});
        caso("DComp anterior ao débito", D("02", "056101", "M", "2009", "04"), {Outra(dcomp)},
             {"001820"});
        // "123" is too short to be a DComp and gives 001700 before 001680.
        caso("DComp inválida", IRRF, {Outra(Com(dcomp, {{"Nu_Processo", "123"}}))},
             {"001700", "001680"});
    }
    void outrasCompensacoes() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("13"), esperados);
    }

    // Checks on sheet 02/14 of judicial measures, suspensions by third parties and deposits.
    void suspensoes_data() {
        colunas();
        caso("medida judicial", IRRF, {Suspensao(SuspensaoJudicial("1000,00"))}, {});
        // Reason "0" with an amount gives six rows in this order. An empty reason with a zero
        // amount adds 001900 first.
        caso("motivo não escolhido", IRRF,
             {Suspensao({{"Va_Suspenso_Debito", Valor("1000,00")}, {"In_Motivo_Suspensao", "0"}})},
             {"001910", "001920", "001800", "000650", "000660", "001925"});
        caso("motivo vazio e valor zero", IRRF, {Suspensao({{"Va_Suspenso_Debito", 0}})},
             {"001900", "001910", "001920", "001800", "000650", "000660", "001925"});
        caso("UF inexistente", IRRF,
             {Suspensao(Com(SuspensaoJudicial("1000,00"), {{"Co_UF", "XX"}}))}, {"001180"});
        // A judicial process of 12 digits gives 001925.
        caso("processo judicial de 12 dígitos", IRRF,
             {Suspensao(Com(SuspensaoJudicial("1000,00"), {{"Nu_Processo", "200934000123"}}))},
             {"001925"});
        // Reason "7" carries the amount and the reason only.
        const Colunas terceiro = {{"Va_Suspenso_Debito", Valor("1000,00")},
                                  {"In_Motivo_Suspensao", "7"}};
        caso("medida de terceiro", IRRF, {Suspensao(terceiro)}, {});
        // Reason "7" with any court data gives a single 001885, even when several extra fields are
        // present, as the next row shows.
        caso("medida de terceiro com vara", IRRF, {Suspensao(Com(terceiro, {{"Nu_Vara", "12"}}))},
             {"001885"});
        caso("medida de terceiro com tudo", IRRF,
             {Suspensao(Com(SuspensaoJudicial("1000,00"), {{"In_Motivo_Suspensao", "7"},
                                                           {"In_Tipo_Suspensao", "1"},
                                                           {"Va_Juros", Valor("1,00")}}))},
             {"001885"});
        // Deposits of the full amount.
        caso("depósito judicial", IRRF, {Deposito("31032009", "7431")}, {});
        // The deposit must match the debt: 999,99 against 1000,00 gives 001935.
        caso("depósito judicial de outro valor", IRRF,
             {Deposito("31032009", "7431", {{"Va_Principal", Valor("999,99")}})}, {"001935"});
        // A deposit for February gives 001500 and one for April gives 001505. An empty period adds
        // 001550 before 001500.
        caso("depósito judicial de outro mês", IRRF, {Deposito("28022009", "7431")}, {"001500"});
        caso("depósito judicial do mês seguinte", IRRF, {Deposito("01042009", "7431")}, {"001505"});
        caso("depósito sem período", IRRF, {Deposito("", "7431", {{"Da_Vencimento", "20042009"}})},
             {"001550", "001500"});
        // Code 7444 does not belong to the IRRF group and gives 001765 and 001770.
        caso("depósito de outro grupo", IRRF, {Deposito("31032009", "7444")}, {"001765", "001770"});
        caso("depósito sem identificação nem contribuinte", IRRF,
             {Deposito("31032009", "7431", {{"Co_Identificacao_Deposito", ""}, {"Nu_CNPJ", ""}})},
             {"001850", "001295", "001895"});
        caso("depósito de CPF", IRRF, {Deposito("31032009", "7431", {{"Nu_CNPJ", "11144477735"}})},
             {"001895"});
        caso("depósito de CPF inválido", IRRF,
             {Deposito("31032009", "7431", {{"Nu_CNPJ", "11144477736"}})}, {"000025", "001895"});
        // A deposit code whose check digit does not match gives 001655, followed by the group
        // codes.
        caso("depósito de código com dígito errado", IRRF, {Deposito("31032009", "7432")},
             {"001655", "001765", "001770"});
        caso("depósito vencido antes do período", IRRF,
             {Deposito("31032009", "7431", {{"Da_Vencimento", "30032009"}})}, {"001675"});
        // The deposit codes by group and reason.
        const Colunas irpj = D("01", "208901", "T", "2009", "01");
        // A judicial measure whose deposit amount is in Va_Juros, with the principal at zero.
        // Setting the interest to zero too gives 001890.
        const Colunas medidaComDeposito = {
            {"In_Motivo_Suspensao", "1"}, {"Va_Principal", 0}, {"Va_Juros", Valor("1,00")}};
        caso("IRPJ, medida judicial com 7429", irpj,
             {Deposito("31032009", "7429", medidaComDeposito)}, {});
        caso("IRPJ, medida judicial com 7581", irpj,
             {Deposito("31032009", "7581", medidaComDeposito)}, {"001770"});
        caso("IRPJ, medida judicial com depósito zerado", irpj,
             {Deposito("31032009", "7429", Com(medidaComDeposito, {{"Va_Juros", 0}}))}, {"001890"});
        // Reason "5" with an administrative process and the court fields cleared. 7581 fits this,
        // while 7429 gives 001775.
        const Colunas administrativo = {{"In_Motivo_Suspensao", "5"},
                                        {"Nu_Processo", ProcessoAdministrativo},
                                        {"Nu_Vara", ""},
                                        {"No_Municipio", ""},
                                        {"Co_UF", ""}};
        caso("IRPJ, depósito administrativo com 7581", irpj,
             {Deposito("31032009", "7581", administrativo)}, {});
        caso("IRPJ, depósito administrativo com 7429", irpj,
             {Deposito("31032009", "7429", administrativo)}, {"001775"});
        caso("depósito administrativo com processo inválido", irpj,
             {Deposito("31032009", "7581", Com(administrativo, {{"Nu_Processo", "2009340001"}}))},
             {"001940"});
        // A RET debt accepts the PIS deposit code 7460. A CSRF debt rejects the IRPJ code 7429
        // with the group codes.
        caso("RET, depósito judicial de PIS",
             D("10", "409501", "M", "2009", "03", "00", {{"Nu_CNPJ_Incorporacao", CNPJDeclarante}}),
             {Deposito("31032009", "7460")}, {});
        caso("CSRF, depósito judicial de IRPJ", D("11", "595201", "M", "2009", "03"),
             {Deposito("31032009", "7429")}, {"001765", "001770"});
    }
    void suspensoes() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("14"), esperados);
    }

    // Checks on sheet 02/15. COFINS may be paid in instalments and IOF may not. A number without
    // an amount and an amount without a number get their own codes.
    void parcelamentos_data() {
        colunas();
        const Colunas cofins = D("07", "217201", "M", "2009", "03");
        const Colunas iof = D("04", "115001", "X", "2009", "03", "03");
        caso("parcelamento de COFINS", cofins, {Parcela(Parcelamento("100,00"))}, {});
        caso("parcelamento de IOF", iof, {Parcela(Parcelamento("100,00"))}, {"001880"});
        caso("número sem valor", iof, {Parcela(Parcelamento("0"))}, {"001860"});
        caso("valor sem número", cofins,
             {Parcela(Com(Parcelamento("100,00"), {{"Nu_Processo", ""}}))}, {"001870"});
        caso("número inválido", cofins,
             {Parcela(Com(Parcelamento("100,00"), {{"Nu_Processo", "108800000010915"}}))},
             {"001940"});
        // Only the first agreement counts.
        caso("segundo parcelamento", cofins,
             {Parcela(Parcelamento("100,00")), Parcela(Parcelamento("0"))}, {});
    }
    void parcelamentos() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("15"), esperados);
    }

    // The balance of a debt paid at once: its credits may exceed it by 1,00.
    void demonstrativo_data() {
        colunas();
        const Colunas dezMil = Com(IRRF, {{"Va_Debito", Valor("10000,00")}});
        caso("créditos 1,00 acima", Com(dezMil, {{"Va_Pagamentos_DARF", Valor("10001,00")}}), {},
             {});
        caso("créditos 1,01 acima", Com(dezMil, {{"Va_Pagamentos_DARF", Valor("10001,01")}}), {},
             {"001950"});
        // 4 × 2000,00 + 1000,00 + 1001,01 = 10001,01, one cent over the margin, so every credit
        // column counts in the sum.
        caso("todos os créditos somados",
             Com(dezMil, {{"Va_Pagamentos_DARF", Valor("2000,00")},
                          {"Va_Compensacao_Com_Darf", Valor("2000,00")},
                          {"Va_Compensacao_Sem_Darf", Valor("2000,00")},
                          {"Va_Exigibilidade_Suspensa", Valor("2000,00")},
                          {"VA_Parcelamento_Formalizado", Valor("1000,00")},
                          {"VA_Deducao_com_darf", Valor("1001,01")}}),
             {}, {"001950"});
        // The two credits add up to 1.000.000.000.000,00, which gives 000010 before 001950.
        caso("créditos fora do limite",
             Com(dezMil, {{"Va_Pagamentos_DARF", Valor("999999999999,99")},
                          {"Va_Compensacao_Com_Darf", Valor("0,01")}}),
             {}, {"000010", "001950"});
    }
    void demonstrativo() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa("17"), esperados);
    }
};

// Builds main() without a GUI application. The moc include is needed for the Q_OBJECT class in
// this file.
QTEST_GUILESS_MAIN(TesteVerificacaoCreditos)
#include "tst_verificacao_creditos.moc"
