// The import's checks across fields agree with the verification: the same record, stored by
// hand or read from a file, is either an error of both or of neither.  Each case changes one
// record of the sample, runs the verification on it, writes the file and imports it.
#include "arquivos_teste.h"

#include "declaration/exemplo_declaracao.h"
#include "import/importacao.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/condicoes_credito.h"
#include "validation/verificacao.h"

#include <functional>
#include <memory>

using namespace importacao_teste;

namespace {

using Mudanca = std::function<void(int idDeclaracao)>;

// Binds the values by position, in list order, and runs the statement. A failed statement only
// logs the SQL and the driver's error, and the row goes on, so a mistyped mutation shows up as a
// warning followed by unexpected codes.
void Executa(const QString& sql, const QVariantList& valores = {}) {
    QSqlQuery comando(Banco());
    comando.prepare(sql);
    for (const QVariant& valor : valores)
        comando.addBindValue(valor);
    if (!comando.exec())
        qWarning() << sql << comando.lastError().text();
}

// Reads every message code in ERRO in the order the rows were inserted. The test calls it right
// after VerificaPendencias on the source database, before the destination database is opened.
QStringList CodigosDaVerificacao() {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT Nu_Mensagem FROM ERRO ORDER BY rowid"));
    QStringList codigos;
    while (consulta.next())
        codigos << consulta.value(0).toString();
    return codigos;
}

// A DComp of the sample's company, of a credit kind, with every check digit right.
QString DComp(const QString& especie) {
    // Only the credit kind varies here; the other arguments are the ones CriaExemplo already uses.
    // The row about a DComp sent before the debt's period passes 20090215 in place of 20091015 to
    // move the DComp's date.
    return NumeroDCompExemplo(7, QStringLiteral("20091015"), especie, exemplo::Cnpj);
}

int DebitoSimples() {
    QSqlQuery consulta(Banco());
    // With no ORDER BY, the row returned is whichever one SQLite yields first for revenue code
    // 023101.
    consulta.exec(QStringLiteral("SELECT id_debito FROM DEBITO WHERE Co_Receita = '023101'"));
    // Gives 0 when no debt has that code; the cases then bind 0 as the id_debito of their UPDATE.
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

} // namespace

// Lets QTest::addColumn<Mudanca> and QFETCH carry the std::function through QVariant.
Q_DECLARE_METATYPE(Mudanca)

class TesteCruzadasConcordam : public QObject {
    Q_OBJECT

private slots:
    // Each data row gets a new program directory and database, so one row's mutation and ERRO rows
    // never reach the next row.
    void init() {
        m_origem = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_origem->abreBanco());
        LimpaRegistrosCorrentes();
    }
    // The databases are released in the reverse of the order they were opened. m_destino is empty
    // for a row that failed before the import.
    void cleanup() {
        m_destino.reset();
        m_origem.reset();
    }

    // A row's lambda gets the id of the freshly built sample and changes one record of it. All
    // rows go through the same sample, verification, write and import path.
    void concordam_data() {
        QTest::addColumn<Mudanca>("mudanca");
        // The verification's code the record gets (empty: none of the contested ones), and
        // the import's code (empty: imported).
        QTest::addColumn<QString>("verificacao");
        // Codes the verification must not produce for the changed record. This covers an accepted
        // case that sits next to a refused one, such as credit kind 54 beside kind 55.
        QTest::addColumn<QStringList>("contestados");
        QTest::addColumn<QString>("importacao");

        // Kind 55 is an error of both sides: 001720 from the verification and 900740 from the
        // import.
        QTest::newRow("compensation with DARF, DComp of credit kind 55")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET Nu_Processo = ?"),
                           {DComp(QStringLiteral("55"))});
               })
            << "001720" << QStringList() << "900740";
        QTest::newRow("compensation with DARF, DComp of credit kind 54")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET Nu_Processo = ?"),
                           {DComp(QStringLiteral("54"))});
               })
            << "" << QStringList{"001720", "001680", "001710", "001740"} << "";
        // On the table without DARF, only process type 3 with credit origin 06 is set together
        // with a kind-03 DComp.
        QTest::newRow("other compensation of credit type 06 with a DComp of kind 03")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE COMPENSACAO_SEM_DARF SET In_Tipo_processo = '3', "
                                          "In_Origem_Credito = '06', Nu_Processo = ?"),
                           {DComp(QStringLiteral("03"))});
               })
            << "001720" << QStringList() << "900805";
        // A type-4 DComp with every DARF field nulled and zero amounts must raise neither 002220
        // nor the other listed codes. 002220 is the missing-due-date warning of a later row, so
        // type 4 is exempt from it.
        QTest::newRow("DComp recognised without DARF data (type 4)")
            << Mudanca([](int) {
                   Executa(QStringLiteral(
                               "UPDATE COMPENSACAO_COM_DARF SET In_Tipo_processo = '4', "
                               "Nu_Processo = ?, Da_Periodo_Apuracao = NULL, Nu_CPF_CNPJ_DARF = "
                               "NULL, Co_Receita = NULL, Da_Vencimento = NULL, Va_Total_DARF = 0, "
                               "Va_Multa = 0, Va_Juros = 0"),
                           {DComp(QStringLiteral("04"))});
               })
            << "" << QStringList{"001560", "002210", "002220", "001620"} << "";
        // Builds a whole weekly debt in the second week of March 2009. It gets the empty
        // instalment row CriaExemplo gives every debt but RET's, and a DARF whose period is
        // 15042009, in the next month. Neither 001805 nor 001815 may appear, while the monthly
        // case below does get 001805.
        QTest::newRow("weekly debt paid by a DARF of the following month")
            << Mudanca([](int id) {
                   const int debito = exemplo::Insere(
                       "DEBITO", {{"id_declaracao", id},          {"In_Tipo", "1"},
                                  {"In_Grupo_Tributo", "12"},     {"Co_Receita", "614701"},
                                  {"In_Periodicidade", "S"},      {"In_Ano_Apuracao", "2009"},
                                  {"In_Mes_Apuracao", "03"},      {"In_Dia_Apuracao", "02"},
                                  {"Va_Debito", exemplo::Reais(100)},
                                  {"Va_Pagamentos_DARF", exemplo::Reais(100)},
                                  {"No_Pa", "2ª Semana / Março / 2009"}});
                   exemplo::Insere("PARCELAMENTO_FORMALIZADO", {{"id_debito", debito},
                                                                {"In_Seq_Reg", 1}});
                   exemplo::Insere("PAGAMENTO_COM_DARF",
                                   {{"id_debito", debito},
                                    {"In_Seq_Reg", 1},
                                    {"Da_Periodo_Apuracao", "15042009"},
                                    {"Nu_CNPJ_DARF", exemplo::Cnpj},
                                    {"Co_Receita", "6147"},
                                    {"Da_Vencimento", "30042009"},
                                    {"Va_Principal", exemplo::Reais(100)},
                                    {"Va_Total_DARF", exemplo::Reais(100)},
                                    {"Va_Pago_Debito", exemplo::Reais(100)}});
               })
            << "" << QStringList{"001805", "001815"} << "";
        QTest::newRow("monthly debt paid by a DARF of the following month")
            << Mudanca([](int) {
                   // The same April DARF period on the monthly debt 023101 is refused by both
                   // sides: 001805 and 900770.
                   Executa(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Da_Periodo_Apuracao = "
                                          "'15042009' WHERE id_debito = ?"),
                           {DebitoSimples()});
               })
            << "001805" << QStringList() << "900770";
        QTest::newRow("payment 0,50 above its DARF")
            << Mudanca([](int) {
                   // The row names fix the scale: 5000 is 0,50, so 20000 is 2,00 and 10000 is
                   // 1,00. An overpayment of 0,50 passes both sides.
                   Executa(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Va_Pago_Debito = "
                                          "Va_Principal + Va_Multa + Va_Juros + 5000 WHERE "
                                          "id_debito = ?"),
                           {DebitoSimples()});
               })
            << "" << QStringList{"001630"} << "";
        QTest::newRow("payment 2,00 above its DARF")
            << Mudanca([](int) {
                   // At 2,00 above the DARF's parts, the verification gives 001630 and the import
                   // gives 900660. The tolerance therefore lies between 0,50 and 2,00.
                   Executa(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Va_Pago_Debito = "
                                          "Va_Principal + Va_Multa + Va_Juros + 20000 WHERE "
                                          "id_debito = ?"),
                           {DebitoSimples()});
               })
            << "001630" << QStringList() << "900660";
        QTest::newRow("DARF due before its period (a warning)")
            << Mudanca([](int) {
                   // A due date of 01032009 is only a warning: the verification reports 001670,
                   // and an empty import code means the file must still import.
                   Executa(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Da_Vencimento = "
                                          "'01032009' WHERE id_debito = ?"),
                           {DebitoSimples()});
               })
            << "001670" << QStringList() << "";
        QTest::newRow("compensation with DARF on a deposit code")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET Co_Receita = '7429'"));
               })
            << "001590" << QStringList() << "900670";
        QTest::newRow("judicial measure with a process of 10 digits")
            << Mudanca([](int) {
                   // A 10-digit process must not give 001925. The 12-digit row below does get
                   // 001925, and it still imports.
                   Executa(QStringLiteral("UPDATE SUSPENSAO SET Nu_Processo = '2009610001'"));
               })
            << "" << QStringList{"001925"} << "";
        QTest::newRow("judicial deposit of IRPJ on CSLL's code")
            << Mudanca([](int) {
                   // Turns the suspension into a judicial deposit on code 7485. The deposit-amount
                   // row below uses 7429 and is only a warning, so here the code alone makes
                   // 001770 and 901130.
                   Executa(QStringLiteral(
                       "UPDATE SUSPENSAO SET In_Motivo_Suspensao = '2', In_Tipo_Suspensao = '1', "
                       "Co_Identificacao_Deposito = '1234', Da_Periodo_Apuracao = '31032009', "
                       "Nu_CNPJ = '11222333000181', Co_Receita = '7485', Da_Vencimento = "
                       "'30042009', Va_Principal = Va_Suspenso_Debito"));
               })
            << "001770" << QStringList() << "901130";
        // The sheet asks before it keeps a compensation of nothing; the verification lets it be.
        QTest::newRow("other compensation of zero")
            << Mudanca([](int) {
                   // An empty contested list and an empty import code: only the verification's run
                   // and a successful import are checked.
                   Executa(QStringLiteral("UPDATE COMPENSACAO_SEM_DARF SET Va_Compensado_Debito = 0"));
               })
            << "" << QStringList{} << "";
        // Warnings of the verification never stop an import.
        QTest::newRow("judicial measure with a process of 12 digits (a warning)")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE SUSPENSAO SET Nu_Processo = '200961000012'"));
               })
            << "001925" << QStringList() << "";
        QTest::newRow("DComp compensation without the DARF's due date (a warning)")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET Da_Vencimento = NULL"));
               })
            << "002220" << QStringList() << "";
        QTest::newRow("judicial deposit other than the suspended amount (a warning)")
            << Mudanca([](int) {
                   Executa(QStringLiteral(
                       "UPDATE SUSPENSAO SET In_Motivo_Suspensao = '2', In_Tipo_Suspensao = '1', "
                       "Co_Identificacao_Deposito = '1234', Da_Periodo_Apuracao = '31032009', "
                       "Nu_CNPJ = '11222333000181', Co_Receita = '7429', Da_Vencimento = "
                       "'30042009', Va_Principal = Va_Suspenso_Debito + 10000"));
               })
            << "001935" << QStringList() << "";
        // What the sheets never let through is an error of both.
        QTest::newRow("CIDE 8741-01 deducted by a DARF of code 9438")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE DEDUCAO_COM_DARF SET Co_Receita = '9438'"));
               })
            << "002940" << QStringList() << "901170";
        QTest::newRow("administrative compensation with DARF data")
            << Mudanca([](int) {
                   // Process type 1 (administrative) while the row keeps the DARF fields from the
                   // sample. The combination gives 002950 and 900768.
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET In_Tipo_processo = '1', "
                                          "Nu_Processo = '10880123456200811'"));
               })
            << "002950" << QStringList() << "900768";
        QTest::newRow("IRPJ debt naming an establishment")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '000281' "
                                          "WHERE id_debito = ?"),
                           {DebitoSimples()});
               })
            // The key check of the debt refuses it before the checks across fields.
            << "002925" << QStringList() << "900470";
        QTest::newRow("DARF total other than its parts")
            << Mudanca([](int) {
                   // A DARF total 1,00 above principal plus fine plus interest.
                   Executa(QStringLiteral("UPDATE PAGAMENTO_COM_DARF SET Va_Total_DARF = "
                                          "Va_Total_DARF + 10000 WHERE id_debito = ?"),
                           {DebitoSimples()});
               })
            << "002960" << QStringList() << "900650";
        QTest::newRow("DComp sent before the debt's period")
            << Mudanca([](int) {
                   // The import reports the verification's own code, 001820, so the same string is
                   // expected in both columns.
                   Executa(QStringLiteral("UPDATE COMPENSACAO_COM_DARF SET Nu_Processo = ?"),
                           {NumeroDCompExemplo(7, QStringLiteral("20090215"), QStringLiteral("04"),
                                               exemplo::Cnpj)});
               })
            << "001820" << QStringList() << "001820";
        // Errors the import has no code of its own for come with the verification's.
        QTest::newRow("CIDE deduction taking the whole DARF")
            << Mudanca([](int) {
                   // CriaExemplo lowered this principal to 1000 reais so the sample passes. Making
                   // it equal to the deducted amount gives 001845 in both.
                   Executa(QStringLiteral("UPDATE DEDUCAO_COM_DARF SET Va_Principal = "
                                          "Va_Deducao_Debito"));
               })
            << "001845" << QStringList() << "001845";
        QTest::newRow("judicial deposit made by another company (a warning)")
            << Mudanca([](int) {
                   // The deposit's CNPJ differs from exemplo::Cnpj. This is a warning (001895)
                   // that does not stop the import.
                   Executa(QStringLiteral(
                       "UPDATE SUSPENSAO SET In_Motivo_Suspensao = '2', In_Tipo_Suspensao = '1', "
                       "Co_Identificacao_Deposito = '1234', Da_Periodo_Apuracao = '31032009', "
                       "Nu_CNPJ = '11444777000161', Co_Receita = '7429', Da_Vencimento = "
                       "'30042009', Va_Principal = Va_Suspenso_Debito"));
               })
            << "001895" << QStringList() << "";
        QTest::newRow("instalment process with wrong check digits")
            << Mudanca([](int) {
                   // Fills the empty instalment row of debt 023101 with a process number and
                   // 1000000 installed (100,00 at the scale above). Both sides refuse it: 001940
                   // and 900750.
                   Executa(QStringLiteral("UPDATE PARCELAMENTO_FORMALIZADO SET Nu_Processo = "
                                          "'10880111111200999', Va_Parcelado_Debito = 1000000 "
                                          "WHERE id_debito = ?"),
                           {DebitoSimples()});
               })
            << "001940" << QStringList() << "900750";
        QTest::newRow("IRPJ quota paid with DARF 2807")
            << Mudanca([](int) {
                   // On the IRPJ quota, DARF 2807 passes while 1409 below is refused with 001570
                   // and 900775.
                   Executa(QStringLiteral("UPDATE QUOTA_PAGAMENTO_COM_DARF SET Co_Receita = '2807'"));
               })
            << "" << QStringList{"002785"} << "";
        QTest::newRow("IRPJ quota paid with DARF 1409")
            << Mudanca([](int) {
                   Executa(QStringLiteral("UPDATE QUOTA_PAGAMENTO_COM_DARF SET Co_Receita = '1409'"));
               })
            << "001570" << QStringList{} << "900775";
        QTest::newRow("first semester, obliged to the monthly declaration last year")
            << Mudanca([](int id) {
                   // Only the previous-year obligation flag changes. No code is checked, and the
                   // file must import.
                   Executa(QStringLiteral("UPDATE DECLARACAO SET In_PJ_Obrigada_Ano_Anterior = 1 "
                                          "WHERE id_declaracao = ?"),
                           {id});
               })
            << "" << QStringList{} << "";
    }
    // Runs one row in order: build the sample, mutate it, verify it, check the codes, write the
    // file, then import it into a new database.
    void concordam() {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, verificacao);
        QFETCH(QStringList, contestados);
        QFETCH(QString, importacao);

        const int id = CriaExemplo();
        mudanca(id);
        // The presenter is constructed before VerificaPendencias and stays in scope for the whole
        // row.
        ApresentadorRoteirizado apresentador;
        QVERIFY(VerificaPendencias(id));
        const QStringList codigos = CodigosDaVerificacao();
        // An empty expected code asks for no particular code; contested codes are checked on their
        // own.
        if (!verificacao.isEmpty())
            QVERIFY2(codigos.contains(verificacao), qPrintable(codigos.join(QLatin1Char(' '))));
        for (const QString& contestado : std::as_const(contestados))
            QVERIFY2(!codigos.contains(contestado), qPrintable(codigos.join(QLatin1Char(' '))));

        // Written from the source database before the destination opens. SemSelo zeroes the
        // header's check value, so the import checks what the lines say instead of holding them to
        // the chain.
        const QByteArray arquivo = SemSelo(Escreve(id));
        // A second directory and database, holding no copy of the sample, receive the import.
        m_destino = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_destino->abreBanco());
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        // On failure, the message lists each ERRO row as sequence/folder/field/code.
        if (importacao.isEmpty()) {
            QVERIFY2(resultado.importada, qPrintable(ErrosTexto()));
        } else {
            QVERIFY(!resultado.importada);
            // Matches "/code" within the joined error text, where ErrosTexto puts each code after
            // a slash.
            QVERIFY2(ErrosTexto().contains(QLatin1Char('/') + importacao), qPrintable(ErrosTexto()));
        }
    }

    // The CSLL quota's codes, which the sample has no quota of: the import's 900775 and the
    // verification's 002785 come from the same condition.
    void quotaDeCsll() {
        // Calls the shared condition directly with the CSLL quota's arguments. DARF 1409 yields no
        // code, the reverse of the IRPJ quota row.
        QCOMPARE(CodigoDarfDeOutraRaizNaQuota(QStringLiteral("1409"), QStringLiteral("05"),
                                              QStringLiteral("248401")),
                 QString());
        // DARF 2807 yields 002785 for CSLL, the code the IRPJ quota row with 2807 must not get.
        QCOMPARE(CodigoDarfDeOutraRaizNaQuota(QStringLiteral("2807"), QStringLiteral("05"),
                                              QStringLiteral("248401")),
                 QStringLiteral("002785"));
    }

private:
    // The database where the sample is built, changed and verified, and from which the file is
    // written.
    std::unique_ptr<DiretorioProgramaTeste> m_origem;
    // Set only inside concordam, so a row that failed earlier leaves it empty for cleanup.
    std::unique_ptr<DiretorioProgramaTeste> m_destino;
};

// Runs every slot, with init and cleanup around each data row of concordam.
QTEST_MAIN(TesteCruzadasConcordam)
#include "tst_cruzadas_concordam.moc"
