#include "import/critica_sequencia.h"

#include "base/apresentador.h"
#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "store/records.h"

namespace {

constexpr int Caixa = Botoes::OK + Botoes::Critico;

struct RegraAnterior {
    const char* codigo;
    const char* anteriores; // the codes allowed right before it
    const char* lista;      // placeholder #3 of 900055
};

// Credit records follow their debt (or quota) or an earlier credit sheet of the same one.
const RegraAnterior RegrasCredito[] = {
    {"11", "10 11", "R11"},
    {"12", "10 11 12", "R11, R12"},
    {"13", "10 11 12 13", "R11, R12, R13"},
    {"14", "10 11 12 13 14", "R11, R12, R13, R14"},
    {"15", "10 11 12 13 14 15", "R11, R12, R13, R14, R15"},
    {"16", "10 11 12 13 14 15 16", "R11, R12, R13, R14, R15, R16"},
    {"31", "30 31", "R31"},
    {"32", "30 31 32", "R31, R32"},
    {"33", "30 31 32 33", "R31, R32, R33"},
};

bool Falha(EstadoImportacao& estado, const QString& codigo, const QStringList& valores = {}) {
    MostraMensagemImportacao(estado, codigo, Caixa, valores);
    estado.statusRegistro = false;
    return false;
}

bool Duplicado(EstadoImportacao& estado, const QString& tipo) {
    GravaErroImportacao(estado, tipo, QStringLiteral("1"), QStringLiteral("900060"));
    estado.statusRegistro = false;
    return false;
}

} // namespace

bool Critica_Sequencia(EstadoImportacao& estado, const QString& codigo) {
    // Each record is checked as it arrives, so only the new code and the counts can fail.
    const QString anterior = estado.sequencia.isEmpty() ? QString() : estado.sequencia.last();
    estado.sequencia.append(codigo);
    if (codigo == CodigoHeaderSequencia)
        ++estado.qtdHeader;
    else if (codigo == u"01")
        ++estado.qtd01;
    else if (codigo == u"02")
        ++estado.qtd02;
    else if (codigo == u"03")
        ++estado.qtd03;

    if (estado.qtdHeader == 0)
        return Falha(estado, QStringLiteral("900040"));
    if (estado.qtdHeader > 1)
        return Duplicado(estado, QStringLiteral("HEADER"));
    if (estado.qtd01 == 0)
        return Falha(estado, QStringLiteral("900050"), {QStringLiteral("R01")});
    if (estado.qtd01 > 1)
        return Duplicado(estado, QStringLiteral("R01"));
    if (estado.qtd02 == 0)
        return Falha(estado, QStringLiteral("900050"), {QStringLiteral("R02")});
    if (estado.qtd02 > 1)
        return Duplicado(estado, QStringLiteral("R02"));
    if (codigo != u"01" && codigo != u"02") {
        if (estado.qtd03 == 0)
            return Falha(estado, QStringLiteral("900050"), {QStringLiteral("R03")});
        if (estado.qtd03 > 1)
            return Duplicado(estado, QStringLiteral("R03"));
    }

    const QString registro = QLatin1Char('R') + codigo;
    if ((codigo == u"01" && anterior != CodigoHeaderSequencia) ||
        (codigo == u"02" && anterior != u"01") ||
        (codigo == u"03" && !EUmDe(anterior, QLatin1String("02 04 05 06 07 08 09 20")) &&
         anterior != u"03"))
        return Falha(estado, QStringLiteral("900050"), {registro});
    for (const RegraAnterior& regra : RegrasCredito) {
        if (codigo != QLatin1String(regra.codigo))
            continue;
        if (!EUmDe(anterior, QLatin1String(regra.anteriores))) {
            const QString cabeca =
                codigo.startsWith(QLatin1Char('1')) ? QStringLiteral("R10") : QStringLiteral("R30");
            return Falha(estado, QStringLiteral("900055"),
                         {registro, cabeca, QString::fromLatin1(regra.lista)});
        }
    }

    const DadosDebito& debito = *RegDebito();
    if (codigo == u"15" && debito.grupoTributo == u"10") {
        GravaErroImportacao(estado, registro, QStringLiteral("1"), QStringLiteral("900045"));
        estado.statusRegistro = false;
        return false;
    }
    if (EUmDe(codigo, QLatin1String("30 31 32 33")) &&
        (!EUmDe(debito.grupoTributo, QLatin1String("01 05")) || !debito.saldoEmQuotas)) {
        GravaErroImportacao(estado, registro, QStringLiteral("1"), QStringLiteral("900035"));
        estado.statusRegistro = false;
        return false;
    }
    return true;
}
