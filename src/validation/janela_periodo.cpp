#include "validation/janela_periodo.h"

#include "validation/auxiliares_regras.h"
#include "validation/dados_verificacao.h"
#include "validation/referencias_verificacao.h"

#include <optional>

namespace {

struct Janela {
    int inicio = 0;
    int fim = 0;
};

QString DoisDigitos(int numero) {
    return QString::number(numero).rightJustified(2, QLatin1Char('0'));
}

// The last day of a month: February has 29 in every year divisible by 4.
QString UltimoDia(int ano, int mes, const ReferenciasVerificacao& referencias) {
    if (mes == 2 && ano % 4 == 0)
        return QStringLiteral("29");
    return referencias.meses.value(DoisDigitos(mes)).ultimoDia;
}

int Data(int ano, int mes, const QString& dia) {
    QString data = QString::number(ano);
    data.reserve(data.size() + 2 + dia.size());
    if (mes >= 0 && mes < 10)
        data += QLatin1Char('0');
    data += QString::number(mes);
    data += dia;
    return ValorNumerico(data);
}

std::optional<Janela> JanelaDoDebito(const DebitoVerificado& debito,
                                     const ReferenciasVerificacao& referencias) {
    const QString& p = debito.periodicidade;
    const int ano = ValorNumerico(debito.ano);
    const int mes = ValorNumerico(debito.mes);
    const QString& dia = debito.dia;
    const auto fimDoMes = [&](int a, int m) { return Data(a, m, UltimoDia(a, m, referencias)); };

    if (p == u"S") {
        const int inicio = mes == 1 ? Data(ano - 1, 12, QStringLiteral("01"))
                                    : Data(ano, mes - 1, QStringLiteral("01"));
        const int fim = mes == 12 ? fimDoMes(ano + 1, 1) : fimDoMes(ano, mes + 1);
        return Janela{inicio, fim};
    }
    if (p == u"D") {
        const int data = ValorNumerico(debito.ano + debito.mes + dia);
        return Janela{data, data};
    }
    if (p == u"X") {
        if (dia == u"01")
            return Janela{Data(ano, mes, QStringLiteral("01")),
                          Data(ano, mes, QStringLiteral("10"))};
        if (dia == u"02")
            return Janela{Data(ano, mes, QStringLiteral("11")),
                          Data(ano, mes, QStringLiteral("20"))};
        return Janela{Data(ano, mes, QStringLiteral("21")), fimDoMes(ano, mes)};
    }
    if (p == u"Q") {
        if (dia == u"01")
            return Janela{Data(ano, mes, QStringLiteral("01")),
                          Data(ano, mes, QStringLiteral("15"))};
        return Janela{Data(ano, mes, QStringLiteral("16")), fimDoMes(ano, mes)};
    }
    if (p == u"M")
        return Janela{Data(ano, mes, QStringLiteral("01")), fimDoMes(ano, mes)};
    if (p == u"T") {
        // The month of a quarterly debt holds its quarter.
        return Janela{Data(ano, 3 * mes - 2, QStringLiteral("01")), fimDoMes(ano, 3 * mes)};
    }
    if (p == u"A")
        return Janela{ano * 10000 + 101, ano * 10000 + 1231};
    return std::nullopt;
}

} // namespace

int DataComoNumero(const QString& data) {
    const QStringView texto(data);
    QString numero;
    numero.reserve(8);
    numero += texto.mid(4, 4);
    numero += texto.mid(2, 2);
    numero += texto.left(2);
    return ValorNumerico(numero);
}

QString JanelaPeriodoApuracao(const QString& periodo, const DebitoVerificado& debito,
                              TipoJanela tipo, const ReferenciasVerificacao& referencias) {
    const std::optional<Janela> janela = JanelaDoDebito(debito, referencias);
    if (!janela)
        return {};
    const int data = DataComoNumero(periodo);
    const bool pagamento = tipo == TipoJanela::Pagamento;
    if (janela->inicio > data)
        return pagamento ? QStringLiteral("001815") : QStringLiteral("001500");
    if (janela->fim < data)
        return pagamento ? QStringLiteral("001805") : QStringLiteral("001505");
    return {};
}
