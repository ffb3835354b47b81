// The revenue-code table TRIBUTO and the tax groups TRIBUTO_GRUPO as shipped in the template
// database: every code well formed, in a group that exists, and the codes that the rules of
// the program name in the group, periodicity and kind those rules assume.
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"
#include "validation/criticas_campos.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtTest>

#include <memory>

namespace {

struct Linha {
    QString nome;
    QString grupo;
    QString periodicidade;
    QString tipo;
    QString nomeCurtoGrupo;
};

// The kinds a row may have: offered on the debt screens ("1", "2") or fixed ("3").
const QSet<QString> TiposDebito{QStringLiteral("1"), QStringLiteral("2")};

// Deposit codes of the suspension sheet, and those each group accepts (judicial, then
// administrative).
const QStringList CodigosDeposito = QStringLiteral(
    "7429 7581 7431 7594 7389 7540 7444 7619 7460 7634 7485 7647 7512 7662 7498 7650 8047 8050")
                                        .split(u' ');

QStringList DepositosDoGrupo(const QString& grupo) {
    static const QHash<QString, QString> depositos{
        {QStringLiteral("01"), QStringLiteral("7429 7581")},
        {QStringLiteral("02"), QStringLiteral("7431 7594")},
        {QStringLiteral("03"), QStringLiteral("7389 7540")},
        {QStringLiteral("04"), QStringLiteral("7444 7619")},
        {QStringLiteral("05"), QStringLiteral("7485 7647")},
        {QStringLiteral("06"), QStringLiteral("7460 7634")},
        {QStringLiteral("07"), QStringLiteral("7498 7650")},
        {QStringLiteral("08"), QStringLiteral("7512 7662")},
        {QStringLiteral("09"), QStringLiteral("8047 8050")},
        {QStringLiteral("10"), QStringLiteral("7429 7460 7485 7498 8047 7581 7634 7647 7650 8050")},
        {QStringLiteral("11"), QStringLiteral("7460 7485 7498 8047 7634 7647 7650 8050")},
        {QStringLiteral("12"), QStringLiteral("7429 7460 7485 7498 8047 7581 7634 7647 7650 8050")},
    };
    return depositos.value(grupo).split(u' ');
}

QString Grupo(int numero) { return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')); }

} // namespace

class TesteTabelaTributos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());

        QSqlQuery grupos(Banco());
        QVERIFY2(grupos.exec(QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo, "
                                            "No_Grupo_Tributo FROM TRIBUTO_GRUPO ORDER BY rowid")),
                 qPrintable(grupos.lastError().text()));
        while (grupos.next()) {
            m_ordemGrupos << grupos.value(0).toString();
            m_nomeCurto.insert(grupos.value(0).toString(), grupos.value(1).toString());
            m_nomeCompleto.insert(grupos.value(0).toString(), grupos.value(2).toString());
        }

        QSqlQuery linhas(Banco());
        QVERIFY2(linhas.exec(QStringLiteral("SELECT Co_Receita, No_Receita, In_Grupo_Tributo, "
                                            "In_Periodicidade, In_VYR, co_grupo_tributo FROM TRIBUTO")),
                 qPrintable(linhas.lastError().text()));
        while (linhas.next())
            m_linhas.insert(linhas.value(0).toString(),
                            Linha{linhas.value(1).toString(), linhas.value(2).toString(),
                                  linhas.value(3).toString(), linhas.value(4).toString(),
                                  linhas.value(5).toString()});
        QVERIFY(!m_linhas.isEmpty());
    }
    void cleanupTestCase() { m_diretorio.reset(); }

    // The twelve groups, in table order (the order of the group-name table loaded at start-up),
    // with the short names the tree, the summary and the printouts show.
    void gruposDoDeclaracao() {
        const QStringList nomes{QStringLiteral("IRPJ"), QStringLiteral("IRRF"), QStringLiteral("IPI"),
                                QStringLiteral("IOF"), QStringLiteral("CSLL"), QStringLiteral("PIS/PASEP"),
                                QStringLiteral("COFINS"), QStringLiteral("CPMF"), QStringLiteral("CIDE"),
                                QStringLiteral("RET/PATRIMÔNIO DE AFETAÇÃO"), QStringLiteral("CSRF"),
                                QStringLiteral("COSIRF")};
        QStringList codigos;
        for (int numero = 1; numero <= nomes.size(); ++numero)
            codigos << Grupo(numero);
        QCOMPARE(m_ordemGrupos, codigos);
        for (int i = 0; i < nomes.size(); ++i) {
            QCOMPARE(m_nomeCurto.value(codigos[i]), nomes[i]);
            const QString completo = m_nomeCompleto.value(codigos[i]);
            QVERIFY2(completo.trimmed().size() >= nomes[i].size() && completo == completo.trimmed(),
                     qPrintable(codigos[i]));
        }
    }

    // Every row: a 4-digit code with a right check digit and a 2-digit variation, a group
    // that exists and its short name, a known periodicity, a known kind, a name.
    void linhasBemFormadas() {
        const QString periodicidades = QStringLiteral("DSXQMBTUEA");
        QStringList falhas;
        for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it) {
            const QString& codigo = it.key();
            const Linha& linha = it.value();
            QStringList erros;
            bool soDigitos = codigo.size() == 6;
            for (const QChar c : codigo)
                soDigitos = soDigitos && c.isDigit() && c.unicode() < 128;
            if (!soDigitos)
                erros << QStringLiteral("not 6 digits");
            else if (!CriticaDigitoReceita(codigo.left(4)))
                erros << QStringLiteral("wrong check digit");
            if (!m_nomeCurto.contains(linha.grupo))
                erros << QStringLiteral("group %1 missing").arg(linha.grupo);
            else if (linha.nomeCurtoGrupo != m_nomeCurto.value(linha.grupo))
                erros << QStringLiteral("short name %1").arg(linha.nomeCurtoGrupo);
            if (linha.periodicidade.size() != 1 || !periodicidades.contains(linha.periodicidade))
                erros << QStringLiteral("periodicity '%1'").arg(linha.periodicidade);
            if (linha.tipo != QLatin1String("3") && !TiposDebito.contains(linha.tipo))
                erros << QStringLiteral("kind '%1'").arg(linha.tipo);
            if (linha.nome.trimmed().size() < 3 || linha.nome != linha.nome.trimmed())
                erros << QStringLiteral("name '%1'").arg(linha.nome);
            if (!erros.isEmpty())
                falhas << codigo + QStringLiteral(": ") + erros.join(QStringLiteral(", "));
        }
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
    }

    // The maintenance screen judges a 4-digit code by the first row it finds: a code is
    // either fixed in every row (kind 3, never reused) or offered in every row.  Each group
    // offers codes on its debt list.
    void tiposCoerentes() {
        QHash<QString, QSet<bool>> fixoPorCodigo;
        QSet<QString> gruposComDebitos;
        for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it) {
            const bool fixo = it.value().tipo == QLatin1String("3");
            fixoPorCodigo[it.key().left(4)].insert(fixo);
            if (!fixo)
                gruposComDebitos.insert(it.value().grupo);
        }
        QStringList mistos;
        for (auto it = fixoPorCodigo.cbegin(); it != fixoPorCodigo.cend(); ++it)
            if (it.value().size() > 1)
                mistos << it.key();
        QVERIFY2(mistos.isEmpty(), qPrintable(mistos.join(u' ')));
        for (const QString& grupo : std::as_const(m_ordemGrupos))
            QVERIFY2(gruposComDebitos.contains(grupo), qPrintable(grupo));
    }

    // The debt codes that the rules name, in the group and with the periodicity the rules
    // assume; all of them offered on the debt screens.
    void codigosDasRegras_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("periodicidade");
        const auto linhas = [](const char* codigos, const char* grupo, const char* periodicidade) {
            for (const QString& codigo : QString::fromLatin1(codigos).split(u' '))
                QTest::newRow(qPrintable(codigo)) << QString::fromLatin1(grupo)
                                                  << QString::fromLatin1(periodicidade);
        };
        // IRPJ: quarterly profit codes (with their partnership, variation-02/09 and deferred
        // variants), monthly estimates, annual adjustments, monthly codes without a
        // reduction balance.
        linhas("022001 022008 022010 159901 159910 208901 208902 208908 208909 208910 337301 337308 "
               "337310 562501 562502 562508 562509 562510",
               "01", "T");
        linhas("231901 236201 236202 236209 599301 599302 599309 331701 908601 023101", "01", "M");
        linhas("239001 243001 245601 239010 243010 245610", "01", "A");
        // CSLL.
        linhas("203001 203010 601201 601208 601210 237201 237203 237208 237210", "05", "T");
        linhas("246901 248401 598702", "05", "M");
        linhas("675801 677301 675810 677310", "05", "A");
        linhas("622801", "05", "S");
        // IPI products whose two variations may not meet in one month.
        linhas("066801 067601 102001 109701", "03", "X");
        linhas("066802 102002 109702", "03", "M");
        // IOF of financial institutions; the gold code with its 5-digit reference.
        linhas("115002 115003 346703 402802 429002 522002 685402 689502 789302 789303", "04", "X");
        // PIS/PASEP and COFINS by qualification.
        linhas("830101 810901 457401 691201", "06", "M");
        linhas("217201 217202 684001 864501 585601 798701", "07", "M");
        linhas("586901", "08", "S");
        // CIDE codes with deductions by DARF.
        linhas("874101 933101", "09", "M");
        // Unified and separate payments of a segregated-assets incorporation.
        linhas("409501 411201 413801 415301 416601", "10", "M");
        // Contributions withheld by private companies, paid with their own DARF codes.
        linhas("595201 596001 597901 598701", "11", "M");
    }
    void codigosDasRegras() {
        const QString codigo = QString::fromLatin1(QTest::currentDataTag());
        QFETCH(QString, grupo);
        QFETCH(QString, periodicidade);
        QVERIFY2(m_linhas.contains(codigo), "missing");
        const Linha linha = m_linhas.value(codigo);
        QCOMPARE(linha.grupo, grupo);
        QCOMPARE(linha.periodicidade, periodicidade);
        QVERIFY2(TiposDebito.contains(linha.tipo), qPrintable(linha.tipo));
    }

    // DARF codes that a payment or deduction of a group may carry besides the debt's own
    // code: found in the group (or the payment is refused as foreign to it), never offered
    // as a debt and never reusable.
    void codigosDeDarfDoGrupo_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("codigos");
        QTest::newRow("IRPJ") << "01" << "2807 3252 9004 9017 9020 9032 9045 9058 9344 9360 9372";
        QTest::newRow("CSLL") << "05" << "1409 4561 9443";
        QTest::newRow("CIDE deduction") << "09" << "9438";
        QTest::newRow("CSRF") << "11" << "4452 4478 4466 6138 7667 8408 1409 9443";
    }
    void codigosDeDarfDoGrupo() {
        QFETCH(QString, grupo);
        QFETCH(QString, codigos);
        for (const QString& codigo : codigos.split(u' ')) {
            QVERIFY2(ExisteReceitaNoGrupo(codigo, grupo, ModoGrupo::NoGrupo), qPrintable(codigo));
            for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it)
                if (it.key().startsWith(codigo))
                    QVERIFY2(it.value().tipo == QLatin1String("3"), qPrintable(it.key()));
        }
    }

    // Each group holds exactly the deposit codes its suspensions accept, all fixed.
    void depositosPorGrupo() {
        for (const QString& grupo : std::as_const(m_ordemGrupos)) {
            const QStringList aceitos = DepositosDoGrupo(grupo);
            for (const QString& codigo : CodigosDeposito)
                QVERIFY2(ExisteDepositoNoGrupo(codigo, grupo, true) == aceitos.contains(codigo),
                         qPrintable(grupo + QLatin1Char(' ') + codigo));
        }
        for (auto it = m_linhas.cbegin(); it != m_linhas.cend(); ++it)
            if (CodigosDeposito.contains(it.key().left(4)))
                QVERIFY2(it.value().tipo == QLatin1String("3"), qPrintable(it.key()));
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    QStringList m_ordemGrupos;
    QHash<QString, QString> m_nomeCurto;
    QHash<QString, QString> m_nomeCompleto;
    QHash<QString, Linha> m_linhas;
};

QTEST_GUILESS_MAIN(TesteTabelaTributos)
#include "tst_tabela_tributos.moc"
