/*
 * Builds the DARF group box used by a Ficha. The period, taxpayer, revenue code, due date,
 * optional reference and the three amounts are declared to the ficha with their columns and
 * captions, laid out two per row, and given checks that the ficha calls. The read-only total is
 * not declared; it is recomputed from principal, fine and interest whenever an amount passes its
 * check or the box is cleared. The ficha owns this object as its QObject parent, while the group
 * box is a child of pai.
 */
#include "debts/TelaQuadroDarf.h"

#include "base/messages.h"
#include "ui/CampoMascara.h"
#include "ui/CampoValor.h"
#include "ui/Ficha.h"
#include "ui/TelaConvencoes.h"
#include "ui/mascaras_entrada.h"
#include "validation/critica_entrada_darf.h"
#include "validation/criticas_campos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

QuadroDarf::QuadroDarf(Ficha* ficha, QWidget* pai, const OpcoesQuadroDarf& opcoes)
    : QObject(ficha), m_ficha(ficha), m_opcoes(opcoes) {
    m_quadro = new QGroupBox(opcoes.titulo, pai);
    m_quadro->setObjectName(QStringLiteral("fraDarf"));
    m_grade = new QGridLayout(m_quadro);

    const auto mascara = [&](const char* objeto, const QString& formato, const QString& coluna,
                             const QString& legenda) {
        // Each masked box is declared to the ficha with its column and caption, then tagged as
        // numeric.
        auto* caixa = ficha->declara(new CampoMascara(QLatin1String(objeto), formato, m_quadro),
                                     coluna, legenda);
        caixa->setProperty(PropriedadeCampo::Tag, TagNumerico);
        return caixa;
    };
    const auto valor = [&](const char* objeto, const QString& coluna, const QString& legenda) {
        return ficha->declara(new CampoValor(QLatin1String(objeto), m_quadro), coluna, legenda);
    };
    periodo = mascara("TDBMPerApuracao", MascaraEntrada::Data, QStringLiteral("Da_Periodo_Apuracao"),
                      QStringLiteral("Período de Apuração"));
    // A person's CPF or a company's CNPJ: digits only, the separators put back as it is shown.
    contribuinte = mascara(opcoes.nomeContribuinte,
                           opcoes.aceitaCpf ? QStringLiteral("99999999999999;_") : MascaraEntrada::CNPJ,
                           opcoes.colunaContribuinte, opcoes.legendaContribuinte);
    receita = mascara("tdbmCoRec", MascaraEntrada::ReceitaDarf, QStringLiteral("Co_Receita"),
                      QStringLiteral("Código da Receita"));
    vencimento = mascara("TDBMVencimento", MascaraEntrada::Data, QStringLiteral("Da_Vencimento"),
                         QStringLiteral("Data de Vencimento"));
    // The reference box is only built when requested, with digitosReferencia nines in its mask; 3,
    // for example, gives "999;_". Otherwise referencia stays null, which the layout and limpa both
    // test for.
    if (opcoes.referencia)
        referencia = mascara("TDBMNuRef", QString(opcoes.digitosReferencia, u'9') + QStringLiteral(";_"),
                             QStringLiteral("Nu_Referencia"), QStringLiteral("No. de Referência"));
    principal = valor("tdbnVaPrinc", opcoes.colunaPrincipal, QStringLiteral("Valor do Principal"));
    multa = valor("tdbnVaMulta", QStringLiteral("Va_Multa"), QStringLiteral("Valor da Multa"));
    juros = valor("tdbnJuros", QStringLiteral("Va_Juros"), QStringLiteral("Valor dos Juros"));
    // The total is created directly, not declared to the ficha, so the ficha neither stores nor
    // checks it. It cannot take focus.
    total = new CampoValor(QStringLiteral("tdbnTotDarf"), m_quadro);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setAccessibleName(QStringLiteral("Valor Total do DARF"));

    // Places a caption at column coluna and its box at coluna + 1 on the current row. Each row
    // holds two pairs, in columns 0–1 and 2–3, and m_linha advances after each row.
    const auto poe = [&](const QString& legenda, QWidget* caixa, int coluna) {
        m_grade->addWidget(ficha->rotulo(legenda, caixa), m_linha, coluna);
        m_grade->addWidget(caixa, m_linha, coluna + 1);
    };
    poe(QStringLiteral("&Período de Apuração:"), periodo, 0);
    // The accelerator is the same for both captions; only the caption "CNPJ" itself gets the
    // shorter text.
    poe(opcoes.legendaContribuinte == u"CNPJ" ? QStringLiteral("C&NPJ:") : QStringLiteral("CPF/C&NPJ:"),
        contribuinte, 2);
    ++m_linha;
    poe(QStringLiteral("Códi&go da Receita:"), receita, 0);
    poe(QStringLiteral("Data de &Vencimento:"), vencimento, 2);
    ++m_linha;
    if (referencia) {
        poe(QStringLiteral("No. de R&eferência:"), referencia, 0);
        ++m_linha;
    }
    poe(QStringLiteral("Valor do P&rincipal:"), principal, 0);
    poe(QStringLiteral("Valor da &Multa:"), multa, 2);
    ++m_linha;
    poe(QStringLiteral("Valor dos &Juros:"), juros, 0);
    m_grade->addWidget(new QLabel(QStringLiteral("Valor Total do DARF:"), m_quadro), m_linha, 2);
    m_grade->addWidget(total, m_linha, 3);
    ++m_linha;
    // Column 4 absorbs the spare width, so the captions and boxes keep their size on the left.
    m_grade->setColumnStretch(4, 1);

    // The checks are registered with the ficha. Each amount's check captures its own box, so a
    // refusal empties that box.
    ficha->defineCritica(periodo, [this] { return criticaData(periodo); });
    ficha->defineCritica(vencimento, [this] { return criticaVencimento(); });
    for (CampoValor* caixa : {principal, multa, juros})
        ficha->defineCritica(caixa, [this, caixa] { return criticaValor(caixa); });
}

Moeda QuadroDarf::somaDarf() const {
    // When TotalDarf gives nothing, the total falls back to an empty Moeda.
    return TotalDarf(principal->valor(), multa->valor(), juros->valor()).value_or(Moeda());
}

void QuadroDarf::recalculaTotal() {
    total->defineValor(somaDarf());
}

void QuadroDarf::limpa() {
    // referencia may be null, hence the test. The amounts are then zeroed and the total
    // recomputed.
    for (CampoMascara* caixa : {periodo, contribuinte, receita, vencimento, referencia})
        if (caixa)
            caixa->defineConteudo({});
    for (CampoValor* caixa : {principal, multa, juros})
        caixa->defineValor(Moeda());
    recalculaTotal();
}

bool QuadroDarf::criticaData(CampoMascara* caixa) {
    // DataDarfRecusada decides. A refused date shows catalogue message 000040 and fails the check.
    if (!DataDarfRecusada(caixa->conteudo()))
        return true;
    Mensagem(QStringLiteral("000040"), Botoes::OK + Botoes::Critico);
    return false;
}

bool QuadroDarf::criticaVencimento() {
    if (!criticaData(vencimento))
        return false;
    // A due date before the period is unusual, not wrong: the user is told and it stays.
    const QString dataPeriodo = periodo->conteudo();
    const QString dataVencimento = vencimento->conteudo();
    // The dates are compared only when both are filled and the period date is itself acceptable. A
    // due date before the period shows avisoVencimento as information, and the check still passes.
    if (!dataPeriodo.isEmpty() && !dataVencimento.isEmpty() && !DataDarfRecusada(dataPeriodo) &&
        ComparaDatas(dataPeriodo, dataVencimento, 8, DisposicaoData::SemSeparadores) ==
            OrdemDatas::SegundaAnterior)
        Mensagem(m_opcoes.avisoVencimento, Botoes::OK + Botoes::Informacao);
    return true;
}

bool QuadroDarf::criticaValor(CampoValor* caixa) {
    // If the amounts no longer give a sum, the box just checked is zeroed, the total recomputed
    // and the focus sent back to it. The check still reports success, with the box now at zero.
    if (!TotalDarf(principal->valor(), multa->valor(), juros->valor())) {
        Mensagem(QStringLiteral("000010"), Botoes::OK + Botoes::Critico);
        caixa->defineValor(Moeda());
        recalculaTotal();
        m_ficha->devolveFoco(caixa);
        return true;
    }
    recalculaTotal();
    // principalAceito is emitted only for the principal box, and only after the total has been
    // updated.
    if (caixa == principal)
        emit principalAceito();
    return true;
}
