// Payments and deductions with DARF on their sheets: what a new record starts with, the
// checks on "&Ok" with their messages, and the totals the debt (or quota) keeps, checked
// against a sum of the stored records made here.
#include "debts/frmCreditoDarf.h"
#include "base/messages.h"
#include "debts/grupo_corrente.h"
#include "store/records.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "validation/verificacao.h"

#include <QLabel>
#include <QSqlError>
#include <QtTest>

namespace {

const QString Cnpj = QStringLiteral("11222333000181");

// What a DARF's boxes get; an empty text leaves its box as it is (empty on a new record).
struct Darf {
    QString periodo = QStringLiteral("31032009");
    QString vencimento = QStringLiteral("20042009");
    QString principal = QStringLiteral("1000,00");
    QString usado; // after the principal, which fills it on a payment
    QString contribuinte;
    QString receita;
};

// A DARF with other amounts: texts left empty keep the default (or the box).
Darf Valores(const QString& principal, const QString& usado) {
    Darf darf;
    darf.principal = principal;
    darf.usado = usado;
    return darf;
}

} // namespace

Q_DECLARE_METATYPE(Darf)

class TestFrmCreditoDarf : public QObject {
    Q_OBJECT

    DiretorioProgramaTeste m_diretorio;
    ApresentadorRoteirizado m_apresentador;
    AreaDeFichas m_area;
    int m_declaracao = 0;

    frmCreditoDarf* abre(const QString& formulario, bool modoQuota = false) {
        auto* ficha = m_area.abre(new frmCreditoDarf(formulario, modoQuota));
        m_apresentador.limpa();
        return ficha;
    }

    // Fills the boxes as a user does, each box left in turn (so its own check runs).
    static void preenche(frmCreditoDarf* ficha, const Darf& darf) {
        const auto mascara = [&](const char* nome, const QString& valor) {
            if (valor.isEmpty())
                return;
            auto* c = CaixaDaFicha<CampoMascara>(ficha, nome);
            c->defineConteudo(valor);
            ficha->saiDoCampo(c);
        };
        const auto valor = [&](const char* nome, const QString& texto) {
            if (texto.isEmpty())
                return;
            auto* c = CaixaDaFicha<CampoValor>(ficha, nome);
            c->setText(texto);
            ficha->saiDoCampo(c);
        };
        const bool deducao = ficha->objectName() == u"frmDeducaoComDarf";
        mascara("TDBMPerApuracao", darf.periodo);
        mascara(deducao ? "tdbmCPFCNPJ" : "txtcpfcgc", darf.contribuinte);
        mascara("tdbmCoRec", darf.receita);
        mascara("TDBMVencimento", darf.vencimento);
        valor("tdbnVaPrinc", darf.principal);
        valor(deducao ? "tdbnVaDeduDeb" : "tdbnVaCompDeb", darf.usado);
    }

    // The first box shown: a box's own check, as it is left, or the check on "&Ok".
    QString primeiraMensagem() const {
        return m_apresentador.caixas().isEmpty() ? QString() : m_apresentador.caixas().first().texto;
    }
    QString ultimaMensagem() const {
        return m_apresentador.caixas().isEmpty() ? QString() : m_apresentador.caixas().last().texto;
    }

    static Moeda Soma(const QString& coluna, const QString& tabela, const QString& dono, int id) {
        return Moeda::deVariant(
            ValorSQL(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM %2 WHERE %3 = %4")
                      .arg(coluna, tabela, dono)
                      .arg(id)));
    }
    static Moeda Coluna(const QString& coluna, const QString& tabela, const QString& chave, int id) {
        return Moeda::deVariant(
            ValorSQL(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(coluna, tabela, chave).arg(id)));
    }

    int debito(const QString& grupo, const QString& receita, bool quotas = false) {
        const int id = InsereDebito(m_declaracao, grupo, receita, quotas);
        // The establishment of the declarant's head office.
        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET Nu_CNPJ_Estabelecimento = '%1' WHERE id_debito = %2")
                    .arg(Cnpj.right(6))
                    .arg(id));
        if (!CarregaDebitoCorrente(id))
            qFatal("debt not loaded");
        return id;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_diretorio.abreBanco());
        m_declaracao = InsereDeclaracao(Cnpj, QStringLiteral("200901"));
        QVERIFY(TornaDeclaracaoCorrente(m_declaracao));
        QVERIFY(m_area.mostra());
    }

    void cleanup() {
        m_area.area->closeAllSubWindows();
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO"));
        m_apresentador.limpa();
    }

    // Include, alter and delete payments; the debt's stored total always equals the sum of
    // its payments.
    void pagamentosDoDebito() {
        const int id = debito(QStringLiteral("02"), QStringLiteral("056101"));
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"));
        const auto totalGuardado = [&] {
            return Coluna(QStringLiteral("Va_Pagamentos_DARF"), QStringLiteral("DEBITO"),
                          QStringLiteral("id_debito"), id);
        };
        const auto somaDosPagamentos = [&] {
            return Soma(QStringLiteral("Va_Pago_Debito"), QStringLiteral("PAGAMENTO_COM_DARF"),
                        QStringLiteral("id_debito"), id);
        };

        ficha->inclui();
        // A new payment comes with the declarant and the debt's code.
        QCOMPARE(CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc")->conteudo(), Cnpj);
        QVERIFY(CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc")->isEnabled());
        QCOMPARE(CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec")->conteudo(), QStringLiteral("0561"));
        preenche(ficha, {});
        // Leaving the principal made it the paid value; the DARF total follows.
        QCOMPARE(CaixaDaFicha<CampoValor>(ficha, "tdbnVaCompDeb")->valor(), Moeda::deCentavos(100000));
        QCOMPARE(CaixaDaFicha<CampoValor>(ficha, "tdbnTotDarf")->valor(), Moeda::deCentavos(100000));
        QVERIFY(ficha->confirma());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT PA_Invertido || DV_Invertida FROM PAGAMENTO_COM_DARF")).toString(),
                 QStringLiteral("2009033120090420"));
        QCOMPARE(Moeda::deVariant(ValorSQL(QStringLiteral("SELECT Va_Total_DARF FROM PAGAMENTO_COM_DARF"))),
                 Moeda::deCentavos(100000));

        ficha->inclui();
        Darf segundo = Valores(QStringLiteral("800,00"), QStringLiteral("500,00"));
        segundo.periodo = QStringLiteral("30042009");
        segundo.vencimento = QStringLiteral("15052009");
        preenche(ficha, segundo);
        QVERIFY(ficha->confirma());
        QCOMPARE(totalGuardado(), Moeda::deCentavos(150000));
        QCOMPARE(totalGuardado(), somaDosPagamentos());
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("Total Pago do Débito:"));
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblValorTotal"))->text(),
                 QStringLiteral("1.500,00"));

        // The second record is current: pay 300,00 of it instead.
        ficha->altera();
        preenche(ficha, Valores({}, QStringLiteral("300,00")));
        QVERIFY(ficha->confirma());
        QCOMPARE(totalGuardado(), Moeda::deCentavos(130000));
        QCOMPARE(totalGuardado(), somaDosPagamentos());

        m_apresentador.planeja(Resposta::Sim);
        ficha->exclui();
        QCOMPARE(totalGuardado(), somaDosPagamentos());
        m_apresentador.planeja(Resposta::Sim);
        ficha->exclui();
        QCOMPARE(totalGuardado(), Moeda());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF")).toInt(), 0);
    }

    // The checks on "&Ok", first failure first; nothing is stored and the box to correct has
    // the focus.
    void recusasDoPagamento_data() {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receitaDebito");
        QTest::addColumn<Darf>("darf");
        QTest::addColumn<QString>("mensagem"); // a catalogue code or a fixed text
        QTest::addColumn<QString>("foco");

        const auto com = [](auto mudanca) {
            Darf darf;
            mudanca(darf);
            return darf;
        };
        QTest::newRow("no period") << "02" << "056101"
                                   << com([](Darf& d) { d.periodo.clear(); })
                                   << "001550" << "TDBMPerApuracao";
        QTest::newRow("an IRPJ code for IRRF")
            << "02" << "056101" << com([](Darf& d) { d.receita = QStringLiteral("2089"); })
            << "001570" << "tdbmCoRec";
        QTest::newRow("no due date") << "02" << "056101"
                                     << com([](Darf& d) { d.vencimento.clear(); })
                                     << "001610" << "TDBMVencimento";
        QTest::newRow("nothing to pay") << "02" << "056101"
                                        << com([](Darf& d) { d.principal = QStringLiteral("0"); })
                                        << "001620" << "tdbnVaPrinc";
        QTest::newRow("a cent above the DARF")
            << "02" << "056101" << com([](Darf& d) { d.usado = QStringLiteral("1000,01"); })
            << "001630" << "tdbnVaCompDeb";
        QTest::newRow("another company")
            << "02" << "056101"
            << com([](Darf& d) { d.contribuinte = QStringLiteral("11444777000161"); })
            << "001285" << "txtcpfcgc";
    }
    void recusasDoPagamento() {
        QFETCH(QString, grupo);
        QFETCH(QString, receitaDebito);
        QFETCH(Darf, darf);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        debito(grupo, receitaDebito);
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"));
        ficha->inclui();
        preenche(ficha, darf);

        QVERIFY(!ficha->confirma());
        QCOMPARE(primeiraMensagem(), MensagemTexto(mensagem));
        QCOMPARE(QApplication::focusWidget()->objectName(), foco);
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM PAGAMENTO_COM_DARF")).toInt(), 0);
    }

    // Each box of the payment checked as it is left: the message, and what the box holds
    // afterwards (a refused value is taken back: a new record has none yet; a notice keeps
    // the value).
    void criticasDosCampos_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("fica");

        QTest::newRow("30 February") << "TDBMPerApuracao" << "30022009" << "000040" << "";
        QTest::newRow("a real period") << "TDBMPerApuracao" << "28022009" << "" << "28022009";
        QTest::newRow("due before the period, kept")
            << "TDBMVencimento" << "01032009" << "001670" << "01032009";
        QTest::newRow("code with a wrong check digit") << "tdbmCoRec" << "0562" << "001650" << "";
        QTest::newRow("code 2160") << "tdbmCoRec" << "2160" << "001575" << "";
        QTest::newRow("reference of code 1070") << "TDBMNuRef" << "12345678" << "002180" << "";
        QTest::newRow("a trillion in all") << "tdbnVaMulta" << "999999999999,99" << "000010" << "0,00";
    }
    void criticasDosCampos() {
        QFETCH(QString, nome);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, fica);
        debito(QStringLiteral("02"), QStringLiteral("056101"));
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"));
        ficha->inclui();
        preenche(ficha, Valores(QStringLiteral("1,00"), {}));
        if (nome == u"TDBMNuRef")
            CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec")->defineConteudo(QStringLiteral("1070"));
        m_apresentador.limpa();

        auto* alvo = ficha->findChild<QLineEdit*>(nome);
        if (auto* mascara = qobject_cast<CampoMascara*>(alvo))
            mascara->defineConteudo(valor);
        else
            alvo->setText(valor);
        ficha->saiDoCampo(alvo);
        QCOMPARE(ultimaMensagem(), mensagem.isEmpty() ? QString() : MensagemTexto(mensagem));
        if (auto* mascara = qobject_cast<CampoMascara*>(alvo))
            QCOMPARE(mascara->conteudo(), fica);
        else
            QCOMPARE(alvo->text(), fica);
    }

    // A payment of nothing asks first: No keeps it pending, Yes stores it.
    void pagamentoDeNadaPergunta() {
        debito(QStringLiteral("02"), QStringLiteral("056101"));
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"));
        ficha->inclui();
        preenche(ficha, Valores(QStringLiteral("1000,00"), QStringLiteral("0")));
        m_apresentador.planeja(Resposta::Nao);
        QVERIFY(!ficha->confirma());
        QCOMPARE(ultimaMensagem(), MensagemTexto(QStringLiteral("001640")));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tdbnVaCompDeb"));
        m_apresentador.planeja(Resposta::Sim);
        QVERIFY(ficha->confirma());
    }

    // Every box is announced by name and every Alt letter acts at once, in both states.
    void nomesEAtalhos() {
        debito(QStringLiteral("09"), QStringLiteral("874101"));
        for (const QString& formulario : {QStringLiteral("frmPagamDarf"), QStringLiteral("frmDeducaoComDarf")}) {
            frmCreditoDarf* ficha = abre(formulario);
            QCOMPARE(ControlesSemNome(ficha), QStringList());
            QCOMPARE(AtalhosRepetidos(ficha), QStringList());
            ficha->inclui();
            QCOMPARE(AtalhosRepetidos(ficha), QStringList());
            ficha->cancela();
        }
    }

    // IPI is paid by the debt's establishment, RET by its incorporation; neither is typed.
    void contribuinteFixoDoDebito() {
        const int id = debito(QStringLiteral("03"), QStringLiteral("066802"));
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"));
        ficha->inclui();
        auto* contribuinte = CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc");
        QCOMPARE(contribuinte->conteudo(), Cnpj);
        QVERIFY(!contribuinte->isEnabled());
        ficha->cancela();
        QVERIFY(contribuinte->isEnabledTo(ficha->painelEntrada()));

        ExecutaSQL(QStringLiteral("UPDATE DEBITO SET In_Grupo_Tributo = '10', Co_Receita = '409501', "
                               "Nu_CNPJ_Incorporacao = '11444777000161' WHERE id_debito = %1").arg(id));
        QVERIFY(CarregaDebitoCorrente(id));
        ficha = abre(QStringLiteral("frmPagamDarf"));
        ficha->inclui();
        QCOMPARE(CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc")->conteudo(), QStringLiteral("11444777000161"));
        QVERIFY(!CaixaDaFicha<CampoMascara>(ficha, "txtcpfcgc")->isEnabled());
    }

    // A quota's payment moves the quota's totals and its debt's total of quota credits, and
    // leaves the debt's own payments alone.
    void pagamentoDaQuota() {
        const int id = debito(QStringLiteral("01"), QStringLiteral("208901"), true);
        ExecutaSQL(QStringLiteral("INSERT INTO QUOTA (id_debito, Nu_Quota, Va_Compensacao_Sem_Darf) "
                               "VALUES (%1, '1', 20000)").arg(id));
        QVERIFY(CarregaDebitoCorrente(id));
        const int quota = RegQuota()->idQuota;
        QVERIFY(quota > 0);
        frmCreditoDarf* ficha = abre(QStringLiteral("frmPagamDarf"), true);
        QVERIFY(ficha->findChild<QLabel*>(QStringLiteral("lblTituloForm"))->text().endsWith(
            QStringLiteral("1ª Quota")));
        ficha->inclui();
        preenche(ficha, Valores(QStringLiteral("100,00"), {}));
        QVERIFY(ficha->confirma());
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("Total Pago da Quota:"));
        const auto naQuota = [&](const char* coluna) {
            return Coluna(QLatin1String(coluna), QStringLiteral("QUOTA"), QStringLiteral("id_quota"), quota);
        };
        const auto noDebito = [&](const char* coluna) {
            return Coluna(QLatin1String(coluna), QStringLiteral("DEBITO"), QStringLiteral("id_debito"), id);
        };
        QCOMPARE(naQuota("Va_Pagamentos_DARF"), Moeda::deCentavos(10000));
        QCOMPARE(naQuota("Va_Credito_Vinculados"), Moeda::deCentavos(10200));
        QCOMPARE(noDebito("Va_Creditos_Vinculados_Quotas"), Moeda::deCentavos(10200));
        QCOMPARE(noDebito("Va_Pagamentos_DARF"), Moeda());

        // A quota is paid to the cent.
        ficha->inclui();
        preenche(ficha, Valores(QStringLiteral("100,00"), QStringLiteral("100,01")));
        QVERIFY(!ficha->confirma());
        QCOMPARE(ultimaMensagem(), MensagemTexto(QStringLiteral("002790")));
    }

    // A CIDE deduction: the code follows the debt and is never typed; the deduction may take
    // at most the DARF's principal.
    void deducaoDaCide() {
        const int id = debito(QStringLiteral("09"), QStringLiteral("874101"));
        frmCreditoDarf* ficha = abre(QStringLiteral("frmDeducaoComDarf"));
        ficha->inclui();
        auto* receita = CaixaDaFicha<CampoMascara>(ficha, "tdbmCoRec");
        QCOMPARE(receita->conteudo(), QStringLiteral("8741"));
        QVERIFY(!receita->isEnabled());
        QCOMPARE(CaixaDaFicha<CampoMascara>(ficha, "tdbmCPFCNPJ")->conteudo(), Cnpj);

        preenche(ficha, Valores(QStringLiteral("1000,00"), QStringLiteral("1000,01")));
        QVERIFY(!ficha->confirma());
        QCOMPARE(ultimaMensagem(), MensagemTexto(QStringLiteral("001830")));
        preenche(ficha, Valores({}, QStringLiteral("300,00")));
        QVERIFY(ficha->confirma());
        QCOMPARE(Coluna(QStringLiteral("VA_Deducao_com_darf"), QStringLiteral("DEBITO"),
                        QStringLiteral("id_debito"), id),
                 Moeda::deCentavos(30000));
        QCOMPARE(ficha->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(),
                 QStringLiteral("Total Deduzido do Débito:"));
    }

    // The sheet and the verification judge a record by the same conditions: what the sheet
    // refuses, the verification finds in the same record stored by other means.
    void entradaEVerificacaoConcordam_data() {
        QTest::addColumn<QString>("formulario");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("receitaDebito");
        QTest::addColumn<Darf>("darf");
        QTest::addColumn<QString>("codigo");

        Darf outraEmpresa;
        outraEmpresa.contribuinte = QStringLiteral("11444777000161");
        QTest::newRow("payment by another company")
            << "frmPagamDarf" << "02" << "056101" << outraEmpresa << "001285";
        QTest::newRow("deduction above the principal")
            << "frmDeducaoComDarf" << "09" << "874101"
            << Valores(QStringLiteral("100,00"), QStringLiteral("100,01")) << "001830";
    }
    void entradaEVerificacaoConcordam() {
        QFETCH(QString, formulario);
        QFETCH(QString, grupo);
        QFETCH(QString, receitaDebito);
        QFETCH(Darf, darf);
        QFETCH(QString, codigo);
        const int id = debito(grupo, receitaDebito);
        frmCreditoDarf* ficha = abre(formulario);
        ficha->inclui();
        preenche(ficha, darf);
        ficha->confirma();
        QCOMPARE(primeiraMensagem(), MensagemTexto(codigo));
        QCOMPARE(ficha->estado(), EdicaoIncluir);
        ficha->cancela();

        // The same record, written as an import or an older version might have.
        const bool deducao = formulario == u"frmDeducaoComDarf";
        ExecutaSQL(QStringLiteral("INSERT INTO %1 (id_debito, In_Seq_Reg, Da_Periodo_Apuracao, "
                               "Nu_CNPJ_DARF, Co_Receita, Da_Vencimento, Va_Principal, %2) "
                               "VALUES (%3, 1, '31032009', '%4', '%5', '20042009', %6, %7)")
                    .arg(deducao ? QStringLiteral("DEDUCAO_COM_DARF") : QStringLiteral("PAGAMENTO_COM_DARF"),
                         deducao ? QStringLiteral("Va_Deducao_Debito") : QStringLiteral("Va_Pago_Debito"))
                    .arg(id)
                    .arg(darf.contribuinte.isEmpty() ? Cnpj : darf.contribuinte,
                         deducao ? QStringLiteral("8741") : receitaDebito.left(4))
                    .arg(Moeda::deTexto(darf.principal)->decimosMilesimos())
                    .arg(Moeda::deTexto(darf.usado.isEmpty() ? darf.principal : darf.usado)->decimosMilesimos()));
        QVERIFY(VerificaPendencias(m_declaracao));
        QVERIFY2(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM ERRO WHERE Nu_Mensagem = '%1'").arg(codigo)).toInt() > 0,
                 qPrintable(codigo));
    }
};


QTEST_MAIN(TestFrmCreditoDarf)
#include "tst_frmCreditoDarf.moc"
