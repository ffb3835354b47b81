// The rules on the declaration's own data: the declaration record, the legal entity's data,
// the initial data and the representative.  Each case changes the correct declaration in
// one way and expects the rows of one sheet.
#include "base/programa.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/verificacao.h"

#include "declaracao_teste.h"

#include <QtTest>

// This registration is needed so that QList<Colunas> can be a column type for QTest::addColumn and
// QFETCH in the debt column.
Q_DECLARE_METATYPE(QList<Colunas>)

namespace {

// Builds a monthly 2009 debt for the given revenue code and month. Codes starting with "24" go in
// group "05" and all others in "01". For example, "248401" gives group "05" and "236201" gives
// group "01".
Colunas Mensal(const QString& receita, const QString& mes) {
    const QString grupo =
        receita.startsWith(QLatin1String("24")) ? QStringLiteral("05") : QStringLiteral("01");
    return Debito(grupo, receita, QStringLiteral("M"), QStringLiteral("2009"), mes);
}

} // namespace

// Each _data slot first calls casos, which picks the sheet and declares the columns. It then adds
// rows with caso, which changes only the declaration, or casoRepresentante, which changes only the
// representative. The matching test slot calls executa, and each row gets its own database from
// init.
class TesteVerificacaoCadastro : public QObject {
    Q_OBJECT

private:
    // Builds the declaration, runs the verification and returns the codes of one sheet.
    QStringList verifica(const Colunas& declaracao, const QList<Colunas>& debitos,
                         const Colunas& representante, bool comRepresentante, const QString& pasta,
                         const QString& ficha) {
        // The representative is passed by address together with the flag. With the flag false no
        // representative row is written, as semRepresentante relies on. The debts are inserted
        // only after the declaration exists, because they are linked to its id.
        const int id = InsereDeclaracao(declaracao, &representante, comRepresentante);
        for (const Colunas& debito : debitos)
            InsereDebito(id, debito);
        // The optional holds the result of the verification. It is empty when the verification
        // itself fails, and then a marker list is returned so that the comparison fails visibly
        // instead of reading the sheet.
        const std::optional<int> linhas = VerificaPendencias(id);
        if (!linhas)
            return {QStringLiteral("(falhou)")};
        return Pendencias(pasta, ficha);
    }

    // Must be the first call in every _data slot. The folder and sheet are kept in members because
    // executa runs later, in the test slot, and reads them there.
    void casos(const char* pasta, const char* ficha) {
        m_pasta = QString::fromLatin1(pasta);
        m_ficha = QString::fromLatin1(ficha);
        QTest::addColumn<Colunas>("declaracao");
        QTest::addColumn<QList<Colunas>>("debitos");
        QTest::addColumn<Colunas>("representante");
        QTest::addColumn<QStringList>("esperados");
    }

    // A case: one change to the declaration, the expected codes in the order written.
    void caso(const char* nome, const Colunas& mudancas, const QStringList& esperados,
              const QList<Colunas>& debitos = {}) {
        // The changes are laid over the correct declaration by Com. The representative stays
        // correct, and the debts default to none.
        QTest::newRow(nome) << Com(DeclaracaoCorreta(), mudancas) << debitos
                            << RepresentanteCorreto() << esperados;
    }
    // The opposite of caso: the declaration stays correct and has no debts, and only the
    // representative is changed.
    void casoRepresentante(const char* nome, const Colunas& mudancas,
                           const QStringList& esperados) {
        QTest::newRow(nome) << DeclaracaoCorreta() << QList<Colunas>{}
                            << Com(RepresentanteCorreto(), mudancas) << esperados;
    }

    // Always runs with the representative row present. Only semRepresentante checks the case
    // without it.
    void executa() {
        QFETCH(Colunas, declaracao);
        QFETCH(QList<Colunas>, debitos);
        QFETCH(Colunas, representante);
        QFETCH(QStringList, esperados);
        QCOMPARE(verifica(declaracao, debitos, representante, true, m_pasta, m_ficha), esperados);
    }

    // Folder and sheet of the current table, set by casos and read by executa.
    QString m_pasta;
    QString m_ficha;
    // Owns the test program directory and its database for the current row. It is created in init
    // and released in cleanup.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    // Created after the database is opened and destroyed before it, the reverse of the order in
    // which init builds them.
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

private slots:
    // QtTest calls this before each row of each test slot. Every row therefore starts with a fresh
    // database, and no declaration from another row can add codes.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    // Releases in the reverse order of init, so the presenter never outlives the directory's
    // database.
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // The correct declaration has no row on any registration sheet.
    void declaracaoCorretaSemPendencias() {
        // With no arguments, this inserts the correct declaration with its representative. The
        // verification must succeed and report 0.
        const int id = InsereDeclaracao();
        QCOMPARE(VerificaPendencias(id), std::optional<int>(0));
        // These are the four registration sheets: the declaration record and the three sheets of
        // folder "01". The sheet number is the failure message, so it names the sheet that had
        // rows.
        for (const auto& [pasta, ficha] :
             {std::pair{"00", "01"}, {"01", "01"}, {"01", "02"}, {"01", "03"}})
            QVERIFY2(Pendencias(QString::fromLatin1(pasta), QString::fromLatin1(ficha)).isEmpty(),
                     ficha);
    }

    // Checks on sheet 00/01. The year is the first four characters of In_sofg, and the rows show
    // 2005, 2013 and a non-digit all rejected. The event date, written YYYYMMDD, is checked when
    // In_Situacao_Especial is "1".
    void registroDeclaracao_data() {
        casos("00", "01");
        caso("CNPJ vazio", {{"Nu_CNPJ", ""}}, {"000250"});
        caso("CNPJ com dígito errado", {{"Nu_CNPJ", "11222333000182"}}, {"000020"});
        caso("CNPJ de zeros", {{"Nu_CNPJ", "00000000000000"}}, {"000020"});
        caso("CNPJ com letra", {{"Nu_CNPJ", "1122233300018A"}}, {"000020"});
        caso("ano antes de 2006", {{"In_sofg", "200502"}}, {"995005"});
        caso("ano depois de 2012", {{"In_sofg", "201301"}}, {"995005"});
        caso("ano com letra", {{"In_sofg", "20a901"}}, {"995005"});
        // 2009 is not a leap year, so both 31/02 and 29/02 are impossible dates and give the same
        // code.
        caso("evento em 31/02", {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20090231"}},
             {"000050"});
        caso("evento em 29/02 de ano comum",
             {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20090229"}}, {"000050"});
        caso("evento válido", {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20090315"}}, {});
    }
    void registroDeclaracao() { executa(); }

    // Checks on sheet 01/02 of the company's name, legal nature, address, phones and e-mail.
    void dadosPJ_data() {
        casos("01", "02");
        caso("nome vazio", {{"No_Nome_Empresarial", ""}}, {"000550"});
        caso("nome curto", {{"No_Nome_Empresarial", "AB"}}, {"000560"});
        caso("nome só de números", {{"No_Nome_Empresarial", "12345"}}, {"000570"});
        caso("natureza vazia", {{"Co_Natureza_Juridica", ""}}, {"000580"});
        // A nature code of "0000" is reported the same way as an empty one. An unknown code such
        // as "9999" gets its own code.
        caso("natureza de cabeçalho", {{"Co_Natureza_Juridica", "0000"}}, {"000580"});
        caso("natureza inexistente", {{"Co_Natureza_Juridica", "9999"}}, {"000600"});
        caso("sem logradouro", {{"No_Logradouro", " "}}, {"000640"});
        caso("sem município", {{"No_Municipio", ""}}, {"000650"});
        caso("sem UF", {{"Co_UF_Logradouro", ""}}, {"000660"});
        caso("UF inexistente", {{"Co_UF_Logradouro", "XX"}}, {"001180"});
        caso("CEP vazio", {{"Nu_CEP_UF_Logradouro", ""}}, {"000680"});
        caso("CEP curto", {{"Nu_CEP_UF_Logradouro", "7000000"}}, {"000670"});
        caso("CEP com letra", {{"Nu_CEP_UF_Logradouro", "7000000A"}}, {"000670"});
        // A post-office box number alone brings two rows, UF and then CEP, in that order.
        caso("caixa postal sem UF nem CEP", {{"Nu_Caixa_Postal", "123"}}, {"000710", "000720"});
        caso("CEP da caixa sem número",
             {{"Nu_CEP_Caixa_Postal", "70000001"}, {"Co_UF_Caixa_Postal", "DF"}}, {"000700"});
        caso("CEP da caixa curto",
             {{"Nu_Caixa_Postal", "12"},
              {"Co_UF_Caixa_Postal", "DF"},
              {"Nu_CEP_Caixa_Postal", "1234"}},
             {"000730"});
        // An unknown UF gives 001180 here as well as for the street address, so one code serves
        // every UF field.
        caso("UF da caixa inexistente",
             {{"Nu_Caixa_Postal", "12"},
              {"Co_UF_Caixa_Postal", "XX"},
              {"Nu_CEP_Caixa_Postal", "70000001"}},
             {"001180"});
        // The rows show 5 and 9 digits rejected with 000760. A 6-digit number without a DDD is
        // reported only for the missing DDD.
        caso("telefone de 6 dígitos sem DDD",
             {{"Nu_DDD_Logradouro", ""}, {"Nu_Telefone", "333444"}}, {"000740"});
        caso("telefone de 5 dígitos", {{"Nu_Telefone", "33344"}}, {"000760"});
        caso("telefone de 9 dígitos", {{"Nu_Telefone", "333344445"}}, {"000760"});
        caso("DDD de 1 dígito", {{"Nu_DDD_Logradouro", "6"}}, {"000750"});
        // Five digits do not fit the record either.
        caso("DDD de 5 dígitos", {{"Nu_DDD_Logradouro", "06161"}}, {"000750", "002905"});
        // A DDD with no phone number is an error of its own. The same holds for the fax DDD below.
        caso("DDD sem telefone", {{"Nu_Telefone", ""}}, {"000770"});
        caso("DDD do fax sem fax", {{"Nu_DDD_Fax", "61"}}, {"000820"});
        caso("fax sem DDD", {{"Nu_Fax", "33336666"}}, {"000780"});
        caso("fax de 9 dígitos", {{"Nu_DDD_Fax", "61"}, {"Nu_Fax", "333366667"}}, {"000810"});
        caso("DDD do fax com letra", {{"Nu_DDD_Fax", "6A"}, {"Nu_Fax", "33336666"}}, {"000800"});
        caso("e-mail sem ponto", {{"No_Email", "fiscal@exemplar"}}, {"000830"});
        caso("e-mail curto", {{"No_Email", "a@b."}}, {"000830"});
        // An empty e-mail gives no row, so only an e-mail that is present is checked.
        caso("sem e-mail", {{"No_Email", ""}}, {});
    }
    void dadosPJ() { executa(); }

    // Checks on sheet 01/01. The period dates are DDMM inside the semester chosen by the last two
    // characters of In_sofg. A form of taxation of "9" counts as none.
    void dadosIniciais_data() {
        casos("01", "01");
        // Quarters covered by the period against their forms of taxation.
        caso("1º trimestre sem forma", {{"In_Forma_Tributacao_T1", "9"}}, {"000900"});
        caso("2º trimestre sem forma", {{"In_Forma_Tributacao_T2", "9"}}, {"000905"});
        // An end of 31/03 covers only the first quarter. A form still set for the second quarter
        // then gives 000906, and setting that form to "9" clears it.
        caso("período só do 1º trimestre", {{"Da_Periodo_Final", "3103"}}, {"000906"});
        caso("período só do 1º trimestre, 2º não se aplica",
             {{"Da_Periodo_Final", "3103"}, {"In_Forma_Tributacao_T2", "9"}}, {});
        // The rows show a start other than the semester's first day (01/01, or 01/07 in the second
        // semester) reported as 000860.
        caso("período a partir de abril", {{"Da_Periodo_Inicial", "0104"}}, {"000860", "000906"});
        caso("2º semestre",
             {{"In_sofg", "200902"}, {"Da_Periodo_Inicial", "0107"}, {"Da_Periodo_Final", "3112"}},
             {});
        caso("2º semestre a partir de outubro",
             {{"In_sofg", "200902"}, {"Da_Periodo_Inicial", "0110"}, {"Da_Periodo_Final", "3112"}},
             {"000860", "000906"});
        caso("formas diferentes nos trimestres", {{"In_Forma_Tributacao_T1", "0"}}, {"000915"});
        // The period itself.
        caso("início em 15/02", {{"Da_Periodo_Inicial", "1502"}}, {"000860"});
        // An end before the start gives three rows in this order. The third is the same one as in
        // the period that covers only the first quarter.
        caso("fim antes do início", {{"Da_Periodo_Inicial", "1503"}, {"Da_Periodo_Final", "1002"}},
             {"000850", "000860", "000906"});
        // Impossible dates such as 31/02 and 31/04 give 000040 instead of the period rules.
        caso("início em 31/02", {{"Da_Periodo_Inicial", "3102"}}, {"000040"});
        caso("fim em 31/04", {{"Da_Periodo_Final", "3104"}}, {"000040"});
        caso("fim fora do semestre", {{"Da_Periodo_Final", "3107"}}, {"000840"});
        // Rectification.
        caso("retificadora sem número", {{"In_Retificadora", 1}}, {"000870", "000190"});
        caso("retificadora com número curto", {{"In_Retificadora", 1}, {"Nu_Retificada", "123"}},
             {"000870", "000191"});
        caso("retificadora com dígito errado",
             {{"In_Retificadora", 1}, {"Nu_Retificada", "123456789002"}}, {"000870", "000191"});
        caso("retificadora com número válido",
             {{"In_Retificadora", 1}, {"Nu_Retificada", "123456789001"}}, {"000870"});
        // Qualification: an invalid one stops the family, whatever comes later.
        caso("qualificação 12", {{"In_Qualificacao", "12"}, {"In_Balanco_Suspensao", 1}},
             {"990502"});
        caso("qualificação 00", {{"In_Qualificacao", "00"}}, {"990502"});
        // A null QVariant leaves the column empty in the database, and this is reported like an
        // invalid code.
        caso("sem qualificação", {{"In_Qualificacao", QVariant()}}, {"990502"});
        caso("qualificação 11", {{"In_Qualificacao", "11"}}, {});
        caso("financeira no lucro presumido", {{"In_Qualificacao", "01"}}, {"000910"});
        caso("financeira imune",
             {{"In_Qualificacao", "01"},
              {"In_Forma_Tributacao_T1", "4"},
              {"In_Forma_Tributacao_T2", "4"}},
             {"000920"});
        // Nature "1015" with the private qualification of the correct declaration gives 000930.
        // The same nature with qualification "10" gives no row.
        caso("natureza pública, qualificação privada", {{"Co_Natureza_Juridica", "1015"}},
             {"000930"});
        caso("órgão público", {{"Co_Natureza_Juridica", "1015"}, {"In_Qualificacao", "10"}}, {});
        caso("balanço de suspensão sem meses", {{"In_Balanco_Suspensao", 1}}, {"000880"});
        // RET and debts of the previous year.
        caso("RET sem débitos do grupo 10", {{"In_RET_Afetacao", 1}}, {"001095"});
        caso("obrigada no ano anterior sem débitos", {{"In_PJ_Obrigada_Ano_Anterior", 1}},
             {"001090"});
        // A 2008 annual debt of revenue 243001 must agree with In_PJ_Obrigada_Ano_Anterior.
        // Revenue 243010 is not counted, and a second-semester declaration skips this check
        // altogether.
        caso("débitos do ano anterior sem a indicação", {}, {"001085"},
             {Debito("01", "243001", "A", "2008", "00")});
        caso("débitos do ano anterior com a indicação", {{"In_PJ_Obrigada_Ano_Anterior", 1}}, {},
             {Debito("01", "243001", "A", "2008", "00")});
        caso("postergado do ano anterior não conta", {}, {},
             {Debito("01", "243010", "A", "2008", "00")});
        caso("2º semestre não olha o ano anterior",
             {{"In_sofg", "200902"}, {"Da_Periodo_Inicial", "0107"}, {"Da_Periodo_Final", "3112"}},
             {}, {Debito("01", "243001", "A", "2008", "00")});
    }
    void dadosIniciais() { executa(); }

    // The monthly estimate: months taxed by estimate need an estimate debt unless a
    // suspension balance was drawn up for them, and a balance month should not have one.
    void estimativaMensal_data() {
        casos("01", "01");
        const Colunas estimativa = {{"In_Forma_Tributacao_T1", "1"},
                                    {"In_Forma_Tributacao_T2", "1"}};
        // todasCSLL holds the six monthly 248401 debts, group "05", January to June. todas adds
        // the six 236201 debts, group "01".
        QList<Colunas> todasCSLL;
        for (const char* mes : {"01", "02", "03", "04", "05", "06"})
            todasCSLL << Mensal(QStringLiteral("248401"), QString::fromLatin1(mes));
        QList<Colunas> todas = todasCSLL;
        for (const char* mes : {"01", "02", "03", "04", "05", "06"})
            todas << Mensal(QStringLiteral("236201"), QString::fromLatin1(mes));
        caso("todos os meses com estimativa", estimativa, {}, todas);
        // With only the CSLL estimates, each of the six months gives one 001020, in month order.
        caso("sem estimativa de IRPJ", estimativa,
             {"001020", "001020", "001020", "001020", "001020", "001020"}, todasCSLL);
        // The second quarter under form "0" makes the forms differ (000915), and only January to
        // March still need an estimate.
        caso("só o 1º trimestre por estimativa",
             {{"In_Forma_Tributacao_T1", "1"}, {"In_Forma_Tributacao_T2", "0"}},
             {"000915", "001020", "001020", "001020"}, todasCSLL);
        // With a balance only in February and only February's 236201 debt, the other five months
        // each give 001010. These are followed by 001025 and 001045.
        caso("fevereiro com balanço",
             Com(estimativa, {{"In_Balanco_Suspensao", 1}, {"In_BS_Mes2", 1}}),
             {"001010", "001010", "001010", "001010", "001010", "001025", "001045"},
             todasCSLL + QList<Colunas>{Mensal(QStringLiteral("236201"), QStringLiteral("02"))});
        // With the period ending 31/03 and no form for the second quarter, only three months give
        // 001020.
        caso("período até março",
             Com(estimativa, {{"Da_Periodo_Final", "3103"}, {"In_Forma_Tributacao_T2", "9"}}),
             {"001020", "001020", "001020"}, todasCSLL);
    }
    void estimativaMensal() { executa(); }

    // Month rows carry the month number as their period and its name in the text.
    void estimativaLinhaDoMes() {
        // The period is January to March under estimate. January and February have both debts and
        // March only the CSLL one, so exactly one 001020 row is expected, for March.
        const int id =
            InsereDeclaracao(Com(DeclaracaoCorreta(), {{"In_Forma_Tributacao_T1", "1"},
                                                       {"Da_Periodo_Final", "3103"},
                                                       {"In_Forma_Tributacao_T2", "9"}}));
        for (const char* mes : {"01", "02"}) {
            InsereDebito(id, Mensal(QStringLiteral("236201"), QString::fromLatin1(mes)));
            InsereDebito(id, Mensal(QStringLiteral("248401"), QString::fromLatin1(mes)));
        }
        InsereDebito(id, Mensal(QStringLiteral("248401"), QStringLiteral("03")));
        QVERIFY(VerificaPendencias(id));
        const QList<QSqlRecord> linhas = LinhasErro(QStringLiteral("001020"));
        QCOMPARE(linhas.size(), 1);
        const QSqlRecord& linha = linhas.first();
        // The period columns hold the month number "03", not a period label, and the month's name
        // appears only in the message. The group is "00", not the "01" of the estimate debt.
        QCOMPARE(linha.value("No_Pa").toString(), QStringLiteral("03"));
        QCOMPARE(linha.value("No_Pa_Invertido").toString(), QStringLiteral("03"));
        QCOMPARE(linha.value("In_Grupo_Tributo").toString(), QStringLiteral("00"));
        QCOMPARE(linha.value("In_Mensagem").toString(), QStringLiteral("1"));
        QVERIFY(linha.value("No_Mensagem").toString().contains(QStringLiteral("em Março,")));
    }

    // Checks on sheet 01/03. The declaration stays correct and only the representative row
    // changes. Phone, fax and e-mail reuse the codes of the company's sheet.
    void representante_data() {
        casos("01", "03");
        casoRepresentante("nome vazio", {{"No_Representante", ""}}, {"001050"});
        casoRepresentante("nome curto", {{"No_Representante", "Al"}}, {"001060"});
        casoRepresentante("nome só de números", {{"No_Representante", "123"}}, {"001070"});
        casoRepresentante("CPF vazio", {{"Nu_CPF_Representante", ""}}, {"001100"});
        casoRepresentante("CPF com dígito errado", {{"Nu_CPF_Representante", "11144477736"}},
                          {"001080"});
        casoRepresentante("CPF de zeros", {{"Nu_CPF_Representante", "00000000000"}}, {"001080"});
        casoRepresentante("telefone sem DDD", {{"Nu_DDD_Telefone_Representante", ""}}, {"000740"});
        casoRepresentante("fax de 5 dígitos",
                          {{"Nu_DDD_Fax_Representante", "61"}, {"Nu_Fax_Representante", "12345"}},
                          {"000810"});
        casoRepresentante("e-mail inválido", {{"No_Email_Representante", "fulano"}}, {"000830"});
        casoRepresentante("responsável vazio", {{"No_Responsavel", ""}}, {"001120"});
        casoRepresentante("responsável curto", {{"No_Responsavel", "Bo"}}, {"001130"});
        casoRepresentante("responsável só de números", {{"No_Responsavel", "4567"}}, {"001140"});
        casoRepresentante("CPF do responsável vazio", {{"Nu_CPF_Responsavel", ""}}, {"001150"});
        casoRepresentante("CPF do responsável inválido", {{"Nu_CPF_Responsavel", "52998224726"}},
                          {"001080"});
        // The CRC number and its UF must come together. Either one alone gives its own code.
        casoRepresentante("CRC sem UF", {{"Co_UF_CRC_Responsavel", ""}}, {"001160"});
        casoRepresentante("UF sem CRC", {{"Nu_CRC_Responsavel", ""}}, {"001170"});
        casoRepresentante("UF do CRC inexistente", {{"Co_UF_CRC_Responsavel", "ZZ"}}, {"001180"});
        casoRepresentante("DDD do responsável sem telefone",
                          {{"Nu_DDD_Telefone_Responsavel", "61"}}, {"000770"});
        casoRepresentante("e-mail do responsável inválido", {{"No_Email_Responsavel", "a@b"}},
                          {"000830"});
    }
    void representante() { executa(); }

    // Without its row, only the two names' codes.
    void semRepresentante() {
        // With the flag false, the empty representative passed here is not written. Only the
        // responsible person's name and CPF codes appear, not the representative's own 001050 or
        // 001100.
        QCOMPARE(verifica(DeclaracaoCorreta(), {}, {}, false, QStringLiteral("01"),
                          QStringLiteral("03")),
                 QStringList({"001120", "001150"}));
    }
};

// Builds main() without a GUI application. The moc include is needed for the Q_OBJECT class in
// this file.
QTEST_GUILESS_MAIN(TesteVerificacaoCadastro)
#include "tst_verificacao_cadastro.moc"
