// Environment checks: regional settings, fonts, help file, program directory.
#include "base/ambiente.h"
#include "base/programa.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"

#include <QFile>
#include <QFontDatabase>
#include <QtTest>

// Lets QTest::addColumn and QFETCH carry a list of groups as test data.
Q_DECLARE_METATYPE(QList<GrupoRegional>)

class TesteAmbiente : public QObject {
    Q_OBJECT

private:
    // Brazilian baseline that passes every group; each configuracoes row changes one field of it,
    // so the expected list names only the group that field belongs to.
    static ConfiguracoesRegionais Brasileiras() {
        return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("3;0"), QStringLiteral("2"),
                QStringLiteral(","), QStringLiteral("."), QStringLiteral("3;0"), QStringLiteral("2"),
                QStringLiteral("/"), QStringLiteral("dd/MM/yyyy")};
    }

private slots:
    // Each locale's settings are read through LeConfiguracoesRegionais; the expected lists keep
    // the order Moeda, Numero, Data.
    void locais_data() {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QList<GrupoRegional>>("reprovados");
        QTest::newRow("pt_BR") << "pt_BR" << QList<GrupoRegional>{};
        QTest::newRow("en_US") << "en_US"
                               << QList<GrupoRegional>{GrupoRegional::Moeda, GrupoRegional::Numero,
                                                       GrupoRegional::Data};
        // Right separators, wrong date format.
        QTest::newRow("de_DE") << "de_DE" << QList<GrupoRegional>{GrupoRegional::Data};
        // Blank as thousands separator.
        QTest::newRow("fr_FR") << "fr_FR"
                               << QList<GrupoRegional>{GrupoRegional::Moeda, GrupoRegional::Numero};
        // A currency without cents.
        QTest::newRow("ja_JP") << "ja_JP"
                               << QList<GrupoRegional>{GrupoRegional::Moeda, GrupoRegional::Numero,
                                                       GrupoRegional::Data};
    }
    // The whole list is compared, so the failing groups must come back in that same order.
    void locais() {
        QFETCH(QString, local);
        QFETCH(QList<GrupoRegional>, reprovados);
        QCOMPARE(GruposRegionaisReprovados(LeConfiguracoesRegionais(QLocale(local))), reprovados);
    }

    void configuracoes_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QList<GrupoRegional>>("reprovados");
        // Only the first character of a grouping counts.
        QTest::newRow("agrupamento 3;2;0") << "numeroAgrupamento" << "3;2;0" << QList<GrupoRegional>{};
        // A grouping that starts with 2 fails, even though the same value in the baseline's
        // currency would not be touched.
        QTest::newRow("agrupamento 2;0") << "numeroAgrupamento" << "2;0"
                                         << QList<GrupoRegional>{GrupoRegional::Numero};
        QTest::newRow("moeda com 3 casas") << "moedaDigitos" << "3"
                                           << QList<GrupoRegional>{GrupoRegional::Moeda};
        // The number's digits must be exactly 2; the currency's only begin with 2.
        QTest::newRow("moeda com 20 casas") << "moedaDigitos" << "20" << QList<GrupoRegional>{};
        QTest::newRow("numero com 20 casas") << "numeroDigitos" << "20"
                                             << QList<GrupoRegional>{GrupoRegional::Numero};
        // The lower-case mm is accepted, while d/M/yyyy, without leading zeros, is refused.
        QTest::newRow("data dd/mm/yyyy") << "formatoDataCurta" << "dd/mm/yyyy" << QList<GrupoRegional>{};
        QTest::newRow("data d/M/yyyy") << "formatoDataCurta" << "d/M/yyyy"
                                       << QList<GrupoRegional>{GrupoRegional::Data};
        // Any date separator other than "/" fails the date group.
        QTest::newRow("separador -") << "separadorData" << "-"
                                     << QList<GrupoRegional>{GrupoRegional::Data};
        QTest::newRow("decimal da moeda .") << "moedaDecimal" << "."
                                            << QList<GrupoRegional>{GrupoRegional::Moeda};
    }
    void configuracoes() {
        QFETCH(QString, campo);
        QFETCH(QString, valor);
        QFETCH(QList<GrupoRegional>, reprovados);
        ConfiguracoesRegionais c = Brasileiras();
        // Maps the row's field name to a member of c; any name not listed falls through to
        // moedaDecimal, so a misspelt campo would quietly test the currency decimal instead.
        QString* alvo = campo == "numeroAgrupamento" ? &c.numeroAgrupamento
                        : campo == "moedaDigitos"    ? &c.moedaDigitos
                        : campo == "numeroDigitos"   ? &c.numeroDigitos
                        : campo == "formatoDataCurta" ? &c.formatoDataCurta
                        : campo == "separadorData"   ? &c.separadorData
                                                     : &c.moedaDecimal;
        *alvo = valor;
        QCOMPARE(GruposRegionaisReprovados(c), reprovados);
    }

    // Each failing group shows its box, in order, and the program ends after the last one.
    void caixasDosGruposReprovados() {
        // Set up first, so that VerificaAmbiente finds its files, and the apresentador records the
        // boxes it shows, read back through caixas().
        DiretorioProgramaTeste diretorio;
        ApresentadorRoteirizado apresentador;
        // en_US fails all three groups, giving one box per group in Moeda, Numero, Data order.
        QVERIFY(!VerificaAmbiente(QLocale(QStringLiteral("en_US"))));
        QCOMPARE(apresentador.caixas().size(), 3);
        QCOMPARE(apresentador.caixas().at(0).texto, TextoGrupoRegional(GrupoRegional::Moeda));
        QCOMPARE(apresentador.caixas().at(1).texto, TextoGrupoRegional(GrupoRegional::Numero));
        QCOMPARE(apresentador.caixas().at(2).texto, TextoGrupoRegional(GrupoRegional::Data));
        // Buttons and title are checked on the last box only.
        QCOMPARE(apresentador.caixas().at(2).botoes, 16);
        QCOMPARE(apresentador.caixas().at(2).titulo, TituloAplicacao);

        // Cleared between the two checks, so the count covers de_DE alone.
        apresentador.limpa();
        QVERIFY(!VerificaAmbiente(QLocale(QStringLiteral("de_DE"))));
        QCOMPARE(apresentador.caixas().size(), 1);
        QCOMPARE(apresentador.caixas().at(0).texto, TextoGrupoRegional(GrupoRegional::Data));
    }

    // The advice names this platform's locale, not a control panel it does not have.
    void textosFalamDaLocalidade() {
        // Every advice text, the missing-font one included, must open with the same sentence and
        // must not mention a control panel.
        for (const QString& texto :
             {TextoGrupoRegional(GrupoRegional::Moeda), TextoGrupoRegional(GrupoRegional::Numero),
              TextoGrupoRegional(GrupoRegional::Data), TextoFonteAusente(FonteArial)}) {
            QVERIFY2(!texto.contains(QStringLiteral("Painel de Controle")), qPrintable(texto));
            QVERIFY2(texto.startsWith(QStringLiteral("Para o sistema funcionar corretamente, ")),
                     qPrintable(texto));
        }
        for (GrupoRegional grupo : {GrupoRegional::Moeda, GrupoRegional::Numero, GrupoRegional::Data})
            QVERIFY(TextoGrupoRegional(grupo).contains(QStringLiteral("LANG=pt_BR.UTF-8")));
        // Only the date advice names the expected date format.
        QVERIFY(TextoGrupoRegional(GrupoRegional::Data).contains(QStringLiteral("'dd/mm/aaaa'")));
        QVERIFY(TextoFonteAusente(FonteArial).contains(QStringLiteral("fonts-liberation")));
    }

    void ambienteBrasileiroPassa() {
        DiretorioProgramaTeste diretorio;
        ApresentadorRoteirizado apresentador;
        // A pt_BR locale with the program directory in place passes without showing a single box.
        QVERIFY(VerificaAmbiente(QLocale(QStringLiteral("pt_BR"))));
        QVERIFY(apresentador.caixas().isEmpty());
    }

    void arquivoDeAjudaAusente() {
        DiretorioProgramaTeste diretorio;
        // The help file is removed after the directory is prepared, so with pt_BR its absence is
        // the only thing that fails.
        QFile::remove(diretorio.arquivo(NomeArquivoAjuda));
        ApresentadorRoteirizado apresentador;
        QVERIFY(!VerificaAmbiente(QLocale(QStringLiteral("pt_BR"))));
        QCOMPARE(apresentador.caixas().size(), 1);
        QVERIFY(apresentador.caixas().at(0).texto.startsWith(QStringLiteral("Arquivo do sistema, ")));
        QVERIFY(apresentador.caixas().at(0).texto.contains(NomeArquivoAjuda +
                                                           QStringLiteral(" não encontrado. Sistema corrompido.\n")));
    }

    void fontes() {
        // The installed families are passed in, so these checks do not depend on the fonts of the
        // machine running them.
        const QStringList instaladas = {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")};
        QVERIFY(FonteDisponivel(FonteArial, instaladas));
        QVERIFY(FonteDisponivel(FonteMSSansSerif, instaladas));
        // With DejaVu Sans alone Arial is missing, so Liberation Sans is what satisfied it in the
        // first check.
        QVERIFY(!FonteDisponivel(FonteArial, {QStringLiteral("DejaVu Sans")}));
        // The exact family name is accepted as well.
        QVERIFY(FonteDisponivel(FonteArial, {FonteArial}));
        QVERIFY(TextoFonteAusente(FonteMSSansSerif).contains(QStringLiteral("instale a fonte 'MS Sans Serif'")));
        // The build machine has the metric twins the scripts install.
        QVERIFY(FonteDisponivel(FonteArial, QFontDatabase::families()));
    }

    void diretorioDoPrograma() {
        // A trailing slash is dropped and a doubled one collapsed, while the root stays "/".
        QCOMPARE(CalculaDiretorioPrograma(QStringLiteral("/opt/brax/")), QStringLiteral("/opt/brax"));
        QCOMPARE(CalculaDiretorioPrograma(QStringLiteral("/opt//brax")), QStringLiteral("/opt/brax"));
        QCOMPARE(CalculaDiretorioPrograma(QStringLiteral("/")), QStringLiteral("/"));
        // The system temporary folder must not be taken for a network directory.
        QVERIFY(!DiretorioEmRede(QDir::tempPath()));
        QVERIFY(TextoDiretorioEmRede(QStringLiteral("/mnt/rede")).endsWith(
            QStringLiteral("/mnt/rede .\nInstale novamente o programa num diretório válido.")));
    }
};

QTEST_MAIN(TesteAmbiente)
#include "tst_ambiente.moc"
