#include "validation/oferta_periodos.h"

#include "base/programa.h"
#include "base/textos.h"
#include "validation/periodo_apuracao.h"

#include <QDate>
#include <algorithm>

namespace {

// Quarterly codes whose fourth quarter of the year before a first-semester declaration may
// still declare ("@@@@-@@" as the code list shows them).
const QLatin1String TrimestraisDoAnoAnterior(
    "0220-01 0220-08 1599-01 2089-01 2089-08 3373-01 3373-08 5625-01 5625-08 2030-01 2372-01 "
    "2372-03 2372-08 6012-01 6012-08 2605-01 2110-01");

const QString TextoSemPeriodo = QStringLiteral("Não existe Período de Apuração para esta Periodicidade.");

QString DoisDigitos(int numero) {
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

QString NomeDoMes(int mes) {
    return TabelaMeses().at(mes).trimmed();
}

int PrimeiroMesDoSemestre(const DeclaracaoDoDebito& d) {
    return d.semestre == u"02" ? 7 : 1;
}

int MesFinal(const DeclaracaoDoDebito& d) {
    return d.fim.mid(2, 2).toInt();
}

int TrimestreDoMes(int mes) {
    return (mes - 1) / 3 + 1;
}

bool PodeSerDoAnoAnterior(const DeclaracaoDoDebito& d, const ReceitaDoDebito& r) {
    const QString mostrado = r.codigo.left(4) + u'-' + r.codigo.mid(4, 2);
    return d.semestre == u"01" && EUmDe(mostrado, TrimestraisDoAnoAnterior);
}

QList<PeriodoOferecido> Ordinais(int quantos, const QString& nome, int primeiro = 1) {
    QList<PeriodoOferecido> periodos;
    for (int i = primeiro; i <= quantos; ++i)
        periodos.append({QStringLiteral("%1º ").arg(i) + nome, DoisDigitos(i)});
    return periodos;
}

// The quarters from that of the semester's first month (or the period's last, when earlier)
// to that of the period's last month.
QList<PeriodoOferecido> TrimestresDoPeriodo(const DeclaracaoDoDebito& d) {
    const int fim = MesFinal(d);
    const int primeiro = TrimestreDoMes(std::min(fim, PrimeiroMesDoSemestre(d)));
    return Ordinais(TrimestreDoMes(fim), QStringLiteral("Trimestre"), primeiro);
}

QList<PeriodoOferecido> MesesDoPeriodo(const DeclaracaoDoDebito& d) {
    QList<PeriodoOferecido> meses;
    const int fim = MesFinal(d);
    for (int mes = std::min(fim, PrimeiroMesDoSemestre(d)); mes <= fim; ++mes)
        meses.append({NomeDoMes(mes), DoisDigitos(mes)});
    return meses;
}

PeriodoDeclarado Declarado(const DeclaracaoDoDebito& d) {
    return {d.ano, d.semestre, d.inicio, d.fim, d.situacao, d.evento};
}

} // namespace

bool ReceitaDoDebito::postergado() const {
    return (grupo == u"01" || grupo == u"05") && codigo.mid(4, 2) == u"10" &&
           (periodicidade == u"T" || periodicidade == u"A");
}

AnoDoDebito AnosOferecidos(const DeclaracaoDoDebito& d, const ReceitaDoDebito& r) {
    const int ano = d.ano.toInt();
    const QString anterior = QString::number(ano - 1);
    const QString& p = r.periodicidade;
    AnoDoDebito oferta;
    if (r.postergado()) {
        for (int a = 2006; a <= ano; ++a)
            oferta.lista.append(QString::number(a));
    } else if (p == u"A") {
        if (!d.especial())
            oferta.fixo = d.semestre == u"01" ? anterior : d.ano;
        else if (d.semestre == u"01")
            oferta.lista = {d.ano, anterior};
        else
            oferta.fixo = d.ano;
    } else if (p == u"T") {
        if (PodeSerDoAnoAnterior(d, r))
            oferta.lista = {d.ano, anterior};
        else
            oferta.fixo = d.ano;
    } else if (EUmDe(p, QLatin1String("B U E M S D X Q"))) {
        oferta.fixo = d.ano;
    }
    return oferta;
}

QList<PeriodoOferecido> PeriodosOferecidos(const DeclaracaoDoDebito& d, const ReceitaDoDebito& r,
                                           const QString& ano) {
    const QString& p = r.periodicidade;
    if (p == u"A")
        return {};
    if (p == u"T") {
        const bool escolhe = AnosOferecidos(d, r).escolhido();
        if (escolhe && ano.isEmpty())
            return {};
        if (r.postergado())
            return Ordinais(d.semestre == u"01" && ano == d.ano ? 2 : 4, QStringLiteral("Trimestre"));
        if (PodeSerDoAnoAnterior(d, r) && ano.toInt() == d.ano.toInt() - 1)
            return Ordinais(4, QStringLiteral("Trimestre"), 4);
        return TrimestresDoPeriodo(d);
    }
    if (p == u"B")
        return Ordinais(6, QStringLiteral("Bimestre"));
    if (p == u"U")
        return Ordinais(3, QStringLiteral("Quadrimestre"));
    if (p == u"E")
        return Ordinais(2, QStringLiteral("Semestre"));
    if (EUmDe(p, QLatin1String("M S D X Q")))
        return MesesDoPeriodo(d);
    return {};
}

bool TemSubPeriodo(const QString& periodicidade) {
    return EUmDe(periodicidade, QLatin1String("D S X Q"));
}

int UltimoDiaDoMes(int mes, int ano) {
    if (mes == 2)
        return ano % 4 == 0 ? 29 : 28;
    const QDate primeiro(2001, mes, 1);
    return primeiro.isValid() ? primeiro.daysInMonth() : 31;
}

QStringList SubPeriodosOferecidos(const DeclaracaoDoDebito& d, const QString& p,
                                  const QString& mes, const QString& ano) {
    int quantos = 0;
    if (p == u"Q") {
        quantos = 2;
    } else if (p == u"X") {
        quantos = 3;
    } else if (p == u"S") {
        // The sixth week exists only in the closing month of a special situation that ends
        // on the 30th or 31st.
        const bool sexta = d.especial() && (d.fim.left(2) == u"30" || d.fim.left(2) == u"31") &&
                           !mes.isEmpty() && mes == d.fim.mid(2, 2);
        quantos = sexta ? 6 : 5;
    } else if (p == u"D") {
        quantos = mes.isEmpty() ? 31 : UltimoDiaDoMes(mes.toInt(), ano.toInt());
    }
    QStringList codigos;
    for (int i = 1; i <= quantos; ++i)
        codigos.append(DoisDigitos(i));
    return codigos;
}

std::optional<RecusaDebito> CriticaNovoDebito(const DeclaracaoDoDebito& d,
                                              const ReceitaDoDebito& r,
                                              const EscolhaDebito& e) {
    const QString incompleto = QStringLiteral("001230");
    if (r.codigo.trimmed().isEmpty())
        return RecusaDebito{QStringLiteral("001560"), {}, {}, CampoDebito::Receita};
    if (d.semestre == u"01" && e.ano.trimmed().isEmpty())
        return RecusaDebito{incompleto, {}, {}, CampoDebito::Ano};

    const QString& p = r.periodicidade;
    if (TemSubPeriodo(p)) {
        if (e.periodo.isEmpty())
            return RecusaDebito{incompleto, {}, {}, CampoDebito::Periodo};
        if (e.subPeriodo.isEmpty())
            return RecusaDebito{incompleto, {}, {}, CampoDebito::SubPeriodo};
    } else if (p == u"M") {
        if (e.periodo.isEmpty())
            return RecusaDebito{incompleto, {}, {}, CampoDebito::Periodo};
    } else if (EUmDe(p, QLatin1String("B U E T"))) {
        if (e.periodo.isEmpty())
            return RecusaDebito{incompleto, {}, {}, CampoDebito::Periodo};
        if (!e.subPeriodo.isEmpty())
            return RecusaDebito{{}, {}, TextoSemPeriodo, CampoDebito::SubPeriodo};
    } else if (p == u"A") {
        if (e.anoDaLista && e.ano.isEmpty())
            return RecusaDebito{incompleto, {}, {}, CampoDebito::Ano};
        if (!e.subPeriodo.isEmpty() || !e.periodo.isEmpty())
            return RecusaDebito{{}, {}, TextoSemPeriodo, CampoDebito::Periodo};
    }

    // The fifth week of a month that has none, for the withheld taxes of a normal declaration.
    const int mes = e.periodo.toInt();
    if (p == u"S" && e.subPeriodo == u"05" &&
        QuintaSemanaRecusada(r.grupo, d.situacao, e.ano.toInt(), mes))
        return RecusaDebito{QStringLiteral("001240"), {NomeDoMes(mes % 12 + 1)}, {},
                            CampoDebito::SubPeriodo};

    // Within the declared period, as the import also requires.  Deferred debts and the
    // quarter of the year before are not bound to it.
    const bool doAnoAnterior = p == u"T" && e.ano.toInt() == d.ano.toInt() - 1;
    if (!r.postergado() && !doAnoAnterior) {
        ChavePeriodo chave{r.grupo, r.codigo, p, e.ano, e.periodo,
                           TemSubPeriodo(p) ? e.subPeriodo : QStringLiteral("00")};
        if (!ForaDoPeriodoDeclarado(chave, Declarado(d)).isEmpty()) {
            const bool noSubPeriodo = EUmDe(p, QLatin1String("D X Q"));
            return RecusaDebito{QStringLiteral("001260"), {}, {},
                                noSubPeriodo ? CampoDebito::SubPeriodo : CampoDebito::Periodo};
        }
    }
    return std::nullopt;
}
