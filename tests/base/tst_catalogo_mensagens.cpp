// The message catalogue as shipped in the template database: every code the program uses is
// there, every row is well formed, and each text carries exactly the placeholders its callers
// fill, so that no "#1" is ever left on screen and no value is silently dropped.
#include "base/messages.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

namespace {

struct Linha {
    QString classe;
    QString texto;
};

// Codes whose callers always fill placeholders, with the number of values they pass.
// Every other code is shown somewhere without values and must not hold any placeholder.
const QMap<QString, int>& ValoresPreenchidos() {
    static const QMap<QString, int> tabela = {
        // Start-up, database and run-time errors (the routine, path or library at hand).
        {QStringLiteral("999994"), 1}, {QStringLiteral("993356"), 1},
        {QStringLiteral("993357"), 3}, {QStringLiteral("990048"), 1},
        {QStringLiteral("990052"), 1}, {QStringLiteral("990053"), 1},
        {QStringLiteral("990055"), 1}, {QStringLiteral("990057"), 1},
        {QStringLiteral("990061"), 1}, {QStringLiteral("990064"), 1},
        {QStringLiteral("990068"), 1}, {QStringLiteral("990070"), 1},
        {QStringLiteral("991070"), 1}, {QStringLiteral("990071"), 1},
        {QStringLiteral("990075"), 1}, {QStringLiteral("990482"), 1},
        {QStringLiteral("991000"), 1}, {QStringLiteral("993045"), 1},
        {QStringLiteral("993163"), 1}, {QStringLiteral("999993"), 1},
        // New declaration, backup and restore: the declaration's description, drive, code.
        {QStringLiteral("000080"), 1}, {QStringLiteral("000260"), 1},
        {QStringLiteral("000270"), 1}, {QStringLiteral("000330"), 3},
        // "Dados Iniciais": the sheet's title, the previous year.
        {QStringLiteral("000940"), 1}, {QStringLiteral("000950"), 1},
        {QStringLiteral("000985"), 1}, {QStringLiteral("000995"), 1},
        {QStringLiteral("000990"), 2},
        // Verification of the registration data: quarter labels, month names, years.
        {QStringLiteral("000900"), 1}, {QStringLiteral("000905"), 1},
        {QStringLiteral("000906"), 1}, {QStringLiteral("000915"), 2},
        {QStringLiteral("001010"), 1}, {QStringLiteral("001020"), 1},
        {QStringLiteral("001025"), 1}, {QStringLiteral("001030"), 1},
        {QStringLiteral("001040"), 1}, {QStringLiteral("001045"), 1},
        {QStringLiteral("001085"), 3}, {QStringLiteral("001090"), 2},
        // Debts, payments, statements and quotas.
        {QStringLiteral("001240"), 1}, {QStringLiteral("001600"), 1},
        {QStringLiteral("001960"), 1}, {QStringLiteral("002100"), 2},
        {QStringLiteral("002270"), 1}, {QStringLiteral("002280"), 1},
        {QStringLiteral("002650"), 1},
        // Writing, receipt and transmission: folders, files and places.
        {QStringLiteral("000160"), 1}, {QStringLiteral("000210"), 1},
        {QStringLiteral("000240"), 1}, {QStringLiteral("002450"), 1},
        {QStringLiteral("700030"), 1}, {QStringLiteral("990010"), 1},
        // Import: the record types of the order check, the error context, the declaration.
        {QStringLiteral("900010"), 1}, {QStringLiteral("900050"), 1},
        {QStringLiteral("900055"), 3}, {QStringLiteral("990376"), 1},
        {QStringLiteral("900008"), 1},
        // Values the delivery file cannot carry: the field, the character or the sizes.
        {QStringLiteral("002900"), 2}, {QStringLiteral("002905"), 3},
    };
    return tabela;
}

// Routines that take a message code among their arguments.
const QRegularExpression ChamadaDeMensagem(QStringLiteral(
    R"(\b(Mensagem|MensagemTexto|TextoMensagem|TextoMensagemAparado|ClasseMensagem|GravaPendencia|GravaErroImportacao)\s*\()"));
const QRegularExpression CodigoLiteral(QStringLiteral(R"re("(\d{6})")re"));

// The text from an opening parenthesis to its match, string literals skipped.
QString Argumentos(const QString& fonte, qsizetype abre) {
    int nivel = 0;
    for (qsizetype i = abre; i < fonte.size(); ++i) {
        const QChar c = fonte.at(i);
        if (c == QLatin1Char('"')) {
            for (++i; i < fonte.size() && fonte.at(i) != QLatin1Char('"'); ++i)
                if (fonte.at(i) == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')') && --nivel == 0) {
            return fonte.mid(abre, i - abre + 1);
        }
    }
    return fonte.mid(abre);
}

// The codes of the shared error dialog: its literal codes, and "99" + the error number for
// the numbers whose branch builds the code from the number (third digit 1 where it says so).
QSet<QString> CodigosDoTrataErro(const QString& fonte) {
    QSet<QString> codigos;
    const qsizetype inicio = fonte.indexOf(QStringLiteral("int TrataErro("));
    if (inicio < 0)
        return codigos;
    const QString corpo = fonte.mid(inicio);
    for (auto it = CodigoLiteral.globalMatch(corpo); it.hasNext();)
        codigos.insert(it.next().captured(1));

    static const QRegularExpression grupo(QStringLiteral(R"(((?:case\s+\d+\s*:\s*)+)([\s\S]*?)(?=case\s+\d+\s*:|default\s*:))"));
    static const QRegularExpression rotulo(QStringLiteral(R"(case\s+(\d+))"));
    for (auto it = grupo.globalMatch(corpo); it.hasNext();) {
        const QRegularExpressionMatch casos = it.next();
        const QString ramo = casos.captured(2);
        if (!ramo.contains(QStringLiteral("CodigoErro(")))
            continue;
        for (auto r = rotulo.globalMatch(casos.captured(1)); r.hasNext();) {
            const QString codigo =
                QStringLiteral("99%1").arg(r.next().captured(1).toInt(), 4, 10, QLatin1Char('0'));
            codigos.insert(codigo);
            if (ramo.contains(QStringLiteral("[2] = QLatin1Char('1')")))
                codigos.insert(codigo.left(2) + QLatin1Char('1') + codigo.mid(3));
        }
    }
    return codigos;
}

// Every code the program's source passes to the message routines, with where it was seen.
QMap<QString, QStringList> CodigosDoPrograma(const QString& raiz) {
    QMap<QString, QStringList> codigos;
    QDirIterator arquivos(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        const QString fonte = QString::fromUtf8(arquivo.readAll());
        const QString nome = QDir(raiz).relativeFilePath(caminho);
        for (auto it = ChamadaDeMensagem.globalMatch(fonte); it.hasNext();) {
            const QRegularExpressionMatch chamada = it.next();
            const QString argumentos = Argumentos(fonte, chamada.capturedEnd() - 1);
            for (auto c = CodigoLiteral.globalMatch(argumentos); c.hasNext();)
                codigos[c.next().captured(1)] << nome;
        }
        for (const QString& codigo : CodigosDoTrataErro(fonte))
            codigos[codigo] << nome + QStringLiteral(" (TrataErro)");
    }
    return codigos;
}

QString DiretorioDasFontes() {
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath() +
                           QStringLiteral("/../../src"));
}

} // namespace

class TesteCatalogoMensagens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        QSqlQuery consulta(Banco());
        QVERIFY(consulta.exec(
            QStringLiteral("SELECT CO_MENSAGEM, IN_MENSAGEM, No_Mensagem FROM CB_MENSAGENS")));
        while (consulta.next())
            m_catalogo.insert(consulta.value(0).toString(),
                              {consulta.value(1).toString(), consulta.value(2).toString()});
        QVERIFY(!m_catalogo.isEmpty());
    }

    // Every code that the program shows or records has its row.
    void codigosDoProgramaCatalogados() {
        const QString raiz = DiretorioDasFontes();
        QVERIFY2(QFileInfo::exists(raiz + QStringLiteral("/base/messages.cpp")), qPrintable(raiz));
        const QMap<QString, QStringList> usados = CodigosDoPrograma(raiz);
        // The scan itself must see the codes known to be in the source.
        for (const char* conhecido : {"998007", "999994", "993356", "993357", "990048", "999993",
                                      "000120", "990052", "990053", "991070", "993045", "993163"})
            QVERIFY2(usados.contains(QString::fromLatin1(conhecido)), conhecido);

        QStringList ausentes;
        for (auto it = usados.cbegin(); it != usados.cend(); ++it)
            if (!m_catalogo.contains(it.key()))
                ausentes << it.key() + QStringLiteral(" em ") + it.value().join(QStringLiteral(", "));
        QVERIFY2(ausentes.isEmpty(), qPrintable(ausentes.join(QLatin1Char('\n'))));
    }

    void linhasBemFormadas() {
        static const QRegularExpression seisDigitos(QStringLiteral(R"(^\d{6}$)"));
        QStringList falhas;
        for (auto it = m_catalogo.cbegin(); it != m_catalogo.cend(); ++it) {
            if (!seisDigitos.match(it.key()).hasMatch())
                falhas << QStringLiteral("código '%1'").arg(it.key());
            if (!QStringList{"1", "2", "3", "4", "5"}.contains(it->classe))
                falhas << QStringLiteral("%1: classe '%2'").arg(it.key(), it->classe);
            if (it->texto.trimmed().isEmpty())
                falhas << QStringLiteral("%1: texto vazio").arg(it.key());
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // A text holds #1 to #n for the n values its callers pass, and nothing of the form "#"
    // survives filling them: no placeholder above n or above #4, no lone "#", no "##"
    // that the filling would read as a placeholder.
    void marcadoresConferemComOsValores() {
        QStringList falhas;
        for (auto it = m_catalogo.cbegin(); it != m_catalogo.cend(); ++it) {
            const int n = ValoresPreenchidos().value(it.key(), 0);
            QStringList valores;
            for (int i = 1; i <= n; ++i) {
                if (!it->texto.contains(QStringLiteral("#%1").arg(i)))
                    falhas << QStringLiteral("%1: falta #%2").arg(it.key()).arg(i);
                valores << QStringLiteral("<%1>").arg(i);
            }
            const QString pronto = PreencheMensagem(it->texto, valores);
            if (pronto.contains(QLatin1Char('#')))
                falhas << QStringLiteral("%1 com %2 valor(es): %3").arg(it.key()).arg(n).arg(pronto);
            for (const QString& valor : valores)
                if (!pronto.contains(valor))
                    falhas << QStringLiteral("%1: valor %2 perdido").arg(it.key(), valor);
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // The import's counters know only "2" (error) and "4" (warning), and every finding it
    // records undoes the import: its findings are errors "2".  Its boxes are not findings.
    void achadosDaImportacaoSaoErros() {
        const QSet<QString> caixas = {QStringLiteral("900005"), QStringLiteral("900010"),
                                      QStringLiteral("900040"), QStringLiteral("900050"),
                                      QStringLiteral("900055")};
        QStringList falhas;
        for (auto it = m_catalogo.cbegin(); it != m_catalogo.cend(); ++it) {
            const bool achado = (it.key().startsWith(QStringLiteral("90")) && !caixas.contains(it.key())) ||
                                it.key() == QStringLiteral("990375");
            if (achado && it->classe != QStringLiteral("2"))
                falhas << QStringLiteral("%1: classe %2").arg(it.key(), it->classe);
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    }

    // Classes against the whole: what a carefully filled declaration still records must let
    // it be written, and what stops the verification must block it.
    void classesDaVerificacao_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("erro");
        // Recorded once for every declaration that has debts.
        QTest::newRow("débitos informados") << "001965" << false;
        // Recorded for every rectifying declaration and for every compensation by process.
        QTest::newRow("retificadora") << "000870" << false;
        QTest::newRow("compensação com processo") << "001730" << false;
        // Shown as notices when the value is typed, which keeps it.
        QTest::newRow("início do período") << "000860" << false;
        QTest::newRow("vencimento do DARF") << "001670" << false;
        QTest::newRow("vencimento do depósito") << "001675" << false;
        QTest::newRow("dígitos da DComp e CNPJ") << "001700" << false;
        QTest::newRow("processo judicial") << "001925" << false;
        QTest::newRow("DComp sem período") << "002210" << false;
        QTest::newRow("DComp sem vencimento") << "002220" << false;
        // Previous-year quarterly debts are put in quotas by the program, whatever the amount.
        QTest::newRow("débito em quotas abaixo de 2.000") << "001540" << false;
        QTest::newRow("saldo em quotas abaixo de 2.000") << "002260" << false;
        // 2.500,00 in three quotas: the last one pays 833,34 against a quota of 833,33.
        QTest::newRow("créditos da quota") << "002280" << false;
        // These stop the debt walk and the checks across debts.
        QTest::newRow("débito sem grupo") << "990503" << true;
        QTest::newRow("grupo inexistente") << "990504" << true;
        QTest::newRow("débito sem código") << "001560" << true;
        QTest::newRow("créditos acima do débito") << "001950" << true;
    }
    void classesDaVerificacao() {
        QFETCH(QString, codigo);
        QFETCH(bool, erro);
        QVERIFY2(m_catalogo.contains(codigo), qPrintable(codigo));
        const QString classe = m_catalogo.value(codigo).classe;
        QCOMPARE(QStringList({"2", "3"}).contains(classe), erro);
    }

private:
    DiretorioProgramaTeste m_diretorio{true};
    QMap<QString, Linha> m_catalogo;
};

QTEST_GUILESS_MAIN(TesteCatalogoMensagens)
#include "tst_catalogo_mensagens.moc"
