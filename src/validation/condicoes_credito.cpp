/*
 * Decides credit-record conditions as plain functions of strings and Moeda amounts, each answering
 * with a catalogue code (empty when the record passes) or a bool; apart from two function-local
 * constant tables they keep no state. Code lists are single space-separated strings tested with
 * EUmDe. DComp numbers pass through FalhaNumeroDComp, which tests the binding to the declarant
 * first and then FalhaFormaDComp, whose reads of fixed positions rely on NumeroDCompMalFormado
 * having already refused any number that is not 24 characters long.
 */
#include "validation/condicoes_credito.h"

#include "validation/auxiliares_creditos.h"
#include "validation/auxiliares_regras.h"
#include "validation/criticas_campos.h"

#include <QHash>

namespace {

// The deposit codes a group's suspensions take, judicial and administrative.
struct CodigosDeposito {
    // Either list may hold several codes, as for groups "10", "11" and "12".
    QLatin1String judicial;
    QLatin1String administrativo;
};

// Built once on first call; a group missing from the table gets two empty lists.
CodigosDeposito DepositosDoGrupo(const QString& grupo) {
    static const QHash<QString, CodigosDeposito> porGrupo = {
        {QStringLiteral("01"), {QLatin1String("7429"), QLatin1String("7581")}},
        {QStringLiteral("02"), {QLatin1String("7431"), QLatin1String("7594")}},
        {QStringLiteral("03"), {QLatin1String("7389"), QLatin1String("7540")}},
        {QStringLiteral("04"), {QLatin1String("7444"), QLatin1String("7619")}},
        {QStringLiteral("05"), {QLatin1String("7485"), QLatin1String("7647")}},
        {QStringLiteral("06"), {QLatin1String("7460"), QLatin1String("7634")}},
        {QStringLiteral("07"), {QLatin1String("7498"), QLatin1String("7650")}},
        {QStringLiteral("08"), {QLatin1String("7512"), QLatin1String("7662")}},
        {QStringLiteral("09"), {QLatin1String("8047"), QLatin1String("8050")}},
        {QStringLiteral("10"),
         {QLatin1String("7429 7460 7485 7498 8047"), QLatin1String("7581 7634 7647 7650 8050")}},
        {QStringLiteral("12"),
         {QLatin1String("7429 7460 7485 7498 8047"), QLatin1String("7581 7634 7647 7650 8050")}},
        {QStringLiteral("11"),
         {QLatin1String("7460 7485 7498 8047"), QLatin1String("7634 7647 7650 8050")}},
    };
    return porGrupo.value(grupo, {QLatin1String(""), QLatin1String("")});
}

} // namespace

QString CodigoDarfDeOutraRaiz(const QString& darf, const QString& grupo,
                              const QString& receitaDebito) {
    // The root is the first four characters of the debt's revenue code: for debt "908601" the root
    // is "9086", so a DARF "9086" is admitted at once whatever the group.
    const QString raiz = receitaDebito.left(4);
    if (darf == raiz)
        return {};
    if (grupo == u"01") {
        // Debt 908601 of group "01" admits only two other codes and refuses with "002780"; every
        // other debt of the group admits a longer list and refuses with "002785".
        if (receitaDebito == u"908601")
            return EUmDe(darf, QLatin1String("2807 3252")) ? QString() : QStringLiteral("002780");
        return EUmDe(darf, QLatin1String("2807 3252 9004 9017 9020 9032 9045 9058 9344 9360 9372"))
                   ? QString()
                   : QStringLiteral("002785");
    }
    if (grupo == u"05")
        return EUmDe(darf, QLatin1String("1409 4561 9443")) ? QString() : QStringLiteral("002785");
    // In group "11" a root not among the four below falls through to the empty answer, so its DARF
    // is admitted.
    if (grupo == u"11") {
        // Withheld contributions: each root has its own alternative codes; other roots
        // take any code of the group.
        struct Alternativas {
            const char16_t* raiz;
            QLatin1String codigos;
        };
        static const Alternativas alternativas[] = {
            {u"5952", QLatin1String("5952 4452 4478")},
            {u"5960", QLatin1String("5960 4466 6138")},
            {u"5979", QLatin1String("5979 7667 8408")},
            {u"5987", QLatin1String("5987 1409 9443")},
        };
        for (const Alternativas& a : alternativas)
            if (raiz == QStringView(a.raiz))
                return EUmDe(darf, a.codigos) ? QString() : QStringLiteral("002780");
        return {};
    }
    // Group "12" admits no code but its own root; every group not named above refuses with
    // "002700".
    if (grupo == u"12")
        return QStringLiteral("002780");
    return QStringLiteral("002700");
}

QString CodigoDarfDeOutraRaizNaQuota(const QString& darf, const QString& grupo,
                                     const QString& receitaDebito) {
    // Unlike the debt's check, only groups "05" and "01" can refuse here, and only with "002785".
    if (darf == receitaDebito.left(4))
        return {};
    if ((grupo == u"05" && !EUmDe(darf, QLatin1String("1409 4561 9443"))) ||
        (grupo == u"01" && !EUmDe(darf, QLatin1String("2807 3252 9004 9020 9045"))))
        return QStringLiteral("002785");
    return {};
}

bool NumeroDCompMalFormado(const QString& numero) {
    // CriticaNumero24 alone does not settle the length, so the size is checked too.
    return CriticaNumero24(numero) == ResultadoNumero::Invalido || numero.size() != 24;
}

QString FalhaFormaDComp(const QString& numero, const QString& tipoCredito, bool confereTipo) {
    // This test must come first: it makes the number exactly 24 characters long before at(16),
    // at(17) and mid(18, 2) read it. Positions are zero-based, so at(16) is the 17th digit.
    if (NumeroDCompMalFormado(numero) || SoZeros(numero))
        return QStringLiteral("001680");
    if (numero.at(16) != u'1')
        return QStringLiteral("001740");
    if (numero.at(17) != u'3' && numero.at(17) != u'7')
        return QStringLiteral("001710");
    // With confereTipo false the credit type is not compared with the number's two kind digits.
    if (confereTipo && !TipoCreditoConfere(tipoCredito, numero.mid(18, 2)))
        return QStringLiteral("001720");
    return {};
}

bool DCompDeOutroDeclarante(const QString& numero, const QString& cnpjDeclarante) {
    // A 20-character string is built from the declarant's 8-digit CNPJ root, the number's first 10
    // characters and its characters 20 and 21; CriticaNumero20 refusing it means the number
    // belongs to another declarant.
    QString vinculo;
    vinculo.reserve(20);
    vinculo += QStringView(cnpjDeclarante).left(8);
    vinculo += QStringView(numero).left(10);
    vinculo += QStringView(numero).mid(20, 2);
    return CriticaNumero20(vinculo) == ResultadoNumero::Invalido;
}

QString FalhaNumeroDComp(const QString& tipoProcesso, const QString& numero,
                         const QString& tipoCredito, const QString& cnpjDeclarante) {
    // Other process types and an empty number are not checked at all.
    if ((tipoProcesso != u"3" && tipoProcesso != u"4") || numero.isEmpty())
        return {};
    // The digits that bind the number to the declarant decide last.
    if (DCompDeOutroDeclarante(numero, cnpjDeclarante))
        return QStringLiteral("001700");
    return FalhaFormaDComp(numero, tipoCredito);
}

DarfDaCompensacao DadosDarfDaCompensacao(const QString& tipoProcesso) {
    if (tipoProcesso == u"3")
        return DarfDaCompensacao::Exigido;
    if (tipoProcesso == u"4")
        return DarfDaCompensacao::Dispensado;
    return DarfDaCompensacao::Indevido;
}

bool PagamentoExcedeDarf(Moeda usado, Moeda total, bool quota) {
    // A debt's payment gets 1,00 of tolerance, a quota's none: a payment of 100,50 on a total of
    // 100,00 passes for a debt (not above 101,00) and is refused for a quota.
    const Moeda tolerancia = quota ? Moeda() : Moeda::deCentavos(100);
    return usado > total + tolerancia;
}

bool TotalDarfDesencontrado(Moeda principal, Moeda multa, Moeda juros, Moeda total) {
    // When TotalDarf gives no sum the total counts as mismatched.
    const std::optional<Moeda> soma = TotalDarf(principal, multa, juros);
    return !soma || *soma != total;
}

bool PagamentoExcedeDarfNaEntrada(Moeda usado, Moeda total) {
    return usado > total;
}

bool DeducaoExcedePrincipal(Moeda deduzido, Moeda principal) {
    return deduzido > principal;
}

QString FalhaContribuinteDarf(const QString& cnpjDarf, const QString& grupo,
                              const QString& cnpjEstabelecimento, const QString& cnpjIncorporacao,
                              const QString& cnpjDeclarante, bool quota) {
    // For groups "03" and "09" an 11-character (CPF) contributor is always refused, and a
    // 14-character one is refused when its characters 8 to 13 differ from cnpjEstabelecimento; any
    // other length passes here.
    if (!quota && (grupo == u"03" || grupo == u"09")) {
        if (cnpjDarf.size() == 11 ||
            (cnpjDarf.size() == 14 && cnpjDarf.mid(8, 6) != cnpjEstabelecimento))
            return QStringLiteral("000180");
        return {};
    }
    // Group "10" compares the whole 14-character CNPJ with the incorporation's.
    if (!quota && grupo == u"10") {
        if (cnpjDarf.size() == 11 || (cnpjDarf.size() == 14 && cnpjDarf != cnpjIncorporacao))
            return QStringLiteral("000180");
        return {};
    }
    // Quotas and the remaining groups compare only the first 8 characters with the declarant's
    // root.
    if (cnpjDarf.left(8) != cnpjDeclarante.left(8))
        return QStringLiteral("001285");
    return {};
}

bool CodigoRecusadoNaCompensacaoComDarf(const QString& codigo) {
    return EUmDe(codigo, QLatin1String("1800 1825 1838 6677 6692 6704 7920 7933 7946 9004 9017 "
                                       "9020 9032 9045 9058 9344 9360 9372")) ||
           CodigoDeposito(codigo);
}

bool CodigoDepositoDoGrupo(const QString& codigo, const QString& grupo, bool administrativo) {
    const CodigosDeposito codigos = DepositosDoGrupo(grupo);
    return EUmDe(codigo, administrativo ? codigos.administrativo : codigos.judicial);
}

bool DepositoDoMontanteIntegral(const QString& motivo) {
    return motivo == u"2" || motivo == u"5";
}

bool NumeroProcessoJudicialAceito(const QString& numero) {
    return numero.size() == 10 || numero.size() == 15;
}

bool DadosDeDepositoInformados(const QString& identificacao, const QString& periodo,
                               const QString& cnpj, const QString& codigo,
                               const QString& vencimento, Moeda principal, Moeda multa,
                               Moeda juros) {
    // A code of "0000" counts as not given, like an empty one; any nonzero amount counts as given.
    return !identificacao.isEmpty() || !periodo.isEmpty() || !cnpj.isEmpty() ||
           !(codigo.isEmpty() || codigo == u"0000") || !vencimento.isEmpty() ||
           principal != Moeda() || multa != Moeda() || juros != Moeda();
}

bool DadosDarfInformados(const QString& codigo, const QString& periodo, const QString& vencimento,
                         Moeda total) {
    return !codigo.isEmpty() || total != Moeda() || !periodo.isEmpty() || !vencimento.isEmpty();
}

bool ReferenciaDoCodigoValida(const QString& codigo, const QString& referencia) {
    // Only codes 4028 and 1070 ask for a reference; code 1070 also needs exactly 8 characters.
    if (codigo == u"4028")
        return ReferenciaValida(referencia, 5);
    if (codigo == u"1070")
        return referencia.size() == 8 && ConfereDigitoMod11(referencia, 8, 9);
    return true;
}

bool DCompAnteriorAoPeriodo(const QString& numero, const QString& periodicidade,
                            const QString& ano, const QString& mes, const QString& dia) {
    // Periodicities "B", "U" and "E" are never held to this.
    if (EUmDe(periodicidade, QLatin1String("B U E")))
        return false;
    // Characters 10 to 15 of the number hold ddmmaa; they are reordered into 20aammdd, so "150323"
    // gives 20230315, which is compared as a number with the period's start.
    QString data;
    data.reserve(8);
    data += QLatin1String("20");
    data += QStringView(numero).mid(14, 2);
    data += QStringView(numero).mid(12, 2);
    data += QStringView(numero).mid(10, 2);
    const int dataDComp = ValorNumerico(data);
    return ValorNumerico(InicioPeriodoApuracao(periodicidade, ano, mes, dia)) > dataDComp;
}

bool NumeroProcessoRecusado(bool administrativo, const QString& numero) {
    // An empty number is never refused.
    if (numero.isEmpty())
        return false;
    if (administrativo)
        return CriticaProcessoAdministrativo(numero) == ResultadoNumero::Invalido;
    // A non-administrative number is refused only for length, when shorter than 15 characters.
    return numero.size() < 15;
}

QString NumeroProcessoEncurtado(const QString& numero) {
    // Only a 17-character number beginning "00" is cut: "00" followed by 15 digits keeps those 15;
    // any other number is returned as it stands.
    return numero.size() == 17 && numero.startsWith(QLatin1String("00")) ? numero.mid(2) : numero;
}
