// "Verificar Pendências" on screen: the progress window runs the verification and hands over
// to the pending-issue list, or to the notice that nothing was found.
#include "base/messages.h"
#include "base/programa.h"
#include "store/consultas.h"
#include "store/records.h"
#include "support/apresentador_roteirizado.h"
#include "support/diretorio_programa_teste.h"
#include "validation/TelaVerificacao.h"
#include "validation/frmEscala.h"
#include "validation/frmVerifica.h"
#include "validation/lista_pendencias.h"
#include "validation/modelo_pendencias.h"

#include "declaracao_teste.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// What was seen of the windows while they were open.
struct Visto {
    bool escala = false;
    QString quadro;
    bool semMoldura = false;
    QStringList paineis;
    QStringList celulas;
    QString legenda;
    QStringList cabecalhos;
    bool imprimirHabilitado = true;
};

void AbreDeclaracao(int id) {
    QSqlQuery consulta(Banco());
    consulta.prepare(QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"));
    consulta.bindValue(QStringLiteral(":id"), id);
    consulta.exec();
    consulta.next();
    RegDeclaracao().carrega(consulta.record());
}

class NavegacaoGravada final : public ControleNavegacao {
public:
    void habilitaNavegacao(bool habilitada) override { estados << habilitada; }
    void focaArvore() override {}
    QList<bool> estados;
};

} // namespace

class TesteVerificacaoTelas : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DiretorioProgramaTeste> m_diretorio;
    std::unique_ptr<ApresentadorRoteirizado> m_apresentador;

    // Watches the modal windows: notes the progress window and reads, then closes, the list.
    static void Observa(Visto& visto) {
        auto* relogio = new QTimer(qApp);
        relogio->setInterval(20);
        QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, &visto] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (modal->objectName() == u"frmEscala") {
                visto.escala = true;
                visto.quadro = modal->findChild<QGroupBox*>(QStringLiteral("FraAvisos"))->title();
                visto.semMoldura = modal->windowFlags() & Qt::FramelessWindowHint;
                return;
            }
            if (modal->objectName() != u"FrmVerifica")
                return;
            for (const char* nome :
                 {"PanCgcPend", "PanSofgPend", "Pandatapend", "PanErro", "panAviso"})
                visto.paineis << modal->findChild<QLabel*>(QString::fromLatin1(nome))->text();
            visto.legenda = modal->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            const QAbstractItemModel* modelo =
                modal->findChild<QTableView*>(QStringLiteral("TDBGrid1"))->model();
            for (int c = 0; c < modelo->columnCount(); ++c)
                visto.cabecalhos << modelo->headerData(c, Qt::Horizontal).toString();
            for (int l = 0; l < modelo->rowCount(); ++l)
                for (int c = 0; c < modelo->columnCount(); ++c)
                    visto.celulas << modelo->index(l, c).data().toString();
            visto.imprimirHabilitado =
                modal->findChild<QPushButton*>(QStringLiteral("CmdImprimir"))->isEnabled();
            modal->findChild<QPushButton*>(QStringLiteral("ComFechar"))->click();
            relogio->deleteLater();
        });
        relogio->start();
    }

private slots:
    void init() {
        m_diretorio = std::make_unique<DiretorioProgramaTeste>();
        QVERIFY(m_diretorio->abreBanco());
        m_apresentador = std::make_unique<ApresentadorRoteirizado>();
        LimpaRegistrosCorrentes();
    }
    void cleanup() {
        LimpaRegistrosCorrentes();
        m_apresentador.reset();
        m_diretorio.reset();
    }

    // The progress window runs the verification; the list shows each row's sheet, severity
    // and message, the declarant and the counts.
    void listaDePendencias() {
        const int id = InsereDeclaracao(Com(DeclaracaoCorreta(), {{"No_Nome_Empresarial", ""},
                                                                  {"In_Situacao_Especial", "3"},
                                                                  {"Da_Evento", "20090315"}}));
        InsereDebito(id, Com(Debito("03", "109702", "M", "2009", "01"),
                             {{"Nu_CNPJ_Estabelecimento", "000299"}}));
        AbreDeclaracao(id);
        NavegacaoGravada navegacao;
        InstalaNavegacao(&navegacao);
        Visto visto;
        Observa(visto);
        ExecutaVerificacaoPendencias(nullptr);
        InstalaNavegacao(nullptr);

        QVERIFY(visto.escala);
        QCOMPARE(visto.quadro, QStringLiteral("Verificando Pendências da Declaração"));
        QVERIFY(visto.semMoldura);
        QCOMPARE(visto.paineis,
                 QStringList({"11.222.333/0001-81", "2009 / 01",
                              "Incorporação/Incorporada - 15/03/2009", "Erros - 2", "Avisos - 1"}));
        QVERIFY(visto.legenda.startsWith(
            QStringLiteral("ERRO  >>>  IMPEDE a gravação da declaração.\nAVISO >>>")));
        QCOMPARE(visto.cabecalhos, QStringList({"Nome da Ficha", "Definição", "Descrição "}));
        const QString ficha10 = TituloImpressaoFicha(QStringLiteral("10"));
        const QString ficha02 = TituloImpressaoFicha(QStringLiteral("02"));
        const auto texto = [](const char* codigo) {
            return MensagemTexto(QString::fromLatin1(codigo))
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        };
        // Registration first (folder 01), then the debts (folder 02) by group.
        QCOMPARE(visto.celulas,
                 QStringList(
                     {"Cadastro\n" + ficha02, "ERRO", texto("000550"),
                      "Débitos/Créditos\n" + ficha10, "AVISO", texto("001965"),
                      "Débitos/Créditos\n" + ficha10 + "\nIPI  0002-99  1097-02  Janeiro / 2009  ",
                      "ERRO", texto("001280")}));
        QVERIFY(!visto.imprimirHabilitado);
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
        QCOMPARE(navegacao.estados, QList<bool>({false, true}));
        QVERIFY(m_apresentador->caixas().isEmpty());
    }

    // A run that finds nothing shows the notice instead of the list.
    void nadaEncontrado() {
        const int id = InsereDeclaracao();
        AbreDeclaracao(id);
        Visto visto;
        Observa(visto);
        ExecutaVerificacaoPendencias(nullptr);
        QVERIFY(visto.escala);
        QVERIFY(visto.celulas.isEmpty());
        QCOMPARE(m_apresentador->caixas().size(), 1);
        QCOMPARE(m_apresentador->caixas().first().texto, MensagemTexto(QStringLiteral("000110")));
        QCOMPARE(m_apresentador->caixas().first().titulo, TituloAplicacao);
        QCOMPARE(Programa().estadoTela, EstadoEdicao);
    }

    // Without an open declaration the command does nothing.
    void semDeclaracaoAberta() {
        Visto visto;
        Observa(visto);
        ExecutaVerificacaoPendencias(nullptr);
        QTest::qWait(50);
        QVERIFY(!visto.escala);
        QVERIFY(m_apresentador->caixas().isEmpty());
    }

    // A normal declaration shows "Normal", without the event date "00000000".
    void cabecalhoDeDeclaracaoNormal() {
        const CabecalhoPendencias cabecalho = CabecalhoDaDeclaracao(InsereDeclaracao());
        QCOMPARE(cabecalho.cnpj, QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(cabecalho.semestreAno, QStringLiteral("2009 / 01"));
        QCOMPARE(cabecalho.situacao, QStringLiteral("Normal"));
    }

    // The three columns of the list, by display format and sheet.
    void textosDasCelulas_data() {
        QTest::addColumn<QString>("formato");
        QTest::addColumn<QString>("ficha");
        QTest::addColumn<QString>("credito");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QStringList>("celulas");
        QTest::newRow("formato 03")
            << "03"
            << "10"
            << ""
            << "2" << QStringList{"Pasta\nIRPJ  2089-01", "ERRO", "Mensagem"};
        QTest::newRow("formato 04")
            << "04"
            << "10"
            << ""
            << "3"
            << QStringList{"Pasta\nFicha\nIRPJ  2089-01  1º Trimestre / 2009", "ERRO", "Mensagem"};
        QTest::newRow("formato 09")
            << "09"
            << "10"
            << ""
            << "4"
            << QStringList{"Pasta\nFicha\nIRPJ  0002-91  2089-01  1º Trimestre / 2009  ", "AVISO",
                           "Mensagem"};
        QTest::newRow("formato 69") << "69"
                                    << "10"
                                    << ""
                                    << "5" << QStringList{"Ficha", "AVISO", "Mensagem"};
        QTest::newRow("sem formato") << ""
                                     << "10"
                                     << ""
                                     << "1" << QStringList{"Pasta\nFicha", "AVISO", "Mensagem"};
        QTest::newRow("crédito com valor")
            << ""
            << "11"
            << "PA - 31/01/2009 Co. Receita - 2089 Vr. Princ  1,00"
            << "2"
            << QStringList{"Pasta\nFicha", "ERRO",
                           "PA - 31/01/2009 Co. Receita - 2089 \nVr. Princ  1,00\nMensagem"};
        QTest::newRow("crédito sem valor")
            << ""
            << "33"
            << "Ressarcimento do IPI"
            << "2" << QStringList{"Pasta\nFicha", "ERRO", "Ressarcimento do IPI\nMensagem"};
        QTest::newRow("descrição fora das fichas de crédito")
            << ""
            << "17"
            << "Ressarcimento do IPI"
            << "2" << QStringList{"Pasta\nFicha", "ERRO", "Mensagem"};
    }
    void textosDasCelulas() {
        QFETCH(QString, formato);
        QFETCH(QString, ficha);
        QFETCH(QString, credito);
        QFETCH(QString, classe);
        QFETCH(QStringList, celulas);
        PendenciaLista p;
        p.pasta = QStringLiteral("Pasta");
        p.nomeFicha = QStringLiteral("Ficha");
        p.ficha = ficha;
        p.nomeGrupo = QStringLiteral("IRPJ");
        p.receita = QStringLiteral("208901");
        p.periodo = QStringLiteral("1º Trimestre / 2009");
        p.estabelecimento = QStringLiteral("000291");
        p.credito = credito;
        p.formato = formato;
        p.classe = classe;
        p.mensagem = QStringLiteral("Mensagem");
        QCOMPARE(QStringList({TextoNomeFicha(p), PalavraGravidade(p.classe), TextoDescricao(p)}),
                 celulas);
    }
};

QTEST_MAIN(TesteVerificacaoTelas)
#include "tst_verificacao_telas.moc"
