#include "validation/regras_debito.h"

#include "validation/auxiliares_regras.h"
#include "validation/condicoes_debito.h"
#include "validation/contexto_verificacao.h"
#include "validation/criticas_cadastro.h"
#include "validation/periodo_apuracao.h"

namespace {

const QString PendenciaPeriodo = QStringLiteral("001230");

// Form of taxation of the quarter a debt belongs to; "-" when it belongs to none.
QString FormaDoTrimestre(const DeclaracaoVerificada& declaracao, const DebitoVerificado& debito,
                         const ReferenciasVerificacao& referencias) {
    const QString nenhuma = QStringLiteral("-");
    const QString& mes = debito.mes;
    if (debito.periodicidade == u"T") {
        if (mes == u"01" || mes == u"03")
            return declaracao.formaT1;
        if (mes == u"02" || (mes == u"04" && debito.ano == declaracao.ano()))
            return declaracao.formaT2;
        return nenhuma;
    }
    if (EUmDe(debito.periodicidade, QLatin1String("D S X Q M"))) {
        const QString trimestre = referencias.trimestreDoMes(mes);
        if (trimestre == u"1" || trimestre == u"3")
            return declaracao.formaT1;
        if (trimestre == u"2" || trimestre == u"4")
            return declaracao.formaT2;
    }
    return nenhuma;
}

// A 14-digit CNPJ that fails the declaration's CNPJ check.
bool CNPJInvalido(const QString& cnpj) {
    return !CriticaCNPJDeclaracao(cnpj).isEmpty();
}

// Whether the debt's period lies outside the declared period.  A deferred quarterly debt
// and one of the year before are judged by other rules.
bool ForaDoPeriodo(const DeclaracaoVerificada& declaracao, const DebitoVerificado& debito) {
    if (debito.periodicidade == u"T" &&
        (debito.variacao() == u"10" ||
         ValorNumerico(debito.ano) == ValorNumerico(declaracao.ano()) - 1))
        return false;
    const ChavePeriodo chave{debito.grupo,         debito.receita, debito.periodicidade,
                             debito.ano,           debito.mes,     debito.dia};
    const PeriodoDeclarado declarado{declaracao.ano(),          declaracao.semestre(),
                                     declaracao.periodoInicial, declaracao.periodoFinal,
                                     declaracao.situacaoEspecial, declaracao.dataEvento};
    return !ForaDoPeriodoDeclarado(chave, declarado).isEmpty();
}

QString MesSeguinte(const QString& mes) {
    static const char* const nomes[] = {"Fevereiro", "Março",    "Abril",    "Maio",
                                        "Junho",     "Julho",    "Agosto",   "Setembro",
                                        "Outubro",   "Novembro", "Dezembro", "Janeiro"};
    const int numero = ValorNumerico(mes);
    return numero >= 1 && numero <= 12 ? QString::fromUtf8(nomes[numero - 1]) : QString();
}

// Revenue codes against the qualification in groups 06 and 07.
void VerificaQualificacaoPisCofins(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const QString& q = contexto.declaracao().qualificacao;
    const QString raiz = debito.raiz();
    const QString& codigo = debito.receita;
    const QString incompativel = QStringLiteral("001330");
    if (raiz == u"8301" && EUmDe(q, QLatin1String("01 02 03 05")))
        contexto.GravaPendencia(incompativel);
    if (raiz == u"8109" && EUmDe(q, QLatin1String("01 02 03 04 05")))
        contexto.GravaPendencia(incompativel);
    if (raiz == u"4574" && EUmDe(q, QLatin1String("06 07 08")))
        contexto.GravaPendencia(incompativel);
    if (EUmDe(codigo, QLatin1String("217201 217202 684001 864501")) &&
        EUmDe(q, QLatin1String("01 02 03 04 05")))
        contexto.GravaPendencia(incompativel);
    if (EUmDe(codigo, QLatin1String("585601 691201")) && !EUmDe(q, QLatin1String("07 08")))
        contexto.GravaPendencia(incompativel);
    if (raiz == u"7987" && EUmDe(q, QLatin1String("06 07 08")))
        contexto.GravaPendencia(incompativel);
}

// IRPJ and CSLL codes against the form of taxation of the debt's quarter.
void VerificaFormaTributacao(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    const QString f = FormaDoTrimestre(d, debito, contexto.referencias());
    const QString& codigo = debito.receita;
    const QString incompativel = QStringLiteral("001380");
    if (debito.grupo == u"01") {
        if (EUmDe(f, QLatin1String("4 5")) && debito.variacao() != u"10" &&
            EUmDe(debito.raiz(), QLatin1String("0220 1599 2089 2319 2362 3373 5625 5993")))
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("0 2 3")) &&
            EUmDe(codigo, QLatin1String("231901 236201 236202 599301 599302")))
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("1 2 3")) &&
            EUmDe(codigo, QLatin1String("022001 159901 337301")) && debito.ano == d.ano())
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("0 1 3")) && EUmDe(codigo, QLatin1String("208901 208902")))
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("0 1 2")) && EUmDe(codigo, QLatin1String("562501 562502")))
            contexto.GravaPendencia(incompativel);
    } else if (debito.grupo == u"05") {
        if (EUmDe(f, QLatin1String("0 2 3")) && EUmDe(codigo, QLatin1String("246901 248401")))
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("1 2 3")) && EUmDe(codigo, QLatin1String("203001 601201")))
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("0 1")) && codigo == u"237201")
            contexto.GravaPendencia(incompativel);
        if (EUmDe(f, QLatin1String("0 1 2")) && codigo == u"237203")
            contexto.GravaPendencia(incompativel);
    }
}

// IRPJ and CSLL codes of the declared year against the qualification.
void VerificaQualificacaoLucro(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    if (debito.ano != d.ano())
        return;
    const QString& q = d.qualificacao;
    const QString& codigo = debito.receita;
    const QLatin1String financeiras("01 02 04");
    const QLatin1String outras("03 06 07 08");
    bool incompativel = false;
    if (debito.grupo == u"01") {
        incompativel =
            (EUmDe(q, financeiras) &&
             EUmDe(codigo, QLatin1String("022001 208901 208902 236201 236202 337301 599301 "
                                         "599302 243001 245601"))) ||
            (EUmDe(q, outras) && EUmDe(codigo, QLatin1String("159901 231901 239001")));
    } else if (debito.grupo == u"05") {
        incompativel =
            (EUmDe(q, financeiras) && EUmDe(codigo, QLatin1String("248401 601201 677301"))) ||
            (EUmDe(q, outras) && EUmDe(codigo, QLatin1String("203001 246901 675801 237203")));
    }
    // The two lines of a group exclude each other, so one row at most.
    if (incompativel)
        contexto.GravaPendencia(QStringLiteral("001330"));
}

// Deferred debts (variation 10) whose period lies inside this declaration's.
bool PostergadoDentroDoPeriodo(const DeclaracaoVerificada& d, const DebitoVerificado& debito) {
    if (debito.ano != d.ano())
        return false;
    const QString& s = d.semestre();
    const QString& inicio = d.periodoInicial;
    const QString& mes = debito.mes;
    if (debito.periodicidade == u"T") {
        const int inicioMesDia = ValorNumerico(inicio.mid(2, 2) + inicio.left(2));
        return (s == u"01" && inicio == u"0101" && (mes == u"01" || mes == u"02")) ||
               (s == u"02" && inicio == u"0107" && (mes == u"03" || mes == u"04")) ||
               (s == u"01" && mes == u"02" && inicioMesDia > 101 && inicioMesDia < 402) ||
               (s == u"02" && mes == u"04" && inicioMesDia > 701 && inicioMesDia < 1002);
    }
    if (debito.periodicidade == u"A")
        return (s == u"01" && inicio == u"0101") || (s == u"02" && inicio == u"0107");
    return false;
}

} // namespace

bool TemChaveTrimestre(const DebitoVerificado& debito) {
    return EUmDe(debito.periodicidade, QLatin1String("T D S X Q M"));
}

QString ChaveTrimestre(const DebitoVerificado& debito, const ReferenciasVerificacao& referencias) {
    if (debito.periodicidade == u"T")
        return debito.mes;
    if (TemChaveTrimestre(debito))
        return (QLatin1Char('0') + referencias.trimestreDoMes(debito.mes)).right(2);
    return {};
}

void VerificaDebito(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    const ReferenciasVerificacao& referencias = contexto.referencias();
    const QString& grupo = debito.grupo;
    const QString raizDeclaracao = d.cnpj.left(8);

    // Options the debt's sheet offers only for some debts.
    if (debito.reducao && !BalancoReducaoAdmitido(debito.periodicidade, grupo, debito.receita))
        contexto.GravaPendencia(QStringLiteral("002910"));
    if (debito.saldoQuotas && !SaldoEmQuotasAdmitido(debito.periodicidade, grupo, debito.receita))
        contexto.GravaPendencia(QStringLiteral("002915"));
    else if (!debito.saldoQuotas && QuantidadeDeQuotasValida(debito.qtdQuotas))
        contexto.GravaPendencia(QStringLiteral("002920"));
    else if (debito.saldoQuotas &&
             QuotasNoTrimestreDoEvento(d.situacaoEspecial, d.sofg, d.periodoFinal, debito.ano,
                                       debito.mes))
        contexto.GravaPendencia(QStringLiteral("002965"));
    if (EstabelecimentoIndevido(grupo, debito.cnpjEstabelecimento))
        contexto.GravaPendencia(QStringLiteral("002925"));

    // The establishment or incorporation the group asks for.
    if (grupo == u"03" || grupo == u"09") {
        const QString& estabelecimento = debito.cnpjEstabelecimento;
        if (estabelecimento.isEmpty())
            contexto.GravaPendencia(QStringLiteral("001290"));
        else if (estabelecimento.size() != 6 || CNPJInvalido(raizDeclaracao + estabelecimento))
            contexto.GravaPendencia(QStringLiteral("001280"));
    } else if (grupo == u"10") {
        const QString& incorporacao = debito.cnpjIncorporacao;
        if (incorporacao.isEmpty())
            contexto.GravaPendencia(QStringLiteral("001290"));
        else if (incorporacao.size() != 14 || CNPJInvalido(incorporacao))
            contexto.GravaPendencia(QStringLiteral("000180"));
        else if (incorporacao.left(8) != raizDeclaracao)
            contexto.GravaPendencia(QStringLiteral("001745"));
    }

    // Without group and code the debt cannot be placed: the checks across debts,
    // which rely on both, will not run.
    if (grupo.isEmpty()) {
        contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")), QStringLiteral("990503"));
        contexto.debitoIncompleto = true;
        return;
    }
    if (!referencias.grupoExiste(grupo)) {
        contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")), QStringLiteral("990504"));
        contexto.debitoIncompleto = true;
        return;
    }
    if (debito.receita.isEmpty()) {
        contexto.GravaPendencia(QStringLiteral("001560"));
        contexto.debitoIncompleto = true;
        return;
    }

    const QString& p = debito.periodicidade;
    const QString& dia = debito.dia;
    const QString& mes = debito.mes;

    // The parts of the period.
    if (dia.isEmpty() || mes.isEmpty() || debito.ano.isEmpty())
        contexto.GravaPendencia(PendenciaPeriodo);
    DestinoPendencia semFormato = contexto.destino;
    semFormato.formato.clear();
    if (EUmDe(p, QLatin1String("D S X Q")) && (dia.isEmpty() || dia < u"01" || dia > u"31"))
        contexto.GravaPendencia(semFormato, PendenciaPeriodo);
    if (EUmDe(p, QLatin1String("M T A")) && dia != u"00")
        contexto.GravaPendencia(semFormato, PendenciaPeriodo);
    if (mes.isEmpty() || (dia > u"30" && EUmDe(mes, QLatin1String("04 06 09 11"))) ||
        (dia > u"29" && mes == u"02"))
        contexto.GravaPendencia(semFormato, PendenciaPeriodo);

    // The fifth week of weekly withholdings.
    if (p == u"S" && dia == u"05" &&
        QuintaSemanaRecusada(grupo, d.situacaoEspecial, ValorNumerico(debito.ano),
                             ValorNumerico(mes)))
        contexto.GravaPendencia(QStringLiteral("001240"), {MesSeguinte(mes)});

    // Codes the qualification does not admit.
    if ((grupo == u"06" || grupo == u"07") && debito.variacao() != u"08")
        VerificaQualificacaoPisCofins(contexto, debito);
    if (grupo == u"03" && EUmDe(d.qualificacao, QLatin1String("01 02 03 04 05")))
        contexto.GravaPendencia(QStringLiteral("001330"));

    // Codes of the first quarter or month of the year or of the activity.
    const QString& s = d.semestre();
    const QString& inicio = d.periodoInicial;
    const bool inicioEsperado = inicio == (s == u"01" ? u"0101" : u"0107");
    const QString mesInicio = inicio.mid(2, 2);
    if (EUmDe(debito.receita, QLatin1String("208902 208909 562502 562509"))) {
        const QString trimestreInicio =
            (QLatin1Char('0') + referencias.trimestreDoMes(mesInicio)).right(2);
        if ((s == u"01" && mes == u"01") || (!inicioEsperado && mes == trimestreInicio) ||
            (s == u"02" && inicioEsperado && d.inativa && mes == trimestreInicio))
            contexto.GravaPendencia(QStringLiteral("001350"));
    }
    if (EUmDe(debito.receita, QLatin1String("236202 236209 599302 599309"))) {
        if ((s == u"01" && mes == u"01") || (!inicioEsperado && mes == mesInicio) ||
            (s == u"02" && inicioEsperado && d.inativa && mes == u"07"))
            contexto.GravaPendencia(QStringLiteral("001360"));
    }

    // Debts of earlier years when the period does not start on 1 January.
    if (ValorNumerico(d.ano()) > ValorNumerico(debito.ano) && inicio != u"0101" &&
        debito.variacao() != u"10") {
        if (p == u"A")
            contexto.GravaPendencia(QStringLiteral("001375"));
        else if (p == u"T")
            contexto.GravaPendencia(QStringLiteral("001385"));
    }

    // Form of taxation and qualification against IRPJ and CSLL codes.
    VerificaFormaTributacao(contexto, debito);
    VerificaQualificacaoLucro(contexto, debito);

    // The periodicity the code has in the table.
    if (referencias.periodicidadeReceita(debito.receita) != p)
        contexto.GravaPendencia(QStringLiteral("001300"));

    // The period inside the declared period.
    if (ForaDoPeriodo(d, debito))
        contexto.GravaPendencia(QStringLiteral("001260"));

    // CIDE credits beyond the largest amount.
    if (grupo == u"09") {
        std::optional<Moeda> soma = debito.compensacaoSemDarf.soma(debito.compensacaoComDarf);
        if (soma)
            soma = soma->soma(debito.parcelamento);
        if (soma)
            soma = soma->soma(debito.suspensao);
        if (!soma || ForaDoLimite(*soma))
            contexto.GravaPendencia(QStringLiteral("000010"));
    }

    // Deferred IRPJ and CSLL.
    if ((grupo == u"01" || grupo == u"05") && debito.variacao() == u"10" &&
        PostergadoDentroDoPeriodo(d, debito))
        contexto.GravaPendencia(QStringLiteral("001448"));
}

void VerificaValoresDebito(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    if (debito.tipo != u"1")
        return;
    const QString& grupo = debito.grupo;
    const int numeroGrupo = ValorNumerico(grupo);
    const bool grupoDeclaravel = grupo.size() == 2 && numeroGrupo >= 1 && numeroGrupo <= 12;

    Moeda creditos = debito.pagamentos;
    for (const Moeda valor : {debito.suspensao, debito.parcelamento, debito.compensacaoSemDarf,
                              debito.deducao, debito.compensacaoComDarf, debito.creditosQuotas})
        creditos += valor;
    Moeda saldo = debito.debito - creditos;
    if (saldo < Moeda())
        saldo = Moeda();

    if (grupoDeclaravel && debito.debito == Moeda()) {
        QStringList valores;
        // Annual IRPJ and CSLL have no word that fits the text.
        if (!(debito.periodicidade == u"A" && (grupo == u"01" || grupo == u"05")))
            valores << (numeroGrupo <= 4 ? QStringLiteral("imposto")
                                         : QStringLiteral("contribuição"));
        contexto.GravaPendencia(QStringLiteral("001450"), valores);
    }
    if (grupoDeclaravel && debito.debito > Moeda() && debito.debito < Moeda::deCentavos(1000) &&
        saldo > Moeda())
        contexto.GravaPendencia(QStringLiteral("001460"));
    if (debito.periodicidade == u"T" && (grupo == u"01" || grupo == u"05") && debito.saldoQuotas &&
        debito.debito >= Moeda() && debito.debito < Moeda::deCentavos(200000))
        contexto.GravaPendencia(QStringLiteral("001540"));
}

const QList<CampoDaRegra>& CamposRegrasDebito() {
    static const QList<CampoDaRegra> campos = {
        {"10", "001450", "Va_Debito"},
        {"10", "001460", "Va_Debito"},
        {"10", "001540", "Va_Debito"},
        {"10", "002910", "In_Balanço_Redução"},
        {"10", "002915", "In_saldo_quotas"},
        {"10", "002920", "In_saldo_quotas"},
        {"10", "002965", "In_saldo_quotas"},
        {"10", "002925", "Nu_CNPJ_Estabelecimento"},
        {"10", "001280", "Nu_CNPJ_Estabelecimento"},
        {"10", "001290", "Nu_CNPJ_Estabelecimento"},
        {"10", "000180", "Nu_CNPJ_Incorporacao"},
        {"10", "001745", "Nu_CNPJ_Incorporacao"},
        {"10", "001560", "Co_Receita"},
        {"10", "001300", "Co_Receita"},
    };
    return campos;
}
