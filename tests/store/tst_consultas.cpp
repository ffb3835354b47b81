// Query builders, lookups, counters, the current records and the dictionary loaders.
#include "store/banco.h"
#include "store/consultas.h"
#include "store/dicionario.h"
#include "store/records.h"
#include "store/valores.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

namespace {

int Insere(const QString& sql) {
    QSqlQuery consulta(Banco());
    if (!consulta.exec(sql))
        qWarning() << sql;
    return consulta.lastInsertId().toInt();
}

} // namespace

class TesteConsultas : public QObject {
    Q_OBJECT

private slots:
    // Each case works on a fresh copy of the template database.
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        LimpaRegistrosCorrentes();
        for (const char* tabela : {"TRIBUTO_GRUPO", "DIC_FICHAS", "DIC_PASTAS", "DIC_SIMBOLO"})
            QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    }
    void cleanup() { m_diretorio.reset(); }

    void montaSQLFicha_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<bool>("vazia");
        QTest::newRow("DECLARACAO") << "DECLARACAO" << "" << "" << false;
        QTest::newRow("TRIBUTO") << "TRIBUTO" << "" << "" << false;
        QTest::newRow("REPRESENTANTE") << "REPRESENTANTE_RESPONSAVEL" << "" << "" << false;
        QTest::newRow("debito minúsculo") << "debito" << "1" << "" << false;
        QTest::newRow("DEBITO sem tipo") << "DEBITO" << " " << "" << false;
        QTest::newRow("DEBITO VP") << "DEBITO" << "1" << "VP" << false;
        QTest::newRow("DEBITO CVQ") << "DEBITO" << "2" << "CVQ" << false;
        QTest::newRow("DEBITO opção estranha") << "DEBITO" << "1" << "XYZ" << true;
        for (const char* tabela : {"PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                                   "DEDUCAO_COM_DARF", "SUSPENSAO", "PARCELAMENTO_FORMALIZADO", "QUOTA",
                                   "QUOTA_PAGAMENTO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF",
                                   "QUOTA_COMPENSACAO_SEM_DARF", "DIC_FICHAS"})
            QTest::newRow(tabela) << tabela << "" << "" << false;
        QTest::newRow("CB_UF") << "CB_UF" << "" << "" << false;
        QTest::newRow("CB_UF IMP") << "CB_UF" << "" << "IMP" << false;
        QTest::newRow("CB_NATUREZA_JURIDICA IMP") << "CB_NATUREZA_JURIDICA" << "" << "IMP" << false;
        QTest::newRow("CB_ATIVIDADE_ECONOMICA") << "CB_ATIVIDADE_ECONOMICA" << "" << "" << false;
        QTest::newRow("CB_UF outra opção") << "CB_UF" << "" << "X" << true;
        QTest::newRow("QUOTA_DESCONHECIDA") << "QUOTA_DESCONHECIDA" << "" << "" << true;
        QTest::newRow("tabela desconhecida") << "CB_MENSAGENS" << "" << "" << true;
    }
    // Every text that is built runs on the real schema; unknown cases give nothing.
    void montaSQLFicha() {
        QFETCH(QString, tabela);
        QFETCH(QString, tipo);
        QFETCH(QString, opcao);
        QFETCH(bool, vazia);
        const ConsultaSQL consulta = MontaSQLFicha(tabela, 1, tipo, opcao, QStringLiteral("SP"));
        QCOMPARE(consulta.vazia(), vazia);
        if (!vazia)
            QVERIFY2(Executa(consulta).isActive(), qPrintable(consulta.texto));
    }

    void montaSQLFichaLeOsDados() {
        const int declaracao = Insere(QStringLiteral(
            "INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, No_Nome_Empresarial) VALUES ('11222333000181', '200901', 'ACME')"));
        Insere(QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao, No_Representante) VALUES (%1, 'JOAO')").arg(declaracao));
        Insere(QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('01', 'IRPJ', 'Imposto de Renda Pessoa Jurídica')"));
        for (const char* valores : {"'1','01','220401','2009','01'", "'1','01','220401','2008','12'",
                                    "'2','01','220401','2008','11'", "'1','01','010101','2009','02'"})
            Insere(QStringLiteral("INSERT INTO DEBITO (id_declaracao, In_Tipo, In_Grupo_Tributo, Co_Receita, In_Ano_Apuracao, In_Mes_Apuracao) "
                                  "VALUES (%1, %2)").arg(declaracao).arg(QLatin1String(valores)));
        // Another declaration's representative must not multiply the rows.
        const int outra = Insere(QStringLiteral(
            "INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('99888777000100', '200901')"));
        Insere(QStringLiteral("INSERT INTO REPRESENTANTE_RESPONSAVEL (id_declaracao) VALUES (%1)").arg(outra));

        QSqlQuery declaracaoLida = Executa(MontaSQLFicha(QStringLiteral("DECLARACAO"), declaracao));
        QVERIFY(declaracaoLida.next());
        QCOMPARE(declaracaoLida.record().value(QStringLiteral("No_Representante")).toString(), QStringLiteral("JOAO"));
        QVERIFY(!declaracaoLida.next());

        QSqlQuery debitos = Executa(MontaSQLFicha(QStringLiteral("DEBITO"), declaracao, QStringLiteral("1")));
        QStringList ordem;
        while (debitos.next())
            ordem << debitos.record().value(QStringLiteral("Co_Receita")).toString() + QLatin1Char('/') +
                         debitos.record().value(QStringLiteral("In_Ano_Apuracao")).toString() +
                         debitos.record().value(QStringLiteral("In_Mes_Apuracao")).toString();
        QCOMPARE(ordem, (QStringList{"010101/200902", "220401/200812", "220401/200901"}));

        RegDeclaracao()->id = declaracao;
        ContaDebitosPorGrupo();
        QCOMPARE(DebitosPorGrupo()[0], 3);
        QCOMPARE(DebitosPorGrupo()[1], 0);
    }

    void contaDeclaracoesSoNormais() {
        Insere(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('1', '200901')"));
        Insere(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, In_Operacao) VALUES ('2', '200901', 3)"));
        Insere(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, In_Decla_Excluida) VALUES ('3', '200901', 7)"));
        QCOMPARE(ContaDeclaracoes(), 1);
    }

    void consultas() {
        QCOMPARE(NomeSituacao(QStringLiteral("1")), QStringLiteral("Extinção"));
        QCOMPARE(NomeSituacao(QStringLiteral("5"), 2), QStringLiteral("CISAOTOTAL"));
        QCOMPARE(NomeSituacao(QStringLiteral("7")), QString());
        QCOMPARE(NomeSituacao(QString()), QString());
        // Values never become SQL.
        QCOMPARE(NomeQualificacao(QStringLiteral("' OR '1'='1")), QString());
        Insere(QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('06', 'PIS/PASEP', 'Contribuição para o PIS/Pasep')"));
        QCOMPARE(GrupoTributo(1, QStringLiteral("06")), QStringLiteral("PIS/PASEP"));
        QCOMPARE(GrupoTributo(2, {}, QStringLiteral("PIS/PASEP")), QStringLiteral("06"));
        QCOMPARE(GrupoTributo(3, {}, {}, {}), QString());
        QCOMPARE(GrupoTributo(3, QStringLiteral("06")), QStringLiteral("Contribuição para o PIS/Pasep"));
        QCOMPARE(ValorColuna(QStringLiteral("CB_SITUACAO"), QStringLiteral("No_Situacao"),
                             ConsultaSQL{QStringLiteral("In_Situacao = :s"), {}}.vincula(QStringLiteral(":s"), QStringLiteral("2"))),
                 QStringLiteral("Fusão"));
        QCOMPARE(ValorColuna(QStringLiteral("CB_SITUACAO; DROP TABLE HEADER"), QStringLiteral("x"), {}), QString());
    }

    void somasExatas() {
        const int declaracao = Insere(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('1', '200901')"));
        const int debito = Insere(QStringLiteral("INSERT INTO DEBITO (id_declaracao) VALUES (%1)").arg(declaracao));
        for (int i = 0; i < 10; ++i)   // ten times 0,10
            Insere(QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (id_debito, In_Seq_Reg, Va_Principal, Va_Juros) VALUES (%1, %2, 1000, 1)").arg(debito).arg(i));
        QCOMPARE(SomaColunas(QStringLiteral("PAGAMENTO_COM_DARF"), {QStringLiteral("Va_Principal")}, debito),
                 Moeda::deCentavos(100));
        QCOMPARE(SomaColunas(QStringLiteral("PAGAMENTO_COM_DARF"),
                             {QStringLiteral("Va_Principal"), QStringLiteral("Va_Juros")}, debito),
                 Moeda::deDecimosMilesimos(10010));
        QCOMPARE(SomaColunas(QStringLiteral("PAGAMENTO_COM_DARF"), {QStringLiteral("Va_Principal")}, debito + 1), Moeda{});
    }

    void registrosCorrentes() {
        const int declaracao = Insere(QStringLiteral(
            "INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg, No_Nome_Empresarial, In_Retificadora, In_BS_Mes3) "
            "VALUES ('11222333000181', '200902', 'ACME', 1, 1)"));
        QSqlQuery linha = Executa({QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = %1").arg(declaracao), {}});
        QVERIFY(linha.next());
        RegDeclaracao().carrega(linha.record());
        QCOMPARE(RegDeclaracao()->id, declaracao);
        QCOMPARE(RegDeclaracao()->nomeEmpresarial.texto().size(), 115);
        QCOMPARE(RegDeclaracao()->nomeEmpresarial.aparado(), QStringLiteral("ACME"));
        QVERIFY(RegDeclaracao()->retificadora);
        QVERIFY(RegDeclaracao()->balancoSuspensaoMes[2]);
        QVERIFY(!RegDeclaracao()->balancoSuspensaoMes[0]);

        RegDeclaracao().guardaCopia();
        RegDeclaracao().limpa();
        QCOMPARE(RegDeclaracao()->id, 0);
        RegDeclaracao().restauraCopia();
        QCOMPARE(RegDeclaracao()->cnpj.aparado(), QStringLiteral("11222333000181"));

        // A debt row read without some columns keeps the fields it does not bring.
        RegDebito()->receita = QStringLiteral("220401");
        QCOMPARE(RegDebito()->qtdQuotas, QStringLiteral("0"));
        QSqlQuery parcial = Executa({QStringLiteral("SELECT 7 AS id_debito, '2' AS In_Tipo"), {}});
        QVERIFY(parcial.next());
        RegDebito().carrega(parcial.record());
        QCOMPARE(RegDebito()->idDebito, 7);
        QCOMPARE(RegDebito()->tipo, QStringLiteral("2"));
        QCOMPARE(RegDebito()->receita, QStringLiteral("220401"));
        LimpaRegistrosCorrentes();
        QCOMPARE(RegDebito()->receita, QString());
        QCOMPARE(RegDebito()->qtdQuotas, QStringLiteral("0"));
    }

    void dicionario() {
        Insere(QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('02', 'IRRF', 'Imposto de Renda Retido na Fonte')"));
        Insere(QStringLiteral("INSERT INTO TRIBUTO_GRUPO VALUES ('01', 'IRPJ', 'Imposto de Renda Pessoa Jurídica')"));
        Insere(QStringLiteral("INSERT INTO DIC_PASTAS VALUES ('02', 'Débitos/Créditos')"));
        Insere(QStringLiteral("INSERT INTO DIC_FICHAS (Nu_Ficha, Nu_Pasta, No_Descricao, No_Tabela, Nu_Pri_Lin_Util_col2) "
                              "VALUES ('10', '02', 'Débito', 'DEBITO', 4)"));
        Insere(QStringLiteral("INSERT INTO DIC_SIMBOLO VALUES (3, 'R$')"));
        QVERIFY(CarregaDicionario());
        const Dicionario& dicionario = DicionarioCarregado();
        QCOMPARE(dicionario.gruposTributo, (QStringList{"IRRF", "IRPJ"}));   // table order
        QCOMPARE(dicionario.grupoPorCodigo.value(1), QStringLiteral("IRPJ"));
        QCOMPARE(dicionario.simbolos.value(3), QStringLiteral("R$"));
        QVERIFY(dicionario.ficha(QStringLiteral("10")));
        QCOMPARE(dicionario.ficha(QStringLiteral("10"))->pasta, QStringLiteral("Débitos/Créditos"));
        QCOMPARE(dicionario.ficha(QStringLiteral("10"))->colunas[1].primeiraLinhaUtil, 4);
    }

    void modeloVinculado() {
        QSqlQueryModel modelo;
        QVERIFY(VinculaModelo(modelo, SQLTabelaEscolha(QStringLiteral("CB_SITUACAO"), {}, QStringLiteral(" ORDER BY In_Situacao DESC"))));
        QCOMPARE(modelo.rowCount(), 7);
        QCOMPARE(modelo.record(0).value(QStringLiteral("In_Situacao")).toString(), QStringLiteral("6"));
        QVERIFY(!VinculaModelo(modelo, SQLTabelaEscolha(QStringLiteral("CB_UF;"))));
        for (int filtro = 0; filtro <= 4; ++filtro)
            QVERIFY(VinculaModelo(modelo, SQLTiposProcesso(QStringLiteral("CB_TIPO_PROCESSO"), filtro)));
        QVERIFY(VinculaModelo(modelo, SQLTabelaEscolha(QStringLiteral("CB_PAMES"), QStringLiteral("NOVA"))));
        QVERIFY(VinculaModelo(modelo, SQLReceitasDoGrupo(QStringLiteral("TRIBUTO"), QStringLiteral("01"))));
        QVERIFY(VinculaModelo(modelo, SQLRegistrosDebitoCorrente(QStringLiteral("SUSPENSAO"))));
    }

    void valores_data() {
        QTest::addColumn<QString>("obtido");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("original 1") << OriginalOuRetificadora(false, 1) << "Original";
        QTest::newRow("retificadora 2") << OriginalOuRetificadora(true, 2) << "RETIF";
        QTest::newRow("retificadora 3") << OriginalOuRetificadora(true, 3) << "1";
        QTest::newRow("quinzena 15") << QuinzenaDoDia(QStringLiteral("15/03")) << "1";
        QTest::newRow("quinzena 16") << QuinzenaDoDia(QStringLiteral("16")) << "2";
        QTest::newRow("decêndio 10") << DecendioDoDia(QStringLiteral("10")) << "1";
        QTest::newRow("decêndio 11") << DecendioDoDia(QStringLiteral("11")) << "2";
        QTest::newRow("decêndio 21") << DecendioDoDia(QStringLiteral("21")) << "3";
        QTest::newRow("metade 06") << MetadeDaLista(QStringLiteral("06"), 0) << "01";
        QTest::newRow("metade 07") << MetadeDaLista(QStringLiteral("07"), 0) << "02";
        QTest::newRow("metade 03 seletor 1") << MetadeDaLista(QStringLiteral("03"), 1) << "02";
        QTest::newRow("metade 05 seletor 1") << MetadeDaLista(QStringLiteral("05"), 1) << "00";
        QTest::newRow("metade 13") << MetadeDaLista(QStringLiteral("13"), 0) << "00";
    }
    void valores() {
        QFETCH(QString, obtido);
        QFETCH(QString, esperado);
        QCOMPARE(obtido, esperado);
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteConsultas)
#include "tst_consultas.moc"
