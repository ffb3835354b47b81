#include "validation/regras_cruzadas.h"

#include "validation/auxiliares_regras.h"
#include "validation/contexto_verificacao.h"
#include "validation/regras_debito.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <vector>

// Each check selects some debts, marks them and writes one row per marked debt in the order
// of the selection.  Pairs are found by grouping the selection by the pair's shared key
// rather than by comparing every pair, so each check is linear in the number of debts.

namespace {

struct Selecionado {
    const DebitoVerificado* debito;
    bool marcado = false;
};
using Selecao = std::vector<Selecionado>;

Selecao Seleciona(const QList<DebitoVerificado>& debitos,
                  const std::function<bool(const DebitoVerificado&)>& filtro) {
    Selecao selecao;
    for (const DebitoVerificado& debito : debitos)
        if (filtro(debito))
            selecao.push_back({&debito});
    return selecao;
}

// Sorts the selection by the given columns, keeping the listing order among equals.
void Ordena(Selecao& selecao, const std::function<QStringList(const DebitoVerificado&)>& colunas) {
    std::stable_sort(selecao.begin(), selecao.end(),
                     [&colunas](const Selecionado& a, const Selecionado& b) {
                         return colunas(*a.debito) < colunas(*b.debito);
                     });
}

QStringList PorCodigo(const DebitoVerificado& d) {
    return {d.receita};
}
QStringList PorGrupoCodigoPeriodicidade(const DebitoVerificado& d) {
    return {d.grupo, d.receita, d.periodicidade};
}

// Marks every debt that has a partner with the same key and another class: in a group of
// equal keys, all members are marked as soon as two classes meet.
void MarcaPares(Selecao& selecao, const std::function<QString(const DebitoVerificado&)>& chave,
                const std::function<QString(const DebitoVerificado&)>& classe) {
    struct Grupo {
        QString classe;
        bool misturado = false;
    };
    QHash<QString, Grupo> grupos;
    for (const Selecionado& s : selecao) {
        const QString k = chave(*s.debito);
        const QString c = classe(*s.debito);
        const auto grupo = grupos.find(k);
        if (grupo == grupos.end())
            grupos.insert(k, {c});
        else if (grupo->classe != c)
            grupo->misturado = true;
    }
    for (Selecionado& s : selecao)
        s.marcado = grupos.value(chave(*s.debito)).misturado;
}

void MarcaTodos(Selecao& selecao, const std::function<bool(const DebitoVerificado&)>& condicao) {
    for (Selecionado& s : selecao)
        s.marcado = condicao(*s.debito);
}

// The identifier a cross-check row carries: the establishment of IPI, the incorporation of
// RET, none for other groups.
QString IdentificadorDoGrupo(const QString& grupo, const DebitoVerificado& debito) {
    if (grupo == u"03")
        return debito.cnpjEstabelecimento;
    if (grupo == u"10")
        return debito.cnpjIncorporacao;
    return {};
}

// One row per marked debt, in the order of the selection.  Without a group the row takes
// the debt's own.
void GravaMarcados(ContextoVerificacao& contexto, const Selecao& selecao, const QString& codigo,
                   const QString& grupoDaLinha = {}) {
    for (const Selecionado& s : selecao) {
        if (!s.marcado)
            continue;
        DestinoPendencia destino = contexto.destino;
        destino.grupo = grupoDaLinha.isEmpty() ? s.debito->grupo : grupoDaLinha;
        destino.receita = s.debito->receita;
        destino.periodo = s.debito->noPa;
        destino.identificador = IdentificadorDoGrupo(destino.grupo, *s.debito);
        destino.formato = FormatoDebito;
        contexto.GravaPendencia(destino, codigo);
    }
}

bool Tipo1(const DebitoVerificado& d) {
    return d.tipo == u"1";
}

} // namespace

void VerificaCruzadas(ContextoVerificacao& contexto) {
    contexto.destino = DestinoPendencia{};
    contexto.destino.pasta = QStringLiteral("02");
    contexto.destino.ficha = QStringLiteral("10");
    const DeclaracaoVerificada& declaracao = contexto.declaracao();
    const QList<DebitoVerificado>& debitos = contexto.debitos();
    const ReferenciasVerificacao& referencias = contexto.referencias();
    const QString& qualificacao = declaracao.qualificacao;
    const auto raiz = [](const DebitoVerificado& d) { return d.raiz(); };
    const auto chaveTrimestre = [&referencias](const DebitoVerificado& d) {
        return ChaveTrimestre(d, referencias);
    };

    // CPMF only for the financial system.
    if (qualificacao != u"01") {
        Selecao selecao = Seleciona(
            debitos, [](const DebitoVerificado& d) { return Tipo1(d) && d.grupo == u"08"; });
        MarcaTodos(selecao, [](const DebitoVerificado&) { return true; });
        GravaMarcados(contexto, selecao, QStringLiteral("001310"), QStringLiteral("08"));
    }

    // IOF of financial institutions.
    if (EUmDe(qualificacao, QLatin1String("03 06 07 08"))) {
        Selecao selecao = Seleciona(debitos, [](const DebitoVerificado& d) {
            return Tipo1(d) && d.grupo == u"04" && (d.variacao() == u"02" || d.variacao() == u"03");
        });
        MarcaTodos(selecao, [](const DebitoVerificado& d) {
            return EUmDe(d.receita, QLatin1String("115002 115003 346703 402802 429002 522002 "
                                                  "685402 689502 789302 789303"));
        });
        GravaMarcados(contexto, selecao, QStringLiteral("001320"), QStringLiteral("04"));
    }

    // IRPJ and CSLL of different forms in the same quarter.
    const auto formasNoTrimestre = [&](const QString& grupo, QLatin1String variacoesFora,
                                       QLatin1String raizes, const QString& codigo) {
        Selecao selecao = Seleciona(debitos, [&](const DebitoVerificado& d) {
            return Tipo1(d) && d.grupo == grupo && !EUmDe(d.variacao(), variacoesFora) &&
                   EUmDe(d.raiz(), raizes) && TemChaveTrimestre(d);
        });
        Ordena(selecao, PorCodigo);
        MarcaPares(selecao, chaveTrimestre, raiz);
        GravaMarcados(contexto, selecao, codigo, grupo);
    };
    formasNoTrimestre(QStringLiteral("01"), QLatin1String("08 09 10"),
                      QLatin1String("0220 1599 2089 2319 2362 3373 5625 5993"),
                      QStringLiteral("001200"));
    formasNoTrimestre(QStringLiteral("05"), QLatin1String("08 10"),
                      QLatin1String("2030 2372 2469 2484 6012"), QStringLiteral("001210"));

    // CSLL codes 6228 and 5987 exclude each other.
    {
        Selecao selecao = Seleciona(debitos, [](const DebitoVerificado& d) {
            return Tipo1(d) && d.grupo == u"05" && (d.raiz() == u"6228" || d.raiz() == u"5987");
        });
        Ordena(selecao, PorCodigo);
        MarcaPares(
            selecao, [](const DebitoVerificado&) { return QString(); }, raiz);
        GravaMarcados(contexto, selecao, QStringLiteral("002710"), QStringLiteral("05"));
    }

    // IRPJ and CSLL of one quarter determined with different periodicities.
    {
        Selecao selecao = Seleciona(debitos, [](const DebitoVerificado& d) {
            return Tipo1(d) && (d.grupo == u"01" || d.grupo == u"05") &&
                   !EUmDe(d.variacao(), QLatin1String("08 09 10")) &&
                   !EUmDe(d.raiz(), QLatin1String("0231 3317 2390 2430 2456 6758 9086 6773")) &&
                   TemChaveTrimestre(d);
        });
        Ordena(selecao, PorGrupoCodigoPeriodicidade);
        // A debt pairs with one of the other group and another periodicity in its quarter.
        QHash<QString, QHash<QString, int>> combinacoes; // quarter -> group + periodicity -> count
        for (const Selecionado& s : selecao)
            ++combinacoes[chaveTrimestre(*s.debito)]
                         [s.debito->grupo + u'|' + s.debito->periodicidade];
        for (Selecionado& s : selecao) {
            const QHash<QString, int>& trimestre = combinacoes[chaveTrimestre(*s.debito)];
            for (auto it = trimestre.cbegin(); it != trimestre.cend() && !s.marcado; ++it) {
                const qsizetype barra = it.key().indexOf(u'|');
                s.marcado = it.key().left(barra) != s.debito->grupo &&
                            it.key().mid(barra + 1) != s.debito->periodicidade;
            }
        }
        GravaMarcados(contexto, selecao, QStringLiteral("001440"));
    }

    // IPI of ten-day and monthly variations in the same month.
    {
        const QLatin1String decendiais("066801 067601 102001 109701");
        const QLatin1String mensais("066802 109702 102002");
        Selecao selecao = Seleciona(debitos, [&](const DebitoVerificado& d) {
            return Tipo1(d) && d.grupo == u"03" &&
                   (EUmDe(d.receita, decendiais) || EUmDe(d.receita, mensais));
        });
        Ordena(selecao, [](const DebitoVerificado& d) { return QStringList{d.mes, d.receita}; });
        MarcaPares(
            selecao, [](const DebitoVerificado& d) { return d.mes; },
            [&](const DebitoVerificado& d) {
                return EUmDe(d.receita, decendiais) ? QStringLiteral("X") : QStringLiteral("M");
            });
        GravaMarcados(contexto, selecao, QStringLiteral("001220"), QStringLiteral("03"));
    }

    // SCP debts and the SCP flag; debts of any kind count.
    {
        Selecao selecao = Seleciona(debitos, [](const DebitoVerificado& d) {
            return EUmDe(d.grupo, QLatin1String("01 05 06 07")) &&
                   (d.variacao() == u"08" || d.variacao() == u"09");
        });
        Ordena(selecao, PorGrupoCodigoPeriodicidade);
        if (!declaracao.scp) {
            MarcaTodos(selecao, [](const DebitoVerificado&) { return true; });
            GravaMarcados(contexto, selecao, QStringLiteral("001430"));
        } else if (selecao.empty()) {
            contexto.GravaPendencia(contexto.semDebito({}, FormatoDebito),
                                    QStringLiteral("001420"));
        }
    }

    // RET debts need the flag of incorporation under the special regime.
    const bool haRet = std::any_of(debitos.cbegin(), debitos.cend(), [](const DebitoVerificado& d) {
        return Tipo1(d) && d.grupo == u"10";
    });
    if (haRet && !declaracao.retAfetacao)
        contexto.GravaPendencia(contexto.semDebito(QStringLiteral("10"), FormatoDebito),
                                QStringLiteral("001445"));

    // The unified RET payment and a separate RET tax of one incorporation and month.
    {
        Selecao selecao = Seleciona(debitos, [](const DebitoVerificado& d) {
            return Tipo1(d) && d.grupo == u"10" &&
                   EUmDe(d.receita, QLatin1String("409501 411201 413801 415301 416601"));
        });
        Ordena(selecao, PorCodigo);
        MarcaPares(
            selecao,
            [](const DebitoVerificado& d) {
                const QString cnpj =
                    d.cnpjIncorporacao.size() == 14 ? d.cnpjIncorporacao : QString();
                return cnpj + u'|' + d.mes;
            },
            [](const DebitoVerificado& d) {
                return d.receita == u"409501" ? QStringLiteral("U") : QStringLiteral("S");
            });
        GravaMarcados(contexto, selecao, QStringLiteral("002755"), QStringLiteral("10"));
    }
}

void VerificaTipo2(ContextoVerificacao& contexto, TributoTipo2 tributo) {
    const bool irpj = tributo == TributoTipo2::IRPJ;
    const QString grupo = irpj ? QStringLiteral("01") : QStringLiteral("05");
    const QLatin1String raizes =
        irpj ? QLatin1String("0220 1599 2089 3373") : QLatin1String("2030 2372 6012");
    Selecao selecao = Seleciona(contexto.debitos(), [&](const DebitoVerificado& d) {
        return d.tipo == u"2" && d.grupo == grupo && d.variacao() != u"08" &&
               EUmDe(d.raiz(), raizes);
    });
    Ordena(selecao, PorCodigo);
    MarcaPares(
        selecao, [](const DebitoVerificado&) { return QString(); },
        [](const DebitoVerificado& d) { return d.raiz(); });
    for (const Selecionado& s : selecao) {
        if (!s.marcado)
            continue;
        DestinoPendencia destino;
        destino.pasta = QStringLiteral("02");
        destino.ficha = QStringLiteral("20");
        destino.grupo = grupo;
        destino.receita = s.debito->receita;
        destino.periodo = s.debito->noPa;
        destino.formato = FormatoDebito;
        contexto.GravaPendencia(destino,
                                irpj ? QStringLiteral("001980") : QStringLiteral("002000"));
    }
}
