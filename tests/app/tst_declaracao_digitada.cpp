// A small declaration typed through the program's own sheets, as a user reaches them from
// the navigation tree: the registration sheets, one debt of each key shape, a credit of
// every kind and a debt paid in quotas with a quota credit.  It verifies without errors, is
// written, the file passes the checker, and it imports into an empty database with the same
// rows.
#include "app/MDIBrax.h"
#include "app/TelaNavegacao.h"
#include "app/navegacao.h"
#include "app/tabela_nos.h"
#include "base/programa.h"
#include "declaration/frmNova.h"
#include "delivery/conferencia_zev.h"
#include "import/arquivos_teste.h"
#include "store/dicionario.h"
#include "support/janela_teste.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/FichaLista.h"
#include "ui/ListaEscolha.h"
#include "ui/VinculoLinha.h"
#include "validation/criticas_campos.h"
#include "validation/verificacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QTreeWidget>
#include <QtTest>

using namespace importacao_teste;

namespace {

const QString Cnpj = QStringLiteral("12345678000195");

// What the user types, box by box in this order: a box named by its column or by its name.
using Digitacao = QList<QPair<QString, QString>>;

QWidget* CaixaDe(Ficha* ficha, const QString& nome) {
    for (QWidget* caixa : ficha->caixas())
        if (ficha->vinculo()->colunaDe(caixa) == nome)
            return caixa;
    return ficha->findChild<QWidget*>(nome);
}

// Types a value into a box and leaves it, so that its own check runs and, on a registration
// sheet, the value is written.
void Digita(Ficha* ficha, const QString& nome, const QString& valor) {
    QWidget* caixa = CaixaDe(ficha, nome);
    QVERIFY2(caixa, qPrintable(ficha->objectName() + u' ' + nome));
    if (auto* lista = qobject_cast<ListaEscolha*>(caixa)) {
        lista->defineCodigo(valor);
        QCOMPARE(lista->codigo(), valor);
        emit lista->activated(lista->currentIndex());
    } else if (auto* anos = qobject_cast<QComboBox*>(caixa)) {
        anos->setCurrentText(valor);
        QCOMPARE(anos->currentText(), valor);
        emit anos->activated(anos->currentIndex());
    } else if (auto* marca = qobject_cast<QCheckBox*>(caixa)) {
        if (marca->isChecked() != (valor == u"1"))
            marca->click();
    } else if (auto* mascara = qobject_cast<CampoMascara*>(caixa)) {
        mascara->defineConteudo(valor);
    } else if (auto* texto = qobject_cast<QLineEdit*>(caixa)) {
        texto->setText(valor);
    }
    QVERIFY2(ficha->saiDoCampo(caixa), qPrintable(ficha->objectName() + u' ' + nome));
}

void DigitaTudo(Ficha* ficha, const Digitacao& digitacao) {
    for (const auto& [nome, valor] : digitacao)
        Digita(ficha, nome, valor);
}

// A DComp of the declarant of the given credit kind.
QString DComp(const QString& especie) {
    return NumeroDComp(Cnpj, especie);
}

// An establishment suffix (order and check digits) of the declarant.
QString Estabelecimento(const QString& ordem) {
    QString cnpj = Cnpj.left(8) + ordem;
    cnpj += CalculaDigitoMod11(cnpj, 13, 9);
    cnpj += CalculaDigitoMod11(cnpj, 14, 9);
    return cnpj;
}

} // namespace

class TesteDeclaracaoDigitada : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramaDeTeste> m_programa;

    MDIBrax& janela() { return *m_programa->janela; }
    TelaNavegacao& painel() { return *janela().navegacao(); }

    // Opens the sheet of a node of a folder, as a click on it does; in the debt folder, the
    // node of that sheet under the group's branch.
    Ficha* abre(int pasta, const QString& ficha, const QString& grupo = {}) {
        painel().pressionaPasta(pasta);
        const TabelaNos& tabela = painel().tabela(pasta);
        for (const LinhaNo& linha : tabela.linhas) {
            if (linha.ficha != ficha || (!grupo.isEmpty() && GrupoDaLinha(tabela, linha.numero) != grupo))
                continue;
            QTreeWidgetItem* item = painel().itemDaLinha(pasta, linha.numero);
            if (!item)
                break;
            painel().selecionaNo(item);
            return qobject_cast<Ficha*>(janela().fichaAtiva());
        }
        qWarning("no node for sheet %s of group %s", qPrintable(ficha), qPrintable(grupo));
        return nullptr;
    }

    // A record of a list sheet: included, typed and confirmed.
    bool inclui(Ficha* ficha, const Digitacao& digitacao) {
        auto* lista = qobject_cast<FichaLista*>(ficha);
        if (!lista)
            return false;
        lista->inclui();
        DigitaTudo(lista, digitacao);
        return lista->confirma();
    }

    // A debt of a group: the debt list's new record, then its amount.
    bool debito(const QString& grupo, const QString& lista, const QString& valor, const QString& fichaValor,
                const Digitacao& digitacao) {
        if (!inclui(abre(Pasta::Debitos, lista, grupo), digitacao))
            return false;
        Ficha* ficha = abre(Pasta::Debitos, fichaValor, grupo);
        if (!ficha)
            return false;
        Digita(ficha, QStringLiteral("Va_Debito"), valor);
        return true;
    }

private slots:
    void declaracaoDigitadaVaiEVolta() {
        m_programa = std::make_unique<ProgramaDeTeste>();
        QVERIFY(m_programa->inicia());
        AoAbrirModal(QStringLiteral("frmNova"), [](QWidget* dialogo) {
            dialogo->findChild<QLineEdit*>(QStringLiteral("mskCNPJ"))->setText(Cnpj);
            dialogo->findChild<QComboBox*>(QStringLiteral("cboSemestre"))->setCurrentIndex(0);
            dialogo->findChild<QComboBox*>(QStringLiteral("cboAnoApuracao"))->setCurrentText(QStringLiteral("2009"));
            static_cast<frmNova*>(dialogo)->confirma();
        });
        janela().novaDeclaracao();
        QVERIFY(janela().declaracaoAberta());
        const int id = RegDeclaracao()->id;
        ApresentadorRoteirizado& apresentador = m_programa->apresentador;

        // The registration sheets.
        DigitaTudo(abre(Pasta::Cadastro, QStringLiteral("0")),
                   {{"In_Qualificacao", "08"}, {"In_Forma_Tributacao_T1", "2"}, {"In_Forma_Tributacao_T2", "2"},
                    {"In_RET_Afetacao", "1"}});
        DigitaTudo(abre(Pasta::Cadastro, QStringLiteral("1")),
                   {{"No_Nome_Empresarial", "Exemplo Indústria e Comércio Ltda"},
                    {"Co_Natureza_Juridica", "2062"},
                    {"No_Logradouro", "Rua das Palmeiras"},
                    {"Nu_Numero", "100"},
                    {"No_Bairro", "Centro"},
                    {"No_Municipio", "Brasília"},
                    {"Co_UF_Logradouro", "DF"},
                    {"Nu_CEP_UF_Logradouro", "70000000"},
                    {"Nu_DDD_Logradouro", "61"},
                    {"Nu_Telefone", "33334444"},
                    {"No_Email", "fiscal@exemplo.com.br"}});
        DigitaTudo(abre(Pasta::Cadastro, QStringLiteral("2")),
                   {{"No_Representante", "Fulano de Tal"},
                    {"Nu_CPF_Representante", "11144477735"},
                    {"Nu_DDD_Telefone_Representante", "61"},
                    {"Nu_Telefone_Representante", "33335555"},
                    {"No_Email_Representante", "fulano@exemplo.com.br"},
                    {"No_Responsavel", "Beltrano Contador"},
                    {"Nu_CPF_Responsavel", "52998224725"},
                    {"Nu_CRC_Responsavel", "DF012345"},
                    {"Co_UF_CRC_Responsavel", "DF"}});

        // A plain debt with every credit a debt of its own can have.
        QVERIFY(debito(QStringLiteral("02"), QStringLiteral("12"), QStringLiteral("1000,00"), QStringLiteral("40"),
                       {{"Co_Receita", "056101"}, {"cmbMes", "01"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("10"), QStringLiteral("02")),
                       {{"Da_Periodo_Apuracao", "31012009"}, {"Da_Vencimento", "20022009"}, {"Va_Principal", "300,00"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("7"), QStringLiteral("02")),
                       {{"Va_Compensado_Debito", "200,00"},
                        {"In_Tipo_processo", "3"},
                        {"Nu_Processo", DComp(QStringLiteral("04"))},
                        {"Da_Periodo_Apuracao", "31122008"},
                        {"Nu_CPF_CNPJ_DARF", Cnpj},
                        {"Co_Receita", "2089"},
                        {"Da_Vencimento", "30012009"},
                        {"Va_Total_DARF", "200,00"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("6"), QStringLiteral("02")),
                       {{"In_Origem_Credito", "04"},
                        {"Va_Compensado_Debito", "100,00"},
                        {"Nu_Processo", DComp(QStringLiteral("03"))}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("9"), QStringLiteral("02")),
                       {{"Va_Suspenso_Debito", "150,00"},
                        {"In_Motivo_Suspensao", "1"},
                        {"Nu_Processo", "200934000000001"},
                        {"Nu_Vara", "12"},
                        {"No_Municipio", "Brasília"},
                        {"Co_UF", "DF"}}));

        // A CIDE debt of an establishment, with its deduction and its instalment.
        const QString estabelecimento = Estabelecimento(QStringLiteral("0002"));
        QVERIFY(debito(QStringLiteral("09"), QStringLiteral("15"), QStringLiteral("500,00"), QStringLiteral("49"),
                       {{"Nu_CNPJ_Estabelecimento", estabelecimento.mid(8)},
                        {"Co_Receita", "874101"},
                        {"cmbMes", "01"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("50"), QStringLiteral("09")),
                       {{"Da_Periodo_Apuracao", "31012009"},
                        {"Da_Vencimento", "20022009"},
                        {"Va_Principal", "400,00"},
                        {"Va_Deducao_Debito", "100,00"}}));
        DigitaTudo(abre(Pasta::Debitos, QStringLiteral("8"), QStringLiteral("09")),
                   {{"Nu_Processo", ProcessoValido(QStringLiteral("108800000032009"))},
                    {"Va_Parcelado_Debito", "250,00"}});

        // A RET debt of an incorporation.
        QVERIFY(debito(QStringLiteral("10"), QStringLiteral("57"), QStringLiteral("300,00"), QStringLiteral("60"),
                       {{"Nu_CNPJ_Incorporacao", Estabelecimento(QStringLiteral("0003"))},
                        {"Co_Receita", "409501"},
                        {"cmbMes", "01"}}));

        // IRPJ of the first quarter, its balance in two quotas, the current one (the last
        // entered) paid.
        QVERIFY(debito(QStringLiteral("01"), QStringLiteral("4"), QStringLiteral("3000,00"), QStringLiteral("5"),
                       {{"Co_Receita", "208901"}, {"cmbAno", "2009"}, {"cmbMes", "01"}}));
        Digita(qobject_cast<Ficha*>(janela().fichaAtiva()), QStringLiteral("chkSaldoQuotas"), QStringLiteral("1"));
        apresentador.planeja(Resposta::Sim);
        Digita(abre(Pasta::Debitos, QStringLiteral("35"), QStringLiteral("01")), QStringLiteral("Nu_Qtd_Quotas"),
               QStringLiteral("2"));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("52"), QStringLiteral("01")), {{"Nu_Quota", "1"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("52"), QStringLiteral("01")), {{"Nu_Quota", "2"}}));
        QVERIFY(inclui(abre(Pasta::Debitos, QStringLiteral("56"), QStringLiteral("01")),
                       {{"Da_Periodo_Apuracao", "31032009"}, {"Da_Vencimento", "30042009"}, {"Va_Principal", "1500,00"}}));
        janela().areaFichas()->closeAllSubWindows();

        // Verified, written and checked.
        QVERIFY(VerificaPendencias(id));
        QVERIFY2(Programa().qtdErros == 0, qPrintable(ErrosTexto()));
        const QByteArray arquivo = Escreve(id);
        const ResultadoConferencia conferencia = ConfereArquivoZEV(arquivo, DicionarioCarregado().fichas);
        QVERIFY(conferencia.correto());
        const QStringList esperado = Conteudo(id);
        for (const char* tabela : {"PAGAMENTO_COM_DARF", "COMPENSACAO_COM_DARF", "COMPENSACAO_SEM_DARF",
                                   "SUSPENSAO", "DEDUCAO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF"})
            QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(), 1);

        // Imported into an empty database: the same rows.
        DiretorioProgramaTeste destino;
        QVERIFY(destino.abreBanco());
        const ResultadoImportacao resultado = ImportaConteudo(arquivo);
        QVERIFY2(resultado.importada, qPrintable(resultado.mensagem + u' ' + ErrosTexto()));
        const QStringList obtido = Conteudo(resultado.idDeclaracao);
        if (obtido != esperado)
            qWarning("%s\n----\n%s", qPrintable(esperado.join(u'\n')), qPrintable(obtido.join(u'\n')));
        QCOMPARE(obtido, esperado);
    }
};

QTEST_MAIN(TesteDeclaracaoDigitada)
#include "tst_declaracao_digitada.moc"
