// From a row of the pending-issue list to the field to correct: the sheet, the debt, the
// quota, the credit record and the focused box; rows whose record was deleted meanwhile; the
// list's position across runs; and the same places as braxs gives them in JSON.
#include "app/MDIBrax.h"
#include "store/records.h"
#include "support/execucao_processo.h"
#include "support/janela_teste.h"
#include "ui/FichaLista.h"
#include "ui/VinculoLinha.h"
#include "validation/frmVerifica.h"
#include "validation/modelo_pendencias.h"

#include "validation/declaracao_teste.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {

// A declaration spoiled on purpose: a company e-mail without "@", an IRRF debt of zero, a
// payment of another IRRF debt without due date and an instalment of it with a process number
// but no amount, an IPI debt of an establishment whose check
// digits are wrong and, on an IRPJ debt paid in two quotas, a first-quota payment due before
// its period.
int InsereDeclaracaoEstragada() {
    const int id = InsereDeclaracao(
        Com(DeclaracaoCorreta(), {{QStringLiteral("No_Email"), QStringLiteral("semarroba")}}));
    InsereDebito(id, Com(Debito(QStringLiteral("02"), QStringLiteral("056101"), QStringLiteral("M"),
                                QStringLiteral("2009"), QStringLiteral("01")),
                         {{QStringLiteral("Va_Debito"), Valor("0")}}));
    const qlonglong pago = InsereDebito(
        id, Com(Debito(QStringLiteral("02"), QStringLiteral("056101"), QStringLiteral("M"),
                       QStringLiteral("2009"), QStringLiteral("02")),
                {{QStringLiteral("Va_Pagamentos_DARF"), Valor("5000,00")}}));
    InsereCredito(QStringLiteral("PAGAMENTO_COM_DARF"), pago,
                  Com(PagamentoDarf(QStringLiteral("28022009"), QStringLiteral("0561"), "5000,00"),
                      {{QStringLiteral("Da_Vencimento"), QString()}}));
    InsereCredito(QStringLiteral("PARCELAMENTO_FORMALIZADO"), pago,
                  {{QStringLiteral("In_Seq_Reg"), 1},
                   {QStringLiteral("Va_Parcelado_Debito"), Valor("0")},
                   {QStringLiteral("Nu_Processo"), QStringLiteral("10166000001200901")}});

    InsereDebito(id, Com(Debito(QStringLiteral("03"), QStringLiteral("109702"), QStringLiteral("M"),
                                QStringLiteral("2009"), QStringLiteral("01")),
                         {{QStringLiteral("Nu_CNPJ_Estabelecimento"), QStringLiteral("000199")}}));

    const qlonglong emQuotas = InsereDebito(
        id, Com(Debito(QStringLiteral("01"), QStringLiteral("208901"), QStringLiteral("T"),
                       QStringLiteral("2009"), QStringLiteral("01")),
                {{QStringLiteral("In_saldo_quotas"), 1},
                 {QStringLiteral("Nu_Qtd_Quotas"), QStringLiteral("2")},
                 {QStringLiteral("Va_Debito"), Valor("3000,00")}}));
    const Colunas periodo = {{QStringLiteral("In_Periodicidade"), QStringLiteral("T")},
                             {QStringLiteral("In_Ano_Apuracao"), QStringLiteral("2009")},
                             {QStringLiteral("In_Mes_Apuracao"), QStringLiteral("01")},
                             {QStringLiteral("In_Dia_Apuracao"), QStringLiteral("00")}};
    const qlonglong primeira =
        InsereQuota(emQuotas, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("208901"),
                    Com(periodo, {{QStringLiteral("Va_Pagamentos_DARF"), Valor("1000,00")}}));
    InsereQuota(emQuotas, QStringLiteral("2"), QStringLiteral("01"), QStringLiteral("208901"),
                periodo);
    InsereCredito(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), primeira,
                  Com(PagamentoDarf(QStringLiteral("31032009"), QStringLiteral("2089"), "1000,00"),
                      {{QStringLiteral("Da_Vencimento"), QStringLiteral("30032009")}}));
    return id;
}

// The findings the tests go to: code, sheet of ERRO, the sheet that opens, the field the
// rule is about (a column), the debt's revenue code and period, the quota's number, the
// stored value of that field in the record chosen in a list (null on other sheets), and
// the control that gets the focus when it is not the field's box.
struct Achado {
    const char* codigo;
    const char* ficha;
    const char* formulario;
    const char* campo;
    const char* receita;
    const char* periodo;
    const char* quota;
    const char* valorDoRegistro;
    const char* foco = nullptr;
};

const Achado Achados[] = {
    {"000830", "02", "frmDadPJ", "No_Email", "", "", "", nullptr},
    {"001450", "10", "frmOutrosDebApur", "Va_Debito", "056101", "Janeiro / 2009", "", nullptr},
    {"001610", "11", "frmPagamDarf", "Da_Vencimento", "056101", "Fevereiro / 2009", "", ""},
    {"001860", "15", "frmParcelamento", "Va_Parcelado_Debito", "056101", "Fevereiro / 2009", "",
     nullptr},
    // Debts are never changed in their list, only deleted and entered again: the keyboard
    // stays on the debt's row.
    {"001280", "10", "frmIPIInfDeb", "Nu_CNPJ_Estabelecimento", "109702", "Janeiro / 2009", "",
     "000199", "TDBGInfDeb"},
    {"001670", "31", "frmPagamDarf", "Da_Vencimento", "208901", "1º Trimestre / 2009", "1",
     "30032009"},
    {"001965", "10", "frmDadContr", "", "", "", "", nullptr},
};

const Achado& AchadoDe(const QString& codigo) {
    for (const Achado& achado : Achados)
        if (codigo == QLatin1String(achado.codigo))
            return achado;
    qFatal("achado %s", qPrintable(codigo));
}

// The grid row of the list with a code on a sheet; -1 when it has none.
int LinhaDoAchado(FrmVerifica* lista, const Achado& achado) {
    for (int linha = 0; linha < lista->modelo()->rowCount(); ++linha) {
        const PendenciaLista& p = lista->modelo()->pendencia(linha);
        if (p.codigo == QLatin1String(achado.codigo) && p.ficha == QLatin1String(achado.ficha))
            return linha;
    }
    return -1;
}

QTableView* Grade(QWidget* lista) {
    return lista->findChild<QTableView*>(QStringLiteral("TDBGrid1"));
}

// Chooses a row of the list as the user does: Enter, or a double-click.
void Escolhe(QWidget* janela, const Achado& achado, bool duploClique) {
    auto* lista = static_cast<FrmVerifica*>(janela);
    const int linha = LinhaDoAchado(lista, achado);
    if (linha < 0) {
        lista->reject();
        return;
    }
    QTableView* grade = Grade(lista);
    const QModelIndex indice = lista->modelo()->index(linha, 1);
    grade->setCurrentIndex(indice);
    if (duploClique) {
        const QPoint ponto = grade->visualRect(indice).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    } else {
        QTest::keyClick(grade, Qt::Key_Return);
    }
    // A choice that did not close the list fails the test rather than hang it.
    if (lista->isVisible())
        lista->reject();
}

struct Programa {
    ProgramaDeTeste programa;
    int declaracao = 0;

    bool inicia() {
        if (!programa.diretorio.abreBanco())
            return false;
        declaracao = InsereDeclaracaoEstragada();
        FechaBanco();
        if (!programa.inicia())
            return false;
        programa.abre(declaracao);
        return janela().fichaAtiva() != nullptr;
    }
    MDIBrax& janela() { return *programa.janela; }

    // Runs the verification from the main command and does `naLista` in its list.
    void verifica(std::function<void(QWidget*)> naLista) {
        AoAbrirModal(QStringLiteral("FrmVerifica"), std::move(naLista));
        janela().verificaPendencias();
        // The field is given once the main window has given the sheet its first one.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

QSqlQuery Comando(const QString& texto) {
    QSqlQuery consulta(Banco());
    consulta.exec(texto);
    return consulta;
}

} // namespace

class TesteSaltoPendencias : public QObject {
    Q_OBJECT

private slots:
    void vaiAoCampoDaPendencia_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("duploClique");
        QTest::newRow("campo do cadastro, duplo clique") << QStringLiteral("000830") << true;
        QTest::newRow("valor do débito") << QStringLiteral("001450") << false;
        QTest::newRow("campo de um pagamento") << QStringLiteral("001610") << false;
        QTest::newRow("valor de um parcelamento") << QStringLiteral("001860") << false;
        QTest::newRow("estabelecimento de um débito") << QStringLiteral("001280") << false;
        QTest::newRow("pagamento de uma quota") << QStringLiteral("001670") << false;
        QTest::newRow("regra da declaração inteira") << QStringLiteral("001965") << false;
    }
    void vaiAoCampoDaPendencia() {
        QFETCH(QString, codigo);
        QFETCH(bool, duploClique);
        const Achado& achado = AchadoDe(codigo);
        Programa teste;
        QVERIFY(teste.inicia());
        teste.verifica([&](QWidget* lista) { Escolhe(lista, achado, duploClique); });

        QWidget* ficha = teste.janela().fichaAtiva();
        QVERIFY(ficha);
        QCOMPARE(ficha->objectName(), QString::fromLatin1(achado.formulario));
        QCOMPARE(teste.programa.apresentador.caixas().size(), 0);
        if (*achado.receita) {
            QCOMPARE(RegDebito()->receita.trimmed(), QString::fromLatin1(achado.receita));
            QCOMPARE(RegDebito()->pa.trimmed(), QString::fromUtf8(achado.periodo));
        }
        if (*achado.quota)
            QCOMPARE(RegQuota()->numero.trimmed(), QString::fromLatin1(achado.quota));
        auto* vinculada = qobject_cast<Ficha*>(ficha);
        QVERIFY(vinculada);
        const QString campo = QString::fromLatin1(achado.campo);
        if (achado.valorDoRegistro)
            QCOMPARE(vinculada->vinculo()->valorGravado(campo).toString().trimmed(),
                     QString::fromLatin1(achado.valorDoRegistro));
        if (achado.foco) {
            QVERIFY(ficha->focusWidget());
            QCOMPARE(ficha->focusWidget()->objectName(), QString::fromLatin1(achado.foco));
        } else if (!campo.isEmpty()) {
            QWidget* caixa = vinculada->vinculo()->caixaDe(campo);
            QVERIFY(caixa);
            QCOMPARE(ficha->focusWidget(), caixa);
        }
    }

    // A record deleted after the run: the user is told, and the nearest sheet that still
    // exists opens.
    void registroExcluidoAbreAFichaMaisProxima_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("exclusao");
        QTest::addColumn<QString>("formulario");
        QTest::newRow("débito") << QStringLiteral("001450")
                                << QStringLiteral("DELETE FROM DEBITO WHERE Va_Debito = 0")
                                << QStringLiteral("frmOutrosInfDeb");
        QTest::newRow("pagamento")
            << QStringLiteral("001610") << QStringLiteral("DELETE FROM PAGAMENTO_COM_DARF")
            << QStringLiteral("frmPagamDarf");
        QTest::newRow("quota") << QStringLiteral("001670")
                               << QStringLiteral("DELETE FROM QUOTA WHERE Nu_Quota = '1'")
                               << QStringLiteral("frmOutrosInfQuotas");
    }
    void registroExcluidoAbreAFichaMaisProxima() {
        QFETCH(QString, codigo);
        QFETCH(QString, exclusao);
        QFETCH(QString, formulario);
        Programa teste;
        QVERIFY(teste.inicia());
        teste.verifica([&](QWidget* lista) {
            QVERIFY(Comando(exclusao).isActive());
            Escolhe(lista, AchadoDe(codigo), false);
        });
        QWidget* ficha = teste.janela().fichaAtiva();
        QVERIFY(ficha);
        QCOMPARE(ficha->objectName(), formulario);
        const auto& caixas = teste.programa.apresentador.caixas();
        QCOMPARE(caixas.size(), 1);
        QVERIFY2(caixas.first().texto.contains(QStringLiteral("não existe mais")),
                 qPrintable(caixas.first().texto));
    }

    // "Verificar Novamente" and the next run from the main command keep the row the user
    // was on, where the run finds it again.
    void novaVerificacaoMantemALinha() {
        Programa teste;
        QVERIFY(teste.inicia());
        const Achado& achado = AchadoDe(QStringLiteral("001610"));
        QString chave;
        bool refeita = false;
        teste.verifica([&](QWidget* janela) {
            auto* lista = static_cast<FrmVerifica*>(janela);
            const int linha = LinhaDoAchado(lista, achado);
            Grade(lista)->setCurrentIndex(lista->modelo()->index(linha, 0));
            chave = lista->chaveAtual();
            // The first row is corrected meanwhile: the rows after it move up.
            Comando(QStringLiteral("UPDATE DECLARACAO SET No_Email = 'fiscal@exemplar.com.br'"));
            lista->findChild<QPushButton*>(QStringLiteral("cmdVerificarNovamente"))->click();
            refeita = lista->chaveAtual() == chave && LinhaDoAchado(lista, achado) < linha;
            lista->reject();
        });
        QVERIFY(refeita);
        QString reaberta;
        teste.verifica([&](QWidget* janela) {
            auto* lista = static_cast<FrmVerifica*>(janela);
            reaberta = lista->chaveAtual();
            lista->reject();
        });
        QCOMPARE(reaberta, chave);
    }

    // braxs gives every finding the place the list goes to.
    void jsonDaVerificacaoTrazOLocal() {
        DiretorioProgramaTeste diretorio;
        QVERIFY(diretorio.abreBanco());
        const int id = InsereDeclaracaoEstragada();
        FechaBanco();
        const Execucao r =
            Executa(QDir(DiretorioProgramaDaCompilacao()).filePath(QStringLiteral("braxs")),
                    {QStringLiteral("--dir"), diretorio.caminho(), QStringLiteral("verificar"),
                     QString::number(id), QStringLiteral("--json")});
        QCOMPARE(r.codigo, 1);
        const QJsonArray linhas = QJsonDocument::fromJson(r.saida.toUtf8())
                                      .object()
                                      .value(QLatin1String("ERRO"))
                                      .toArray();
        int vistos = 0;
        for (const QJsonValue& valor : linhas) {
            const QJsonObject linha = valor.toObject();
            const QString codigo = linha.value(QLatin1String("Nu_Mensagem")).toString();
            const QJsonObject local = linha.value(QLatin1String("local")).toObject();
            QVERIFY2(!local.value(QLatin1String("formulario")).toString().isEmpty(),
                     qPrintable(codigo));
            const auto achado =
                std::find_if(std::begin(Achados), std::end(Achados), [&](const Achado& a) {
                    return codigo == QLatin1String(a.codigo) &&
                           linha.value(QLatin1String("Nu_Ficha")).toString() ==
                               QLatin1String(a.ficha);
                });
            if (achado == std::end(Achados))
                continue;
            ++vistos;
            QCOMPARE(local.value(QLatin1String("formulario")).toString(),
                     QString::fromLatin1(achado->formulario));
            QCOMPARE(local.value(QLatin1String("campo")).toString(),
                     QString::fromLatin1(achado->campo));
            const QJsonObject debito = local.value(QLatin1String("debito")).toObject();
            QCOMPARE(debito.value(QLatin1String("receita")).toString(),
                     QString::fromLatin1(achado->receita));
            QCOMPARE(debito.value(QLatin1String("periodo")).toString(),
                     QString::fromUtf8(achado->periodo));
            QCOMPARE(local.value(QLatin1String("quota")).toString(),
                     QString::fromLatin1(achado->quota));
            // The payments name their credit record; the other findings none.
            const bool deCredito = QStringList{QStringLiteral("11"), QStringLiteral("31")}.contains(
                QString::fromLatin1(achado->ficha));
            QCOMPARE(local.value(QLatin1String("credito")).isString(), deCredito);
            QCOMPARE(local.value(QLatin1String("In_Seq_Reg")).toInt() > 0, deCredito);
            QCOMPARE(debito.value(QLatin1String("id_debito")).toInt() > 0, *achado->receita != 0);
            QCOMPARE(local.value(QLatin1String("id_quota")).toInt() > 0, *achado->quota != 0);
        }
        QCOMPARE(vistos, int(std::size(Achados)));
    }
};

QTEST_MAIN(TesteSaltoPendencias)
#include "tst_salto_pendencias.moc"
