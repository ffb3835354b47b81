// Declarations written by the program's writer import back with the same rows (keys,
// derived columns and what the file cannot carry apart), recomputed totals, and write again
// to the same bytes apart from the import marker.  Replacing an existing declaration, and an
// import interrupted at every record, followed by the start-up cleanup.
#include "arquivos_teste.h"

#include "base/programa.h"
#include "declaration/exemplo_declaracao.h"
#include "import/importacao.h"
#include "store/limpeza.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "store/campos_leiaute.h"
#include "store/consultas.h"
#include "validation/criticas_campos.h"
#include "validation/verificacao.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <memory>

using namespace importacao_teste;

namespace {

// Copies the working database (and its journal, when a transaction is open) at every
// progress step: each copy is what a killed program would leave on the disk.
class Fotografo final : public ObservadorImportacao {
public:
    explicit Fotografo(QString banco) : m_banco(std::move(banco)) {}
    void progresso(int registro, int total) override {
        Q_UNUSED(registro)
        Q_UNUSED(total)
        const QString destino = m_dir.filePath(QStringLiteral("f%1.mdb").arg(m_copias.size()));
        QFile::copy(m_banco, destino);
        if (QFile::exists(m_banco + QStringLiteral("-journal")))
            QFile::copy(m_banco + QStringLiteral("-journal"), destino + QStringLiteral("-journal"));
        m_copias << destino;
    }
    const QStringList& copias() const { return m_copias; }

private:
    QString m_banco;
    QTemporaryDir m_dir;
    QStringList m_copias;
};

int ContaDeclaracoesNormais() {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0 AND "
                                 "In_Decla_Excluida = 0"));
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

int Conta(const QString& sql) {
    QSqlQuery consulta(Banco());
    consulta.exec(sql);
    return consulta.next() ? consulta.value(0).toInt() : -1;
}

// Free-text fields of the registration sheets (names and address): the column each reads and
// its width.
QList<std::pair<QString, int>> CamposDeTextoLivre(int idDeclaracao) {
    QList<std::pair<QString, int>> campos;
    for (const QString& ficha : {QStringLiteral("02"), QStringLiteral("03")}) {
        const QList<LinhaLeiaute> linhas = SQLDicFichasDicLinhas(ficha).value_or(QList<LinhaLeiaute>());
        if (linhas.isEmpty())
            continue;
        QSqlQuery linha = Executa(MontaSQLFicha(linhas.first().tabela, idDeclaracao));
        if (!linha.next())
            continue;
        const QSqlRecord registro = linha.record();
        for (const CampoLeiaute& campo : CamposDaFicha(ficha, linhas)) {
            const int formato = campo.linha->formato[0];
            const QString coluna = campo.coluna >= 0 ? registro.fieldName(campo.coluna) : QString();
            // E-mail addresses have a form of their own, checked on entry and on import.
            if (coluna.startsWith(QLatin1String("No_")) && !coluna.contains(QLatin1String("Email")) &&
                (formato == 2 || formato == 3))
                campos.append({coluna, campo.linha->tamanho});
        }
    }
    return campos;
}

// A text the registration sheets accept: a letter, then letters, digits and the common
// signs, in capitals (the file holds capitals), at least three characters, no blank at the end.
QString TextoAceito(QRandomGenerator& sorteio, int largura) {
    static const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString alfabeto = letras + QStringLiteral("0123456789 &'()*+,-./:<>?@!_");
    const int tamanho = qMin(largura, 3 + int(sorteio.bounded(qMax(largura - 2, 1))));
    QString texto = letras.at(sorteio.bounded(int(letras.size())));
    while (texto.size() < tamanho)
        texto += alfabeto.at(sorteio.bounded(int(alfabeto.size())));
    if (texto.endsWith(QLatin1Char(' ')))
        texto.back() = QLatin1Char('Z');
    return texto;
}

QString TabelaDaColuna(const QString& coluna) {
    QSqlQuery consulta(Banco());
    consulta.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('DECLARACAO') WHERE name = '%1'").arg(coluna));
    return consulta.next() && consulta.value(0).toInt() > 0 ? QStringLiteral("DECLARACAO")
                                                            : QStringLiteral("REPRESENTANTE_RESPONSAVEL");
}

QStringList CodigosDeGravacao(int idDeclaracao) {
    return PrimeiraColuna(QStringLiteral("SELECT Nu_Mensagem, NO_FICHA FROM ERRO WHERE id_declaracao = %1 "
                                         "AND Nu_Mensagem IN ('002900', '002905')")
                              .arg(idDeclaracao));
}

} // namespace

class TesteIdaEVolta : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_origem = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_origem->abreBanco());
        LimpaRegistrosCorrentes();
    }
    void cleanup() {
        m_destino.reset();
        m_origem.reset();
    }

    void idaEVolta_data() {
        QTest::addColumn<int>("situacao");
        QTest::addColumn<bool>("retificadora");
        QTest::newRow("normal") << 0 << false;
        QTest::newRow("retificadora") << 0 << true;
        for (int s = 1; s <= 6; ++s)
            QTest::newRow(qPrintable(QStringLiteral("situação %1").arg(s))) << s << false;
    }

    void idaEVolta() {
        QFETCH(int, situacao);
        QFETCH(bool, retificadora);
        exemplo::Colunas especial = {{"In_Situacao_Especial", QString::number(situacao)},
                                     {"Da_Evento", "20090415"},
                                     {"Da_Periodo_Final", "1504"}};
        QString recibo = QStringLiteral("1234567890");
        recibo += CalculaDigitoMod11(recibo + QLatin1Char('0'), 11, 9);
        recibo += CalculaDigitoMod11(recibo + QLatin1Char('0'), 12, 9);
        exemplo::Colunas retifica = {{"In_Retificadora", 1}, {"Nu_Retificada", recibo}};
        const int id = CriaExemplo(situacao != 0  ? especial
                                   : retificadora ? retifica
                                                  : exemplo::Colunas{});
        const QByteArray arquivo = Escreve(id);
        // The instalment agreement behind the empty one is not written.
        QSqlQuery(Banco()).exec(
            QStringLiteral("DELETE FROM PARCELAMENTO_FORMALIZADO WHERE In_Seq_Reg = 2"));
        const QStringList esperado = Conteudo(id);

        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = ImportaEmOutroDiretorio(arquivo);
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().first().texto,
                 QStringLiteral("Importação concluída com sucesso."));

        const QStringList obtido = Conteudo(resultado.idDeclaracao);
        QCOMPARE(obtido.size(), esperado.size());
        for (qsizetype i = 0; i < esperado.size(); ++i)
            QCOMPARE(obtido.at(i), esperado.at(i));

        QSqlQuery declaracao(Banco());
        declaracao.exec(QStringLiteral("SELECT In_Importacao, In_Operacao, In_Decla_Excluida "
                                       "FROM DECLARACAO"));
        QVERIFY(declaracao.next());
        QCOMPARE(declaracao.value(0).toString(), QStringLiteral("1"));
        QCOMPARE(declaracao.value(1).toInt(), 0);
        QCOMPARE(declaracao.value(2).toInt(), 0);
        QVERIFY(!declaracao.next());
        // Derived columns: the periods turned year first and the order of the choice.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF WHERE "
                                      "PA_Invertido = '20090331' AND DV_Invertida = '20090430'")),
                 1);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM QUOTA_COMPENSACAO_SEM_DARF WHERE "
                                      "In_Origem_Credito_Ordem = '02'")),
                 1);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO WHERE No_Pa = 'Março / 2009'")),
                 1);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO")), 0);

        // Written again, only the import marker (and the header's own check value) differ.
        const QList<QByteArray> antes = Linhas(arquivo);
        const QList<QByteArray> depois = Linhas(Escreve(resultado.idDeclaracao));
        QCOMPARE(depois.size(), antes.size());
        QCOMPARE(depois.first().mid(155, 1), QByteArray("1"));
        QCOMPARE(antes.first().mid(155, 1), QByteArray("0"));
        QCOMPARE(depois.first().left(155), antes.first().left(155));
        QCOMPARE(depois.first().mid(156, 208), antes.first().mid(156, 208));
        for (qsizetype i = 1; i < antes.size(); ++i)
            QCOMPARE(depois.at(i), antes.at(i));
    }

    // A declaration of many debts, whose records the writer makes on two threads in parts:
    // it imports back and writes again the same lines, so every credit and quota came back
    // under its own debt and in its place.
    void declaracaoGrandeVaiEVolta() {
        QString erro;
        const int id = CriaDeclaracaoExemplo({120, 7}, &erro);
        QVERIFY2(id > 0, qPrintable(erro));
        const QByteArray arquivo = Escreve(id);
        const QList<QByteArray> antes = Linhas(arquivo);
        QVERIFY2(antes.size() > 3 * 256, qPrintable(QString::number(antes.size())));

        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = ImportaEmOutroDiretorio(arquivo);
        const QList<QByteArray> depois = Linhas(Escreve(resultado.idDeclaracao));
        QCOMPARE(depois.size(), antes.size());
        for (qsizetype i = 1; i < antes.size(); ++i)
            QCOMPARE(depois.at(i), antes.at(i));

        // One key per stored record, in the file's order, all of the new declaration.
        QStringList tiposDosRegistros;
        for (const QByteArray& linha : antes)
            if (linha.startsWith("R0") ? linha.startsWith("R02") || linha.startsWith("R03")
                                       : linha.startsWith("R1") || linha.startsWith("R3"))
                tiposDosRegistros << QString::fromLatin1(linha.left(3));
        QSqlQuery chaves(Banco());
        QVERIFY(chaves.exec(QStringLiteral("SELECT Co_Chave, Id_Declaracao FROM Chaves_TXT ORDER BY rowid")));
        QStringList tiposDasChaves;
        while (chaves.next()) {
            QCOMPARE(chaves.value(1).toInt(), resultado.idDeclaracao);
            tiposDasChaves << chaves.value(0).toString().left(3);
        }
        QCOMPARE(tiposDasChaves, tiposDosRegistros);
    }

    // A RET debt gets no empty instalment row, as the debt list gives it none.
    void retSemParcelamento() {
        const QByteArray arquivo = Escreve(CriaExemplo());
        m_destino = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_destino->abreBanco());
        ApresentadorRoteirizado apresentador;
        QVERIFY(ImportaConteudo(arquivo).importada);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO p JOIN DEBITO d ON "
                                      "d.id_debito = p.id_debito WHERE d.In_Grupo_Tributo = '10'")),
                 0);
        QVERIFY(Conta(QStringLiteral("SELECT COUNT(*) FROM PARCELAMENTO_FORMALIZADO")) > 0);
    }

    // A compensation with DARF of code 1070 carries its DARF's reference: the verification
    // finds it right, the file holds it before the record's check value, and it reads back.
    void referenciaDaCompensacaoVaiEVolta() {
        const int id = CriaExemplo();
        QString referencia = QStringLiteral("1234567");
        referencia += CalculaDigitoMod11(referencia + QLatin1Char('0'), 8, 9);
        QSqlQuery muda(Banco());
        QVERIFY(muda.exec(QStringLiteral(
            "UPDATE COMPENSACAO_COM_DARF SET Co_Receita = '1070', Nu_Referencia = '%1' WHERE rowid = "
            "(SELECT MIN(rowid) FROM COMPENSACAO_COM_DARF WHERE In_Tipo_processo = '3')").arg(referencia)));
        QCOMPARE(muda.numRowsAffected(), 1);
        QVERIFY(VerificaPendencias(id));
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE Nu_Mensagem = '002180'")), 0);

        const QByteArray arquivo = Escreve(id);
        QByteArray registro;
        for (const QByteArray& linha : Linhas(arquivo))
            if (linha.startsWith("R12") && linha.mid(92, 4) == "1070")
                registro = linha;
        QCOMPARE(registro.mid(255, 10), referencia.toLatin1() + "  ");

        m_destino = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_destino->abreBanco());
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        QVERIFY2(resultado.importada, qPrintable(resultado.mensagem + " " + ErrosTexto()));
        QSqlQuery lida(Banco());
        QVERIFY(lida.exec(QStringLiteral("SELECT Nu_Referencia FROM COMPENSACAO_COM_DARF WHERE Co_Receita = '1070'")));
        QVERIFY(lida.next());
        QCOMPARE(lida.value(0).toString(), referencia);
    }

    // Any text the registration sheets accept verifies without a complaint about the file,
    // is written, and comes back from the file exactly.
    void textoAceitoVaiEVolta() {
        QRandomGenerator sorteio(20091231);
        for (int rodada = 0; rodada < 12; ++rodada) {
            m_origem = std::make_unique<DiretorioProgramaTeste>();
            QVERIFY(m_origem->abreBanco());
            const int id = CriaExemplo();
            const QList<std::pair<QString, int>> campos = CamposDeTextoLivre(id);
            QVERIFY(campos.size() >= 5);
            QHash<QString, QString> escritos;
            for (const auto& [coluna, largura] : campos) {
                const QString texto = TextoAceito(sorteio, largura);
                escritos.insert(coluna, texto);
                QSqlQuery altera(Banco());
                altera.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_declaracao = ?")
                                   .arg(TabelaDaColuna(coluna), coluna));
                altera.addBindValue(texto);
                altera.addBindValue(id);
                QVERIFY(altera.exec());
            }
            ApresentadorRoteirizado apresentador;
            QVERIFY(VerificaPendencias(id));
            QCOMPARE(CodigosDeGravacao(id), QStringList());
            const QByteArray arquivo = Escreve(id);

            m_destino = std::make_unique<DiretorioProgramaTeste>();
            QVERIFY(m_destino->abreBanco());
            const ResultadoImportacao resultado = ImportaConteudo(arquivo);
            QStringList valores;
            for (auto it = escritos.cbegin(); it != escritos.cend(); ++it)
                valores << it.key() + QLatin1Char('=') + it.value();
            QVERIFY2(resultado.importada, qPrintable(ErrosTexto() + " | " + valores.join(QStringLiteral(" | "))));
            for (auto it = escritos.cbegin(); it != escritos.cend(); ++it) {
                QSqlQuery lido(Banco());
                QVERIFY(lido.exec(QStringLiteral("SELECT %1 FROM %2").arg(it.key(), TabelaDaColuna(it.key()))));
                QVERIFY(lido.next());
                QCOMPARE(lido.value(0).toString().trimmed(), it.value());
            }
        }
    }

    // What the file cannot carry is an error of the verification, so it never reaches the
    // writer: too long a name, a sign the import refuses, a control character in a key.
    void valorQueOArquivoNaoCarrega_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("name of 116 characters") << "DECLARACAO" << "No_Nome_Empresarial"
                                                << QString(116, QLatin1Char('A')) << "002905";
        QTest::newRow("semicolon in the address") << "DECLARACAO" << "No_Logradouro"
                                                  << "RUA A; 10" << "002900";
        QTest::newRow("equals sign in the representative")
            << "REPRESENTANTE_RESPONSAVEL" << "No_Representante" << "MARIA = JOSE" << "002900";
        QTest::newRow("NUL in the semester") << "DECLARACAO" << "In_sofg"
                                             << QStringLiteral("2009") + QChar(0) + QStringLiteral("1")
                                             << "002900";
        QTest::newRow("escape in the e-mail") << "REPRESENTANTE_RESPONSAVEL" << "No_Email_Representante"
                                              << QStringLiteral("a") + QChar(27) + QStringLiteral("@b.br")
                                              << "002900";
    }
    void valorQueOArquivoNaoCarrega() {
        QFETCH(QString, tabela);
        QFETCH(QString, coluna);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        const int id = CriaExemplo();
        QSqlQuery altera(Banco());
        altera.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id_declaracao = ?").arg(tabela, coluna));
        altera.addBindValue(valor);
        altera.addBindValue(id);
        QVERIFY(altera.exec());

        ApresentadorRoteirizado apresentador;
        QVERIFY(VerificaPendencias(id));
        QVERIFY(Programa().qtdErros > 0);
        QCOMPARE(CodigosDeGravacao(id), QStringList{codigo});
    }

    // Totals come from the credit rows, not from what the database held before.
    void totaisRecalculados() {
        const int id = CriaExemplo();
        QSqlQuery(Banco()).exec(QStringLiteral("UPDATE DEBITO SET Va_Pagamentos_DARF = 777, "
                                               "Va_Creditos_Vinculados_Quotas = 1"));
        const QByteArray arquivo = Escreve(id);
        m_destino = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_destino->abreBanco());
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        QVERIFY(resultado.importada);
        QCOMPARE(Conta(QStringLiteral(
                     "SELECT Va_Pagamentos_DARF FROM DEBITO WHERE Co_Receita = '023101'")),
                 int(exemplo::Reais(1000)));
        QCOMPARE(Conta(QStringLiteral("SELECT Va_Creditos_Vinculados_Quotas FROM DEBITO WHERE "
                                      "Co_Receita = '022001'")),
                 int(exemplo::Reais(2400)));
        QCOMPARE(
            Conta(QStringLiteral("SELECT Va_Credito_Vinculados FROM QUOTA WHERE Nu_Quota = '2'")),
            int(exemplo::Reais(800)));
    }

    void substituicao_data() {
        QTest::addColumn<int>("resposta");
        QTest::newRow("sim") << Resposta::Sim;
        QTest::newRow("não") << Resposta::Nao;
    }

    // The same file imported over its own declaration asks "900010"; No changes nothing.
    void substituicao() {
        QFETCH(int, resposta);
        const int id = CriaExemplo();
        const QByteArray arquivo = Escreve(id);
        QSqlQuery(Banco()).exec(QStringLiteral("INSERT INTO ERRO (Nu_Mensagem) VALUES ('x')"));
        const QStringList antes = Banco_Inteiro();

        ApresentadorRoteirizado apresentador;
        apresentador.planeja(resposta);
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        QVERIFY(!apresentador.caixas().isEmpty());
        QVERIFY(apresentador.caixas().first().texto.startsWith(
            QStringLiteral("Já existe no banco de dados a declaração:")));
        QVERIFY(apresentador.caixas().first().texto.contains(QStringLiteral("Indústria São João")));
        if (resposta == Resposta::Nao) {
            QVERIFY(!resultado.importada);
            QCOMPARE(apresentador.caixas().size(), 1);
            QCOMPARE(Banco_Inteiro(), antes);
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM ERRO")), 0);
            return;
        }
        QVERIFY(resultado.importada);
        QVERIFY(resultado.idDeclaracao != id);
        QCOMPARE(ContaDeclaracoesNormais(), 1);
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
        // The type-2 debt of the old declaration went with it.
        QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), 4);
    }

    // An import stopped at any record (the program killed: what is on the disk then) leaves,
    // after the start-up cleanup, either the old declaration untouched or the new one
    // complete, never both nor a part.
    void interrompida() {
        const int id = CriaExemplo();
        const QByteArray arquivo = Escreve(id);
        const QStringList antes = Banco_Inteiro();
        // What the file carries: not the instalment agreement behind the empty one.
        Banco().transaction();
        QSqlQuery(Banco()).exec(
            QStringLiteral("DELETE FROM PARCELAMENTO_FORMALIZADO WHERE In_Seq_Reg = 2"));
        const QStringList conteudo = Conteudo(id);
        Banco().rollback();

        ApresentadorRoteirizado apresentador;
        Fotografo fotografo(m_origem->arquivo(NomeBancoDados));
        const ResultadoImportacao resultado = ImportaConteudo(arquivo, &fotografo);
        QVERIFY(resultado.importada);
        QVERIFY(fotografo.copias().size() > 20);

        int antigas = 0;
        int novas = 0;
        for (const QString& copia : fotografo.copias()) {
            FechaBanco();
            QVERIFY(AbreArquivoBanco(copia));
            LimpaOperacoesPendentes();
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DECLARACAO")), 1);
            QCOMPARE(ContaDeclaracoesNormais(), 1);
            QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM Chaves_TXT c WHERE NOT EXISTS "
                                          "(SELECT 1 FROM DECLARACAO d WHERE d.id_declaracao = "
                                          "c.Id_Declaracao)")),
                     0);
            if (Conta(QStringLiteral("SELECT id_declaracao FROM DECLARACAO")) == id) {
                ++antigas;
                QCOMPARE(Banco_Inteiro(), antes);
            } else {
                ++novas;
                QSqlQuery nova(Banco());
                nova.exec(QStringLiteral("SELECT id_declaracao FROM DECLARACAO"));
                QVERIFY(nova.next());
                QCOMPARE(Conteudo(nova.value(0).toInt()), conteudo);
                QCOMPARE(Conta(QStringLiteral("SELECT COUNT(*) FROM DEBITO")), 4);
            }
        }
        QVERIFY(antigas > 0);
        // The copy taken once the new declaration is stored, before the old one goes.
        QCOMPARE(novas, 1);
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_origem;
    std::unique_ptr<DiretorioProgramaTeste> m_destino;

    // Imports a file into a fresh program directory, which stays open; the import must
    // succeed without findings.
    ResultadoImportacao ImportaEmOutroDiretorio(const QByteArray& arquivo) {
        m_destino = std::make_unique<DiretorioProgramaTeste>();
        [&] { QVERIFY(m_destino->abreBanco()); }();
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        [&] {
            QVERIFY2(resultado.importada, qPrintable(resultado.mensagem + " " + ErrosTexto()));
            QCOMPARE(resultado.achados, 0);
        }();
        return resultado;
    }
};

QTEST_MAIN(TesteIdaEVolta)
#include "tst_ida_e_volta.moc"
