// Reference rows shipped in the template database and the help document: the codes that the
// program's rules, lookups and queries depend on must be there, with the meaning the rules give
// them, and every help topic number the program passes must have its section.
#include "base/programa.h"
#include "store/banco.h"
#include "support/diretorio_programa_teste.h"

#include <QDate>
#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <memory>

namespace {

QString Valor(const QString& sql) {
    const QStringList valores = PrimeiraColuna(sql);
    return valores.isEmpty() ? QStringLiteral("<nenhuma linha>") : valores.first();
}

QStringList Sequencia(int primeiro, int ultimo, int largura) {
    QStringList codigos;
    for (int i = primeiro; i <= ultimo; ++i)
        codigos << QStringLiteral("%1").arg(i, largura, 10, QLatin1Char('0'));
    return codigos;
}

// Check digit of a legal-nature code: weights 4, 3, 2 over the first three digits, modulo 11.
QChar DigitoNaturezaJuridica(const QString& codigo) {
    const int soma = codigo.at(0).digitValue() * 4 + codigo.at(1).digitValue() * 3 +
                     codigo.at(2).digitValue() * 2;
    const int digito = 11 - soma % 11;
    return QChar(u'0' + (digito >= 10 ? 0 : digito));
}

// Sections of the help document as Qt's rich-text engine reads it: anchor name -> text up to
// the next named anchor, and every internal link target.
struct AjudaLida {
    QMap<QString, QString> secoes;
    QStringList ordem;
    QMap<QString, QStringList> links; // section -> link targets found in it
};

AjudaLida LeAjuda(const QString& caminho) {
    AjudaLida ajuda;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return ajuda;
    QTextDocument documento;
    QFont fonte; // a size in pixels, so headings need no screen to be sized
    fonte.setPixelSize(13);
    documento.setDefaultFont(fonte);
    documento.setHtml(QString::fromUtf8(arquivo.readAll()));
    QString atual;
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            const QTextCharFormat formato = fragmento.charFormat();
            for (const QString& nome : formato.anchorNames()) {
                atual = nome;
                ajuda.ordem << nome;
                ajuda.secoes[nome];
            }
            if (atual.isEmpty())
                continue;
            ajuda.secoes[atual] += fragmento.text();
            if (formato.isAnchor() && formato.anchorHref().startsWith(u'#'))
                ajuda.links[atual] << formato.anchorHref().mid(1);
        }
        if (!atual.isEmpty())
            ajuda.secoes[atual] += u' ';
    }
    return ajuda;
}

// Topic numbers the program passes to the help window: the menu's instructions, the sheets'
// and dialogs' help contexts.
const QList<int> TopicosAjuda = {
    0,    // contents
    7,    // import instructions
    8,    // navigation instructions (also the printer set-up dialog)
    51,   // new declaration
    52,   // open declaration
    53,   // delete declaration and its confirmation
    54,   // write for delivery: selection and confirmation
    55,   // print declaration
    56,   // pending-issue list
    57,   // import pending list
    58,   // receipt: unit dialog and written declarations in receipt mode
    59,   // backup copy
    60,   // restore
    61,   // revenue-code maintenance
    76,   // initial data
    77,   // registration data of the head office
    78,   // representative and person responsible
    82,   // debt amount of a debt paid in quotas (type 2)
    83,   // debt list of a tax group
    84,   // balance statement of a debt
    85,   // suspension
    86,   // instalment
    87,   // other compensations
    88,   // compensation of a DARF paid unduly or in excess
    89,   // payment with DARF
    90,   // debt amount
    99,   // deduction with DARF
    201,  // payment with DARF of a quota
    202,  // compensation with DARF of a quota
    203,  // other compensations of a quota
    312,  // statement of the balance to pay in quotas
    313,  // quota list
    314,  // statement of the balance of a debt paid in quotas
    1003, // filling instructions, folder Cadastro
    1004, // filling instructions, folder Débitos/Créditos
    1007, // filling instructions, folder Resumo (also the summary sheet)
    6007, // transmission
};

} // namespace

class TesteTabelasEscolha : public QObject {
    Q_OBJECT

private slots:
    // The reference rows are read only here, so one copy of the template serves every case.
    void initTestCase() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
    }
    void cleanupTestCase() { m_diretorio.reset(); }

    void versaoDoBanco() {
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT Versao FROM HEADER")), QStringList{VersaoBanco()});
        QVERIFY(QRegularExpression(QStringLiteral("^20\\d\\d$"))
                    .match(Valor(QStringLiteral("SELECT AnoExercicio FROM HEADER")))
                    .hasMatch());
    }

    // Tables whose whole domain the rules fix: every code they test is there and nothing that
    // the import or the verification would refuse can be chosen.
    void dominioCompleto_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("UF: os 27 estados, sem código do exterior")
            << "SELECT Co_UF FROM CB_UF ORDER BY Co_UF"
            << QStringList{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                           "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                           "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
        QTest::newRow("qualificação 01 a 11 (10: órgão público)")
            << "SELECT In_Qualificacao FROM CB_QUALIFICACAO ORDER BY In_Qualificacao"
            << Sequencia(1, 11, 2);
        QTest::newRow("forma de tributação 0 a 5, 8 e 9")
            << "SELECT In_Tributacao FROM CB_FORMA_TRIBUTACAO ORDER BY In_Tributacao"
            << QStringList{"0", "1", "2", "3", "4", "5", "8", "9"};
        QTest::newRow("tipo de processo 0 a 4")
            << "SELECT In_Tipo FROM CB_TIPO_PROCESSO ORDER BY In_Tipo" << Sequencia(0, 4, 1);
        QTest::newRow("medida judicial 1 a 4")
            << "SELECT In_Medida FROM CB_MEDIDA_JUDICIAL ORDER BY In_Medida" << Sequencia(1, 4, 1);
        QTest::newRow("motivo de suspensão 0 a 7")
            << "SELECT In_Tipo FROM CB_MOTIVO_SUSPENSAO ORDER BY In_Tipo" << Sequencia(0, 7, 1);
        QTest::newRow("situação especial 0 a 6")
            << "SELECT In_Situacao FROM CB_SITUACAO ORDER BY In_Situacao" << Sequencia(0, 6, 1);
        QTest::newRow("periodicidades, da menor à maior")
            << "SELECT In_Periodicidade FROM CB_PERIODICIDADE ORDER BY In_Ordem"
            << QStringList{"D", "S", "X", "Q", "M", "B", "T", "U", "E", "A"};
        QTest::newRow("meses 00 a 12")
            << "SELECT In_Mes FROM CB_PAMES ORDER BY In_Mes" << Sequencia(0, 12, 2);
        QTest::newRow("máscaras 1 a 8")
            << "SELECT Co_Mascara FROM DIC_MASCARA ORDER BY Co_Mascara" << Sequencia(1, 8, 1);
        QTest::newRow("resumo: grupos 01 a 12")
            << "SELECT in_Grupo FROM wResumo ORDER BY in_Grupo" << Sequencia(1, 12, 2);
    }
    void dominioCompleto() {
        QFETCH(QString, sql);
        QFETCH(QStringList, codigos);
        QCOMPARE(PrimeiraColuna(sql), codigos);
    }

    // Names that the program compares, copies or shows as they stand.
    void nomesUsadosPeloPrograma_data() {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("colunaCodigo");
        QTest::addColumn<QString>("colunaNome");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nome");
        const auto linha = [](const char* tabela, const char* codigo, const char* nome) {
            static const QMap<QString, QPair<QString, QString>> colunas = {
                {"CB_MOTIVO_SUSPENSAO", {"In_Tipo", "No_Tipo"}},
                {"CB_TIPO_PROCESSO", {"In_Tipo", "No_Tipo"}},
                {"CB_MEDIDA_JUDICIAL", {"In_Medida", "No_Medida"}},
                {"CB_SITUACAO", {"In_Situacao", "No_Situacao"}},
                {"CB_NATUREZA_JURIDICA", {"Co_Natureza_Juridica", "No_Natureza_Juridica"}},
                {"DIC_PASTAS", {"Nu_Pasta", "No_Pasta"}},
                {"DIC_MASCARA", {"Co_Mascara", "No_Mascara"}},
                {"CB_PERIODICIDADE", {"In_Periodicidade", "No_Periodicidade"}},
            };
            const auto& par = colunas.value(QString::fromUtf8(tabela));
            QTest::addRow("%s %s", tabela, codigo)
                << QString::fromUtf8(tabela) << par.first << par.second << QString::fromUtf8(codigo)
                << QString::fromUtf8(nome);
        };
        // The record check of the suspension sheet compares the reason by its name.
        linha("CB_MOTIVO_SUSPENSAO", "2", "Depósito Judicial do Montante Integral");
        linha("CB_MOTIVO_SUSPENSAO", "5", "Depósito Administrativo do Montante Integral");
        linha("CB_MOTIVO_SUSPENSAO", "7", "Medida Judicial em que o declarante não é o autor");
        linha("CB_MOTIVO_SUSPENSAO", "0", ""); // nothing chosen yet
        linha("CB_TIPO_PROCESSO", "0", "Sem Processo");
        linha("CB_TIPO_PROCESSO", "1", "Processo Administrativo");
        linha("CB_TIPO_PROCESSO", "2", "Processo Judicial");
        linha("CB_TIPO_PROCESSO", "3", "DComp");
        linha("CB_MEDIDA_JUDICIAL", "1", "Liminar em Mandado de Segurança");
        linha("CB_MEDIDA_JUDICIAL", "2", "Antecipação de Tutela");
        linha("CB_MEDIDA_JUDICIAL", "3", "Liminar em Medida Cautelar");
        linha("CB_MEDIDA_JUDICIAL", "4", "Outras");
        // The special situation is stored as the position in the event list of a new declaration.
        linha("CB_SITUACAO", "0", "Normal");
        linha("CB_SITUACAO", "1", "Extinção");
        linha("CB_SITUACAO", "2", "Fusão");
        linha("CB_SITUACAO", "3", "Incorporação/Incorporada");
        linha("CB_SITUACAO", "4", "Incorporação/Incorporadora");
        linha("CB_SITUACAO", "5", "Cisão Total");
        linha("CB_SITUACAO", "6", "Cisão Parcial");
        linha("CB_NATUREZA_JURIDICA", "2062", "Sociedade Empresária Limitada");
        // The pending-issue list names the folders as the navigation does.
        linha("DIC_PASTAS", "01", "Cadastro");
        linha("DIC_PASTAS", "02", "Débitos/Créditos");
        linha("DIC_MASCARA", "1", "@@/@@/@@");
        linha("DIC_MASCARA", "2", "@@/@@/@@@@");
        linha("DIC_MASCARA", "3", "@@@.@@@.@@@-@@");
        linha("DIC_MASCARA", "4", "@@.@@@.@@@/@@@@-@@");
        linha("DIC_MASCARA", "5", "###,###,###,##0.#0");
        linha("DIC_MASCARA", "6", "###########0.#0");
        linha("DIC_MASCARA", "7", "##0.#000");
        linha("DIC_MASCARA", "8", "##0.#0");
        linha("CB_PERIODICIDADE", "M", "Mensal");
        linha("CB_PERIODICIDADE", "A", "Anual");
    }
    void nomesUsadosPeloPrograma() {
        QFETCH(QString, tabela);
        QFETCH(QString, colunaCodigo);
        QFETCH(QString, colunaNome);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QSqlQuery consulta(Banco());
        consulta.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :codigo")
                             .arg(colunaNome, tabela, colunaCodigo));
        consulta.bindValue(QStringLiteral(":codigo"), codigo);
        QVERIFY(consulta.exec());
        QVERIFY2(consulta.next(), qPrintable(codigo));
        QCOMPARE(consulta.value(0).toString(), nome);
        QVERIFY2(!consulta.next(), "código repetido");
    }

    // The other-compensation sheet lists exactly these credit types; each code must be the one
    // whose credit-kind digits of a DComp number belong to that credit.
    void tiposDeCredito() {
        const QList<QPair<QString, QString>> esperados = {
            {"01", "Ressarcimento do IPI"},
            {"02", "IRPJ Saldo Negativo Per. Anteriores - Próprio"},
            {"03", "IRPJ Saldo Negativo Per. Anteriores - Sucedida"},
            {"04", "CSLL Saldo Negativo Per. Anteriores - Próprio"},
            {"05", "CSLL Saldo Negativo Per. Anteriores - Sucedida"},
            {"06", "IRRF Cooperativas de Trabalho"},
            {"07", "IRRF Juros sobre o Capital Próprio"},
            {"12", "PIS/PASEP Não-Cumulativo - Exportação"},
            {"13", "Cofins Não-Cumulativa - Exportação"},
            {"14", "PIS/PASEP Não-Cumulativo - Mercado Interno"},
            {"15", "Cofins Não-Cumulativa - Mercado Interno"},
            {"16", "PIS/PASEP Embalagens (§4º do art. 51 da Lei nº 10.833/03)"},
            {"17", "Cofins Embalagens (§4º do art. 51 da Lei nº 10.833/03)"},
            {"99", "Outros"},
        };
        QSqlQuery consulta(Banco());
        QVERIFY(consulta.exec(QStringLiteral(
            "SELECT In_Origem, No_Origem FROM CB_ORIGEM_CREDITO ORDER BY In_Ordem")));
        QList<QPair<QString, QString>> lidos;
        while (consulta.next())
            lidos << qMakePair(consulta.value(0).toString(), consulta.value(1).toString());
        QCOMPARE(lidos, esperados);
    }

    // Lists are sorted by the order column copied as text into the credit rows (other
    // compensations, suspensions), so text order must be the intended order; numeric order
    // columns must not repeat either.
    void colunasDeOrdem_data() {
        QTest::addColumn<QString>("tabela");
        QTest::newRow("CB_ORIGEM_CREDITO") << "CB_ORIGEM_CREDITO";
        QTest::newRow("CB_MOTIVO_SUSPENSAO") << "CB_MOTIVO_SUSPENSAO";
        QTest::newRow("CB_QUALIFICACAO") << "CB_QUALIFICACAO";
        QTest::newRow("CB_TIPO_PROCESSO") << "CB_TIPO_PROCESSO";
        QTest::newRow("CB_PERIODICIDADE") << "CB_PERIODICIDADE";
    }
    void colunasDeOrdem() {
        QFETCH(QString, tabela);
        const QStringList comoGuardada =
            PrimeiraColuna(QStringLiteral("SELECT In_Ordem FROM %1 ORDER BY In_Ordem").arg(tabela));
        const QStringList comoNumero =
            PrimeiraColuna(QStringLiteral("SELECT In_Ordem FROM %1 ORDER BY CAST(In_Ordem AS INTEGER)")
                       .arg(tabela));
        QVERIFY(!comoGuardada.isEmpty());
        QCOMPARE(comoGuardada, comoNumero);
        QCOMPARE(QSet<QString>(comoGuardada.begin(), comoGuardada.end()).size(),
                 comoGuardada.size());
    }

    // "Outros" (a court measure without a rule of its own) comes last among the reasons.
    void motivosNaOrdemDaLista() {
        QCOMPARE(
            PrimeiraColuna(QStringLiteral("SELECT In_Tipo FROM CB_MOTIVO_SUSPENSAO ORDER BY In_Ordem")),
            (QStringList{"0", "1", "2", "3", "4", "5", "7", "6"}));
        // The stored reason and the combo's code are the same one character.
        QCOMPARE(
            Valor(QStringLiteral(
                "SELECT COUNT(*) FROM CB_MOTIVO_SUSPENSAO WHERE In_Motivo_Suspensao <> In_Tipo")),
            QStringLiteral("0"));
    }

    // The code-table screens show a revenue code's periodicity by its name in CB_PERIODICIDADE.
    void periodicidadesDosCodigosDeReceita() {
        QCOMPARE(PrimeiraColuna(QStringLiteral(
                     "SELECT DISTINCT In_Periodicidade FROM TRIBUTO WHERE In_Periodicidade NOT IN "
                     "(SELECT In_Periodicidade FROM CB_PERIODICIDADE)")),
                 QStringList());
    }

    // The process-type filters of the two compensation sheets.
    void filtrosDeTipoDeProcesso() {
        QCOMPARE(
            PrimeiraColuna(QStringLiteral(
                "SELECT In_Tipo FROM CB_TIPO_PROCESSO WHERE in_Tipo <> '2' Order by In_Ordem")),
            (QStringList{"0", "1", "3", "4"}));
        QCOMPARE(
            PrimeiraColuna(QStringLiteral(
                "SELECT In_Tipo FROM CB_TIPO_PROCESSO "
                "WHERE in_Tipo <> '0' AND in_Tipo <> '2' AND in_Tipo <> '4' ORDER BY In_Ordem")),
            (QStringList{"1", "3"}));
    }

    // Period columns of each month: the debt rules take the quarter from here, the writer the
    // bimester, quadrimester and semester of the event month, the daily lists the last day.
    void periodosDosMeses() {
        const QStringList nomes = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                   "Maio",     "Junho",     "Julho",    "Agosto",
                                   "Setembro", "Outubro",   "Novembro", "Dezembro"};
        QSqlQuery consulta(Banco());
        QVERIFY(consulta.exec(
            QStringLiteral("SELECT In_Mes, No_NoMes, in_bimestre, In_Trimestre, in_quadrimestre, "
                           "in_semestre, in_seq_mes, In_UltDia FROM CB_PAMES WHERE In_Mes <> '00' "
                           "ORDER BY In_Mes")));
        for (int mes = 1; mes <= 12; ++mes) {
            QVERIFY(consulta.next());
            const QString mm = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
            QCOMPARE(consulta.value(0).toString(), mm);
            QCOMPARE(consulta.value(1).toString(), nomes.at(mes - 1));
            QCOMPARE(consulta.value(2).toString(), QString::number((mes + 1) / 2));
            QCOMPARE(consulta.value(3).toString(), QString::number((mes + 2) / 3));
            QCOMPARE(consulta.value(4).toString(), QString::number((mes + 3) / 4));
            QCOMPARE(consulta.value(5).toString(), QString::number((mes + 5) / 6));
            QCOMPARE(consulta.value(6).toString(), mm);
            // A common year: February's 29th comes from the leap rule, not from the table.
            QCOMPARE(consulta.value(7).toString(),
                     QString::number(QDate(2009, mes, 1).daysInMonth()));
        }
        QVERIFY(!consulta.next());
    }

    // The row "00" (annual periods) has no quarter, so an annual debt has no form of taxation;
    // the new-declaration list leaves it out; the quarter lookup answers by number or by name.
    void mesZeroETrimestrePorNome() {
        QCOMPARE(Valor(QStringLiteral("SELECT In_Trimestre FROM CB_PAMES WHERE In_Mes = '00'")),
                 QString());
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT In_Mes FROM CB_PAMES WHERE In_Mes <> '00'")).size(),
                 12);
        QCOMPARE(
            PrimeiraColuna(QStringLiteral(
                "SELECT In_Trimestre FROM CB_PAMES WHERE In_Mes = 'Março' OR No_NoMes = 'Março'")),
            QStringList{"1"});
        QCOMPARE(PrimeiraColuna(QStringLiteral(
                     "SELECT In_Trimestre FROM CB_PAMES WHERE In_Mes = '10' OR No_NoMes = '10'")),
                 QStringList{"4"});
        // No period label is a month name of an empty text.
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT In_Mes FROM CB_PAMES WHERE No_NoMes = ''")),
                 QStringList());
    }

    // Sub-period lists of the debt screens, with the filters they use.
    void subPeriodos_data() {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("dias de fevereiro em ano comum")
            << "In_PAdia = 'D' and No_PADia > '0' and No_PADia <= '28'" << Sequencia(1, 28, 2);
        QTest::newRow("dias de um mês de 31")
            << "In_PAdia = 'D' and No_PADia > '0' and No_PADia <= '31'" << Sequencia(1, 31, 2);
        QTest::newRow("semanas 1 a 5")
            << "In_PAdia = 'S' and CAST(Co_PaDia AS INTEGER) <= 5" << Sequencia(1, 5, 2);
        QTest::newRow("semanas além da 5ª, para o fim de mês em situação especial")
            << "In_PAdia = 'S'" << Sequencia(1, 6, 2);
        QTest::newRow("decêndios") << "In_PAdia = 'X'" << Sequencia(1, 3, 2);
        QTest::newRow("quinzenas") << "In_PAdia = 'Q'" << Sequencia(1, 2, 2);
    }
    void subPeriodos() {
        QFETCH(QString, filtro);
        QFETCH(QStringList, codigos);
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT Co_PaDia FROM CB_PADIA WHERE ") + filtro +
                        QStringLiteral(" ORDER BY Co_PaDia")),
                 codigos);
        // The number stored in the debt is the one shown.
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT No_PADia FROM CB_PADIA WHERE ") + filtro +
                        QStringLiteral(" ORDER BY Co_PaDia")),
                 codigos);
    }
    void subPeriodosSemOutrasPeriodicidades() {
        QCOMPARE(PrimeiraColuna(QStringLiteral("SELECT DISTINCT In_PAdia FROM CB_PADIA ORDER BY In_PAdia")),
                 (QStringList{"D", "Q", "S", "X"}));
    }

    // Every nature code carries its check digit and sits in the group of its first digit; the
    // registration rules read group 1 as public administration.
    void naturezasJuridicas() {
        QSqlQuery consulta(Banco());
        QVERIFY(consulta.exec(QStringLiteral(
            "SELECT Co_Natureza_Juridica, Id_Grupo_Natureza_Juridica FROM CB_NATUREZA_JURIDICA "
            "WHERE Co_Natureza_Juridica <> '0000'")));
        QSet<int> grupos;
        int linhas = 0;
        while (consulta.next()) {
            const QString codigo = consulta.value(0).toString();
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}$")).match(codigo).hasMatch(),
                     qPrintable(codigo));
            QVERIFY2(codigo.at(3) == DigitoNaturezaJuridica(codigo), qPrintable(codigo));
            QCOMPARE(consulta.value(1).toInt(), codigo.at(0).digitValue());
            grupos << consulta.value(1).toInt();
            ++linhas;
        }
        QVERIFY(linhas > 50);
        QCOMPARE(grupos, (QSet<int>{1, 2, 3, 4, 5}));
    }

    // The selection tree of natures takes one group node from each row of code "0000".
    void gruposDeNaturezaJuridica() {
        const QStringList grupos =
            PrimeiraColuna(QStringLiteral("SELECT Id_Grupo_Natureza_Juridica FROM CB_NATUREZA_JURIDICA "
                                  "WHERE Co_Natureza_Juridica = '0000' "
                                  "ORDER BY Id_Grupo_Natureza_Juridica"));
        QCOMPARE(grupos, (QStringList{"1", "2", "3", "4", "5"}));
    }

    // The short names go into the names of the delivery files.
    void nomesDeArquivoDasSituacoes() {
        const QStringList nomes =
            PrimeiraColuna(QStringLiteral("SELECT No_Situacao_ArqGer FROM CB_SITUACAO"));
        QCOMPARE(nomes.size(), 7);
        QCOMPARE(QSet<QString>(nomes.begin(), nomes.end()).size(), 7);
        for (const QString& nome : nomes)
            QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z]+$")).match(nome).hasMatch(),
                     qPrintable(nome));
    }

    void topicosDeAjuda_data() {
        QTest::addColumn<int>("topico");
        for (int topico : TopicosAjuda)
            QTest::addRow("%d", topico) << topico;
    }
    // Each topic has its anchor, as the help window finds it, and a text worth reading.
    void topicosDeAjuda() {
        QFETCH(int, topico);
        static const AjudaLida ajuda = LeAjuda(m_diretorio->arquivo(NomeArquivoAjuda));
        const QString nome = QString::number(topico);
        QVERIFY2(ajuda.secoes.contains(nome), "sem âncora");
        QVERIFY2(ajuda.secoes.value(nome).simplified().size() > 200,
                 qPrintable(ajuda.secoes.value(nome)));
    }

    // The contents lead to every topic, every link leads somewhere, and no anchor is repeated.
    void conteudoDaAjuda() {
        const AjudaLida ajuda = LeAjuda(m_diretorio->arquivo(NomeArquivoAjuda));
        QVERIFY(!ajuda.ordem.isEmpty());
        QCOMPARE(ajuda.ordem.first(), QStringLiteral("0"));
        QCOMPARE(QSet<QString>(ajuda.ordem.begin(), ajuda.ordem.end()).size(), ajuda.ordem.size());

        QSet<QString> esperados;
        for (int topico : TopicosAjuda)
            esperados << QString::number(topico);
        QCOMPARE(QSet<QString>(ajuda.ordem.begin(), ajuda.ordem.end()), esperados);

        const QStringList doConteudo = ajuda.links.value(QStringLiteral("0"));
        esperados.remove(QStringLiteral("0"));
        QCOMPARE(QSet<QString>(doConteudo.begin(), doConteudo.end()), esperados);

        for (auto it = ajuda.links.cbegin(); it != ajuda.links.cend(); ++it)
            for (const QString& alvo : it.value())
                QVERIFY2(ajuda.secoes.contains(alvo),
                         qPrintable(it.key() + QStringLiteral(" -> ") + alvo));
    }

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
};

QTEST_GUILESS_MAIN(TesteTabelasEscolha)
#include "tst_tabelas_escolha.moc"
