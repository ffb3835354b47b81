// A declaration's credit tables read once, on the program's connection or beside it on a
// second one: the same rows either way, only the declaration's, and a failure on the second
// connection falls back to the first.
#include "store/banco.h"
#include "store/linhas_da_declaracao.h"
#include "support/diretorio_programa_teste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

int UltimoId() {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT last_insert_rowid()"));
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

// Two declarations with debts, quotas and credits interleaved in the tables, so that a read
// that let the other declaration's rows in, or lost the stored order, would show.
int PreencheDuasDeclaracoes() {
    int primeira = 0;
    for (int d = 0; d < 2; ++d) {
        ExecutaNoBanco(QStringLiteral("INSERT INTO DECLARACAO (Nu_CNPJ, In_sofg) VALUES ('1122233300018%1', '200901')")
                    .arg(d));
        const int declaracao = UltimoId();
        if (d == 0)
            primeira = declaracao;
        for (int n = 0; n < 3; ++n) {
            ExecutaNoBanco(QStringLiteral("INSERT INTO DEBITO (id_declaracao, In_Tipo, Co_Receita) "
                                   "VALUES (%1, '1', '%2')")
                        .arg(declaracao)
                        .arg(1000 + 10 * d + n));
            const int debito = UltimoId();
            for (int p = 0; p < 3 - n; ++p)
                ExecutaNoBanco(QStringLiteral("INSERT INTO PAGAMENTO_COM_DARF (id_debito, In_Seq_Reg, "
                                       "Co_Receita, Va_Principal) VALUES (%1, %2, '%3', %4)")
                            .arg(debito)
                            .arg(9 - p)
                            .arg(2000 + 100 * d + 10 * n + p)
                            .arg(p * 1.5));
            ExecutaNoBanco(QStringLiteral("INSERT INTO SUSPENSAO (id_debito, In_Seq_Reg, Nu_Processo) "
                                   "VALUES (%1, 1, 'proc %2 ção')")
                        .arg(debito)
                        .arg(n));
            ExecutaNoBanco(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota) VALUES (%1, '%2')")
                        .arg(debito)
                        .arg(n + 1));
            ExecutaNoBanco(QStringLiteral("INSERT INTO QUOTA_PAGAMENTO_COM_DARF (id_quota, In_Seq_Reg, "
                                   "Co_Receita) VALUES (%1, 1, '%2')")
                        .arg(UltimoId())
                        .arg(3000 + 10 * d + n));
        }
    }
    return primeira;
}

// Every row of a read, each value with its kind, row after row.
QStringList Conteudo(const LinhasEmBloco* linhas) {
    QStringList conteudo;
    if (!linhas)
        return {QStringLiteral("<sem leitura>")};
    const LinhasEmBloco& bloco = *linhas;
    for (qsizetype i = 0; i < bloco.size(); ++i) {
        QStringList valores;
        for (int c = 0; c < bloco.colunas(); ++c)
            valores << QString::fromLatin1(bloco.valor(i, c).typeName()) + QLatin1Char(':') +
                           bloco.valor(i, c).toString();
        conteudo << valores.join(QLatin1Char('|'));
    }
    return conteudo;
}
QStringList Conteudo(const LinhasPorDono* linhas) {
    return Conteudo(linhas ? &linhas->linhas() : nullptr);
}

// Another read of the declaration, kept as a block.
ConsultaSQL DebitosDaDeclaracao(int declaracao) {
    return ConsultaSQL{QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id ORDER BY Co_Receita DESC"), {}}
        .vincula(QStringLiteral(":id"), declaracao);
}

const QStringList Tabelas = {QStringLiteral("PAGAMENTO_COM_DARF"), QStringLiteral("SUSPENSAO"),
                             QStringLiteral("QUOTA"), QStringLiteral("QUOTA_PAGAMENTO_COM_DARF")};

} // namespace

class TesteLinhasDaDeclaracao : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_declaracao = PreencheDuasDeclaracoes();
        QVERIFY(m_declaracao > 0);
    }
    void cleanup() {
        FechaBanco();
        m_diretorio.reset();
    }

    // Read beside, each table holds what the program's connection reads: the declaration's
    // rows only, by owner in the stored order, with the same values; so does a block.  The program's
    // connection meanwhile holds an open transaction with a change of another table, as the
    // verification does, and can still commit it.
    void aoLadoComoNaConexao() {
        LinhasDaDeclaracao naConexao(m_declaracao);
        QList<QStringList> esperado;
        for (const QString& tabela : Tabelas)
            esperado << Conteudo(naConexao.tabela(tabela));
        QCOMPARE(esperado.at(0).size(), 6);
        const QStringList debitos = Conteudo(naConexao.bloco(DebitosDaDeclaracao(m_declaracao)));
        QCOMPARE(debitos.size(), 3);

        QVERIFY(Banco().transaction());
        QVERIFY(ExecutaNoBanco(QStringLiteral("DELETE FROM ERRO")));
        LinhasDaDeclaracao aoLado(m_declaracao);
        aoLado.antecipa(Tabelas, {DebitosDaDeclaracao(m_declaracao)});
        aoLado.concluiLeitura(); // every table read beside
        for (qsizetype t = 0; t < Tabelas.size(); ++t)
            QCOMPARE(Conteudo(aoLado.tabela(Tabelas.at(t))), esperado.at(t));
        QCOMPARE(Conteudo(aoLado.bloco(DebitosDaDeclaracao(m_declaracao))), debitos);
        QVERIFY(Banco().commit());
    }

    // What cannot be read beside is read, or fails, on the program's connection as if
    // nothing had been read beside.  Here the second connection cannot see a table that the
    // open transaction has just made, and a missing table fails on both.
    void falhaAoLadoLidaNaConexao() {
        QVERIFY(Banco().transaction());
        QVERIFY(ExecutaNoBanco(QStringLiteral("CREATE TABLE CREDITO_NOVO (id_debito INTEGER, texto TEXT)")));
        QVERIFY(ExecutaNoBanco(QStringLiteral(
            "INSERT INTO CREDITO_NOVO SELECT id_debito, Co_Receita FROM DEBITO ORDER BY id_debito DESC")));
        LinhasDaDeclaracao aoLado(m_declaracao);
        const ConsultaSQL blocoNovo{QStringLiteral("SELECT * FROM CREDITO_NOVO"), {}};
        aoLado.antecipa({QStringLiteral("TABELA_AUSENTE"), QStringLiteral("SUSPENSAO"),
                         QStringLiteral("CREDITO_NOVO")},
                        {blocoNovo});
        aoLado.concluiLeitura();
        QCOMPARE(Conteudo(aoLado.tabela(QStringLiteral("CREDITO_NOVO"))).size(), 3);
        QCOMPARE(Conteudo(aoLado.bloco(blocoNovo)).size(), 6); // both declarations' debts
        QSqlError erro;
        QVERIFY(!aoLado.tabela(QStringLiteral("TABELA_AUSENTE"), &erro));
        QVERIFY(erro.isValid());
        QCOMPARE(Conteudo(aoLado.tabela(QStringLiteral("SUSPENSAO"))).size(), 3);
        QVERIFY(Banco().commit());
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    int m_declaracao = 0;
};

QTEST_GUILESS_MAIN(TesteLinhasDaDeclaracao)
#include "tst_linhas_da_declaracao.moc"
