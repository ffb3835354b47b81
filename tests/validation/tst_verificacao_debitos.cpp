// The rules on debts: each type-1 debt on its own, its amount, and the checks across debts
// and across type-2 debts.  Each case puts a few debts in the correct declaration and
// expects the rows of the debt sheet, as "code revenue-code" in the order written.
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/verificacao.h"

#include "declaracao_teste.h"

#include <QtTest>

Q_DECLARE_METATYPE(QList<Colunas>)

namespace {

const QString Estabelecimento = SufixoEstabelecimento(QStringLiteral("0002"));
const QString Incorporacao = CNPJDeclarante.left(8) + Estabelecimento;

QString EstabelecimentoErrado() {
    QString errado = Estabelecimento;
    errado[5] = errado[5] == u'0' ? u'1' : u'0';
    return errado;
}

Colunas D(const char* grupo, const char* receita, const char* periodicidade, const char* ano,
          const char* mes, const char* dia = "00", const Colunas& mudancas = {}) {
    return Com(Debito(QString::fromLatin1(grupo), QString::fromLatin1(receita),
                      QString::fromLatin1(periodicidade), QString::fromLatin1(ano),
                      QString::fromLatin1(mes), QString::fromLatin1(dia)),
               mudancas);
}

Colunas IPI(const char* receita, const char* periodicidade, const char* mes, const char* dia,
            const QString& estabelecimento = Estabelecimento) {
    return D("03", receita, periodicidade, "2009", mes, dia,
             {{"Nu_CNPJ_Estabelecimento", estabelecimento}});
}

Colunas RET(const char* receita, const char* mes, const QString& incorporacao = Incorporacao) {
    return D("10", receita, "M", "2009", mes, "00", {{"Nu_CNPJ_Incorporacao", incorporacao}});
}

Colunas Valores(const Colunas& debito, const Colunas& valores) {
    return Com(debito, valores);
}

const Colunas ComRET = {{"In_RET_Afetacao", 1}};
const Colunas InicioEm1502 = {{"Da_Periodo_Inicial", "1502"}};

} // namespace

class TesteVerificacaoDebitos : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

    static void colunas() {
        QTest::addColumn<Colunas>("declaracao");
        QTest::addColumn<QList<Colunas>>("debitos");
        QTest::addColumn<QStringList>("esperados");
    }
    static void caso(const char* nome, const Colunas& declaracao, const QList<Colunas>& debitos,
                     const QStringList& esperados) {
        QTest::newRow(nome) << declaracao << debitos << esperados;
    }

    // Builds the case, verifies it and returns the rows of a debt sheet without the notice
    // every declaration with debts gets.
    static QStringList executa(const QString& ficha) {
        QFETCH(Colunas, declaracao);
        QFETCH(QList<Colunas>, debitos);
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), declaracao));
        for (const Colunas& debito : debitos)
            InsereDebito(id, debito);
        if (!VerificaPendencias(id))
            return {QStringLiteral("(falhou)")};
        QStringList linhas = Pendencias(QStringLiteral("02"), ficha, true);
        linhas.removeAll(QStringLiteral("001965 "));
        return linhas;
    }

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
    }
    void cleanup() {
        m_apresentador.reset();
        m_diretorio.reset();
    }

    void debito_data() {
        colunas();
        // Establishment and incorporation.
        caso("IPI com estabelecimento errado", {},
             {IPI("109702", "M", "01", "00", EstabelecimentoErrado())}, {"001280 109702"});
        caso("IPI sem estabelecimento", {}, {IPI("109702", "M", "01", "00", "")},
             {"001290 109702"});
        caso("CIDE com estabelecimento de 5 dígitos", {},
             {D("09", "874101", "M", "2009", "01", "00", {{"Nu_CNPJ_Estabelecimento", "00021"}})},
             {"001280 874101"});
        caso("RET de outra raiz", ComRET, {RET("409501", "01", "60316981000102")},
             {"001745 409501"});
        caso("RET com dígito errado", ComRET, {RET("409501", "01", "11222333000182")},
             {"000180 409501"});
        caso("RET sem CNPJ", ComRET, {RET("409501", "01", "")}, {"001290 409501"});
        // Debts that cannot be placed stop the checks across debts (CPMF would get 001310).
        const Colunas cpmf = D("08", "586901", "S", "2009", "01", "01");
        caso("sem código de receita", {}, {D("01", "", "T", "2009", "01"), cpmf}, {"001560 "});
        caso("grupo inexistente", {}, {D("13", "999901", "M", "2009", "01"), cpmf}, {"990504 "});
        caso("grupo vazio", {}, {D("", "056101", "M", "2009", "01"), cpmf}, {"990503 "});
        caso("grupo nulo interrompe a verificação", {},
             {Com(D("02", "056101", "M", "2009", "01"), {{"In_Grupo_Tributo", QVariant()}}),
              Valores(D("02", "056101", "M", "2009", "02"), {{"Va_Debito", Valor("0")}}), cpmf},
             {"990503 "});
        // Parts of the period.
        caso("anual com dia 01", {}, {D("01", "243001", "A", "2008", "00", "01")},
             {"001230 243001"});
        caso("diário em 31 de abril", {}, {D("02", "042201", "D", "2009", "04", "31")},
             {"001230 042201"});
        caso("decendial sem decêndio", {}, {D("02", "091601", "X", "2009", "01", "")},
             {"001230 091601", "001230 091601", "001260 091601"});
        caso("mensal com dia", {}, {D("02", "056101", "M", "2009", "01", "05")}, {"001230 056101"});
        // The fifth week of weekly IRRF and IOF (no such code is weekly in the table: 001300).
        caso("5ª semana de fevereiro de 2009", {}, {D("02", "056101", "S", "2009", "02", "05")},
             {"001240 056101", "001300 056101"});
        caso("5ª semana de maio de 2009", {}, {D("02", "056101", "S", "2009", "05", "05")},
             {"001300 056101"});
        caso("5ª semana de fevereiro de 2003, que começa no sábado", {},
             {D("02", "056101", "S", "2003", "02", "05")}, {"001240 056101", "001300 056101"});
        caso("5ª semana de fevereiro de 2020, bissexto que começa no sábado", {},
             {D("02", "056101", "S", "2020", "02", "05")}, {"001300 056101"});
        caso("5ª semana em situação especial",
             {{"In_Situacao_Especial", "1"}, {"Da_Evento", "20090315"}},
             {D("02", "056101", "S", "2009", "02", "05")}, {"001300 056101"});
        // Codes against the qualification.
        caso("PIS faturamento de cooperativa de crédito", {{"In_Qualificacao", "05"}},
             {D("06", "810901", "M", "2009", "01")}, {"001330 810901"});
        caso("COFINS não cumulativa de cooperativa", {{"In_Qualificacao", "06"}},
             {D("07", "585601", "M", "2009", "01")}, {"001330 585601"});
        caso("IPI de entidade de previdência", {{"In_Qualificacao", "03"}},
             {IPI("109702", "M", "01", "00")}, {"001330 109702"});
        caso("entidade financeira no lucro real, qualificação geral", {},
             {D("01", "159901", "T", "2009", "01")}, {"001380 159901", "001330 159901"});
        // First quarter or month of the year or of the activity.
        caso("presumido variação 02 no 1º trimestre", {}, {D("01", "208902", "T", "2009", "01")},
             {"001350 208902"});
        caso("presumido variação 02 no 2º trimestre", {}, {D("01", "208902", "T", "2009", "02")},
             {});
        caso("presumido variação 02 no trimestre de início", {{"Da_Periodo_Inicial", "0105"}},
             {D("01", "208902", "T", "2009", "02")}, {"001350 208902"});
        caso("estimativa variação 02 em janeiro", {}, {D("01", "236202", "M", "2009", "01")},
             {"001360 236202", "001380 236202"});
        // Earlier years when the period does not start on 1 January.
        caso("anual do ano anterior", InicioEm1502, {D("01", "243001", "A", "2008", "00")},
             {"001375 243001"});
        caso("trimestral do ano anterior", InicioEm1502, {D("01", "208901", "T", "2008", "04")},
             {"001385 208901"});
        caso("trimestral do ano anterior, período desde janeiro", {},
             {D("01", "208901", "T", "2008", "04")}, {});
        // Forms of taxation of the debt's quarter.
        caso("estimativa no lucro presumido", {}, {D("01", "236201", "M", "2009", "03")},
             {"001380 236201"});
        caso("IRPJ de imune", {{"In_Forma_Tributacao_T1", "4"}, {"In_Forma_Tributacao_T2", "4"}},
             {D("01", "208901", "T", "2009", "01")}, {"001380 208901"});
        caso("CSLL do lucro real no presumido", {}, {D("05", "601201", "T", "2009", "02")},
             {"001380 601201"});
        // Periodicity of the code.
        caso("periodicidade diferente da tabela", {}, {D("02", "056101", "D", "2009", "01", "05")},
             {"001300 056101"});
        // The period inside the declared period (from 15 February to 30 June).
        caso("mensal de janeiro", InicioEm1502, {D("02", "056101", "M", "2009", "01")},
             {"001260 056101"});
        caso("diário de 10 de fevereiro", InicioEm1502,
             {D("02", "042201", "D", "2009", "02", "10")}, {"001260 042201"});
        caso("diário de 15 de fevereiro", InicioEm1502,
             {D("02", "042201", "D", "2009", "02", "15")}, {});
        caso("1º decêndio de fevereiro", InicioEm1502, {D("02", "091601", "X", "2009", "02", "01")},
             {"001260 091601"});
        caso("2º decêndio de fevereiro", InicioEm1502, {D("02", "091601", "X", "2009", "02", "02")},
             {});
        caso("1º trimestre", InicioEm1502, {D("01", "208901", "T", "2009", "01")}, {});
        caso("2º trimestre com fim em março", {{"Da_Periodo_Final", "3103"}},
             {D("01", "208901", "T", "2009", "02")}, {"001260 208901"});
        caso("3º trimestre no 1º semestre", {}, {D("01", "208901", "T", "2009", "03")},
             {"001260 208901"});
        // Deferred debts.
        caso("postergado do 1º trimestre do ano", {}, {D("01", "208910", "T", "2009", "01")},
             {"001448 208910"});
        caso("postergado anual do ano", {}, {D("01", "243010", "A", "2009", "00")},
             {"001448 243010"});
        caso("postergado do 2º trimestre, início em 15/02", InicioEm1502,
             {D("01", "208910", "T", "2009", "02")}, {"001448 208910"});
        caso("postergado do ano anterior", {}, {D("05", "237210", "T", "2008", "04")}, {});
        // CIDE credits beyond the largest amount, to the cent.
        const Colunas cide = D("09", "874101", "M", "2009", "01", "00",
                               {{"Nu_CNPJ_Estabelecimento", Estabelecimento}});
        caso("CIDE com créditos no limite", {},
             {Valores(cide, {{"Va_Compensacao_Sem_Darf", Valor("999999999999,99")}})}, {});
        caso("CIDE com créditos acima do limite", {},
             {Valores(cide, {{"Va_Compensacao_Sem_Darf", Valor("999999999999,99")},
                             {"Va_Exigibilidade_Suspensa", Valor("0,01")}})},
             {"000010 874101"});
    }
    void debito() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa(QStringLiteral("10")), esperados);
    }

    // The amount against zero, R$ 10,00 with a balance and R$ 2.000,00 in quotas, to the cent.
    void valores_data() {
        colunas();
        const Colunas irrf = D("02", "056101", "M", "2009", "01");
        caso("5,00 sem créditos", {}, {Valores(irrf, {{"Va_Debito", Valor("5,00")}})},
             {"001460 056101"});
        caso("5,00 pago", {},
             {Valores(irrf, {{"Va_Debito", Valor("5,00")}, {"Va_Pagamentos_DARF", Valor("5,00")}})},
             {});
        caso("5,00 com saldo de 0,01", {},
             {Valores(irrf,
                      {{"Va_Debito", Valor("5,00")}, {"Va_Compensacao_Sem_Darf", Valor("4,99")}})},
             {"001460 056101"});
        caso("9,99", {}, {Valores(irrf, {{"Va_Debito", Valor("9,99")}})}, {"001460 056101"});
        caso("10,00", {}, {Valores(irrf, {{"Va_Debito", Valor("10,00")}})}, {});
        caso("zero", {}, {Valores(irrf, {{"Va_Debito", Valor("0")}})}, {"001450 056101"});
        const Colunas emQuotas =
            D("01", "208901", "T", "2009", "01", "00", {{"In_saldo_quotas", 1}});
        caso("em quotas, 1.999,99", {}, {Valores(emQuotas, {{"Va_Debito", Valor("1999,99")}})},
             {"001540 208901"});
        caso("em quotas, 2.000,00", {}, {Valores(emQuotas, {{"Va_Debito", Valor("2000,00")}})}, {});
        caso("soma dos débitos acima do limite", {},
             {Valores(irrf, {{"Va_Debito", Valor("600000000000,00")}}),
              Valores(D("02", "056101", "M", "2009", "02"),
                      {{"Va_Debito", Valor("400000000000,00")}})},
             {"990005 "});
        caso("soma dos débitos no limite", {},
             {Valores(irrf, {{"Va_Debito", Valor("600000000000,00")}}),
              Valores(D("02", "056101", "M", "2009", "02"),
                      {{"Va_Debito", Valor("399999999999,99")}})},
             {});
    }
    void valores() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa(QStringLiteral("10")), esperados);
    }

    // "001450" names the kind of tax, except for annual IRPJ and CSLL.
    void debitoZeroNomeiaOTributo_data() {
        QTest::addColumn<Colunas>("debito");
        QTest::addColumn<QString>("quota");
        QTest::newRow("IRRF mensal") << D("02", "056101", "M", "2009", "01") << "i";
        QTest::newRow("PIS mensal") << D("06", "810901", "M", "2009", "01") << "c";
        QTest::newRow("IRPJ anual") << D("01", "243001", "A", "2008", "00") << "";
    }
    void debitoZeroNomeiaOTributo() {
        QFETCH(Colunas, debito);
        QFETCH(QString, quota);
        const int id = InsereDeclaracao();
        InsereDebito(id, Valores(debito, {{"Va_Debito", Valor("0")}}));
        QVERIFY(VerificaPendencias(id));
        const QList<QSqlRecord> linhas = LinhasErro(QStringLiteral("001450"));
        QCOMPARE(linhas.size(), 1);
        // The text has no place for the word; the first letter of the value is kept.
        QCOMPARE(linhas.first().value("Nu_Quota").toString(), quota);
        QCOMPARE(linhas.first().value("In_Mensagem").toString(), QStringLiteral("1"));
    }

    void cruzadas_data() {
        colunas();
        const Colunas cpmf = D("08", "586901", "S", "2009", "01", "01");
        caso("CPMF fora do sistema financeiro", {}, {cpmf}, {"001310 586901"});
        caso("CPMF do sistema financeiro", {{"In_Qualificacao", "01"}}, {cpmf}, {});
        caso("IOF de instituição financeira", {}, {D("04", "115002", "X", "2009", "01", "01")},
             {"001320 115002"});
        caso("IOF de pessoa jurídica", {}, {D("04", "115001", "X", "2009", "01", "01")}, {});
        // IRPJ of two forms in one quarter: quarterly 2089 and monthly 2362 of March.
        caso("IRPJ trimestral e estimativa no mesmo trimestre", {},
             {D("01", "208901", "T", "2009", "01"), D("01", "236201", "M", "2009", "03")},
             {"001380 236201", "001200 208901", "001200 236201"});
        caso("IRPJ trimestral e estimativa em trimestres diferentes", {},
             {D("01", "208901", "T", "2009", "01"), D("01", "236201", "M", "2009", "04")},
             {"001380 236201"});
        caso("IRPJ SCP fora da comparação de formas", {{"In_PJ_SCP", 1}},
             {D("01", "208908", "T", "2009", "01"), D("01", "236201", "M", "2009", "03")},
             {"001380 236201"});
        caso("CSLL trimestral e estimativa no mesmo trimestre", {},
             {D("05", "237201", "T", "2009", "01"), D("05", "248401", "M", "2009", "02")},
             {"001380 248401", "001210 237201", "001210 248401"});
        caso("CSLL 6228 e 5987", {},
             {D("05", "622801", "S", "2009", "01", "01"), D("05", "598702", "M", "2009", "01")},
             {"002710 598702", "002710 622801"});
        // IRPJ and CSLL of one quarter: only different periodicities pair.
        caso("IRPJ e CSLL trimestrais do mesmo trimestre", {},
             {D("01", "208901", "T", "2009", "01"), D("05", "237201", "T", "2009", "01")}, {});
        caso("IRPJ trimestral e CSLL mensal do mesmo trimestre", {},
             {D("01", "208901", "T", "2009", "01"), D("05", "248401", "M", "2009", "02")},
             {"001380 248401", "001440 208901", "001440 248401"});
        caso("IRPJ trimestral e CSLL mensal de outro trimestre", {},
             {D("01", "208901", "T", "2009", "01"), D("05", "248401", "M", "2009", "04")},
             {"001380 248401"});
        // IPI of ten-day and monthly variations: the month alone decides.
        caso("IPI decendial e mensal no mesmo mês", {},
             {IPI("109701", "X", "01", "01"), IPI("109702", "M", "01", "00")},
             {"001220 109701", "001220 109702"});
        caso("IPI decendial e mensal de estabelecimentos diferentes", {},
             {IPI("109701", "X", "01", "01"),
              IPI("109702", "M", "01", "00", SufixoEstabelecimento("0003"))},
             {"001220 109701", "001220 109702"});
        caso("IPI decendial e mensal em meses diferentes", {},
             {IPI("109701", "X", "01", "01"), IPI("109702", "M", "02", "00")}, {});
        caso("IPI de dois códigos decendiais no mesmo mês", {},
             {IPI("109701", "X", "01", "01"), IPI("102001", "X", "01", "01")}, {});
        // SCP debts and the SCP flag.
        caso("débito de SCP sem a indicação", {}, {D("01", "208908", "T", "2009", "01")},
             {"001430 208908"});
        caso("débito de SCP com a indicação", {{"In_PJ_SCP", 1}},
             {D("01", "208908", "T", "2009", "01")}, {});
        caso("indicação de SCP sem débitos de SCP", {{"In_PJ_SCP", 1}},
             {D("01", "208901", "T", "2009", "01")}, {"001420 "});
        caso("débito de SCP do tipo 2 sem a indicação", {},
             {D("01", "208901", "T", "2009", "01"),
              D("01", "208908", "T", "2008", "04", "00", {{"In_Tipo", "2"}})},
             {"001430 208908"});
        caso("PIS de SCP de cooperativa de crédito", {{"In_Qualificacao", "05"}},
             {D("06", "810908", "M", "2009", "01")}, {"001430 810908"});
        // RET.
        caso("RET sem a indicação", {}, {RET("409501", "01")}, {"001445 "});
        caso("RET unificado e IRPJ do RET no mesmo mês", ComRET,
             {RET("409501", "01"), RET("411201", "01")}, {"002755 409501", "002755 411201"});
        caso("RET unificado e IRPJ do RET em meses diferentes", ComRET,
             {RET("409501", "01"), RET("411201", "02")}, {});
        caso("RET unificado e IRPJ do RET de outra incorporação", ComRET,
             {RET("409501", "01"), RET("411201", "01", CNPJDeclarante)}, {});
        caso("dois tributos do RET no mesmo mês", ComRET,
             {RET("411201", "01"), RET("413801", "01")}, {});
    }
    void cruzadas() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa(QStringLiteral("10")), esperados);
    }

    // Rows of the checks across debts carry the establishment of IPI and the incorporation
    // of RET; the rows of groups 03 and 10 are shown with the identifier.
    void cruzadasComIdentificador() {
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), ComRET));
        InsereDebito(id, IPI("109701", "X", "01", "01"));
        InsereDebito(id, IPI("109702", "M", "01", "00"));
        InsereDebito(id, RET("409501", "03"));
        InsereDebito(id, RET("416601", "03"));
        QVERIFY(VerificaPendencias(id));
        for (const QSqlRecord& linha : LinhasErro(QStringLiteral("001220"))) {
            QCOMPARE(linha.value("In_Grupo_Tributo").toString(), QStringLiteral("03"));
            QCOMPARE(linha.value("Nu_CNPJ_Estabelecimento").toString(), Estabelecimento);
            QCOMPARE(linha.value("In_Tipo_Formato_Mensagem").toString(), QStringLiteral("09"));
        }
        const QList<QSqlRecord> ret = LinhasErro(QStringLiteral("002755"));
        QCOMPARE(ret.size(), 2);
        for (const QSqlRecord& linha : ret) {
            QCOMPARE(linha.value("Nu_CNPJ_Incorporacao").toString(), Incorporacao);
            QCOMPARE(linha.value("Nu_CNPJ_Estabelecimento").toString(), QString());
            QCOMPARE(linha.value("No_Pa").toString(), QStringLiteral("Março / 2009"));
            QCOMPARE(linha.value("In_Tipo_Formato_Mensagem").toString(), QStringLiteral("09"));
        }
    }

    void tipo2_data() {
        colunas();
        const Colunas tipo2 = {{"In_Tipo", "2"}};
        caso("IRPJ de formas diferentes", {},
             {D("01", "208901", "T", "2008", "04", "00", tipo2),
              D("01", "022001", "T", "2008", "04", "00", tipo2)},
             {"001980 022001", "001980 208901"});
        caso("IRPJ da mesma forma", {},
             {D("01", "208901", "T", "2008", "04", "00", tipo2),
              D("01", "208902", "T", "2008", "03", "00", tipo2)},
             {});
        caso("IRPJ de SCP fora", {{"In_PJ_SCP", 1}},
             {D("01", "208901", "T", "2008", "04", "00", tipo2),
              D("01", "022008", "T", "2008", "04", "00", tipo2)},
             {});
        caso("CSLL de formas diferentes", {},
             {D("05", "237201", "T", "2008", "04", "00", tipo2),
              D("05", "601201", "T", "2008", "04", "00", tipo2)},
             {"002000 237201", "002000 601201"});
        caso("um IRPJ e uma CSLL", {},
             {D("01", "208901", "T", "2008", "04", "00", tipo2),
              D("05", "601201", "T", "2008", "04", "00", tipo2)},
             {});
        caso("não com débitos incompletos", {},
             {D("01", "", "T", "2009", "01"), D("01", "208901", "T", "2008", "04", "00", tipo2),
              D("01", "022001", "T", "2008", "04", "00", tipo2)},
             {});
    }
    void tipo2() {
        QFETCH(QStringList, esperados);
        QCOMPARE(executa(QStringLiteral("20")), esperados);
    }

    // The fifth-week row names the month the week belongs to.
    void quintaSemanaNomeiaOMesSeguinte() {
        const int id = InsereDeclaracao(Com(
            DeclaracaoCorreta(),
            {{"In_sofg", "200902"}, {"Da_Periodo_Inicial", "0107"}, {"Da_Periodo_Final", "3112"}}));
        // 1 October 2009 was a Thursday: the 31st is a Saturday.
        InsereDebito(id, D("04", "115001", "S", "2009", "10", "05"));
        // 1 November 2009 was a Sunday.
        InsereDebito(id, D("04", "115001", "S", "2009", "11", "05"));
        QVERIFY(VerificaPendencias(id));
        const QList<QSqlRecord> linhas = LinhasErro(QStringLiteral("001240"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().value("No_Pa").toString(),
                 QStringLiteral("5ª Semana / Novembro / 2009"));
        QVERIFY(linhas.first()
                    .value("No_Mensagem")
                    .toString()
                    .contains(QStringLiteral("mês de Dezembro")));
    }

    // A debt without revenue code is reported on its own group and period.
    void debitoSemCodigoNoSeuPeriodo() {
        const int id = InsereDeclaracao();
        InsereDebito(id, D("02", "056101", "M", "2009", "01"));
        InsereDebito(id, D("02", "", "M", "2009", "02"));
        QVERIFY(VerificaPendencias(id));
        const QList<QSqlRecord> linhas = LinhasErro(QStringLiteral("001560"));
        QCOMPARE(linhas.size(), 1);
        QCOMPARE(linhas.first().value("In_Grupo_Tributo").toString(), QStringLiteral("02"));
        QCOMPARE(linhas.first().value("Co_Receita").toString(), QString());
        QCOMPARE(linhas.first().value("No_Pa").toString(), QStringLiteral("Fevereiro / 2009"));
    }
};

QTEST_GUILESS_MAIN(TesteVerificacaoDebitos)
#include "tst_verificacao_debitos.moc"
