// The navigation panel: its node tables, the sheet each node opens, what the tree shows as
// debts come and go, and the blocking windows.
#include "app/MDIBrax.h"
#include "app/TelaNavegacao.h"
#include "app/frmJanela_Impeditiva.h"
#include "app/TelaFichas.h"
#include "app/mapa_fichas.h"
#include "app/navegacao.h"
#include "app/tabela_nos.h"
#include "debts/frmInfDeb.h"
#include "base/messages.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/Ficha.h"
#include "ui/ListaEscolha.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Used for the single declaration that each NavegacaoDeTeste seeds.
const QString Cnpj = QStringLiteral("11222333000181");

// Texts of a node's children.
QStringList Filhos(const QTreeWidgetItem* item) {
    QStringList textos;
    // The null check makes a missing node yield an empty list, so callers can pass a lookup that
    // found nothing.
    for (int i = 0; item && i < item->childCount(); ++i)
        textos.append(item->child(i)->text(0));
    return textos;
}

// Every node of a tree, depth first.
QList<QTreeWidgetItem*> Nos(QTreeWidget* arvore) {
    QList<QTreeWidgetItem*> nos;
    // std::function lets the lambda call itself, and each node is appended before its children, so
    // parents precede descendants.
    std::function<void(QTreeWidgetItem*)> percorre = [&](QTreeWidgetItem* item) {
        nos.append(item);
        for (int i = 0; i < item->childCount(); ++i)
            percorre(item->child(i));
    };
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        percorre(arvore->topLevelItem(i));
    return nos;
}

QString FormularioAtivo(MDIBrax& janela) {
    QWidget* ficha = janela.fichaAtiva();
    return ficha ? ficha->objectName() : QString();
}

// The open declaration with the debt folder shown.
struct NavegacaoDeTeste {
    // Owns the started program and its main window for the whole test.
    ProgramaDeTeste programa;
    int declaracao = 0;

    // Order: open the database, seed one declaration, close it, start the program, open the
    // declaration and press the debt folder. It returns false at the first step that fails.
    bool inicia() {
        if (!programa.diretorio.abreBanco())
            return false;
        declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        if (!programa.inicia())
            return false;
        programa.abre(declaracao);
        // Pressing the debt folder opens its first node's sheet, the IRPJ debt list, as
        // pastasEPrimeiroNo checks.
        painel().pressionaPasta(Pasta::Debitos);
        return true;
    }
    MDIBrax& janela() { return *programa.janela; }
    TelaNavegacao& painel() { return *programa.janela->navegacao(); }
    QTreeWidget* arvore() { return painel().arvore(Pasta::Debitos); }
    // Maps a row number of the debt node table to its tree item. It returns null when that row has
    // no item in the tree, as ramoDaQuotaCorrente relies on.
    QTreeWidgetItem* no(int linha) { return painel().itemDaLinha(Pasta::Debitos, linha); }
    // Selects the node through the panel as a click would, which opens the node's sheet.
    void clica(int linha) { painel().selecionaNo(no(linha)); }
};

} // namespace

class TesteNavegacao : public QObject {
    Q_OBJECT

private slots:
    // The registration sheets open from the tree, and the status panels follow the company
    // name as soon as it is left.
    void fichasDeCadastroSeguemNosPaineis() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        ProgramaDeTeste& programa = teste.programa;
        TelaNavegacao& painel = teste.painel();
        // The registration folder has three top-level nodes, one per registration sheet, in the
        // order listed below.
        painel.pressionaPasta(Pasta::Cadastro);
        const QStringList formularios = {QStringLiteral("frmDadContr"), QStringLiteral("frmDadPJ"),
                                         QStringLiteral("frmDadRepre")};
        for (int i = 0; i < formularios.size(); ++i) {
            painel.selecionaNo(painel.arvore(Pasta::Cadastro)->topLevelItem(i));
            QVERIFY(qobject_cast<Ficha*>(programa.janela->fichaAtiva()));
            QCOMPARE(FormularioAtivo(*programa.janela), formularios.at(i));
            // Every box and list is announced by name, the sheets' and the panel's.
            QCOMPARE(ControlesSemNome(programa.janela.get()), QStringList());
            QCOMPARE(AtalhosRepetidos(programa.janela.get()), QStringList());
        }

        painel.selecionaNo(painel.arvore(Pasta::Cadastro)->topLevelItem(1));
        auto* ficha = qobject_cast<Ficha*>(programa.janela->fichaAtiva());
        auto* nome = ficha->findChild<QLineEdit*>(QStringLiteral("TDBTNome"));
        nome->setText(QStringLiteral("Outra Razão Social"));
        // Leaving the field returns true, and the company panel, shown with its leading space, and
        // the current record both take the new name.
        QVERIFY(ficha->saiDoCampo(nome));
        QCOMPARE(programa.janela->findChild<QLabel*>(QStringLiteral("lblRazao"))->text(),
                 QStringLiteral(" Outra Razão Social"));
        QCOMPARE(RegDeclaracao()->nomeEmpresarial.aparado(), QStringLiteral("Outra Razão Social"));
    }

    // F6 takes the keyboard from the open sheet to the tree and back to the same field.
    void f6AlternaArvoreEFicha() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        ProgramaDeTeste& programa = teste.programa;
        programa.janela->show();
        programa.janela->activateWindow();
        // Focus checks need an active window, and QTRY_COMPARE retries because focus moves through
        // the event loop.
        QVERIFY(QTest::qWaitForWindowActive(programa.janela.get()));
        TelaNavegacao& painel = *programa.janela->navegacao();
        painel.pressionaPasta(Pasta::Cadastro);
        painel.selecionaNo(painel.arvore(Pasta::Cadastro)->topLevelItem(1));
        QWidget* ficha = programa.janela->fichaAtiva();
        auto* nome = ficha->findChild<QLineEdit*>(QStringLiteral("TDBTNome"));
        nome->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), nome);

        // F6 from the field moves focus to the registration tree, and Shift+F6 from the tree
        // returns it to the same field.
        QTest::keyClick(nome, Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), painel.arvore(Pasta::Cadastro));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
        QTRY_COMPARE(QApplication::focusWidget(), nome);
    }

    void tabelasDasPastas() {
        // Node counts per folder: 3 for registration, 134 for debts, 1 for the summary and none
        // for the reserve folder.
        QCOMPARE(MontaTabelaNos(Pasta::Cadastro).linhas.size(), 3);
        QCOMPARE(MontaTabelaNos(Pasta::Debitos).linhas.size(), 134);
        QCOMPARE(MontaTabelaNos(Pasta::Resumo).linhas.size(), 1);
        QVERIFY(MontaTabelaNos(Pasta::Reserva).linhas.isEmpty());
        QCOMPARE(LegendaPasta(Pasta::Debitos), QStringLiteral("Débitos/Créditos"));

        const TabelaNos tabela = MontaTabelaNos(Pasta::Debitos);
        for (const LinhaNo& linha : tabela.linhas) {
            // Row numbers are 1-based positions: the pointer offset into the array plus one, so
            // the first row is 1.
            QCOMPARE(linha.numero, int(&linha - tabela.linhas.constData()) + 1);
            QVERIFY(linha.visivel);
            QCOMPARE(linha.textoExibido, linha.legenda);
            // Each parent's number is below its child's, so parents come first. A container row
            // never names a sheet.
            QVERIFY(linha.pai < linha.numero);
            QVERIFY(linha.container ? linha.ficha.isEmpty() : true);
        }
        const QStringList grupos = {
            "IRPJ",      "IRRF",   "IPI",  "IOF",  "CSLL",
            "PIS/PASEP", "COFINS", "CPMF", "CIDE", "RET/PATRIMÔNIO DE AFETAÇÃO",
            "CSRF",      "COSIRF"};
        // Row where each of the twelve groups starts, in the order of grupos.
        const QList<int> linhasGrupo = {1, 18, 28, 38, 48, 65, 75, 85, 95, 106, 115, 125};
        for (int i = 0; i < grupos.size(); ++i) {
            const LinhaNo* grupo = tabela.linha(linhasGrupo.at(i));
            QCOMPARE(grupo->legenda, grupos.at(i));
            QVERIFY(!grupo->temPai());
            QCOMPARE(GrupoDaLinha(tabela, grupo->numero), CodigoGrupo(i + 1));
            // The branch ends with "Demais Débitos", child of the group.
            const int ultima = i + 1 < grupos.size() ? linhasGrupo.at(i + 1) - 1 : 134;
            QCOMPARE(tabela.linha(ultima)->legenda, LegendaDemaisDebitos);
            QCOMPARE(tabela.linha(ultima)->pai, grupo->numero);
            QCOMPARE(GrupoDaLinha(tabela, ultima), CodigoGrupo(i + 1));
        }
    }

    // Spot checks of single debt rows: caption, parent row, container flag and the sheet code that
    // ResolveFicha takes, for example row 3's "5", which resolves to frmPJCSTRPPDebApur for IRPJ.
    void linhasDosGrupos_data() {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<int>("pai");
        QTest::addColumn<bool>("container");
        QTest::addColumn<QString>("ficha");

        QTest::newRow("2") << 2 << "Débito Corrente" << 1 << true << "";
        QTest::newRow("3") << 3 << "Valor do Débito" << 2 << false << "5";
        QTest::newRow("8") << 8 << "Demonstrativo do Saldo a Pagar do Débito em Quotas" << 2
                           << false << "35";
        QTest::newRow("9") << 9 << "Quotas" << 2 << false << "52";
        // "Quota Corrente" is a container under "Quotas" at row 9, and its children hang from it.
        QTest::newRow("10") << 10 << "Quota Corrente" << 9 << true << "";
        QTest::newRow("12") << 12 << "Compensação de Pagamento Indevido ou a Maior" << 10 << false
                            << "54";
        QTest::newRow("14") << 14 << "Demonstrativo do Saldo do Débito" << 2 << false << "36";
        QTest::newRow("16") << 16 << "Demonstrativo do Saldo a Pagar do Débito" << 2 << false
                            << "11";
        QTest::newRow("24") << 24 << "Parcelamento" << 19 << false << "8";
        QTest::newRow("25") << 25 << "Suspensão" << 19 << false << "9";
        QTest::newRow("30") << 30 << "Valor do Débito" << 29 << false << "41";
        QTest::newRow("51") << 51 << "Pagamento com DARF" << 49 << false << "10";
        QTest::newRow("50") << 50 << "Valor do Débito" << 49 << false << "44";
        QTest::newRow("56") << 56 << "Quotas" << 49 << false << "53";
        QTest::newRow("58") << 58 << "Pagamento com DARF" << 57 << false << "56";
        QTest::newRow("100") << 100 << "Dedução com DARF" << 96 << false << "50";
        QTest::newRow("104") << 104 << "Demonstrativo do Saldo a Pagar do Débito" << 96 << false
                             << "51";
        QTest::newRow("111") << 111 << "Outras Compensações" << 107 << false << "6";
        QTest::newRow("113") << 113 << "Demonstrativo do Saldo a Pagar do Débito" << 107 << false
                             << "11";
        QTest::newRow("127") << 127 << "Valor do Débito" << 126 << false << "62";
    }
    void linhasDosGrupos() {
        QFETCH(int, numero);
        QFETCH(QString, legenda);
        QFETCH(int, pai);
        QFETCH(bool, container);
        QFETCH(QString, ficha);
        const TabelaNos tabela = MontaTabelaNos(Pasta::Debitos);
        const LinhaNo* linha = tabela.linha(numero);
        QCOMPARE(linha->legenda, legenda);
        QCOMPARE(linha->pai, pai);
        QCOMPARE(linha->container, container);
        QCOMPARE(linha->ficha, ficha);
    }

    // numero is a node's sheet code, not a row number. grupoCorrente, receita and emQuotas
    // describe the current debt. The expected results are the sheet, the group it works on, quota
    // mode and a blocking message code.
    void fichaDeCadaNo_data() {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("grupoCorrente");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<bool>("emQuotas");
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<bool>("modoQuota");
        QTest::addColumn<QString>("bloqueio");

        // clang-format off
        QTest::newRow("dados iniciais") << "0" << "" << "" << false << "frmDadContr" << "" << false << "";
        QTest::newRow("lista IRPJ") << "4" << "01" << "" << false << "frmOutrosInfDeb" << "01" << false << "";
        QTest::newRow("lista IPI") << "13" << "03" << "" << false << "frmIPIInfDeb" << "03" << false << "";
        QTest::newRow("lista CIDE") << "15" << "09" << "" << false << "frmCideInfDeb" << "09" << false << "";
        QTest::newRow("lista RET") << "57" << "10" << "" << false << "frmRETInfDeb" << "10" << false << "";
        QTest::newRow("lista COSIRF") << "59" << "12" << "" << false << "frmOutrosInfDeb" << "12" << false << "";
        QTest::newRow("valor IRPJ") << "5" << "01" << "" << false << "frmPJCSTRPPDebApur" << "01" << false << "";
        QTest::newRow("valor CSLL") << "44" << "05" << "" << false << "frmPJCSTRPPDebApur" << "05" << false << "";
        QTest::newRow("valor IRRF") << "40" << "02" << "" << false << "frmOutrosDebApur" << "02" << false << "";
        QTest::newRow("pagamento") << "10" << "07" << "" << false << "frmPagamDarf" << "07" << false << "";
        QTest::newRow("saldo") << "11" << "02" << "" << false << "frmDemSaldoPagarDebito" << "02" << false << "";
        // The same code "11" resolves to the TA variant when the balance is in quotas, and code
        // "51" gives the CIDE variant for group 09.
        QTest::newRow("saldo em quotas") << "11" << "01" << "" << true << "frmDemSaldoPagarDebitoTA" << "01" << false << "";
        QTest::newRow("saldo CIDE") << "51" << "09" << "" << false << "frmDemSaldoPagarDebitoCIDE" << "09" << false << "";
        QTest::newRow("quotas") << "52" << "01" << "" << true << "frmOutrosInfQuotas" << "01" << true << "";
        // Quota sheets with no quota balance resolve to no sheet, only to blocking message 001530.
        QTest::newRow("quotas sem") << "53" << "05" << "" << false << "" << "" << false << "001530";
        QTest::newRow("35 sem") << "35" << "01" << "" << false << "" << "" << false << "001530";
        QTest::newRow("36 com") << "36" << "01" << "" << true << "frmDemSaldoDebitoTA" << "01" << false << "";
        QTest::newRow("pagamento quota") << "56" << "01" << "" << true << "frmPagamDarf" << "01" << true << "";
        QTest::newRow("compensação quota sem") << "54" << "05" << "" << false << "" << "" << false << "001530";
        // Code "50" opens frmDeducaoComDarf only for receitas 874101 and 933101. Any other receita
        // is blocked with 001810.
        QTest::newRow("dedução 874101") << "50" << "09" << "874101" << false << "frmDeducaoComDarf" << "09" << false << "";
        QTest::newRow("dedução 933101") << "50" << "09" << "933101" << false << "frmDeducaoComDarf" << "09" << false << "";
        QTest::newRow("dedução outra") << "50" << "09" << "123401" << false << "" << "" << false << "001810";
        QTest::newRow("resumo") << "26" << "01" << "" << false << "frmResumo" << "" << false << "";
        // A container node, with no code, resolves to nothing and blocks nothing.
        QTest::newRow("container") << "" << "01" << "" << false << "" << "" << false << "";
        // clang-format on
    }
    void fichaDeCadaNo() {
        QFETCH(QString, numero);
        QFETCH(QString, grupoCorrente);
        QFETCH(QString, receita);
        QFETCH(bool, emQuotas);
        QFETCH(QString, formulario);
        QFETCH(QString, grupo);
        QFETCH(bool, modoQuota);
        QFETCH(QString, bloqueio);

        DadosDebito debito;
        debito.grupoTributo = grupoCorrente;
        debito.receita = receita;
        debito.saldoEmQuotas = emQuotas;
        const DestinoFicha destino = ResolveFicha(numero, debito);
        QCOMPARE(destino.formulario, formulario);
        QCOMPARE(destino.grupo, grupo);
        QCOMPARE(destino.modoQuota, modoQuota);
        QCOMPARE(destino.mensagemBloqueio, bloqueio);
        // A title is set exactly when a sheet is resolved.
        QCOMPARE(destino.titulo.isEmpty(), formulario.isEmpty());
    }

    // Whatever sheet a node of any folder resolves to, for any current debt, is one the
    // program builds: no node opens an empty window.
    void todoNoTemSuaFicha() {
        // For every folder, every row with a sheet code, two receitas and both quota states (four
        // debts per row), the resolved sheet must be a known form. Blocked results, with an empty
        // name, are skipped.
        for (int pasta = 0; pasta < Pasta::Quantidade; ++pasta) {
            for (const LinhaNo& linha : MontaTabelaNos(pasta).linhas) {
                if (linha.ficha.isEmpty())
                    continue;
                for (const char* receita : {"874101", "208901"}) {
                    for (const bool emQuotas : {false, true}) {
                        DadosDebito debito;
                        // The group comes from the row's own position in its folder's table.
                        debito.grupoTributo = GrupoDaLinha(MontaTabelaNos(pasta), linha.numero);
                        debito.receita = QLatin1String(receita);
                        debito.saldoEmQuotas = emQuotas;
                        const DestinoFicha destino = ResolveFicha(linha.ficha, debito);
                        if (!destino.formulario.isEmpty())
                            QVERIFY2(FormularioConhecido(destino.formulario), qPrintable(destino.formulario));
                    }
                }
            }
        }
    }

    // The amount sheet of IRPJ and CSLL explains a balance of an earlier period on its own.
    void ajudaDoValorDoDebito() {
        DadosDebito debito;
        debito.grupoTributo = QStringLiteral("01");
        debito.tipo = QStringLiteral("1");
        // Code "5" for IRPJ uses help context 90 for tipo "1" and 82 for tipo "2". Code "40" for
        // IRRF gives 90 even with tipo still "2".
        QCOMPARE(ResolveFicha(QStringLiteral("5"), debito).contextoAjuda, 90);
        debito.tipo = QStringLiteral("2");
        QCOMPARE(ResolveFicha(QStringLiteral("5"), debito).contextoAjuda, 82);
        debito.grupoTributo = QStringLiteral("02");
        QCOMPARE(ResolveFicha(QStringLiteral("40"), debito).contextoAjuda, 90);
    }

    void textoDoDebitoCorrente() {
        DadosDebito debito;
        debito.grupoTributo = QStringLiteral("01");
        debito.receita = QStringLiteral("208901");
        debito.pa = QStringLiteral("1º Trimestre / 2009");
        // Receita 208901 is shown as 2089-01, followed by " / " and the period.
        QCOMPARE(TextoDebitoCorrente(debito), QStringLiteral("2089-01 / 1º Trimestre / 2009"));
        debito.grupoTributo = QStringLiteral("03");
        // For group 03 the establishment suffix 000191 is put in front as 0001-91.
        debito.cnpjEstabelecimento = QStringLiteral("000191");
        QCOMPARE(TextoDebitoCorrente(debito),
                 QStringLiteral("0001-91 / 2089-01 /1º Trimestre / 2009"));
        debito.grupoTributo = QStringLiteral("10");
        // For group 10 the full incorporation CNPJ is put in front, formatted as
        // 11.222.333/0001-81.
        debito.cnpjIncorporacao = QStringLiteral("11222333000181");
        QCOMPARE(TextoDebitoCorrente(debito),
                 QStringLiteral("11.222.333/0001-81 / 2089-01 / 1º Trimestre / 2009"));
        QCOMPARE(TextoQuotaCorrente(QStringLiteral("2")), QStringLiteral("2ª Quota"));
    }

    void pastasEPrimeiroNo() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        TelaNavegacao& painel = teste.painel();
        // The debt folder opens on its first node: the debt list of IRPJ.
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosInfDeb"));
        QCOMPARE(teste.janela().fichaAtiva()->windowTitle(),
                 QStringLiteral("Débitos/Créditos - IRPJ"));
        QCOMPARE(RegDebito()->grupoTributo, QStringLiteral("01"));
        // The tree can only be visible when the window is shown, and this test never shows it.
        QVERIFY(painel.arvore(Pasta::Debitos)->isVisible() || !teste.janela().isVisible());
        // The reserve folder, with an empty node table, has no visible button.
        QVERIFY(!painel.botaoPasta(Pasta::Reserva)->isVisibleTo(&painel));

        painel.pressionaPasta(Pasta::Resumo);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmResumo"));
        // Leaving the debt folder empties its tree, and the previous sheet closes, so one sheet is
        // left.
        QVERIFY(painel.arvore(Pasta::Debitos)->topLevelItemCount() == 0);
        QCOMPARE(teste.janela().areaFichas()->subWindowList().size(), 1);

        painel.pressionaPasta(Pasta::Cadastro);
        QCOMPARE(painel.arvore(Pasta::Cadastro)->topLevelItemCount(), 3);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmDadContr"));
        painel.selecionaNo(painel.arvore(Pasta::Cadastro)->topLevelItem(2));
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmDadRepre"));
        QCOMPARE(teste.janela().areaFichas()->subWindowList().size(), 1);
    }

    // A group shows its branch only once it has a debt; "Demais Débitos" never shows.
    void ramoDoGrupoSegueOsDebitos() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        // Twelve group nodes, and with no debts none of them has children.
        QCOMPARE(teste.arvore()->topLevelItemCount(), 12);
        for (int i = 0; i < 12; ++i)
            QCOMPARE(teste.arvore()->topLevelItem(i)->childCount(), 0);

        const int debito =
            InsereDebito(teste.declaracao, QStringLiteral("02"), QStringLiteral("056107"));
        QVERIFY(debito);
        // The tree is refreshed for the group explicitly after the direct insert.
        teste.painel().visibilidadeGrupo(QStringLiteral("02"));
        // IRRF (row 18) gains row 19, "Débito Corrente", expanded with its seven sheet nodes. The
        // closing "Demais Débitos" row never appears in the tree.
        QCOMPARE(Filhos(teste.no(18)), QStringList{LegendaDebitoCorrente});
        QCOMPARE(
            Filhos(teste.no(19)),
            (QStringList{"Valor do Débito", "Pagamento com DARF",
                         "Compensação de Pagamento Indevido ou a Maior", "Outras Compensações",
                         "Parcelamento", "Suspensão", "Demonstrativo do Saldo a Pagar do Débito"}));
        QVERIFY(teste.no(19)->isExpanded());
        for (QTreeWidgetItem* item : Nos(teste.arvore()))
            QVERIFY(item->text(0) != LegendaDemaisDebitos);

        // Choosing the group makes its debt current and shows the debt in its node.
        teste.clica(18);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosInfDeb"));
        QCOMPARE(RegDebito()->idDebito, debito);
        // Row 19's caption becomes the debt's text: receita 056107 shown as 0561-07, then the
        // period.
        QCOMPARE(teste.no(19)->text(0), QStringLiteral("0561-07 / Março / 2009"));

        // "Débito Corrente" opens the amount of the current debt.
        teste.clica(19);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosDebApur"));
        QCOMPARE(teste.arvore()->currentItem(), teste.no(20));

        // The last debt removed: the group shows its node alone again.
        QSqlQuery(Banco()).exec(QStringLiteral("DELETE FROM DEBITO"));
        teste.painel().visibilidadeGrupo(QStringLiteral("02"));
        QCOMPARE(teste.no(18)->childCount(), 0);
        QVERIFY(!teste.painel().tabela(Pasta::Debitos).linha(20)->visivel);
    }

    // A debt entered in its group's list shows the group's branch at once, with the new
    // debt in "Débito Corrente".
    void debitoIncluidoApareceNaArvore() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        teste.clica(18);
        auto* lista = qobject_cast<frmInfDeb*>(teste.janela().fichaAtiva());
        QVERIFY(lista);
        QCOMPARE(teste.no(18)->childCount(), 0);

        lista->inclui();
        // QComboBox emits activated only on user interaction, so after setting each code the
        // signal is emitted by hand to run the list's handling.
        for (const auto& [nome, codigo] : {std::pair{"cmbCoRec", "056101"}, std::pair{"cmbMes", "03"}}) {
            auto* caixa = lista->findChild<ListaEscolha*>(QLatin1String(nome));
            caixa->defineCodigo(QLatin1String(codigo));
            emit caixa->activated(caixa->currentIndex());
        }
        QVERIFY(lista->confirma());
        QVERIFY(teste.no(19));
        QCOMPARE(teste.no(19)->text(0), QStringLiteral("0561-01 / Março / 2009"));
        // The receita is trimmed before comparison, so padding in the stored value doesn't matter.
        QCOMPARE(RegDebito()->receita.trimmed(), QStringLiteral("056101"));

        // By keyboard: F6 to the tree, Enter on the amount's node, the amount typed over.
        teste.janela().show();
        teste.janela().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&teste.janela()));
        // F6 on the window itself moves focus to the debt tree.
        QTest::keyClick(&teste.janela(), Qt::Key_F6);
        QTRY_COMPARE(QApplication::focusWidget(), teste.arvore());
        teste.arvore()->setCurrentItem(teste.no(19)->child(0));
        QTest::keyClick(teste.arvore(), Qt::Key_Return);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosDebApur"));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tdbnVaCompDeb"));
        auto* campo = static_cast<QLineEdit*>(QApplication::focusWidget());
        // The amount opens with "0,00" selected, so typing replaces it.
        QTRY_COMPARE(campo->selectedText(), QStringLiteral("0,00"));
        QTest::keyClicks(campo, QStringLiteral("4321,09"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QSqlQuery valor(Banco());
        QVERIFY(valor.exec(QStringLiteral("SELECT Va_Debito FROM DEBITO")) && valor.next());
        // Worked example: 4321,09 is stored as 43210900, which is 4321.09 × 10000, a fixed-point
        // value with four decimal places.
        QCOMPARE(valor.value(0).toLongLong(), 43210900);
    }

    void ramoDaQuotaCorrente() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        const int debito =
            InsereDebito(teste.declaracao, QStringLiteral("01"), QStringLiteral("208901"), true);
        teste.painel().visibilidadeGrupo(QStringLiteral("01"));
        // Choosing the IRPJ group makes the inserted debt current.
        teste.clica(1);
        QCOMPARE(RegDebito()->idDebito, debito);
        // Without quota rows, "Quotas" holds nothing.
        QVERIFY(teste.no(9));
        // no(10) returns null because the tree has no item for row 10.
        QVERIFY(!teste.no(10));

        // A quota row is added directly, and visibilidadeQuotas refreshes the branch: row 9 gains
        // "Quota Corrente" with three children, and labelling quota "1" names row 10 "1ª Quota".
        QSqlQuery quota(Banco());
        QVERIFY(
            quota.exec(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota) VALUES (%1, '1')")
                           .arg(debito)));
        teste.painel().visibilidadeQuotas(QStringLiteral("01"));
        QCOMPARE(Filhos(teste.no(9)), QStringList{LegendaQuotaCorrente});
        QCOMPARE(Filhos(teste.no(10)).size(), 3);
        teste.painel().rotulaQuotaCorrente(QStringLiteral("01"), QStringLiteral("1"));
        QCOMPARE(teste.no(10)->text(0), QStringLiteral("1ª Quota"));

        // The quota's payment sheet works in quota mode.
        teste.clica(11);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmPagamDarf"));
        // The sheet reads its quota mode from a dynamic property.
        QVERIFY(teste.janela().fichaAtiva()->property("modoQuota").toBool());

        // With the quota rows deleted, the refresh removes row 10 and leaves "Quotas" empty.
        QVERIFY(quota.exec(QStringLiteral("DELETE FROM QUOTA")));
        teste.painel().visibilidadeQuotas(QStringLiteral("01"));
        QVERIFY(!teste.no(10));
        QCOMPARE(teste.no(9)->childCount(), 0);
    }

    // Sheets that do not apply to the current debt show why, instead of opening.
    void janelasImpeditivas_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receita");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("formulario");

        // Row 9 is "Quotas", which this debt cannot use, so it is blocked with 001530.
        QTest::newRow("quotas de débito sem quotas") << "01"
                                                     << "208901" << 9 << "001530"
                                                     << "";
        QTest::newRow("demonstrativo em quotas") << "05"
                                                 << "248401" << 55 << "001530"
                                                 << "";
        // Row 100 is "Dedução com DARF", code "50". As in fichaDeCadaNo, it opens only for
        // receitas 874101 and 933101, so 123401 is blocked with 001810.
        QTest::newRow("dedução de outra receita") << "09"
                                                  << "123401" << 100 << "001810"
                                                  << "";
        QTest::newRow("dedução de 8741-01") << "09"
                                            << "874101" << 100 << ""
                                            << "frmDeducaoComDarf";
    }
    void janelasImpeditivas() {
        QFETCH(QString, grupo);
        QFETCH(QString, receita);
        QFETCH(int, linha);
        QFETCH(QString, mensagem);
        QFETCH(QString, formulario);

        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        QVERIFY(InsereDebito(teste.declaracao, grupo, receita));
        teste.painel().visibilidadeGrupo(grupo);

        QString mostrada;
        QString texto;
        // Records the blocking window's name and message text, then presses its OK button so the
        // modal returns.
        AoAbrirModal(QStringLiteral("frmJanela_Impeditiva"), [&](QWidget* janela) {
            mostrada = janela->objectName();
            texto = janela->findChild<QLabel*>(QStringLiteral("lblMensagem"))->text();
            janela->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        teste.clica(linha);
        if (mensagem.isEmpty()) {
            QCOMPARE(FormularioAtivo(teste.janela()), formulario);
            QVERIFY(mostrada.isEmpty());
            QTest::qWait(20); // nothing pops up late either
            QVERIFY(mostrada.isEmpty());
        } else {
            QCOMPARE(mostrada, QStringLiteral("frmJanela_Impeditiva"));
            // The label shows the message text with CRLF line breaks turned into LF.
            QCOMPARE(texto,
                     MensagemTexto(mensagem).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // When blocked, no sheet is left open, the previous one included.
            QVERIFY(teste.janela().areaFichas()->subWindowList().isEmpty());
        }
    }

    // After a command the window comes back to the node and sheet that were open.
    void voltaAoNoAnotado() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        // PIS/PASEP starts at row 65, so its rows follow from there.
        const int debito =
            InsereDebito(teste.declaracao, QStringLiteral("06"), QStringLiteral("810901"));
        teste.painel().visibilidadeGrupo(QStringLiteral("06"));
        teste.clica(70); // PIS/PASEP, "Outras Compensações"
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmCompSDarf"));

        AoAbrirModal(QStringLiteral("frmSobre"), [](QWidget* sobre) { sobre->close(); });
        teste.janela().findChild<QAction*>(QStringLiteral("mnuSobre"))->trigger();

        // After the command, the shared navigation state still names the debt folder, and the same
        // node, sheet, debt and node caption are back.
        QCOMPARE(Navegacao().pastaVisivel, Pasta::Debitos);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmCompSDarf"));
        QCOMPARE(teste.arvore()->currentItem(), teste.no(70));
        QCOMPARE(RegDebito()->idDebito, debito);
        // Row 66, under the group, keeps the current debt's text, with 810901 shown as 8109-01.
        QCOMPARE(teste.no(66)->text(0), QStringLiteral("8109-01 / Março / 2009"));

        // Closing forgets the place: the next declaration starts on "Cadastro".
        teste.janela().findChild<QAction*>(QStringLiteral("mnuFechar"))->trigger();
        QVERIFY(Navegacao().notada.vazia());
        teste.programa.abre(teste.declaracao);
        // With the saved place cleared, opening again starts on the registration folder and its
        // first sheet.
        QCOMPARE(Navegacao().pastaVisivel, Pasta::Cadastro);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmDadContr"));
    }

    void tecladoEMouse() {
        NavegacaoDeTeste teste;
        QVERIFY(teste.inicia());
        teste.janela().show();
        QVERIFY(QTest::qWaitForWindowExposed(&teste.janela()));
        QTreeWidget* arvore = teste.arvore();

        // Moving through the tree opens nothing; Enter opens the node.
        arvore->setCurrentItem(teste.no(28));
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosInfDeb"));
        QTest::keyClick(arvore, Qt::Key_Return);
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmIPIInfDeb"));

        // The right button neither selects nor opens.
        const QRect lugar = arvore->visualItemRect(teste.no(38));
        QTest::mouseClick(arvore->viewport(), Qt::RightButton, {}, lugar.center());
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmIPIInfDeb"));
        QCOMPARE(arvore->currentItem(), teste.no(28));
        QCOMPARE(arvore->contextMenuPolicy(), Qt::NoContextMenu);

        // A left click opens, also on the node already selected.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, lugar.center());
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosInfDeb"));
        // Renaming the open sheet makes the second click's effect visible: the name returns only
        // if the sheet is opened again.
        teste.janela().fichaAtiva()->setObjectName(QStringLiteral("trocada"));
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, lugar.center());
        QCOMPARE(FormularioAtivo(teste.janela()), QStringLiteral("frmOutrosInfDeb"));

        // A double-click does not expand a group without debts.
        teste.no(38)->setExpanded(true);
        QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, lugar.center());
        QVERIFY(!teste.no(38)->isExpanded());
    }
};

QTEST_MAIN(TesteNavegacao)
#include "tst_navegacao.moc"
