// The run of the verification: the walk, the ERRO rows with every column, the counts, the
// progress steps and the cases that end or shorten a run.
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "store/consultas.h"
#include "store/linhas_da_declaracao.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/contexto_verificacao.h"
#include "validation/descricao_credito.h"
#include "validation/periodos.h"
#include "validation/regras_gravacao.h"
#include "validation/verificacao.h"

#include "declaracao_teste.h"

#include <QtTest>

namespace {

// Keeps every percentage the run reports, in the order it arrives, so a test can compare the whole
// sequence at once instead of only the last value.
class ProgressoGravado final : public ProgressoVerificacao {
public:
    // Appends without clearing, so each run needs its own ProgressoGravado object or the steps of
    // two runs would mix.
    void avanca(int porcentagem) override { passos << porcentagem; }
    QList<int> passos;
};

// Builds a debt row from plain column texts through Debito, then lays the mudancas columns over it
// with Com. The day defaults to "00". For example, D("02", "056101", "M", "2009", "01") gives a
// January 2009 debt with no changed columns. The texts go through fromLatin1, so the arguments
// must be Latin-1 literals.
Colunas D(const char* grupo, const char* receita, const char* periodicidade, const char* ano,
          const char* mes, const char* dia = "00", const Colunas& mudancas = {}) {
    return Com(Debito(QString::fromLatin1(grupo), QString::fromLatin1(receita),
                      QString::fromLatin1(periodicidade), QString::fromLatin1(ano),
                      QString::fromLatin1(mes), QString::fromLatin1(dia)),
               mudancas);
}

// Counts the rows in ERRO. It returns -1 when the query yields no row, so a failed query cannot
// pass for an empty table in checks such as ContaErro() == 0.
int ContaErro() {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM ERRO"));
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

} // namespace

// Runs the verification end to end against a test database and checks the ERRO rows it writes, the
// error and warning counts kept in Programa(), the message boxes and the progress steps.
class TesteVerificacaoMotor : public QObject {
    Q_OBJECT

private:
    // A new one is made before every test function and dropped after it, so the database each test
    // opens is its own.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    // Records the message boxes the run would show; tests read them through caixas().
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

private slots:
    // Runs before each test function; if the database does not open, the test stops here before
    // inserting anything.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    // Releases in the reverse order of init, presenter first, directory last.
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // A declaration filled as it should be, with debts of every group, quotas and a debt of
    // an earlier quarter, records only the notice about unpaid balances: a warning.
    void declaracaoCorretaSoComAviso() {
        // Starts from DeclaracaoCorreta and sets the two flags, so the registration checks pass
        // and the debts below are what get walked.
        const int id = InsereDeclaracao(
            Com(DeclaracaoCorreta(), {{"In_RET_Afetacao", 1}, {"In_PJ_Obrigada_Ano_Anterior", 1}}));
        const QString estabelecimento = SufixoEstabelecimento(QStringLiteral("0002"));
        // Quarterly debts of groups 01 and 05 for the first two quarters of 2009.
        for (const char* trimestre : {"01", "02"}) {
            InsereDebito(id, D("01", "208901", "T", "2009", trimestre));
            InsereDebito(id, D("05", "237201", "T", "2009", trimestre));
        }
        // A debt paid in two quotas whose 3000,00 is covered by a formalized instalment; its id
        // links the QUOTA rows below.
        const qlonglong emQuotas = InsereDebito(
            id,
            D("01", "208901", "T", "2008", "04", "00",
              {{"In_saldo_quotas", 1},
               {"Nu_Qtd_Quotas", "2"},
               {"Va_Debito", Valor("3000,00")},
               // Quotas without credits of their own are covered by an instalment.
               {"VA_Parcelamento_Formalizado", Valor("3000,00")}}));
        // Each quota carries its debt id, its number, a group and a revenue code; quotaSemGrupo
        // shows what happens when the group is missing.
        for (const char* numero : {"1", "2"})
            InsereLinha(QStringLiteral("QUOTA"), {{"id_debito", emQuotas},
                                                  {"Nu_Quota", numero},
                                                  {"In_Grupo_Tributo", "01"},
                                                  {"Co_Receita", "208901"}});
        // Six monthly debts per group. Groups 03 and 09 carry an establishment, and group 10
        // carries the declarant's CNPJ as incorporation.
        for (const char* mes : {"01", "02", "03", "04", "05", "06"}) {
            InsereDebito(id, D("02", "056101", "M", "2009", mes));
            InsereDebito(id, D("06", "810901", "M", "2009", mes));
            InsereDebito(id, D("07", "217201", "M", "2009", mes));
            InsereDebito(id, D("03", "109702", "M", "2009", mes, "00",
                               {{"Nu_CNPJ_Estabelecimento", estabelecimento}}));
            InsereDebito(id, D("09", "874101", "M", "2009", mes, "00",
                               {{"Nu_CNPJ_Estabelecimento", estabelecimento}}));
            InsereDebito(id, D("10", "409501", "M", "2009", mes, "00",
                               {{"Nu_CNPJ_Incorporacao", CNPJDeclarante}}));
            InsereDebito(id, D("11", "595201", "M", "2009", mes));
        }
        InsereDebito(id,
                     D("02", "042201", "D", "2009", "02", "29")); // not checked against leap years
        InsereDebito(id, D("04", "115001", "X", "2009", "03", "03"));
        InsereDebito(id, D("12", "619001", "S", "2009", "05", "05")); // fifth week of May
        // Same period and revenue as the quota debt, but with In_Tipo "2".
        InsereDebito(id, D("01", "208901", "T", "2008", "04", "00", {{"In_Tipo", "2"}}));

        // Exactly one row in ERRO, so none of the debts above produced a row of its own.
        QCOMPARE(VerificaPendencias(id), std::optional<int>(1));
        // Co_Receita is empty on the notice row, which is why the expected text ends in a space.
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT Nu_Botao || '/' || Nu_Ficha || ' ' || "
                                               "Nu_Mensagem || ' ' || Co_Receita FROM ERRO")),
                 QStringList{"02/10 001965 "});
        QCOMPARE(Programa().qtdErros, 0);
        QCOMPARE(Programa().qtdAvisos, 1);
        // A correct run shows no message box.
        QVERIFY(m_apresentador->caixas().isEmpty());
    }

    // Every column of a debt row.
    void linhaDeDebitoCompleta() {
        const int id = InsereDeclaracao();
        // One IPI debt whose establishment "000299" gives message 001280 on button 02, sheet 10.
        InsereDebito(id, D("03", "109702", "M", "2009", "01", "00",
                           {{"Nu_CNPJ_Estabelecimento", "000299"}}));
        // QVERIFY on the optional only checks that the run was made; a count of 0 would also pass.
        QVERIFY(VerificaPendencias(id));
        const QList<QSqlRecord> linhas = LinhasErro(QStringLiteral("001280"));
        QCOMPARE(linhas.size(), 1);
        const QSqlRecord& linha = linhas.first();
        QCOMPARE(linha.value("id_declaracao").toInt(), id);
        QCOMPARE(linha.value("Nu_Botao").toString(), QStringLiteral("02"));
        QCOMPARE(linha.value("No_Pasta").toString(), QStringLiteral("Débitos/Créditos"));
        QCOMPARE(linha.value("Nu_Ficha").toString(), QStringLiteral("10"));
        QCOMPARE(linha.value("NO_FICHA").toString(), TituloImpressaoFicha(QStringLiteral("10")));
        // Class "2" is the class counted in qtdErros; the notice below has class "1", which is
        // counted in qtdAvisos.
        QCOMPARE(linha.value("In_Mensagem").toString(), QStringLiteral("2"));
        QCOMPARE(linha.value("No_Mensagem").toString(), MensagemTexto(QStringLiteral("001280")));
        // The stored message text keeps CRLF line breaks.
        QVERIFY(linha.value("No_Mensagem").toString().contains(QStringLiteral("\r\n")));
        // No_Pa is the full period label; No_Pa_Invertido drops the " / year" part.
        QCOMPARE(linha.value("No_Pa").toString(), QStringLiteral("Janeiro / 2009"));
        QCOMPARE(linha.value("No_Pa_Invertido").toString(), QStringLiteral("Janeiro"));
        QCOMPARE(linha.value("In_Grupo_Tributo").toString(), QStringLiteral("03"));
        QCOMPARE(linha.value("co_grupo_tributo").toString(), QStringLiteral("IPI"));
        QCOMPARE(linha.value("Co_Receita").toString(), QStringLiteral("109702"));
        QCOMPARE(linha.value("Nu_CNPJ_Estabelecimento").toString(), QStringLiteral("000299"));
        QCOMPARE(linha.value("Nu_CNPJ_Incorporacao").toString(), QString());
        QCOMPARE(linha.value("NO_CREDITO").toString(), QString());
        // Groups 03, 09 and 10 get format "09"; groups 01 and 06 get "04" (see the gravaPendencia
        // table).
        QCOMPARE(linha.value("In_Tipo_Formato_Mensagem").toString(), QStringLiteral("09"));
        QCOMPARE(linha.value("Nu_Quota").toString(), QString());
        // These two columns are NULL, not empty text, unlike the text columns compared with
        // QString() above.
        QVERIFY(linha.isNull("Nu_Imovel"));
        QVERIFY(linha.isNull("Co_Sequencia"));

        // The notice every declaration with debts gets has no debt data.
        const QSqlRecord aviso = LinhasErro(QStringLiteral("001965")).value(0);
        // The notice row has group "00" and empty group name, revenue and period.
        QCOMPARE(aviso.value("In_Grupo_Tributo").toString(), QStringLiteral("00"));
        QCOMPARE(aviso.value("co_grupo_tributo").toString(), QString());
        QCOMPARE(aviso.value("Co_Receita").toString(), QString());
        QCOMPARE(aviso.value("No_Pa").toString(), QString());
        QCOMPARE(aviso.value("In_Mensagem").toString(), QStringLiteral("1"));
    }

    // What the row writer does with the values a family gives it.
    void gravaPendencia_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("identificador");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("valores");
        // Seven columns are compared in this fixed order against the row read back.
        QTest::addColumn<QStringList>("esperado"); // group, group name, format, establishment,
                                                   // incorporation, class, quota
        QTest::newRow("grupo pelo código")
            << "999"
            << ""
            << "001330" << QStringList() << QStringList{"01", "IRPJ", "04", "", "", "2", ""};
        // The text "PIS-Dedução" is written as group 06 with name PIS/PASEP.
        QTest::newRow("dedução do PIS")
            << "PIS-Dedução"
            << ""
            << "001330" << QStringList() << QStringList{"06", "PIS/PASEP", "04", "", "", "2", ""};
        // For group 03, a six-character identifier goes to the establishment column and the format
        // becomes "09".
        QTest::newRow("IPI com estabelecimento")
            << "03"
            << "000191"
            << "001330" << QStringList() << QStringList{"03", "IPI", "09", "000191", "", "2", ""};
        // Group 09 takes format "09" even with no identifier.
        QTest::newRow("CIDE") << "09"
                              << ""
                              << "001330" << QStringList()
                              << QStringList{"09", "CIDE", "09", "", "", "2", ""};
        // For group 10, a fourteen-character identifier goes to the incorporation column, not to
        // the establishment column.
        QTest::newRow("RET com incorporação")
            << "10"
            << "11222333000181"
            << "001330" << QStringList()
            << QStringList{"10", "RET/PATRIMÔNIO DE AFETAÇÃO", "09", "", "11222333000181", "2", ""};
        // A four-character identifier for group 01 is written to neither CNPJ column.
        QTest::newRow("identificador de outro tamanho")
            << "01"
            << "1234"
            << "001330" << QStringList() << QStringList{"01", "IRPJ", "04", "", "", "2", ""};
        // A code that MensagemTexto does not list is written with class "1" instead of "2".
        QTest::newRow("código fora do catálogo")
            << "01"
            << ""
            << "123456" << QStringList() << QStringList{"01", "IRPJ", "04", "", "", "1", ""};
        // For 002650, the value "2ª " yields Nu_Quota "2", the digits without the ordinal mark or
        // the space.
        QTest::newRow("número da quota")
            << "01"
            << ""
            << "002650" << QStringList{"2ª "} << QStringList{"01", "IRPJ", "04", "", "", "1", "2"};
    }
    // Calls GravaPendencia directly on a context built by hand, without a full run, so each table
    // row exercises only the writer.
    void gravaPendencia() {
        QFETCH(QString, grupo);
        QFETCH(QString, identificador);
        QFETCH(QString, codigo);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, esperado);
        const int id = InsereDeclaracao();
        ReferenciasVerificacao referencias;
        // The references must load before the writer and the context use them.
        QVERIFY(referencias.carrega());
        EscritorPendencias escritor(id, referencias);
        DeclaracaoVerificada declaracao;
        declaracao.id = id;
        // The declaration carries only its id; the second argument is left empty.
        ContextoVerificacao contexto(declaracao, {}, referencias, escritor);
        // Each row should copy this text unchanged into NO_CREDITO.
        contexto.descricaoCredito = QStringLiteral("descrição do crédito");
        // Fixed button 02, sheet 12, revenue 208901 and period; only the group and the identifier
        // change between rows.
        DestinoPendencia destino{QStringLiteral("02"),
                                 QStringLiteral("12"),
                                 grupo,
                                 QStringLiteral("208901"),
                                 QStringLiteral("1º Trimestre / 2009"),
                                 identificador,
                                 FormatoDebito};
        contexto.GravaPendencia(destino, codigo, valores);
        // The writer keeps its failure in erro(); an empty text means the insert went through.
        QVERIFY(escritor.erro().isEmpty());

        // value(0) on an empty list gives an empty record, so a missing row fails the comparisons
        // instead of crashing.
        const QSqlRecord linha = LinhasErro(codigo).value(0);
        QCOMPARE(QStringList({linha.value("In_Grupo_Tributo").toString(),
                              linha.value("co_grupo_tributo").toString(),
                              linha.value("In_Tipo_Formato_Mensagem").toString(),
                              linha.value("Nu_CNPJ_Estabelecimento").toString(),
                              linha.value("Nu_CNPJ_Incorporacao").toString(),
                              linha.value("In_Mensagem").toString(),
                              linha.value("Nu_Quota").toString()}),
                 esperado);
        QCOMPARE(linha.value("NO_CREDITO").toString(), QStringLiteral("descrição do crédito"));
        QCOMPARE(linha.value("No_Mensagem").toString(), MensagemTexto(codigo, valores));
        // The period without its year, as in linhaDeDebitoCompleta.
        QCOMPARE(linha.value("No_Pa_Invertido").toString(), QStringLiteral("1º Trimestre"));
    }

    // Errors and warnings are counted by class; the result is every row.
    void contaErrosEAvisos() {
        // An empty company name and a correction flag with a number; with one debt, these give one
        // error and two warnings.
        const int id =
            InsereDeclaracao(Com(DeclaracaoCorreta(), {{"No_Nome_Empresarial", ""},
                                                       {"In_Retificadora", 1},
                                                       {"Nu_Retificada", "123456789001"}}));
        InsereDebito(id, D("02", "056101", "M", "2009", "01"));
        // The return value is the number of rows, errors and warnings together: 1 + 2 = 3.
        QCOMPARE(VerificaPendencias(id), std::optional<int>(3));
        QCOMPARE(Programa().qtdErros, 1);  // 000550
        QCOMPARE(Programa().qtdAvisos, 2); // 000870 and 001965
    }

    // Without debts: no notice about balances and no debt rows, the registration is still
    // checked.
    void declaracaoSemDebitos() {
        // The name "AB" gives 000560 on button 01, sheet 02, and there are no debts, so button 02,
        // sheet 10 stays empty.
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), {{"No_Nome_Empresarial", "AB"}}));
        QCOMPARE(VerificaPendencias(id), std::optional<int>(1));
        QCOMPARE(Pendencias(QStringLiteral("02"), QStringLiteral("10")), QStringList());
        QCOMPARE(Pendencias(QStringLiteral("01"), QStringLiteral("02")), QStringList{"000560"});
    }

    // The rows of the last run are replaced; a declaration that does not exist leaves none
    // and the run reports that it could not be made.
    void declaracaoInexistente() {
        // A first run fills ERRO and the counts, so the second run can be seen clearing them.
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), {{"No_Nome_Empresarial", ""}}));
        QVERIFY(VerificaPendencias(id));
        QVERIFY(ContaErro() > 0);
        QCOMPARE(Programa().qtdErros, 1);

        // An id with no declaration returns nullopt. ERRO is left empty and both counts are back
        // to 0, so they are reset before the declaration is looked up.
        QCOMPARE(VerificaPendencias(id + 1), std::nullopt);
        QCOMPARE(ContaErro(), 0);
        QCOMPARE(Programa().qtdErros, 0);
        QCOMPARE(Programa().qtdAvisos, 0);
        // Exactly one box, with the application title and this text, leading space included.
        QCOMPARE(m_apresentador->caixas().size(), 1);
        QCOMPARE(m_apresentador->caixas().first().texto,
                 QStringLiteral(" Não há declaracão registrada. Para iniciar o preenchimento de "
                                "uma declaração, utilize a função Nova."));
        QCOMPARE(m_apresentador->caixas().first().titulo, TituloAplicacao);
    }

    // Checks the whole sequence of progress steps, not just the last one.
    void passosDoProgresso() {
        const int id = InsereDeclaracao();
        InsereDebito(id, D("02", "056101", "M", "2009", "01"));
        ProgressoGravado progresso;
        QVERIFY(VerificaPendencias(id, &progresso));
        // The steps climb by 10 up to 80 and then go straight to 100, with no 90.
        QCOMPARE(progresso.passos, QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 100}));
    }

    // A quota without group ends the quota walk and the checks across debts (the CPMF debt
    // would get 001310).
    void quotaSemGrupo() {
        const int id = InsereDeclaracao();
        const qlonglong debito =
            InsereDebito(id, D("01", "208901", "T", "2009", "01", "00",
                               {{"In_saldo_quotas", 1}, {"Nu_Qtd_Quotas", "2"}}));
        // Quota rows with a number but no In_Grupo_Tributo and no revenue code.
        InsereLinha(QStringLiteral("QUOTA"), {{"id_debito", debito}, {"Nu_Quota", "1"}});
        InsereLinha(QStringLiteral("QUOTA"), {{"id_debito", debito}, {"Nu_Quota", "2"}});
        // A second debt, which 001310 would flag if the checks across debts were still reached.
        InsereDebito(id, D("08", "586901", "S", "2009", "01", "01"));
        QVERIFY(VerificaPendencias(id));
        // Only 990503 on sheet 30, and only the notice on sheet 10: the run ends the quota walk
        // there but still finishes.
        QCOMPARE(Pendencias(QStringLiteral("02"), QStringLiteral("30")), QStringList{"990503"});
        QCOMPARE(Pendencias(QStringLiteral("02"), QStringLiteral("10")), QStringList{"001965"});
        // The 990503 row carries group "00", not the group of its debt.
        QCOMPARE(LinhasErro(QStringLiteral("990503")).value(0).value("In_Grupo_Tributo").toString(),
                 QStringLiteral("00"));
    }

    // A walk of many debts is made in parts on two threads, and so is the measuring of what
    // the file carries: the rows are those of the walk in one piece, in the same order and
    // with the same credit descriptions, also when a quota without group cuts the checks
    // across debts short.
    void caminhadaEmPartes_data() {
        // One run with an intact walk and one where a quota lacks its group, so the cut-short path
        // is also compared across part sizes.
        QTest::addColumn<bool>("quotaSemGrupo");
        QTest::newRow("caminhada inteira") << false;
        QTest::newRow("quota sem grupo no meio") << true;
    }
    void caminhadaEmPartes() {
        QFETCH(bool, quotaSemGrupo);
        QString erro;
        // Builds an example declaration; on failure it returns a non-positive id and writes the
        // reason into erro.
        const int id = CriaDeclaracaoExemplo({60, 3}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        // Each update changes only some rows, chosen by rowid or id modulo, so the output mixes
        // many kinds of rows spread through the walk.
        for (const char* falha :
             {"UPDATE PAGAMENTO_COM_DARF SET Da_Vencimento = '31022009' WHERE rowid % 3 = 0",
              "UPDATE COMPENSACAO_COM_DARF SET Nu_Processo = '123' WHERE rowid % 2 = 0",
              "UPDATE SUSPENSAO SET Nu_Processo = '' WHERE rowid % 4 = 0",
              "UPDATE PARCELAMENTO_FORMALIZADO SET Nu_Processo = 'X' WHERE rowid % 2 = 1",
              "UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '999999' WHERE id_debito % 5 = 0",
              "UPDATE PAGAMENTO_COM_DARF SET Nu_Referencia = 'R#' || rowid WHERE rowid % 7 = 2",
              "UPDATE QUOTA_PAGAMENTO_COM_DARF SET Nu_Referencia = 'Q#' || rowid WHERE rowid % 3 = 1"})
            QVERIFY(ExecutaNoBanco(QString::fromLatin1(falha)));
        // Removes the group only from the quota with the highest id.
        if (quotaSemGrupo)
            QVERIFY(ExecutaNoBanco(QStringLiteral(
                "UPDATE QUOTA SET In_Grupo_Tributo = NULL WHERE id_quota = (SELECT max(id_quota) "
                "FROM QUOTA)")));

        // Runs the verification and returns every ERRO row in rowid order, all columns joined with
        // '|'. QVERIFY sits in an inner void lambda because its early return cannot compile in a
        // lambda that returns QStringList; a failed run is still recorded.
        const auto linhas = [id] {
            [&] { QVERIFY(VerificaPendencias(id)); }();
            QSqlQuery consulta(Banco());
            consulta.exec(QStringLiteral("SELECT * FROM ERRO ORDER BY rowid"));
            QStringList todas;
            while (consulta.next()) {
                QStringList valores;
                for (int c = 0; c < consulta.record().count(); ++c)
                    valores << consulta.value(c).toString();
                todas << valores.join(QLatin1Char('|'));
            }
            return todas;
        };
        // Saves the global part size so it can be restored for the other tests.
        const qsizetype padrao = DebitosPorParteDaVerificacao();
        // The reference run uses parts of 1000 debts, and the split run below uses parts of 7.
        DebitosPorParteDaVerificacao() = 1000;
        const QStringList inteira = linhas();
        DebitosPorParteDaVerificacao() = 7;
        const QStringList emPartes = linhas();
        DebitosPorParteDaVerificacao() = padrao;

        // Requires more than 60 rows and at least five 002900 rows, so the comparison covers real
        // output and not two empty lists.
        QVERIFY2(inteira.size() > 60, qPrintable(QString::number(inteira.size())));
        QVERIFY(inteira.filter(QStringLiteral("|002900|")).size() >= 5);
        // Compares the sizes first, then row by row, so a mismatch reports the first row that
        // differs.
        QCOMPARE(emPartes.size(), inteira.size());
        for (qsizetype i = 0; i < inteira.size(); ++i)
            QCOMPARE(emPartes.at(i), inteira.at(i));
    }

    // The debts the measuring and the writer walk are taken from the run's read of every
    // debt: they must be the rows their own query gives, in its order, value for value.
    void debitosDaMedicaoDaLeituraDosDebitos_data() {
        // One case keeps every debt as created; the other changes some debts to In_Tipo "2", so
        // the debts read by the run can differ from the ones measured.
        QTest::addColumn<QString>("mudanca");
        QTest::newRow("todos do tipo 1") << QString();
        QTest::newRow("alguns do tipo 2")
            << QStringLiteral("UPDATE DEBITO SET In_Tipo = '2' WHERE id_debito % 4 = 1");
    }
    void debitosDaMedicaoDaLeituraDosDebitos() {
        QFETCH(QString, mudanca);
        QString erro;
        const int id = CriaDeclaracaoExemplo({40, 2}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        if (!mudanca.isEmpty())
            QVERIFY(ExecutaNoBanco(mudanca));

        // Passed to the run, it keeps the blocks of rows the run read, so they can be compared
        // with a fresh query afterwards.
        LinhasDaDeclaracao lidas(id);
        QVERIFY(VerificaPendencias(id, nullptr, &lidas));
        // bloco may return null if the run never read this query; the QVERIFY below covers that
        // case together with a failed direct read.
        const LinhasEmBloco* guardadas = lidas.bloco(DebitosDaMedicao(id));
        const std::optional<LinhasEmBloco> proprias = LeEmBloco(DebitosDaMedicao(id));
        QVERIFY(guardadas && proprias);
        // Requires more than 20 rows, so the cell-by-cell loop checks enough rows to matter.
        QVERIFY(proprias->size() > 20);
        QCOMPARE(guardadas->nomes(), proprias->nomes());
        QCOMPARE(guardadas->size(), proprias->size());
        // Compares every cell by index, so both the order of the rows and their values must match.
        for (qsizetype i = 0; i < proprias->size(); ++i)
            for (int c = 0; c < proprias->colunas(); ++c)
                QCOMPARE(guardadas->valor(i, c), proprias->valor(i, c));
    }

    void rotuloDaQuota() {
        // The quota label is the debt's label followed by " - ", the quota number, "ª Quota".
        QCOMPARE(RotuloQuota(QStringLiteral("1º Trimestre / 2009"), QStringLiteral("1")),
                 QStringLiteral("1º Trimestre / 2009 - 1ª Quota"));
        // Its sortable form is the debt's.
        QCOMPARE(PeriodSortKey(QStringLiteral("1º Trimestre / 2009 - 2ª Quota")),
                 QStringLiteral("1º Trimestre"));
    }

    void descricaoCredito() {
        // Dates in DDMMYYYY become DD/MM/YYYY, and 123456 cents become "1.234,56" after two
        // spaces.
        QCOMPARE(
            DescricaoPagamento(QStringLiteral("31012009"), QStringLiteral("2089"),
                               QStringLiteral("27022009"), Moeda::deCentavos(123456)),
            QStringLiteral(
                "PA - 31/01/2009 Co. Receita - 2089 Dt. Vcto - 27/02/2009 Vr. Princ  1.234,56"));
        // Type "1" with 15 digits is laid out as 12345.678901/23-45 in the compensation text.
        QCOMPARE(
            DescricaoCompensacaoComDarf(QStringLiteral("1"),
                                        QStringLiteral("Processo Administrativo"),
                                        QStringLiteral("123456789012345"), Moeda::deCentavos(100)),
            QStringLiteral("Formalização do Pedido - Processo Administrativo / Número da DCOMP ou "
                           "Processo - 12345.678901/23-45 / Valor Compensado do Débito - 1,00"));
        // Type "1" with 17 digits gets four digits after the slash: 12345.678901/2345-67.
        QCOMPARE(FormataNumeroProcesso(QStringLiteral("1"), QStringLiteral("12345678901234567")),
                 QStringLiteral("12345.678901/2345-67"));
        // Type "3" splits 24 digits into 12345.67890.150309.1.3.01-1054.
        QCOMPARE(
            FormataNumeroProcesso(QStringLiteral("3"), QStringLiteral("123456789015030913011054")),
            QStringLiteral("12345.67890.150309.1.3.01-1054"));
        // Type "2" keeps the text exactly as given, dots and dash included.
        QCOMPARE(FormataNumeroProcesso(QStringLiteral("2"), QStringLiteral("2009.01.00.001234-5")),
                 QStringLiteral("2009.01.00.001234-5"));
        // This description uses " =" followed by two spaces before the value, unlike the " - " of
        // the others.
        QCOMPARE(DescricaoOutraCompensacao(QStringLiteral("Ressarcimento do IPI"),
                                           Moeda::deCentavos(150000)),
                 QStringLiteral("Ressarcimento do IPI / Valor Compensado do Débito =  1.500,00"));
        // With reason "5", the process number is formatted as for type "1".
        QCOMPARE(DescricaoSuspensao(Moeda::deCentavos(99), QStringLiteral("5"),
                                    QStringLiteral("Outros"), QStringLiteral("123456789012345")),
                 QStringLiteral("Valor Supenso do Débito - 0,99 / Motivo da Suspensão - Outros / "
                                "Número do Processo - 12345.678901/23-45"));
        // With reason "1", the same digits are kept unformatted.
        QCOMPARE(DescricaoSuspensao(Moeda::deCentavos(99), QStringLiteral("1"),
                                    QStringLiteral("Liminar"), QStringLiteral("123456789012345")),
                 QStringLiteral("Valor Supenso do Débito - 0,99 / Motivo da Suspensão - Liminar / "
                                "Número do Processo - 123456789012345"));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TesteVerificacaoMotor)
#include "tst_verificacao_motor.moc"
