// The revenue-code table's maintenance: which codes may be added, what each kind of code
// lets be changed or deleted, and the screen that does it.
#include "base/apresentador.h"
#include "base/messages.h"
#include "codetable/frmUtil_ManutCodigo.h"
#include "codetable/regras_codigos.h"
#include "support/janela_teste.h"
#include "ui/ListaEscolha.h"
#include "validation/criticas_campos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// A four-digit code with a right check digit that the table does not have.
QString CodigoLivre() {
    // Candidates are tried in ascending order, and the first one that passes is returned. A
    // candidate must pass CriticaDigitoReceita, must differ from 1070 and 2050, and must have no
    // TRIBUTO row with the same first four characters.
    for (int n = 1000; n <= 9999; ++n) {
        const QString codigo = QString::number(n);
        // Only the first four characters of Co_Receita are compared, so a code that is stored
        // under any two-digit variation counts as taken.
        if (CriticaDigitoReceita(codigo) && codigo != u"1070" && codigo != u"2050" &&
            ValorSQL(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) = '%1'").arg(codigo))
                    .toInt() == 0)
            return codigo;
    }
    // The result is empty when every candidate is refused. codigoNovo checks for that before it
    // uses the code.
    return {};
}

// A code with a wrong check digit.
QString CodigoErrado() {
    // This returns the lowest four-digit number whose check digit CriticaDigitoReceita refuses, so
    // the case stays a well-formed length with only the digit wrong.
    for (int n = 1000; n <= 9999; ++n) {
        if (!CriticaDigitoReceita(QString::number(n)))
            return QString::number(n);
    }
    return {};
}

// This turns an optional refusal into one string that can be compared. No refusal gives "aceito".
// Otherwise it gives the refusal's mensagem, or its texto when mensagem is empty.
QString Mensagem(const std::optional<RecusaCodigo>& recusa) {
    return recusa ? (recusa->mensagem.isEmpty() ? recusa->texto : recusa->mensagem) : QStringLiteral("aceito");
}

} // namespace

class TesteManutencaoCodigos : public QObject {
    Q_OBJECT

private slots:
    void codigoNovo() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const QString livre = CodigoLivre();
        QVERIFY(!livre.isEmpty());
        // Each row is one call of ConfereCodigoNovo(codigo, variacao, grupo). QVERIFY2 shows the
        // caso name when the result differs from esperado.
        const struct {
            const char* caso;
            QString codigo;
            QString variacao;
            QString grupo;
            QString esperado;
        } casos[] = {
            {"livre, qualquer variação", livre, QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("aceito")},
            {"zeros", QStringLiteral("0000"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000470")},
            {"curto", QStringLiteral("123"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000470")},
            {"dígito errado", CodigoErrado(), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000470")},
            {"variação de um dígito", livre, QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("000445")},
            {"1070", QStringLiteral("1070"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("000440")},
            {"de tipo 3", QStringLiteral("2807"), QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("000500")},
            {"de outro grupo", QStringLiteral("0422"), QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("000520")},
            {"mesmo grupo, outra variação", QStringLiteral("0220"), QStringLiteral("55"), QStringLiteral("01"),
             QStringLiteral("aceito")},
            {"código e variação existentes", QStringLiteral("0220"), QStringLiteral("01"), QStringLiteral("01"),
             QStringLiteral("000510")},
        };
        // The first row uses the free code with variation "07", and the row with variation "1"
        // uses the same code. So only the variation differs between them.
        for (const auto& c : casos)
            QVERIFY2(Mensagem(ConfereCodigoNovo(c.codigo, c.variacao, c.grupo)) == c.esperado, c.caso);

        // An empty variation is expected to come back as a text, "Variação ausente", rather than
        // as a message number.
        QCOMPARE(Mensagem(ConfereCamposAusentes(livre, {}, QStringLiteral("M"), QStringLiteral("Nome"), true)),
                 QStringLiteral("Variação ausente"));
        QCOMPARE(Mensagem(ConfereCamposAusentes(QStringLiteral("8205"), QStringLiteral("01"), QStringLiteral("M"),
                                                QStringLiteral("Nome"), true)),
                 QStringLiteral("000420"));
        // Three names are checked: one with inner and outer spaces, one made only of digits, and
        // an ordinary name that is accepted.
        QCOMPARE(Mensagem(ConfereDenominacao(QStringLiteral(" a b "))), QStringLiteral("000530"));
        QCOMPARE(Mensagem(ConfereDenominacao(QStringLiteral("12345"))), QStringLiteral("000540"));
        QCOMPARE(Mensagem(ConfereDenominacao(QStringLiteral("Taxa nova"))), QStringLiteral("aceito"));
    }

    // Added on the screen, then kept while a debt uses it, deleted once none does; a
    // supplied closed code can be neither changed nor deleted.
    void telaDeManutencao() {
        ProgramaDeTeste programa;
        QVERIFY(programa.inicia());
        const QString livre = CodigoLivre();
        frmUtil_ManutCodigo tela;
        // Every control must have a name and no keyboard shortcut may repeat. Shortcuts are
        // checked again after inclui, because that mode changes the screen.
        QCOMPARE(ControlesSemNome(&tela), QStringList());
        QCOMPARE(AtalhosRepetidos(&tela), QStringList());
        tela.selecionaGrupo(QStringLiteral("01"));
        // The screen is placed on 280701, which is code 2807 with variation 01, the tipo 3 code of
        // codigoNovo's table. On that row only the add button is enabled.
        QVERIFY(tela.posicionaEm(QStringLiteral("280701")));
        QVERIFY(tela.findChild<QPushButton*>(QStringLiteral("cmdIncluir"))->isEnabled());
        QVERIFY(!tela.findChild<QPushButton*>(QStringLiteral("cmdAlterar"))->isEnabled());
        QVERIFY(!tela.findChild<QPushButton*>(QStringLiteral("cmdExcluir"))->isEnabled());

        tela.inclui();
        QCOMPARE(AtalhosRepetidos(&tela), QStringList());
        tela.findChild<QLineEdit*>(QStringLiteral("tdbmCoRec"))->setText(livre);
        tela.findChild<QLineEdit*>(QStringLiteral("TDBMVar"))->setText(QStringLiteral("01"));
        tela.findChild<ListaEscolha*>(QStringLiteral("cmbPeriodicidade"))->defineCodigo(QStringLiteral("M"));
        tela.findChild<QLineEdit*>(QStringLiteral("TDBTNoCodRec"))->setText(QStringLiteral("Receita de teste"));
        // The recorded boxes are cleared so that caixas().last() is the message that confirma
        // shows.
        programa.apresentador.limpa();
        tela.confirma();
        QCOMPARE(tela.estado(), frmUtil_ManutCodigo::Estado::Grade);
        QCOMPARE(programa.apresentador.caixas().last().texto, MensagemTexto(QStringLiteral("000430")));
        // Co_Receita stores the four-digit code followed by the two-digit variation, for example
        // 1234 + 01 = 123401.
        const QString receita = livre + QStringLiteral("01");
        // Three columns are joined into one string so a single comparison checks them all. The
        // trailing M is the periodicity chosen in cmbPeriodicidade.
        QCOMPARE(ValorSQL(QStringLiteral("SELECT In_VYR || co_grupo_tributo || In_Periodicidade FROM TRIBUTO WHERE "
                                         "Co_Receita = '%1'").arg(receita))
                     .toString(),
                 QStringLiteral("1IRPJM"));
        QCOMPARE(tela.receitaCorrente(), receita);
        // Browsing, the boxes echo the current row.
        QCOMPARE(tela.findChild<QLineEdit*>(QStringLiteral("TDBTNoCodRec"))->text(), QStringLiteral("Receita de teste"));
        QCOMPARE(tela.findChild<QLineEdit*>(QStringLiteral("TDBMVar"))->text(), QStringLiteral("01"));
        QVERIFY(tela.findChild<QPushButton*>(QStringLiteral("cmdExcluir"))->isEnabled());

        // A declaration and a debt that uses the new receita put the code in use.
        const int declaracao = InsereDeclaracao(QStringLiteral("11222333000181"), QStringLiteral("200901"));
        const int debito = InsereDebito(declaracao, QStringLiteral("01"), receita);
        programa.apresentador.limpa();
        tela.exclui();
        // With the debt present the deletion is refused and the TRIBUTO row is still there.
        QCOMPARE(programa.apresentador.caixas().last().texto, TextoExclusaoNegada());
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE Co_Receita = '%1'").arg(receita)).toInt(), 1);

        // Removing the debt leaves the code unused, so the second exclui may delete it.
        ExecutaSQL(QStringLiteral("DELETE FROM DEBITO WHERE id_debito = %1").arg(debito));
        programa.apresentador.limpa();
        // Sim is queued as the answer to the question the presenter is asked during this exclui.
        programa.apresentador.planeja(Resposta::Sim);
        tela.exclui();
        QCOMPARE(ValorSQL(QStringLiteral("SELECT COUNT(*) FROM TRIBUTO WHERE Co_Receita = '%1'").arg(receita)).toInt(), 0);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TesteManutencaoCodigos)
#include "tst_manutencao_codigos.moc"
