// The main window: its commands in each state, the steps around a command, the status
// panels, printing checks, help, closing and the delivery output file.
#include "app/MDIBrax.h"
#include "app/TelaNavegacao.h"
#include "base/impressoras.h"
#include "base/messages.h"
#include "base/programa.h"
#include "declaration/TelaListaDeclaracoes.h"
#include "declaration/frmConfirmaExclusao.h"
#include "declaration/frmExcluir_Decla.h"
#include "delivery/arquivo_zev.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/TelaAjuda.h"
#include "ui/estado_fichas.h"

#include <QAction>
#include <QFile>
#include <QIODevice>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextBrowser>
#include <QtTest>

namespace {

const QString CnpjA = QStringLiteral("11222333000181");
const QString CnpjB = QStringLiteral("11444777000161");

// Looks an action up by object name among the window's children. It returns null when no action
// has that name, and most callers dereference the result at once.
QAction* Acao(MDIBrax& janela, const QString& nome) {
    return janela.findChild<QAction*>(nome);
}

// Gives the object name of the active sheet, or an empty string when no sheet is active, so a
// comparison fails cleanly instead of crashing.
QString FormularioAtivo(MDIBrax& janela) {
    QWidget* ficha = janela.fichaAtiva();
    return ficha ? ficha->objectName() : QString();
}

} // namespace

// Each test builds its own ProgramaDeTeste, which starts the program and owns the main window. A
// declaration is seeded with the database open, and the database is closed before inicia so that
// start-up opens it itself.
class TesteJanelaPrincipal : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test. It installs an empty printer source so that the one semImpressora
    // installs does not carry over into later tests.
    void cleanup() { InstalaFonteImpressoras({}); }

    // Which commands each state offers, in the menus and on the toolbar.
    void estadosDosComandos_data() {
        QTest::addColumn<int>("declaracoes");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<QStringList>("habilitados");
        QTest::addColumn<QStringList>("desabilitados");
        QTest::addColumn<QList<int>>("botoesHabilitados");

        // Actions expected to be enabled in every row, with or without declarations.
        const QStringList sempre = {
            "mnuNova",           "mnuImportar",       "mnuTransmitir",
            "mnuImprimirRecibo", "mnuImprimirTabela", "mnuConfigurarImpressao",
            "mnuSair",           "mnuRestaurar",      "mnuManutencaoCodigos",
            "mnuConteudo",       "mnuPastaCadastro",  "mnuInstrucoesNavegacao",
            "mnuPaginaZEV",      "mnuSobre"};
        const QStringList comDeclaracoes = {"mnuAbrir", "mnuExcluir", "mnuGravar",
                                            "mnuImprimirDeclaracao", "mnuCopiaSeguranca"};
        const QStringList comAberta = {"mnuFechar", "mnuVerificar"};

        // With no declarations, only toolbar buttons 2, 10, 12 and 14 are on: Nova, Transmitir,
        // Ajuda and Sair, going by the tips checked in barraEAtalhos.
        QTest::newRow("nenhuma no banco")
            << 0 << false << sempre << comDeclaracoes + comAberta << QList<int>{2, 10, 12, 14};
        // One stored declaration adds button 3, Abrir.
        QTest::newRow("uma no banco")
            << 1 << false << sempre + comDeclaracoes << comAberta << QList<int>{2, 3, 10, 12, 14};
        // An open declaration adds 4, 5, 6 and 8: Fechar, Verificar, Gravar and Imprimir.
        QTest::newRow("uma aberta") << 1 << true << sempre + comDeclaracoes + comAberta
                                    << QStringList{} << QList<int>{2, 3, 4, 5, 6, 8, 10, 12, 14};
    }
    void estadosDosComandos() {
        QFETCH(int, declaracoes);
        QFETCH(bool, aberta);
        QFETCH(QStringList, habilitados);
        QFETCH(QStringList, desabilitados);
        QFETCH(QList<int>, botoesHabilitados);

        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        for (int i = 0; i < declaracoes; ++i)
            QVERIFY(InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa")));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        if (aberta)
            programa.abre(RegDeclaracao()->id ? RegDeclaracao()->id : 1);
        QCOMPARE(janela.declaracaoAberta(), aberta);

        // Existence is checked before isEnabled so that a missing action fails under its own name
        // instead of dereferencing null.
        for (const QString& nome : habilitados) {
            QVERIFY2(Acao(janela, nome), qPrintable(nome));
            QVERIFY2(Acao(janela, nome)->isEnabled(), qPrintable(nome));
        }
        for (const QString& nome : desabilitados)
            QVERIFY2(!Acao(janela, nome)->isEnabled(), qPrintable(nome));
        // Every non-separator toolbar index is checked: enabled exactly when the row lists it,
        // disabled otherwise.
        for (int indice : {2, 3, 4, 5, 6, 8, 10, 12, 14})
            QCOMPARE(janela.botaoBarra(indice)->isEnabled(), botoesHabilitados.contains(indice));
    }

    void barraEAtalhos() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;

        // The separators sit at 1, 7, 9, 11 and 13 and split the buttons into groups.
        for (int indice : {1, 7, 9, 11, 13})
            QVERIFY(janela.botaoBarra(indice)->isSeparator());
        const QList<std::pair<int, QString>> dicas = {
            {2, "Nova"},
            {3, "Abrir"},
            {4, "Fechar"},
            {5, "Verificar pendências da declaração corrente"},
            {6, "Gravar declaração corrente para entrega à ZEV"},
            {8, "Imprimir declaração corrente"},
            {10, "Transmitir declaração via Internet"},
            {12, "Ajuda do programa"},
            {14, "Sair do programa"}};
        for (const auto& [indice, dica] : dicas) {
            QAction* botao = janela.botaoBarra(indice);
            QVERIFY(!botao->isSeparator());
            QCOMPARE(botao->toolTip(), dica);
            QVERIFY2(!botao->icon().isNull(), qPrintable(dica));
        }

        const QList<std::pair<QString, QString>> atalhos = {{"mnuNova", "Ctrl+N"},
                                                            {"mnuAbrir", "Ctrl+A"},
                                                            {"mnuImportar", "Ctrl+M"},
                                                            {"mnuFechar", "Ctrl+F"},
                                                            {"mnuExcluir", "Ctrl+E"},
                                                            {"mnuVerificar", "Ctrl+P"},
                                                            {"mnuGravar", "Ctrl+G"},
                                                            {"mnuTransmitir", "Ctrl+I"},
                                                            {"mnuImprimirDeclaracao", "Ctrl+L"},
                                                            {"mnuImprimirRecibo", "Ctrl+B"},
                                                            {"mnuImprimirTabela", "Ctrl+T"},
                                                            {"mnuSair", "Ctrl+R"}};
        // The sequences are compared through QKeySequence::toString, whose default portable format
        // spells them as "Ctrl+X".
        for (const auto& [nome, atalho] : atalhos)
            QCOMPARE(Acao(janela, nome)->shortcut().toString(), atalho);
        QCOMPARE(Acao(janela, "mnuGravar")->text(),
                 QStringLiteral("&Gravar Declaração Para Entrega à ZEV..."));
    }

    // Deleting the only declaration leaves nothing to open.
    void excluirAUltimaDesabilitaAbrir() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        QVERIFY(InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa")));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        QVERIFY(Acao(janela, "mnuAbrir")->isEnabled());

        bool excluirAberto = false;
        // Handlers are registered before the trigger because the dialogs are modal. Each handler
        // runs inside its dialog: this one selects every declaration and confirms, and the next
        // answers yes to the confirmation.
        AoAbrirModal(QStringLiteral("frmExcluir_Decla"), [&](QWidget* dialogo) {
            excluirAberto = true;
            auto* excluir = static_cast<frmExcluir_Decla*>(dialogo);
            excluir->selecionaTodas();
            excluir->confirma();
        });
        AoAbrirModal(QStringLiteral("frmConfirmaExclusao"),
                     [](QWidget* dialogo) { static_cast<frmConfirmaExclusao*>(dialogo)->sim(); });
        Acao(janela, "mnuExcluir")->trigger();

        // This proves the delete dialog really appeared, so the checks below don't pass on an
        // action that did nothing.
        QVERIFY(excluirAberto);
        QCOMPARE(janela.quantidadeDeclaracoes(), 0);
        QVERIFY(!Acao(janela, "mnuAbrir")->isEnabled());
        // Button 3 is the toolbar's Abrir.
        QVERIFY(!janela.botaoBarra(3)->isEnabled());
        QVERIFY(Acao(janela, "mnuNova")->isEnabled());
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
    }

    void paineisDeStatus() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const QString nome = QStringLiteral("Indústria e Comércio de Máquinas Agrícolas do Vale "
                                            "S/A 12345");
        // The name is 60 characters, longer than the 45 that the company panel shows, so the
        // truncation below is exercised.
        QCOMPARE(nome.size(), 60);
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200902"), nome);
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        auto* cnpj = janela.findChild<QLabel*>(QStringLiteral("lblCnpj"));
        auto* sofg = janela.findChild<QLabel*>(QStringLiteral("lblSofg"));
        auto* razao = janela.findChild<QLabel*>(QStringLiteral("lblRazao"));
        // All three status panels stay hidden until a declaration is opened.
        QVERIFY(cnpj->isHidden() && sofg->isHidden() && razao->isHidden());

        programa.abre(id);
        QVERIFY(!cnpj->isHidden() && !sofg->isHidden() && !razao->isHidden());
        // The 14 digits 11222333000181 are shown grouped as 11.222.333/0001-81.
        QCOMPARE(cnpj->text(), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(cnpj->toolTip(), cnpj->text());
        // Period 200902 is shown as month 02 and year 2009, with the semester spelled out in the
        // tooltip.
        QCOMPARE(sofg->text(), QStringLiteral("02/ 2009"));
        QCOMPARE(sofg->toolTip(), QStringLiteral("2º Semestre 2009"));
        // Worked example: 60 > 45, so the panel shows a leading space, the first 45 characters and
        // " ......", while the tooltip keeps the full name.
        QCOMPARE(razao->text(), QLatin1Char(' ') + nome.left(45) + QStringLiteral(" ......"));
        QCOMPARE(razao->toolTip(), nome);

        // Fechar hides the panels, empties their text, resets the record id to 0 and closes every
        // sheet.
        Acao(janela, "mnuFechar")->trigger();
        QVERIFY(cnpj->isHidden() && razao->isHidden());
        QVERIFY(cnpj->text().isEmpty());
        QCOMPARE(RegDeclaracao()->id, 0);
        QVERIFY(!janela.declaracaoAberta());
        QVERIFY(janela.areaFichas()->subWindowList().isEmpty());
    }

    // A command closes the sheets, runs its dialog with the menus off, and comes back to
    // the same sheet with the typed field committed and the current records restored.
    void passosDeUmComando() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        programa.abre(id);
        QCOMPARE(FormularioAtivo(janela), QStringLiteral("frmDadContr"));

        // A field being typed in the sheet.
        auto* campo = new QLineEdit(janela.fichaAtiva());
        int confirmacoes = 0;
        connect(campo, &QLineEdit::returnPressed, this, [&] { ++confirmacoes; });
        campo->setFocus();

        bool menusDesligados = false;
        QString estadoDuranteComando;
        int subjanelasDuranteComando = -1;
        // This runs while the about box is modal, so it sees the mid-command state: screen state,
        // the number of sheets and whether the menus and toolbar buttons 12 and 14 are off. It
        // then changes the record id before closing.
        AoAbrirModal(QStringLiteral("frmSobre"), [&](QWidget* sobre) {
            estadoDuranteComando = Programa().estadoTela;
            subjanelasDuranteComando = int(janela.areaFichas()->subWindowList().size());
            menusDesligados =
                !Acao(janela, "mnuNova")->isEnabled() && !Acao(janela, "mnuSobre")->isEnabled() &&
                !janela.botaoBarra(12)->isEnabled() && !janela.botaoBarra(14)->isEnabled();
            RegDeclaracao()->id = 999; // the about box must not change the open declaration
            sobre->close();
        });
        Acao(janela, "mnuSobre")->trigger();

        // A single returnPressed shows the focused field was committed once before the sheets
        // closed.
        QCOMPARE(confirmacoes, 1);
        QCOMPARE(estadoDuranteComando, EstadoMenu);
        QCOMPARE(subjanelasDuranteComando, 0);
        QVERIFY(menusDesligados);
        // The id is put back to its value before the command, despite the 999 written inside it.
        QCOMPARE(RegDeclaracao()->id, id);
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
        QVERIFY(janela.declaracaoAberta());
        QCOMPARE(FormularioAtivo(janela), QStringLiteral("frmDadContr"));
        QCOMPARE(janela.areaFichas()->subWindowList().size(), 1);
        QVERIFY(Acao(janela, "mnuNova")->isEnabled());
    }

    // A message shown while the user works in the sheets holds the window's navigation.
    void navegacaoDuranteMensagem() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        programa.abre(id);
        // Once a declaration is open, the main window is the active navigation controller.
        QCOMPARE(NavegacaoAtual(), static_cast<ControleNavegacao*>(&janela));

        // A mode of its own leaves the navigation to the caller.
        Mensagem(QStringLiteral("000020"), Botoes::Critico, {}, QStringLiteral("ALTERAR"));
        for (int indice : {2, 3, 4, 5, 6, 8, 10, 14})
            QVERIFY(!janela.botaoBarra(indice)->isEnabled());
        QVERIFY(janela.botaoBarra(12)->isEnabled());
        QVERIFY(!Acao(janela, "mnuNova")->isEnabled());
        QVERIFY(!janela.navegacao()->isEnabled());

        // Without a mode argument, the message hands navigation back: Fechar, its button and the
        // panel are enabled again.
        Mensagem(QStringLiteral("000020"), Botoes::Critico);
        QVERIFY(janela.botaoBarra(4)->isEnabled());
        QVERIFY(Acao(janela, "mnuFechar")->isEnabled());
        QVERIFY(janela.navegacao()->isEnabled());
    }

    void semImpressora() {
        // Going by these three cases, a printer counts as installed when the list is non-empty or
        // the flag is true, and not when the list is empty and the flag is false.
        QVERIFY(ExisteImpressoraInstalada({{}, true}));
        QVERIFY(ExisteImpressoraInstalada({{QStringLiteral("Laser")}, false}));
        QVERIFY(!ExisteImpressoraInstalada({{}, false}));

        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        programa.abre(id);
        // The source now reports no printers. Earlier boxes are cleared so that only the four
        // commands' messages are counted.
        InstalaFonteImpressoras([] { return ImpressorasDisponiveis{{}, false}; });
        programa.apresentador.limpa();

        for (const char* nome : {"mnuImprimirDeclaracao", "mnuImprimirRecibo", "mnuImprimirTabela",
                                 "mnuConfigurarImpressao"}) {
            Acao(janela, QString::fromLatin1(nome))->trigger();
            // Nothing else happens: the sheet stays open.
            QCOMPARE(FormularioAtivo(janela), QStringLiteral("frmDadContr"));
        }
        // Each of the four commands refuses on its own with message 990401 and the Critico
        // buttons.
        QCOMPARE(programa.apresentador.caixas().size(), 4);
        for (const auto& caixa : programa.apresentador.caixas()) {
            QCOMPARE(caixa.texto, MensagemTexto(QStringLiteral("990401")));
            QCOMPARE(caixa.botoes, int(Botoes::Critico));
        }
    }

    void configurarImpressao() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        QString titulo;
        AoAbrirModal(QStringLiteral("dlgConfigurarImpressao"), [&](QWidget* dialogo) {
            titulo = dialogo->windowTitle();
            dialogo->close();
        });
        Acao(*programa.janela, "mnuConfigurarImpressao")->trigger();
        QCOMPARE(titulo, QStringLiteral("Configurar Impressão"));
        // After the dialog closes, the screen state returns to editing.
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
    }

    void ajudaPorTopico() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        // Returns the fragment of the help browser's URL, which is the topic, when the help window
        // exists and is visible, and an empty string otherwise.
        auto topicoMostrado = [&janela] {
            auto* ajuda = janela.findChild<TelaAjuda*>(QStringLiteral("TelaAjuda"));
            return ajuda && ajuda->isVisible() ? ajuda->navegador()->source().fragment()
                                               : QString();
        };

        Acao(janela, "mnuPastaDebitos")->trigger();
        QCOMPARE(topicoMostrado(), QStringLiteral("1004"));
        auto* ajuda = janela.findChild<TelaAjuda*>(QStringLiteral("TelaAjuda"));
        // The page is a local file named NomeArquivoAjuda, and the topic shown carries its heading
        // text.
        QVERIFY(ajuda->navegador()->source().toLocalFile().endsWith(NomeArquivoAjuda));
        QVERIFY(ajuda->navegador()->toPlainText().contains(QStringLiteral("Débitos / Créditos")));

        // Without a sheet the contents; with one, the sheet's topic.
        janela.botaoBarra(12)->trigger();
        QCOMPARE(topicoMostrado(), QStringLiteral("0"));
        programa.abre(id);
        Acao(janela, "mnuConteudo")->trigger();
        QCOMPARE(topicoMostrado(), QStringLiteral("76"));
    }

    // Closing while a sheet adds a row is refused; once the row is confirmed it closes.
    void fecharDuranteEdicao() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        // The window is shown and exposed so that close() acts on a visible window that it can
        // refuse to close.
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        // Adding a row in the debts sheet blocks closing. EdicaoGrid does not block, since close
        // succeeds once creditos is cleared with debitos still set to EdicaoGrid.
        EstadosEdicao().debitos = EdicaoIncluir;
        QVERIFY(!janela.close());
        QVERIFY(janela.isVisible());
        EstadosEdicao().debitos = EdicaoGrid;
        EstadosEdicao().creditos = EdicaoAlterar;
        QVERIFY(!janela.close());
        EstadosEdicao().creditos.clear();
        QVERIFY(janela.close());
        QVERIFY(!janela.isVisible());
    }

    void sair() {
        ProgramaDeTeste programa;
        QVERIFY(programa.diretorio.abreBanco());
        const int id = InsereDeclaracao(CnpjA, QStringLiteral("200901"), QStringLiteral("Empresa"));
        FechaBanco();
        QVERIFY(programa.inicia());
        MDIBrax& janela = *programa.janela;
        janela.show();
        programa.abre(id);
        Acao(janela, "mnuPastaCadastro")->trigger(); // a help window stays open meanwhile
        QVERIFY(!janela.areaFichas()->subWindowList().isEmpty());

        // Sair closes every sheet, hides the window and leaves no help window visible.
        Acao(janela, "mnuSair")->trigger();
        QVERIFY(janela.areaFichas()->subWindowList().isEmpty());
        QVERIFY(!janela.isVisible());
        auto* ajuda = janela.findChild<TelaAjuda*>(QStringLiteral("TelaAjuda"));
        QVERIFY(!ajuda || !ajuda->isVisible());
    }

    void arquivoDeEntrega() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("declaracao.dec"));

        // Opening the file records "(AbreArquivoZEV)" as the current routine, and closing records
        // its own name.
        QVERIFY(AbreArquivoZEV(caminho));
        QCOMPARE(Programa().rotinaAtual, QStringLiteral("(AbreArquivoZEV)"));
        QIODevice* arquivo = ArquivoZEV();
        QVERIFY(arquivo && arquivo->isWritable());
        // Worked example: 10 spaces are written, then "HEADER" overwrites the first 6 bytes after
        // the seek, giving "HEADER" followed by 4 spaces.
        arquivo->write(QByteArray(10, ' '));
        QVERIFY(arquivo->seek(0)); // the header is written last, at the start
        arquivo->write("HEADER");
        QVERIFY(!QFile::exists(caminho)); // not at its name before it is complete
        // Closing puts the file at its name. After that ArquivoZEV is null, and a second close
        // returns false.
        QVERIFY(Fecha_Arquivo_ZEV());
        QCOMPARE(Programa().rotinaAtual, QStringLiteral("(Fecha_Arquivo_ZEV)"));
        QFile escrito(caminho);
        QVERIFY(escrito.open(QIODevice::ReadOnly));
        QCOMPARE(escrito.readAll(), QByteArray("HEADER    "));
        QVERIFY(!ArquivoZEV());
        QVERIFY(!Fecha_Arquivo_ZEV());

        // A write given up leaves nothing behind.
        const QString outro = pasta.filePath(QStringLiteral("outra.dec"));
        QVERIFY(AbreArquivoZEV(outro));
        ArquivoZEV()->write("R01");
        // Discarding drops the open file, and nothing appears at its name.
        DescartaArquivoZEV();
        QVERIFY(!QFile::exists(outro));

        // A folder that does not exist: reported, and nothing is open.
        QVERIFY(!AbreArquivoZEV(pasta.filePath(QStringLiteral("falta/x.dec"))));
        QVERIFY(!ArquivoZEV());
    }
};

QTEST_MAIN(TesteJanelaPrincipal)
#include "tst_janela_principal.moc"
