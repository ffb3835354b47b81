// The command-line tool, run as a separate process against a fresh program directory.
#include "base/programa.h"
#include "base/trava_diretorio.h"
#include "declaration/exemplo_declaracao.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"
#include "support/execucao_processo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Launches the braxs binary from the build's program directory as a child process, always putting
// --dir first so each call works on the given program folder; the Execucao returned carries the
// exit code (codigo), standard output (saida) and standard error (erro) that the tests check.
Execucao Braxs(const QString& diretorio, const QStringList& argumentos) {
    return Executa(QDir(DiretorioProgramaDaCompilacao()).filePath(QStringLiteral("braxs")),
                   QStringList{QStringLiteral("--dir"), diretorio} + argumentos);
}

// Parses tool output as JSON; on a parse error it only logs the message and the first 200
// characters of the text, then returns the null document, so the caller's later checks fail on
// missing values rather than here.
QJsonDocument Json(const QString& texto) {
    QJsonParseError erro;
    const QJsonDocument documento = QJsonDocument::fromJson(texto.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        qWarning() << erro.errorString() << texto.left(200);
    return documento;
}

using Transformacao = std::function<void(QList<QByteArray>&)>;

} // namespace

// Registers the std::function alias as a metatype so QTest::addColumn and QFETCH can carry lambdas
// through the data table of conferirRecusaArquivoAlterado.
Q_DECLARE_METATYPE(Transformacao)

class TesteBraxs : public QObject {
    Q_OBJECT

private:
    // A fresh program directory for each test function and each data row, made in init and dropped
    // in cleanup; inicioComoOPrograma replaces it midway, which destroys the previous one first.
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;

    QString dir() const { return m_diretorio->caminho(); }

    // A sample declaration; its identifier.
    QString exemplo(int debitos = 12, int creditos = 2) {
        // Runs the exemplo verb with the given debt and credit counts; the trimmed standard output
        // is the new declaration's identifier.
        const Execucao r = Braxs(dir(), {QStringLiteral("exemplo"), QStringLiteral("--debitos"),
                                         QString::number(debitos), QStringLiteral("--creditos"),
                                         QString::number(creditos)});
        // A failure only logs stderr, so callers get an empty or non-numeric identifier and fail
        // in their own checks, e.g. id.toInt() > 0 with "" gives 0.
        if (r.codigo != 0)
            qWarning() << r.erro;
        return r.saida.trimmed();
    }

    // The delivery file of a fresh sample; its path.
    QString arquivoGravado() {
        // A delivery file needs a stored declaration, so a default sample (12 debts, 2 credits) is
        // made first; gravar prints the path of the file it wrote.
        const QString id = exemplo();
        const Execucao r = Braxs(dir(), {QStringLiteral("gravar"), id});
        if (r.codigo != 0)
            qWarning() << r.erro;
        return r.saida.trimmed();
    }

private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so no row
    // sees declarations, locks or files left by another.
    void init() { m_diretorio = std::make_unique<DiretorioProgramaTeste>(); }
    void cleanup() { m_diretorio.reset(); }

    // Each row sets the debt and credit counts for one sample; every combination must come out of
    // verificar with no errors.
    void exemploPassaNaVerificacao_data() {
        QTest::addColumn<int>("debitos");
        QTest::addColumn<int>("creditos");
        QTest::newRow("sem créditos") << 12 << 0;
        QTest::newRow("um crédito") << 24 << 1;
        QTest::newRow("dois créditos, quotas") << 24 << 2;
        QTest::newRow("seis créditos, três quotas") << 40 << 6;
    }
    void exemploPassaNaVerificacao() {
        QFETCH(int, debitos);
        QFETCH(int, creditos);
        const QString id = exemplo(debitos, creditos);
        QVERIFY(id.toInt() > 0);

        // Text mode: success means exit code 0 and no "ERRO " marker anywhere in the output, which
        // is printed if the check fails.
        const Execucao texto = Braxs(dir(), {QStringLiteral("verificar"), id});
        QCOMPARE(texto.codigo, 0);
        QVERIFY2(!texto.saida.contains(QLatin1String("ERRO ")), qPrintable(texto.saida));

        const Execucao json =
            Braxs(dir(), {QStringLiteral("verificar"), id, QStringLiteral("--json")});
        QCOMPARE(json.codigo, 0);
        // JSON mode: the object must echo the same identifier and report zero errors.
        const QJsonObject resultado = Json(json.saida).object();
        QCOMPARE(resultado.value(QLatin1String("id_declaracao")).toInt(), id.toInt());
        QCOMPARE(resultado.value(QLatin1String("qtdErros")).toInt(), 0);
        const QJsonArray linhas = resultado.value(QLatin1String("ERRO")).toArray();
        // With qtdErros at 0, the ERRO array must hold exactly qtdAvisos entries, so every listed
        // message is counted as a warning.
        QCOMPARE(linhas.size(), resultado.value(QLatin1String("qtdAvisos")).toInt());
        for (const QJsonValue& linha : linhas) {
            const QJsonObject erro = linha.toObject();
            // Each message object must carry all four columns; the failing column name is the
            // diagnostic.
            for (const char* coluna : {"Nu_Mensagem", "In_Mensagem", "No_Mensagem", "Nu_Ficha"})
                QVERIFY2(erro.contains(QLatin1String(coluna)), coluna);
            // "23".contains(x) is true for "2", "3", "23" and also for an empty string, so any of
            // those In_Mensagem values fails the row; "1", for example, passes.
            QVERIFY2(
                !QStringLiteral("23").contains(erro.value(QLatin1String("In_Mensagem")).toString()),
                qPrintable(erro.value(QLatin1String("No_Mensagem")).toString()));
        }
    }

    // Two samples of 1 debt and 1 credit each; listar --json must return exactly these two and
    // nothing else.
    void listarMostraAsDeclaracoes() {
        const QString primeira = exemplo(1, 1);
        const QString segunda = exemplo(1, 1);
        const Execucao r = Braxs(dir(), {QStringLiteral("listar"), QStringLiteral("--json")});
        QCOMPARE(r.codigo, 0);
        const QJsonArray linhas = Json(r.saida).array();
        QCOMPARE(linhas.size(), 2);
        QSet<QString> cnpjs;
        for (const QJsonValue& linha : linhas) {
            const QJsonObject d = linha.toObject();
            QVERIFY(
                QStringList({primeira, segunda})
                    .contains(QString::number(d.value(QLatin1String("id_declaracao")).toInt())));
            // Each sample carries the same In_sofg value and is not a rectifying declaration.
            QCOMPARE(d.value(QLatin1String("In_sofg")).toString(), QStringLiteral("200901"));
            QCOMPARE(d.value(QLatin1String("In_Retificadora")).toBool(), false);
            cnpjs << d.value(QLatin1String("Nu_CNPJ")).toString();
        }
        // A set size of 2 proves the two samples were given different CNPJs.
        QCOMPARE(cnpjs.size(), 2);
        // The plain-text listing shows the identifiers too.
        QVERIFY(Braxs(dir(), {QStringLiteral("listar")}).saida.contains(segunda));

        // A stored name with terminal escape sequences is shown without its control
        // characters; the JSON output keeps the text, escaped.
        QVERIFY(m_diretorio->abreBanco());
        // Writes the name directly in SQL; char(27) and char(7) put ESC and BEL around "[2J", so
        // the stored name is A, ESC, [2J, BEL, B. The connection is closed again before the tool
        // runs.
        QVERIFY(QSqlQuery(Banco()).exec(
            QStringLiteral("UPDATE DECLARACAO SET No_Nome_Empresarial = 'A' || char(27) || "
                           "'[2J' || char(7) || 'B' WHERE id_declaracao = ") + segunda));
        FechaBanco();
        const Execucao texto = Braxs(dir(), {QStringLiteral("listar")});
        // The text listing replaces each control character with '?', giving "A?[2J?B", and neither
        // ESC nor BEL reaches the output.
        QVERIFY2(texto.saida.contains(QStringLiteral("A?[2J?B")), qPrintable(texto.saida));
        QVERIFY(!texto.saida.contains(QChar(27)) && !texto.saida.contains(QChar(7)));
        QVERIFY(Braxs(dir(), {QStringLiteral("listar"), QStringLiteral("--json")})
                    .saida.contains(QStringLiteral("A\\u001b[2J\\u0007B")));
    }

    void gravarEConferir() {
        const QString id = exemplo(24, 3);
        const Execucao gravado = Braxs(dir(), {QStringLiteral("gravar"), id});
        QCOMPARE(gravado.codigo, 0);
        const QString caminho = gravado.saida.trimmed();
        // By default the file goes under the program directory's folder for delivered
        // declarations.
        QVERIFY(caminho.startsWith(QDir(dir()).filePath(NomePastaDeclaracoesGravadas)));
        QVERIFY(QFile::exists(caminho));
        const Execucao conferido = Braxs(dir(), {QStringLiteral("conferir"), caminho});
        QCOMPARE(conferido.codigo, 0);
        // conferir on the untouched file reports "Arquivo correto" at the start of its output.
        QVERIFY(conferido.saida.startsWith(QLatin1String("Arquivo correto")));

        // An existing file is replaced only when asked to.
        const Execucao repetido = Braxs(dir(), {QStringLiteral("gravar"), id});
        // Writing the same declaration again without --substituir exits with 1, and stderr names
        // the flag that would allow it.
        QCOMPARE(repetido.codigo, 1);
        QVERIFY(repetido.erro.contains(QLatin1String("--substituir")));
        QCOMPARE(
            Braxs(dir(), {QStringLiteral("gravar"), id, QStringLiteral("--substituir")}).codigo, 0);

        // A destination outside the program directory; the "entrega" subfolder does not exist
        // beforehand, and the check below shows the file landing directly inside it.
        QTemporaryDir outra;
        const QString destino = QDir(outra.path()).filePath(QStringLiteral("entrega"));
        const Execucao escolhido =
            Braxs(dir(), {QStringLiteral("gravar"), id, QStringLiteral("--destino"), destino});
        QCOMPARE(escolhido.codigo, 0);
        QCOMPARE(QFileInfo(escolhido.saida.trimmed()).absolutePath(), destino);
        // Same size as the file in the default folder, since both come from the same declaration.
        QCOMPARE(QFile(escolhido.saida.trimmed()).size(), QFile(caminho).size());
    }

    // The printout as a PDF, whole or of chosen debts; a debt of another declaration refused.
    void imprimirEmPdf() {
        const QString id = exemplo(3, 1);
        QTemporaryDir saida;
        const QString completa = QDir(saida.path()).filePath(QStringLiteral("completa.pdf"));
        // With --pdf the printout is written to the given path, and that path is printed.
        const Execucao r = Braxs(dir(), {QStringLiteral("imprimir"), id, QStringLiteral("--pdf"), completa});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.saida.trimmed(), completa);
        // More than 1000 bytes is taken as a sign that the PDF has real content.
        QVERIFY(QFile(completa).size() > 1000);

        const QString parcial = QDir(saida.path()).filePath(QStringLiteral("parcial.pdf"));
        // --debitos names a debt this declaration does not have; the tool exits with 2 and must
        // not leave a partial PDF behind.
        QCOMPARE(Braxs(dir(), {QStringLiteral("imprimir"), id, QStringLiteral("--pdf"), parcial,
                               QStringLiteral("--debitos"), QStringLiteral("99999")})
                     .codigo,
                 2);
        QVERIFY(!QFile::exists(parcial));
    }

    // The receipt of a declaration the local reception took; a receipt changed by hand is
    // refused and nothing is printed.
    void reciboEmPdf() {
        const QString entrega = arquivoGravado();
        QProcess recepcao;
        // The local reception tool is run as its own process on the delivery file; once it
        // finishes, a receipt sits beside that file, as the path derived below relies on.
        recepcao.start(QDir(DiretorioProgramaDaCompilacao()).filePath(QStringLiteral("recepcao_local")),
                       {QStringLiteral("--texto"), QStringLiteral("--dir"), dir(), QStringLiteral("--notificacao"),
                        QStringLiteral("2"), entrega});
        // Waits at most 30 seconds for the reception to end.
        QVERIFY(recepcao.waitForFinished(30000));
        QCOMPARE(recepcao.exitCode(), 0);
        QTemporaryDir saida;
        const QString pdf = QDir(saida.path()).filePath(QStringLiteral("recibo.pdf"));
        const Execucao r = Braxs(dir(), {QStringLiteral("recibo"), entrega, QStringLiteral("--pdf"), pdf});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.saida.trimmed(), pdf);
        QVERIFY(QFile(pdf).size() > 1000);

        // The receipt path swaps the last three characters of the delivery path for "rec", e.g. a
        // name ending in ".dec" becomes one ending in ".rec".
        const QString recibo = entrega.left(entrega.size() - 3) + QStringLiteral("rec");
        QFile arquivo(recibo);
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        QByteArray bytes = arquivo.readAll();
        // Flips the byte at offset 90 from '1' to '2', or any other value to '1', so the content
        // always changes while the length stays the same.
        bytes[90] = bytes[90] == '1' ? '2' : '1';
        arquivo.seek(0);
        arquivo.write(bytes);
        arquivo.close();
        const QString recusado = QDir(saida.path()).filePath(QStringLiteral("recusado.pdf"));
        const Execucao falso = Braxs(dir(), {QStringLiteral("recibo"), entrega, QStringLiteral("--pdf"), recusado});
        // The altered receipt is refused with exit code 1, stderr mentions the receipt, and no PDF
        // is created.
        QCOMPARE(falso.codigo, 1);
        QVERIFY(falso.erro.contains(QStringLiteral("recibo")));
        QVERIFY(!QFile::exists(recusado));
    }

    // A copy to a folder, restored over the declaration only when asked to; a damaged copy
    // refused.
    void copiaERestauracao() {
        const QString id = exemplo(4, 2);
        QTemporaryDir pasta;
        const Execucao copia = Braxs(dir(), {QStringLiteral("copia"), id, QStringLiteral("--destino"), pasta.path()});
        QCOMPARE(copia.codigo, 0);
        const QString caminho = copia.saida.trimmed();
        // The copy is placed in a subfolder of the destination under a fixed file name, as the
        // expected suffix shows.
        QVERIFY(caminho.endsWith(QStringLiteral("/12345678/BRAXS14COPSEG00")));
        // A second copy to the same folder exits with 1 unless --substituir is given.
        QCOMPARE(Braxs(dir(), {QStringLiteral("copia"), id, QStringLiteral("--destino"), pasta.path()}).codigo, 1);
        QCOMPARE(Braxs(dir(), {QStringLiteral("copia"), id, QStringLiteral("--destino"), pasta.path(),
                               QStringLiteral("--substituir")})
                     .codigo,
                 0);

        // The declaration still exists, so restoring without an answer exits with 1; --manter
        // succeeds without replacing anything.
        QCOMPARE(Braxs(dir(), {QStringLiteral("restaura"), caminho}).codigo, 1);
        QCOMPARE(Braxs(dir(), {QStringLiteral("restaura"), caminho, QStringLiteral("--manter")}).codigo, 0);
        const Execucao restaurada = Braxs(dir(), {QStringLiteral("restaura"), caminho, QStringLiteral("--substituir")});
        QCOMPARE(restaurada.codigo, 0);
        // Restoring over the declaration prints an identifier different from the original, and
        // that declaration passes verificar.
        QVERIFY(restaurada.saida.trimmed() != id);
        QCOMPARE(Braxs(dir(), {QStringLiteral("verificar"), restaurada.saida.trimmed()}).codigo, 0);

        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadWrite));
        // Overwrites one byte at offset 100 with '#', in place, without changing the length.
        arquivo.seek(100);
        arquivo.write("#");
        arquivo.close();
        const Execucao danificada = Braxs(dir(), {QStringLiteral("restaura"), caminho, QStringLiteral("--substituir")});
        QCOMPARE(danificada.codigo, 1);
        // The damaged copy is refused with exit code 1, and stderr reports it as altered.
        QVERIFY(danificada.erro.contains(QStringLiteral("alterada")));
    }

    void declaracaoComErros() {
        const QString id = exemplo();
        QVERIFY(m_diretorio->abreBanco());
        QSqlQuery consulta(Banco());
        // Bound parameters write a CNPJ that verification rejects, as the assertions below show.
        consulta.prepare(
            QStringLiteral("UPDATE DECLARACAO SET Nu_CNPJ = :cnpj WHERE id_declaracao = :id"));
        consulta.bindValue(QStringLiteral(":cnpj"), QStringLiteral("12345678000100"));
        consulta.bindValue(QStringLiteral(":id"), id.toInt());
        QVERIFY(consulta.exec());
        // finish() releases the statement's result before FechaBanco closes the connection.
        consulta.finish();
        FechaBanco();

        const Execucao verificado =
            Braxs(dir(), {QStringLiteral("verificar"), id, QStringLiteral("--json")});
        // A declaration with errors makes verificar exit with 1, and at least one ERRO line
        // carries In_Mensagem "2".
        QCOMPARE(verificado.codigo, 1);
        const QJsonObject resultado = Json(verificado.saida).object();
        QVERIFY(resultado.value(QLatin1String("qtdErros")).toInt() > 0);
        bool temErro = false;
        for (const QJsonValue& linha : resultado.value(QLatin1String("ERRO")).toArray())
            temErro =
                temErro || linha.toObject().value(QLatin1String("In_Mensagem")).toString() == u"2";
        QVERIFY(temErro);

        // gravar runs the same checks and refuses with exit code 1, printing the findings to
        // standard output.
        const Execucao gravado = Braxs(dir(), {QStringLiteral("gravar"), id});
        QCOMPARE(gravado.codigo, 1);
        QVERIFY(gravado.saida.contains(QLatin1String("ERRO")));
        // The delivered-declarations folder holds no subfolder, so nothing was written for the
        // refused declaration.
        QVERIFY(QDir(QDir(dir()).filePath(NomePastaDeclaracoesGravadas))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
    }

    void conferirRecusaArquivoAlterado_data() {
        // Each row pairs an edit of the delivery file's lines with a phrase that the conferir
        // report must contain.
        QTest::addColumn<Transformacao>("altera");
        QTest::addColumn<QString>("achado");
        // Lines are without their CR LF; index 0 is the header.
        QTest::newRow("algarismo trocado num débito") << Transformacao([](QList<QByteArray>& l) {
            for (QByteArray& linha : l)
                if (linha.startsWith("R10")) {
                    linha[40] = linha[40] == '7' ? '8' : '7';
                    break;
                }
        }) << QStringLiteral("Valor de controle da linha");
        // Drops the line at index 4, so the line count no longer matches the trailer.
        QTest::newRow("linha a menos") << Transformacao([](QList<QByteArray>& l) { l.removeAt(4); })
                                       << QStringLiteral("O trailler conta");
        QTest::newRow("registros trocados")
            << Transformacao([](QList<QByteArray>& l) { l.swapItemsAt(2, 3); })
            << QStringLiteral("fora de ordem");
        QTest::newRow("linha encurtada")
            << Transformacao([](QList<QByteArray>& l) { l[2].remove(40, 1); })
            << QStringLiteral("o leiaute pede");
        // Overwrites 10 header characters starting at position 101 with zeros.
        QTest::newRow("valor do arquivo no header")
            << Transformacao([](QList<QByteArray>& l) { l[0].replace(101, 10, "0000000000"); })
            << QStringLiteral("Valor de controle do arquivo no header");
        // Repeats the last line, so the receipt block grows past its 5 lines.
        QTest::newRow("linha depois do recibo")
            << Transformacao([](QList<QByteArray>& l) { l.append(l.last()); })
            << QStringLiteral("bloco do recibo tem 5 linhas");
        QTest::newRow("caractere fora do conjunto")
            << Transformacao([](QList<QByteArray>& l) { l[2][40] = '#'; })
            << QStringLiteral("Caractere inválido");
    }
    void conferirRecusaArquivoAlterado() {
        QFETCH(Transformacao, altera);
        QFETCH(QString, achado);
        const QString caminho = arquivoGravado();
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        // Splitting on LF leaves a CR at the end of each line and an empty last element, e.g.
        // "H\r\nR10\r\n" gives "H\r", "R10\r", "".
        QList<QByteArray> linhas = arquivo.readAll().split('\n');
        arquivo.close();
        // Removes that empty last element, then chop(1) strips each line's CR, so the lambdas see
        // bare lines with the header at index 0.
        linhas.removeLast();
        for (QByteArray& linha : linhas)
            linha.chop(1);
        altera(linhas);
        QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writes the lines back with CR LF each, so only the row's edit differs from the original
        // file.
        for (const QByteArray& linha : linhas)
            arquivo.write(linha + "\r\n");
        arquivo.close();

        const Execucao r = Braxs(dir(), {QStringLiteral("conferir"), caminho});
        // The altered file is refused with exit code 1, and the report contains the row's phrase.
        QCOMPARE(r.codigo, 1);
        QVERIFY2(r.saida.contains(achado), qPrintable(r.saida));
    }

    void recusaEnquantoAPastaEstaEmUso() {
        // A lock file left behind by a killed run is taken over, even empty.
        {
            // Leaves an empty lock file behind, closed when the scope ends; listar still succeeds,
            // taking the stale file over.
            QFile sobra(m_diretorio->arquivo(NomeArquivoBloqueio));
            QVERIFY(sobra.open(QIODevice::WriteOnly));
        }
        QCOMPARE(Braxs(dir(), {QStringLiteral("listar")}).codigo, 0);

        std::unique_ptr<TravaDiretorio> trava;
        // The test process itself takes the lock through TravaDiretorio and holds it until the
        // reset below.
        QCOMPARE(TravaDiretorio::obtem(m_diretorio->arquivo(NomeArquivoBloqueio), trava),
                 TravaDiretorio::Resultado::Obtida);
        const Execucao r = Braxs(dir(), {QStringLiteral("listar")});
        // While the lock is held, a verb that needs the folder exits with 2, and stderr says it is
        // in use.
        QCOMPARE(r.codigo, 2);
        QVERIFY(r.erro.contains(QLatin1String("em uso")));
        // The field checks need no database.
        QCOMPARE(Braxs(dir(), {QStringLiteral("campo"), QStringLiteral("cpf"),
                               QStringLiteral("11144477735")})
                     .codigo,
                 0);
        // Releasing the lock lets the next run use the folder again.
        trava.reset();
        QCOMPARE(Braxs(dir(), {QStringLiteral("listar")}).codigo, 0);
    }

    void inicioComoOPrograma() {
        // The working database is created from the template when missing.
        m_diretorio = std::make_unique<DiretorioProgramaTeste>(false);
        // listar on a directory without a working database succeeds and leaves the database file
        // in place.
        QCOMPARE(Braxs(dir(), {QStringLiteral("listar")}).codigo, 0);
        QVERIFY(QFile::exists(m_diretorio->arquivo(NomeBancoDados)));

        // A database of another version is refused.
        QVERIFY(m_diretorio->abreBanco());
        // Writes a different version string into HEADER; the tool then refuses the database with
        // exit code 2.
        QVERIFY(
            QSqlQuery(Banco()).exec(QStringLiteral("UPDATE HEADER SET Versao = 'BRAXS1.3130'")));
        FechaBanco();
        QCOMPARE(Braxs(dir(), {QStringLiteral("listar")}).codigo, 2);

        // So is a directory without the workgroup file.
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        // A fresh directory missing its workgroup file is refused with exit code 2, and so is a
        // folder that does not exist.
        QVERIFY(QFile::remove(m_diretorio->arquivo(NomeGrupoTrabalho)));
        QCOMPARE(Braxs(dir(), {QStringLiteral("listar")}).codigo, 2);
        QCOMPARE(
            Braxs(QDir(dir()).filePath(QStringLiteral("nao-existe")), {QStringLiteral("listar")})
                .codigo,
            2);
    }

    // Each row is a malformed command line or an operand that cannot be used; all of them must
    // exit with 2, write to stderr and print nothing to stdout.
    void errosDeUso_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::newRow("sem verbo") << QStringList{};
        QTest::newRow("verbo desconhecido") << QStringList{"apagar"};
        QTest::newRow("falta o identificador") << QStringList{"verificar"};
        QTest::newRow("identificador que não é número") << QStringList{"verificar", "abc"};
        QTest::newRow("declaração inexistente") << QStringList{"verificar", "999"};
        QTest::newRow("argumento a mais") << QStringList{"listar", "x"};
        QTest::newRow("opção desconhecida") << QStringList{"listar", "--tudo"};
        QTest::newRow("opção sem valor") << QStringList{"gravar", "1", "--destino"};
        QTest::newRow("flag com valor") << QStringList{"listar", "--json=sim"};
        QTest::newRow("quantidade negativa") << QStringList{"exemplo", "--debitos", "-1"};
        QTest::newRow("quantidade que não é número")
            << QStringList{"exemplo", "--creditos", "dois"};
        QTest::newRow("tipo de campo desconhecido") << QStringList{"campo", "cep", "70000000"};
        QTest::newRow("arquivo inexistente") << QStringList{"conferir", "/nao/existe.dec"};
        QTest::newRow("impressão sem arquivo") << QStringList{"imprimir", "1"};
        QTest::newRow("cópia sem destino") << QStringList{"copia", "1"};
        QTest::newRow("restauração com as duas respostas")
            << QStringList{"restaura", "/tmp/x", "--substituir", "--manter"};
        QTest::newRow("recibo sem arquivo") << QStringList{"recibo", "/nao/existe.dec", "--pdf", "/tmp/x.pdf"};
    }
    void errosDeUso() {
        QFETCH(QStringList, argumentos);
        const Execucao r = Braxs(dir(), argumentos);
        QCOMPARE(r.codigo, 2);
        QVERIFY(!r.erro.isEmpty());
        QVERIFY(r.saida.isEmpty());
    }

    void ajudaDeCadaVerbo_data() {
        QTest::addColumn<QString>("verbo");
        // Every verb, including importar, has its own help.
        for (const char* verbo :
             {"listar", "exemplo", "verificar", "gravar", "importar", "conferir", "campo", "imprimir", "recibo", "copia", "restaura"})
            QTest::newRow(verbo) << QString::fromLatin1(verbo);
    }
    void ajudaDeCadaVerbo() {
        QFETCH(QString, verbo);
        const Execucao r = Braxs(dir(), {verbo, QStringLiteral("--ajuda")});
        QCOMPARE(r.codigo, 0);
        // Verb help starts with the usage line for that verb, e.g. "Uso: braxs [--dir PASTA]
        // listar", and the general --ajuda text names every verb.
        QVERIFY(r.saida.startsWith(QStringLiteral("Uso: braxs [--dir PASTA] ") + verbo));
        QVERIFY(Braxs(dir(), {QStringLiteral("--ajuda")}).saida.contains(verbo));
    }

    void campo_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("codigo");
        // Valid DComp and process numbers come from the sample helpers; each wrong variant changes
        // one character between '0' and '1' (index 23 for the DComp, index 16 for the process),
        // which the rows expect to be rejected.
        const QString dcomp = NumeroDCompExemplo(
            42, QStringLiteral("20090415"), QStringLiteral("04"), QStringLiteral("11222333000181"));
        QString dcompErrado = dcomp;
        dcompErrado[23] = dcomp.at(23) == u'0' ? u'1' : u'0';
        const QString processo = NumeroProcessoExemplo(7);
        QString processoErrado = processo;
        processoErrado[16] = processo.at(16) == u'0' ? u'1' : u'0';
        QTest::newRow("CNPJ") << "cnpj"
                              << "11222333000181" << 0;
        QTest::newRow("CNPJ com dígito errado") << "cnpj"
                                                << "11222333000182" << 1;
        QTest::newRow("CNPJ de 13 algarismos") << "cnpj"
                                               << "1122233300018" << 1;
        QTest::newRow("CPF") << "cpf"
                             << "11144477735" << 0;
        // An all-zero CPF is rejected, as the expected code of 1 shows.
        QTest::newRow("CPF de zeros") << "cpf"
                                      << "00000000000" << 1;
        QTest::newRow("CPF ou CNPJ: CPF") << "cpfcnpj"
                                          << "52998224725" << 0;
        QTest::newRow("CPF ou CNPJ: CNPJ") << "cpfcnpj"
                                           << "11222333000181" << 0;
        // Twelve digits is neither the 11 of a CPF nor the 14 of a CNPJ, so cpfcnpj rejects it.
        QTest::newRow("CPF ou CNPJ: 12 algarismos") << "cpfcnpj"
                                                    << "112223330001" << 1;
        // Dates are accepted with or without slashes; 29/02/2008 falls in a leap year and passes,
        // while 31042009 fails because April has 30 days.
        QTest::newRow("data com barras") << "data"
                                         << "29/02/2008" << 0;
        QTest::newRow("31 de abril") << "data"
                                     << "31042009" << 1;
        QTest::newRow("receita") << "receita"
                                 << "2089" << 0;
        QTest::newRow("receita com dígito errado") << "receita"
                                                   << "2088" << 1;
        QTest::newRow("processo") << "processo" << processo << 0;
        QTest::newRow("processo com dígito errado") << "processo" << processoErrado << 1;
        QTest::newRow("processo vazio") << "processo"
                                        << "" << 1;
        QTest::newRow("DComp") << "dcomp" << dcomp << 0;
        QTest::newRow("DComp com dígito errado") << "dcomp" << dcompErrado << 1;
    }
    void campo() {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        QFETCH(int, codigo);
        const Execucao r = Braxs(dir(), {QStringLiteral("campo"), tipo, valor});
        QCOMPARE(r.codigo, codigo);
        // The exit code and the printed word agree: 0 with "válido", 1 with "inválido".
        QCOMPARE(r.saida.trimmed(),
                 codigo == 0 ? QStringLiteral("válido") : QStringLiteral("inválido"));
    }

    void importar() {
        const QString arquivo = arquivoGravado();
        // A second program directory, so the import creates a declaration where none exists yet.
        const DiretorioProgramaTeste outro;
        const Execucao primeira = Braxs(outro.caminho(), {QStringLiteral("importar"), arquivo});
        // A build without the import reports it as unavailable with exit code 2, and the test is
        // skipped instead of failed.
        if (primeira.erro.contains(QStringLiteral("não está disponível"))) {
            QCOMPARE(primeira.codigo, 2);
            QSKIP("braxs was built without the import");
        }
        QCOMPARE(primeira.codigo, 0);
        const int id = primeira.saida.trimmed().toInt();
        QVERIFY(id > 0);
        QCOMPARE(Braxs(outro.caminho(), {QStringLiteral("verificar"), QString::number(id)}).codigo,
                 0);

        // The declaration exists now: only a flag answers the replace question.
        const Execucao semResposta = Braxs(outro.caminho(), {QStringLiteral("importar"), arquivo});
        QCOMPARE(semResposta.codigo, 1);
        QVERIFY(semResposta.erro.contains(QLatin1String("--substituir")));
        QCOMPARE(Braxs(outro.caminho(),
                       {QStringLiteral("importar"), arquivo, QStringLiteral("--manter")})
                     .codigo,
                 0);
        // --substituir replaces the existing declaration, so the listing below still holds exactly
        // one declaration.
        const Execucao substituida =
            Braxs(outro.caminho(), {QStringLiteral("importar"), arquivo,
                                    QStringLiteral("--substituir"), QStringLiteral("--json")});
        QCOMPARE(substituida.codigo, 0);
        const QJsonObject resultado = Json(substituida.saida).object();
        QCOMPARE(resultado.value(QLatin1String("importada")).toBool(), true);
        QVERIFY(resultado.value(QLatin1String("id_declaracao")).toInt() > 0);
        const Execucao lista =
            Braxs(outro.caminho(), {QStringLiteral("listar"), QStringLiteral("--json")});
        QCOMPARE(Json(lista.saida).array().size(), 1);

        // A file with a faulty record is refused with its findings.
        QFile corrompido(arquivo);
        QVERIFY(corrompido.open(QIODevice::ReadWrite));
        QByteArray conteudo = corrompido.readAll();
        // Finds the first record starting with R02 after a CR LF; +2 skips the CR LF and +3 skips
        // "R02", so 14 letters overwrite the 14 characters that follow. For a match at 500, bytes
        // 505 to 518 change, and the length stays the same, leaving every other record where it
        // was.
        const qsizetype r02 = conteudo.indexOf("\r\nR02");
        QVERIFY(r02 > 0);
        conteudo.replace(r02 + 2 + 3, 14, "ABCDEFGHIJKLMN");
        corrompido.seek(0);
        corrompido.write(conteudo);
        corrompido.close();
        const Execucao recusada =
            Braxs(outro.caminho(), {QStringLiteral("importar"), arquivo,
                                    QStringLiteral("--substituir"), QStringLiteral("--json")});
        // The faulty file is refused with exit code 1: importada is false, at least one finding is
        // counted, and the findings come as ERRO entries with Nu_Mensagem.
        QCOMPARE(recusada.codigo, 1);
        const QJsonObject achados = Json(recusada.saida).object();
        QCOMPARE(achados.value(QLatin1String("importada")).toBool(), false);
        QVERIFY(achados.value(QLatin1String("achados")).toInt() > 0);
        QVERIFY(!achados.value(QLatin1String("ERRO")).toArray().isEmpty());
        QVERIFY(achados.value(QLatin1String("ERRO"))
                    .toArray()
                    .first()
                    .toObject()
                    .contains(QLatin1String("Nu_Mensagem")));
    }
};

// Builds main with a QCoreApplication and no GUI; the moc include supplies the meta-object code
// for the Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TesteBraxs)
#include "tst_braxs.moc"
