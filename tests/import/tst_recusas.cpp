// Files the import refuses: what the user is told, which findings are listed, and that the
// database is left exactly as it was.  Then hostile input: truncated, binary, a huge line,
// the wrong encoding, a device that fails while it is read.
#include "arquivos_teste.h"

#include "base/messages.h"
#include "declaration/exemplo_declaracao.h"
#include "import/importacao.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QRandomGenerator>
#include <functional>
#include <memory>

using namespace importacao_teste;

namespace {

using Mudanca = std::function<void(QList<QByteArray>&)>;

// Line numbers (0-based) of the sample file, in the writer's order.
enum Linha {
    Header = 0,
    R01 = 1,
    R02 = 2,
    R03 = 3,
    R10Quotas = 4,
    R30a = 5,
    R31 = 6,
    R30b = 7,
    R32 = 8,
    R30c = 9,
    R33 = 10,
    R10Simples = 11,
    R11 = 12,
    R12 = 13,
    R13 = 14,
    R14 = 15,
    R15 = 16,
    R10Cide = 17,
    R16 = 18,
    R10Ret = 19,
    R11Ret = 20,
    T9 = 21,
};

void Troca(QByteArray& linha, int posicao, const QByteArray& texto) {
    linha.replace(posicao - 1, texto.size(), texto);
}

// A buffer whose reads fail once so many bytes have been read (over every pass).
class BufferQueFalha final : public QBuffer {
public:
    explicit BufferQueFalha(qint64 limite) : m_limite(limite) {}

protected:
    qint64 readData(char* dados, qint64 tamanho) override {
        if (m_lidos >= m_limite)
            return -1;
        const qint64 lidos = QBuffer::readData(dados, qMin(tamanho, m_limite - m_lidos));
        m_lidos += qMax<qint64>(lidos, 0);
        return lidos;
    }

private:
    qint64 m_limite;
    qint64 m_lidos = 0;
};

} // namespace

Q_DECLARE_METATYPE(Mudanca)

class TesteRecusas : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        LimpaRegistrosCorrentes();
        // The file's declaration is written, then removed: the import starts from a
        // database that holds another declaration only.
        const int id = CriaExemplo();
        m_selado = Escreve(id);
        m_arquivo = SemSelo(m_selado);
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DECLARACAO"));
        InsereOutra();
        m_antes = Banco_Inteiro();
    }
    void cleanup() { m_diretorio.reset(); }

    void recusada_data() {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<QString>("caixa");     // start of the first box shown
        QTest::addColumn<QStringList>("erros"); // "record/type/field/code" of each ERRO row

        QTest::newRow("sem trailler")
            << Mudanca([](QList<QByteArray>& l) { l.remove(T9, l.size() - T9); })
            << QStringLiteral("Trailler inexistente.") << QStringList{};
        QTest::newRow("não começa por BRAXS")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[Header], 1, "BRAXZ"); })
            << QStringLiteral("O arquivo não começa pelo registro header") << QStringList{};
        QTest::newRow("header de 2005")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[Header], 13, "2005"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00001/BRAXS/4/900100")};
        QTest::newRow("versão 150")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[Header], 37, "150"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00001/BRAXS/9/900020")};
        QTest::newRow("header curto")
            << Mudanca([](QList<QByteArray>& l) { l[Header].chop(3); })
            << QStringLiteral("Header - O tamanho do registro") << QStringList{};
        QTest::newRow("R01 fora de ordem")
            << Mudanca([](QList<QByteArray>& l) { l.swapItemsAt(R01, R02); })
            << QStringLiteral("Registro R01 ausente ou fora de ordem.") << QStringList{};
        QTest::newRow("R01 com CNPJ inválido")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R01], 17, "2"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00002/R01/2/900020")};
        QTest::newRow("R01 fim do período em 29 de junho")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R01], 37, "2906"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00002/R01/7/900160")};
        QTest::newRow("R01 não retificadora com recibo")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R01], 42, "000000000001"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00002/R01/9/900180")};
        QTest::newRow("R10 duplicado")
            << Mudanca([](QList<QByteArray>& l) { l.insert(R10Simples + 1, l[R10Simples]); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00013/R10/0/900060")};
        QTest::newRow("R10 repetido com outra posição 70")
            << Mudanca([](QList<QByteArray>& l) {
                   QByteArray copia = l[R10Simples];
                   Troca(copia, 70, "1");
                   l.insert(R10Simples + 1, copia);
               })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00013/R10/0/900060")};
        QTest::newRow("R02 duplicado")
            << Mudanca([](QList<QByteArray>& l) { l.insert(R03, l[R02]); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00004/R02/1/900060")};
        QTest::newRow("R11 depois de R12")
            << Mudanca([](QList<QByteArray>& l) { l.swapItemsAt(R11, R12); })
            << QStringLiteral("Registro R11 fora de ordem: deve seguir o registro R10 do débito "
                              "ou um dos registros R11.")
            << QStringList{};
        QTest::newRow("R12 logo depois de R10 passa, R11 fora de ordem")
            << Mudanca([](QList<QByteArray>& l) { l.move(R11, R13); })
            << QStringLiteral("Registro R11 fora de ordem") << QStringList{};
        QTest::newRow("R03 ausente")
            << Mudanca([](QList<QByteArray>& l) { l.removeAt(R03); })
            << QStringLiteral("Registro R03 ausente ou fora de ordem.") << QStringList{};
        QTest::newRow("tipo desconhecido")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R13], 1, "R20"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00015/R20/1/900065")};
        QTest::newRow("vários campos errados num registro")
            << Mudanca([](QList<QByteArray>& l) {
                   Troca(l[R11], 71, "99999999");        // field 15: no date
                   Troca(l[R11], 79, "11222333000182");  // field 16: check digit
                   Troca(l[R11], 122, "-0000000100000"); // field 20: negative
                   Troca(l[R14], 71, "00000000000000");  // a later record, never examined
               })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00013/R11/15/900020"),
                           QStringLiteral("00013/R11/16/900020"),
                           QStringLiteral("00013/R11/20/900030")};
        QTest::newRow("quota de número diferente")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R31], 70, "2"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00007/R31/14/901180")};
        QTest::newRow("chave com outro CNPJ")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R13], 4, "11444777000161"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00015/R13/2/900230")};
        QTest::newRow("débito fora do período")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R10Simples], 46, "07"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00012/R10/10/900420")};
        QTest::newRow("registro curto") << Mudanca([](QList<QByteArray>& l) { l[R14].chop(1); })
                                        << QStringLiteral("A importação não foi realizada.")
                                        << QStringList{QStringLiteral("00016/R14/0/900002")};
        QTest::newRow("caractere inválido")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R02], 40, ";"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00003/R02/0/990375")};
        QTest::newRow("codificação errada (UTF-8)")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[R02], 40, "\xC3\xA7"); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00003/R02/0/990375")};
        QTest::newRow("arquivo truncado no meio de um registro")
            << Mudanca([](QList<QByteArray>& l) {
                   l[R14].truncate(100);
                   l.remove(R14 + 1, l.size() - R14 - 1);
                   l.append("T9");
               })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00016/R14/0/900002")};
        QTest::newRow("linha enorme")
            << Mudanca([](QList<QByteArray>& l) { l[R13] = "R13" + QByteArray(8 << 20, '0'); })
            << QStringLiteral("A importação não foi realizada.")
            << QStringList{QStringLiteral("00015/R13/0/900002")};
        QTest::newRow("sem R02 até o trailler")
            << Mudanca([](QList<QByteArray>& l) { l.remove(R02, T9 - R02); })
            << QStringLiteral("Registro R02 ausente ou fora de ordem.") << QStringList{};
    }

    void recusada() {
        QFETCH(Mudanca, mudanca);
        QFETCH(QString, caixa);
        QFETCH(QStringList, erros);
        QList<QByteArray> linhas = Linhas(m_arquivo);
        QCOMPARE(linhas.size(), 26);
        mudanca(linhas);

        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = Importa(Junta(linhas));
        QVERIFY(!resultado.importada);
        QVERIFY(!apresentador.caixas().isEmpty());
        QVERIFY2(apresentador.caixas().first().texto.startsWith(caixa),
                 qPrintable(apresentador.caixas().first().texto));
        QVERIFY(!resultado.mensagem.isEmpty());
        QStringList obtidos;
        for (const LinhaErro& e : Erros())
            obtidos << e.sequencia + QLatin1Char('/') + e.pasta + QLatin1Char('/') + e.campo +
                           QLatin1Char('/') + e.codigo;
        QCOMPARE(obtidos, erros);
        QCOMPARE(resultado.achados, erros.size());
        QCOMPARE(Banco_Inteiro(), m_antes);
        QCOMPARE(RegDeclaracao()->id, 0);
    }

    // The ERRO row of a field tells where and what, from the catalogue and the dictionary.
    void linhaDeErro() {
        QList<QByteArray> linhas = Linhas(m_arquivo);
        Troca(linhas[R11], 79, "11222333000182");
        ApresentadorRoteirizado apresentador;
        Importa(Junta(linhas));
        QSqlQuery erro(Banco());
        erro.exec(QStringLiteral("SELECT NO_FICHA, NO_CREDITO, No_Mensagem, In_Mensagem, "
                                 "In_Grupo_Tributo FROM ERRO"));
        QVERIFY(erro.next());
        QCOMPARE(erro.value(0).toString(), QStringLiteral("Pagamento com DARF"));
        QCOMPARE(erro.value(1).toString(), QStringLiteral("Campo 16 \r\nCNPJ ou CPF do DARF"));
        QCOMPARE(erro.value(2).toString(), QStringLiteral("Conteúdo do campo inválido."));
        QCOMPARE(erro.value(3).toString(), QStringLiteral("2"));
        QCOMPARE(erro.value(4).toString(), QStringLiteral("00"));
    }

    // An older file ("120"): shorter header, "R01" of 78 characters with a one-digit
    // qualification; the rules from the qualification on do not apply.
    void versao120() {
        QList<QByteArray> linhas = Linhas(m_arquivo);
        Troca(linhas[Header], 37, "120");
        linhas[Header].truncate(248);
        const QByteArray r01 = linhas[R01];
        linhas[R01] = r01.left(56) + r01.mid(57, 1) + r01.mid(58, 1) + r01.mid(59, 6) +
                      r01.mid(65, 1) + "0" + r01.mid(67, 2) + r01.mid(69, 10);
        QCOMPARE(linhas[R01].size(), 78);
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = Importa(Junta(linhas));
        QVERIFY2(resultado.importada, qPrintable(resultado.mensagem + ErrosTexto()));
        QSqlQuery declaracao(Banco());
        declaracao.exec(QStringLiteral("SELECT In_Qualificacao, In_BS_Mes2, In_RET_Afetacao FROM "
                                       "DECLARACAO WHERE In_Importacao = '1'"));
        QVERIFY(declaracao.next());
        QCOMPARE(declaracao.value(0).toString(), QStringLiteral("08"));
        QCOMPARE(declaracao.value(1).toInt(), 1);
        QCOMPARE(declaracao.value(2).toInt(), 1);
    }

    // Empty lines are passed over but counted; the receipt block after the trailer is never
    // read, and a file without it imports the same.
    void linhasVaziasEBlocoDoRecibo() {
        QList<QByteArray> linhas = Linhas(m_arquivo);
        linhas.insert(R03, QByteArray());
        linhas.remove(T9 + 2, linhas.size() - T9 - 2);
        Troca(linhas[R11 + 1], 71, "99999999");
        ApresentadorRoteirizado apresentador;
        Importa(Junta(linhas));
        QCOMPARE(ErrosTexto(), QStringLiteral("00014/R11/15/900020"));

        QList<QByteArray> semRecibo = Linhas(m_arquivo).mid(0, T9 + 1);
        semRecibo.insert(R02, QByteArray());
        const ResultadoImportacao resultado = Importa(Junta(semRecibo));
        QVERIFY2(resultado.importada, qPrintable(ErrosTexto()));
    }

    // A file written with the chain is refused when anything in it changed afterwards, with
    // a finding that names the first line where the chain breaks; the same change in a
    // file without the seal is judged by its content only.
    void arquivoSeladoAlterado_data() {
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<int>("linha");
        QTest::newRow("an amount") << Mudanca([](QList<QByteArray>& l) {
            Troca(l[R12], 120, "1");
        }) << R12 + 1;
        QTest::newRow("a credit record removed")
            << Mudanca([](QList<QByteArray>& l) { l.removeAt(R13); }) << int(T9);
        QTest::newRow("a line twice")
            << Mudanca([](QList<QByteArray>& l) { l.insert(R31, l.at(R31)); }) << T9 + 2;
        QTest::newRow("the receipt block")
            << Mudanca([](QList<QByteArray>& l) { Troca(l[T9 + 4], 5, "7"); }) << T9 + 5;
    }
    void arquivoSeladoAlterado() {
        QFETCH(Mudanca, mudanca);
        QFETCH(int, linha);
        QList<QByteArray> linhas = Linhas(m_selado);
        mudanca(linhas);

        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = Importa(Junta(linhas));
        QVERIFY(!resultado.importada);
        QCOMPARE(resultado.mensagem,
                 MensagemTexto(QStringLiteral("900008"), {QString::number(linha)}));
        QCOMPARE(ErrosTexto(), QStringLiteral("%1/BRAXS/0/900008")
                                   .arg(QString::number(linha).rightJustified(5, QLatin1Char('0'))));
        QCOMPARE(Banco_Inteiro(), m_antes);
    }

    // The sealed file as written imports; so does the unsealed file.
    void arquivoSeladoIntacto() {
        ApresentadorRoteirizado apresentador;
        QVERIFY2(Importa(m_selado).importada, qPrintable(ErrosTexto()));
    }

    // Binary noise and a device that fails while it is read end quietly.
    void hostil_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QByteArray ruido(64 * 1024, '\0');
        QRandomGenerator gerador(2009);
        for (char& c : ruido)
            c = char(gerador.bounded(256));
        QTest::newRow("ruído") << ruido;
        QTest::newRow("ruído com header e trailler") << "BRAXS   " + ruido + "\r\nT9\r\n";
        QTest::newRow("vazio") << QByteArray();
        QTest::newRow("só T9") << QByteArray("T9");
        QTest::newRow("header sem fim de linha, trailler")
            << QByteArray("BRAXS" + QByteArray(3 << 20, 'A') + "\nT9");
        QTest::newRow("só CR") << QByteArray("BRAXS\r\r\r\rT9\r");
        QTest::newRow("NULs") << QByteArray("BRAXS   \0\0\0\r\nR01\0\0\r\nT9\r\n", 24);
    }

    void hostil() {
        QFETCH(QByteArray, conteudo);
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = Importa(conteudo);
        QVERIFY(!resultado.importada);
        QCOMPARE(Banco_Inteiro(), m_antes);
    }

    void dispositivoQueFalha() {
        // The first pass reads the whole file; the second fails half way.
        BufferQueFalha buffer(m_arquivo.size() + m_arquivo.size() / 2);
        buffer.setData(m_arquivo);
        buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = ImportaDeclaracao(&buffer);
        QVERIFY(!resultado.importada);
        QCOMPARE(Banco_Inteiro(), m_antes);
        QVERIFY(!resultado.mensagem.isEmpty());
    }

    // A full disk stops the import with its cause, blames nothing on the file and leaves
    // the database as it was.
    void discoCheio() {
        OpcoesExemplo opcoes;
        opcoes.debitos = 300;
        const int id = CriaDeclaracaoExemplo(opcoes);
        QVERIFY(id != 0);
        const QByteArray grande = Escreve(id);
        QSqlQuery comando(Banco());
        QVERIFY(comando.exec(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = %1").arg(id)));
        QVERIFY(comando.exec(QStringLiteral("VACUUM")));
        QVERIFY(comando.exec(QStringLiteral("PRAGMA page_count")) && comando.next());
        const int paginas = comando.value(0).toInt();
        QVERIFY(comando.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(paginas)));
        const QStringList antes = Banco_Inteiro();

        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado = Importa(grande);
        QVERIFY(!resultado.importada);
        QVERIFY(resultado.falhaSistema);
        QVERIFY2(resultado.mensagem.startsWith(QStringLiteral("Disco cheio")),
                 qPrintable(resultado.mensagem));
        QVERIFY(!apresentador.caixas().isEmpty());
        QVERIFY2(apresentador.caixas().first().texto.startsWith(QStringLiteral("Disco cheio")),
                 qPrintable(apresentador.caixas().first().texto));
        for (const auto& caixa : apresentador.caixas())
            QVERIFY(caixa.texto != MensagemTexto(QStringLiteral("990045")));
        QCOMPARE(Banco_Inteiro(), antes);
    }

    void arquivoInexistente() {
        ApresentadorRoteirizado apresentador;
        const ResultadoImportacao resultado =
            ImportaArquivoDeclaracao(m_diretorio->arquivo(QStringLiteral("nada.dec")));
        QVERIFY(!resultado.importada);
        QVERIFY(resultado.mensagem.startsWith(QStringLiteral("Arquivo não encontrado")));
    }

private:
    ResultadoImportacao Importa(const QByteArray& conteudo) { return ImportaConteudo(conteudo); }

    static void InsereOutra() {
        exemplo::Insere("DECLARACAO", {{"Nu_CNPJ", exemplo::Incorporacao},
                                       {"In_sofg", "200902"},
                                       {"No_Nome_Empresarial", "Outra"}});
    }

    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    QByteArray m_selado;  // as the writer wrote it, with its chain of check values
    QByteArray m_arquivo; // the same without the header's seal
    QStringList m_antes;
};

QTEST_MAIN(TesteRecusas)
#include "tst_recusas.moc"
