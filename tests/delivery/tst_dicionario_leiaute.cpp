// The layout dictionary as shipped: the rules that make the delivery file well formed, the
// sheets the writer walks, and the agreement of the writer's and the import's walks over the
// columns of every sheet.
#include "store/banco.h"
#include "store/consultas.h"
#include "store/dicionario.h"
#include "store/linhas_leiaute.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// The sheets whose records the import reads back field by field.
const QStringList FichasLidas = {"02", "03", "10", "11", "12", "13", "14",
                                 "15", "16", "30", "31", "32", "33"};

// Formats whose text does not depend on the column's value.
bool FormatoConstante(int formato) {
    return formato == 1 || formato == 20;
}
// Formats the writer appends nothing for.
bool FormatoSemTexto(int formato) {
    return formato == 0 || formato == 9 || formato == 30;
}

// The columns of a sheet's table as the writer's row source returns them.
QStringList ColunasDaFonte(const QString& tabela) {
    QSqlQuery consulta =
        Executa(tabela == QLatin1String("DEBITO")
                    ? MontaSQLFicha(tabela, -1, QStringLiteral("1"), QStringLiteral("VP"))
                    : MontaSQLFicha(tabela, -1));
    QStringList nomes;
    const QSqlRecord registro = consulta.record();
    for (int i = 0; i < registro.count(); ++i)
        nomes << registro.fieldName(i);
    return nomes;
}

// What one walk does with one line: the column it reads or stores (-1 for none) and the
// characters of the line it covers.
struct Passo {
    int ordem = 0;
    int coluna = -1;
    int inicio = 0;
    int tamanho = 0;
};

// The writer's walk (record assembly): from the first field after the key, skipping
// format-0 lines without a column; a quota record starts at its last three fields with the
// column cursor at 10.  Only lines whose text depends on the value count as reading.
QList<Passo> PassosDoEscritor(const QString& ficha, const QList<LinhaLeiaute>& linhas) {
    const LinhaLeiaute& f = linhas.first();
    int cursor = f.priCpoTabela;
    qsizetype i = 0;
    while (i < linhas.size() && linhas[i].ordemLayout != f.priCpoLayout)
        ++i;
    if (ficha == QLatin1String("30")) {
        while (i < linhas.size() && linhas[i].ordemLayout != f.ultCpoLayout - 2)
            ++i;
        cursor = 10;
    }
    int posicao = TamanhoChave(ficha) + 1;
    int atual = -1;
    QList<Passo> passos;
    for (; i < linhas.size(); ++i) {
        const LinhaLeiaute& l = linhas[i];
        const int formato = l.formato[0];
        if (formato == 0)
            continue;
        if (cursor <= f.ultCpoTabela)
            atual = cursor;
        const int tamanho = FormatoSemTexto(formato) ? 0 : (formato == 22 ? 1 : l.tamanho);
        const bool le = !FormatoConstante(formato) && !FormatoSemTexto(formato);
        passos.append({l.ordemLayout, le ? atual : -1, posicao, tamanho});
        posicao += tamanho;
        ++cursor;
    }
    return passos;
}

// The import's walk: a column for every line from the first field after the key; the
// characters move on by the width except on format 9; only fields up to the third-last
// are stored, and formats 0 and 30 store nothing.
QList<Passo> PassosDoLeitor(const QList<LinhaLeiaute>& linhas) {
    const LinhaLeiaute& f = linhas.first();
    int coluna = f.priCpoTabela;
    qsizetype i = 0;
    while (i < linhas.size() && linhas[i].ordemLayout != f.priCpoLayout)
        ++i;
    int posicao = i < linhas.size() ? linhas[i].posInicial : 0;
    QList<Passo> passos;
    for (; i < linhas.size(); ++i) {
        const LinhaLeiaute& l = linhas[i];
        const int formato = l.formato[0];
        // Up to the filler before the check value; a record without a filler there (the
        // compensation with DARF) keeps its last field too.
        const bool antesDoControle =
            l.ordemLayout <= f.ultCpoLayout - 2 || (l.ordemLayout == f.ultCpoLayout - 1 && formato != 1);
        const bool guarda = l.ordemLayout >= f.priCpoLayout && antesDoControle && formato != 0 &&
                            formato != 30;
        passos.append({l.ordemLayout, guarda ? coluna : -1, posicao, formato == 9 ? 0 : l.tamanho});
        if (formato != 9)
            posicao += l.tamanho;
        ++coluna;
    }
    return passos;
}

} // namespace

class TesteDicionarioLeiaute : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
        QVERIFY(fichas);
        m_fichas = *fichas;
    }
    void cleanupTestCase() { m_diretorio.reset(); }

    // The rows the writer walks: "01" first with the length of "R01", the debt's 14
    // followers, and the receipt block at the end.
    void ordemDasFichas() {
        QStringList numeros;
        for (const FichaDicionario& f : m_fichas)
            numeros << f.numero;
        QCOMPARE(m_fichas.first().numero, QStringLiteral("01"));
        QCOMPARE(m_fichas.first().tamanhoRegistro, 81);

        const qsizetype debito = numeros.indexOf(QStringLiteral("10"));
        QCOMPARE(numeros.mid(debito + 1, 14),
                 (QStringList{"11", "12", "13", "14", "15", "16", "17", "26", "27", "28", "30",
                              "31", "32", "33"}));

        QList<int> recibo;
        for (qsizetype i = m_fichas.size() - 5; i < m_fichas.size(); ++i)
            recibo << m_fichas[i].tamanhoRegistro;
        QCOMPARE(recibo, (QList<int>{215, 522, 158, 144, 0}));

        // Only the company data, the representatives and the debts are visited at the top.
        QStringList visitadas;
        for (qsizetype i = 1; i < m_fichas.size(); ++i) {
            const FichaDicionario& f = m_fichas[i];
            if (f.seqApresentacao != 0 && f.seqApresentacao != 22 && f.seqApresentacao < 24 &&
                f.tamanhoRegistro != 0)
                visitadas << f.numero;
        }
        QCOMPARE(visitadas, (QStringList{"02", "03", "10"}));
    }

    // Length, positions, descriptions and the one-to-one run of columns, for every sheet
    // with records (and for "R01" and the receipt block, whose lines describe the layout).
    void invariantes_data() {
        QTest::addColumn<QString>("ficha");
        for (const FichaDicionario& f : m_fichas)
            if (f.tamanhoRegistro != 0)
                QTest::newRow(qPrintable(f.numero)) << f.numero;
    }
    void invariantes() {
        QFETCH(QString, ficha);
        const std::optional<QList<LinhaLeiaute>> lidas = SQLDicFichasDicLinhas(ficha);
        QVERIFY(lidas && !lidas->isEmpty());
        const QList<LinhaLeiaute>& linhas = *lidas;
        const LinhaLeiaute& f = linhas.first();
        const bool recibo = f.priCpoLayout == 1;
        const int chave = recibo ? 0 : TamanhoChave(ficha);

        // Key + fields (formats 0, 9 and 30 take no room, 22 one) + check value + CR LF.
        int soma = 0;
        for (const LinhaLeiaute& l : linhas) {
            if (l.ordemLayout < f.priCpoLayout || FormatoSemTexto(l.formato[0]))
                continue;
            soma += l.formato[0] == 22 ? 1 : l.tamanho;
        }
        QCOMPARE(chave + soma + 10 + 2, f.tamanhoRegistro);

        // Consecutive positions from 1; the key lines end where the key ends; the check value
        // is the last line; every line is described and found by its field number.
        int posicao = 1;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const LinhaLeiaute& l = linhas[i];
            QCOMPARE(l.ordemLayout, int(i + 1));
            QCOMPARE(l.linhaCorrida, l.ordemLayout);
            QCOMPARE(l.tipoApresentacao, 3);
            QVERIFY2(!l.descricao.trimmed().isEmpty(), qPrintable(QString::number(l.ordemLayout)));
            if (l.tamanho == 0)
                continue;
            QCOMPARE(l.posInicial, posicao);
            QCOMPARE(l.posFinal, posicao + l.tamanho - 1);
            posicao += l.tamanho;
            if (l.ordemLayout == f.priCpoLayout - 1)
                QCOMPARE(l.posFinal, chave);
        }
        QCOMPARE(linhas.last().formato[0], 0);
        QCOMPARE(linhas.last().tamanho, 10);
        QCOMPARE(posicao - 1, f.tamanhoRegistro - 2);
        if (recibo)
            return;

        // Field lines with a format other than 0 take the columns of the run one by one;
        // beyond the run only constant formats may follow.
        int coluna = f.priCpoTabela;
        for (const LinhaLeiaute& l : linhas) {
            if (l.ordemLayout < f.priCpoLayout || l.formato[0] == 0)
                continue;
            if (coluna > f.ultCpoTabela)
                QVERIFY2(FormatoConstante(l.formato[0]),
                         qPrintable(QString::number(l.ordemLayout)));
            ++coluna;
        }
        QVERIFY(coluna > f.ultCpoTabela);
    }

    // Every column the writer takes a value from is stored back by the import into the same
    // column, from the same characters; the import stores into no other column except those it
    // sets afterwards on its own.
    void caminhoDoLeitor_data() {
        QTest::addColumn<QString>("ficha");
        for (const QString& ficha : FichasLidas)
            QTest::newRow(qPrintable(ficha)) << ficha;
    }
    void caminhoDoLeitor() {
        QFETCH(QString, ficha);
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(ficha);
        QVERIFY(linhas && !linhas->isEmpty());
        const QStringList colunas = ColunasDaFonte(linhas->first().tabela);
        const QList<Passo> escritor = PassosDoEscritor(ficha, *linhas);
        const QList<Passo> leitor = PassosDoLeitor(*linhas);

        QHash<int, Passo> lidoPor;
        for (const Passo& p : leitor)
            lidoPor.insert(p.ordem, p);
        QSet<int> levadas;
        for (const Passo& e : escritor) {
            if (e.coluna < 0)
                continue;
            levadas.insert(e.coluna);
            QVERIFY2(lidoPor.contains(e.ordem),
                     qPrintable(QStringLiteral("campo %1").arg(e.ordem)));
            const Passo l = lidoPor.value(e.ordem);
            QVERIFY2(l.coluna == e.coluna,
                     qPrintable(QStringLiteral("campo %1: escrito de %2, lido para %3")
                                    .arg(e.ordem)
                                    .arg(colunas.value(e.coluna), colunas.value(l.coluna))));
            QCOMPARE(l.inicio, e.inicio);
            QCOMPARE(l.tamanho, e.tamanho);
        }
        // Columns the import fills after reading the record: the debt's type and the order
        // of a suspension's reason.
        const QStringList derivadas = {QStringLiteral("In_Tipo"),
                                       QStringLiteral("In_Motivo_Suspensao_Ordem")};
        for (const Passo& l : leitor)
            if (l.coluna >= 0 && !levadas.contains(l.coluna))
                QVERIFY2(derivadas.contains(colunas.value(l.coluna)),
                         qPrintable(QStringLiteral("campo %1 grava %2")
                                        .arg(l.ordem)
                                        .arg(colunas.value(l.coluna))));
    }

    // The columns behind the fields, by name: the schema's order and the dictionary agree, and
    // the field numbers are those the import reports.
    void colunasPorCampo_data() {
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<QStringList>("nomes");
        const QStringList pagamento = {
            "Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Da_Vencimento", "Nu_Referencia",
            "Va_Principal",        "Va_Multa",     "Va_Juros",   "Va_Total_DARF", "Va_Pago_Debito"};
        const QStringList compensacao = {"Da_Periodo_Apuracao",
                                         "Nu_CPF_CNPJ_DARF",
                                         "Co_Receita",
                                         "Da_Vencimento",
                                         "Va_Compensado_Debito",
                                         "Va_Principal",
                                         "Va_Multa",
                                         "Va_Juros",
                                         "Va_Total_DARF",
                                         "In_Tipo_processo",
                                         "Nu_Processo",
                                         "In_Medida_Judicial",
                                         "Nu_Vara",
                                         "No_Municipio",
                                         "Co_UF",
                                         "Nu_Referencia"};
        const QStringList outras = {"In_Origem_Credito",  "Va_Compensado_Debito",
                                    "In_Tipo_processo",   "Nu_Processo",
                                    "In_Medida_Judicial", "Nu_Vara",
                                    "No_Municipio",       "Co_UF"};
        QTest::newRow("01") << "01" << 6
                            << QStringList{"Da_Periodo_Inicial",
                                           "Da_Periodo_Final",
                                           "In_Retificadora",
                                           "Nu_Retificada",
                                           "In_PJ_Inativa",
                                           "In_Forma_Tributacao_T1",
                                           "In_Forma_Tributacao_T2",
                                           "In_Qualificacao",
                                           "In_Balanco_Suspensao",
                                           "In_BS_Mes1",
                                           "In_BS_Mes2",
                                           "In_BS_Mes3",
                                           "In_BS_Mes4",
                                           "In_BS_Mes5",
                                           "In_BS_Mes6",
                                           "In_PJ_SCP",
                                           "In_RET",
                                           "In_RET_Afetacao",
                                           "In_PJ_Obrigada_Ano_Anterior"};
        QTest::newRow("02") << "02" << 6
                            << QStringList{"No_Nome_Empresarial",
                                           "Co_Natureza_Juridica",
                                           "No_Logradouro",
                                           "Nu_Numero",
                                           "No_Complemento",
                                           "No_Bairro",
                                           "No_Municipio",
                                           "Co_UF_Logradouro",
                                           "Nu_CEP_UF_Logradouro",
                                           "Nu_DDD_Logradouro",
                                           "Nu_Telefone",
                                           "Nu_DDD_Fax",
                                           "Nu_Fax",
                                           "Nu_Caixa_Postal",
                                           "Co_UF_Caixa_Postal",
                                           "Nu_CEP_Caixa_Postal",
                                           "No_Email"};
        QTest::newRow("03") << "03" << 6
                            << QStringList{"No_Representante",
                                           "Nu_CPF_Representante",
                                           "Nu_DDD_Telefone_Representante",
                                           "Nu_Telefone_Representante",
                                           "Nu_Ramal_Representante",
                                           "Nu_DDD_Fax_Representante",
                                           "Nu_Fax_Representante",
                                           "No_Email_Representante",
                                           "No_Responsavel",
                                           "Nu_CPF_Responsavel",
                                           "Nu_CRC_Responsavel",
                                           "Co_UF_CRC_Responsavel",
                                           "Nu_DDD_Telefone_Responsavel",
                                           "Nu_Telefone_Responsavel",
                                           "Nu_Ramal_Responsavel",
                                           "Nu_DDD_Fax_Responsavel",
                                           "Nu_Fax_responsavel",
                                           "No_Email_Responsavel"};
        QTest::newRow("10") << "10" << 6
                            << QStringList{"In_Grupo_Tributo",
                                           "Co_Receita",
                                           "In_Periodicidade",
                                           "In_Ano_Apuracao",
                                           "In_Mes_Apuracao",
                                           "In_Dia_Apuracao",
                                           "Nu_CNPJ_Estabelecimento",
                                           "Nu_CNPJ_Incorporacao",
                                           "In_Tipo",
                                           "Va_Debito",
                                           "In_saldo_quotas",
                                           QString::fromUtf8("In_Balanço_Redução"),
                                           "Nu_Qtd_Quotas"};
        QTest::newRow("11") << "11" << 15 << pagamento;
        QTest::newRow("12") << "12" << 15 << compensacao;
        QTest::newRow("13") << "13" << 15 << outras;
        QTest::newRow("14") << "14" << 15
                            << QStringList{"Va_Suspenso_Debito",
                                           "In_Motivo_Suspensao",
                                           "In_Tipo_Suspensao",
                                           "In_Motivo_Suspensao_Ordem",
                                           "Nu_Processo",
                                           "Nu_Vara",
                                           "No_Municipio",
                                           "Co_UF",
                                           "Co_Identificacao_Deposito",
                                           "Da_Periodo_Apuracao",
                                           "Nu_CNPJ",
                                           "Co_Receita",
                                           "Da_Vencimento",
                                           "Va_Principal",
                                           "Va_Multa",
                                           "Va_Juros"};
        QTest::newRow("15") << "15" << 15 << QStringList{"Nu_Processo", "Va_Parcelado_Debito"};
        QTest::newRow("16")
            << "16" << 15
            << QStringList{"Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Da_Vencimento",
                           "Nu_Referencia",       "Va_Principal", "Va_Multa",   "Va_Juros",
                           "Va_Deducao_Debito"};
        QTest::newRow("30") << "30" << 14 << QStringList{"Nu_Quota"};
        QTest::newRow("31") << "31" << 15 << pagamento;
        QTest::newRow("32") << "32" << 15 << compensacao;
        QTest::newRow("33") << "33" << 15 << outras;
    }
    void colunasPorCampo() {
        QFETCH(QString, ficha);
        QFETCH(int, primeiro);
        QFETCH(QStringList, nomes);
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(ficha);
        QVERIFY(linhas && !linhas->isEmpty());
        const LinhaLeiaute& f = linhas->first();
        QCOMPARE(f.priCpoLayout, primeiro);
        const QStringList colunas = ColunasDaFonte(f.tabela);
        QStringList obtidos;
        for (int c = f.priCpoTabela; c <= f.ultCpoTabela; ++c)
            obtidos << colunas.value(c);
        QCOMPARE(obtidos, nomes);
        // The record ends with a field of 10 before the check value: a blank filler the import
        // never stores, or in the compensation with DARF the DARF's reference (and "R01",
        // which is read apart, ends with its last indicator).
        const bool comReferencia = ficha == u"12" || ficha == u"32";
        if (ficha != QLatin1String("01")) {
            QCOMPARE(linhas->at(f.ultCpoLayout - 2).formato[0], comReferencia ? 3 : 1);
            QCOMPARE(linhas->at(f.ultCpoLayout - 2).tamanho, 10);
        }
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    QList<FichaDicionario> m_fichas;
};

QTEST_GUILESS_MAIN(TesteDicionarioLeiaute)
#include "tst_dicionario_leiaute.moc"
