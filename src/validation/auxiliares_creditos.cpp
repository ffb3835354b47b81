#include "validation/auxiliares_creditos.h"

#include "validation/auxiliares_regras.h"
#include "validation/criticas_cadastro.h"
#include "validation/criticas_campos.h"
#include "validation/referencias_verificacao.h"

#include <array>

bool CodigoDeposito(const QString& codigo) {
    return EUmDe(codigo, QLatin1String("7429 7581 7431 7594 7389 7540 7444 7619 7460 7634 7485 "
                                       "7647 7512 7662 7498 7650 8047 8050"));
}

bool CodigoRestritoAOutraRaiz(const QString& codigo, const QString& raizDebito) {
    struct Restricao {
        QLatin1String codigos;
        QLatin1String raizes;
    };
    static const Restricao restricoes[] = {
        {QLatin1String("9004 9020 9045"), QLatin1String("0220 1599 3373")},
        {QLatin1String("9017 9032 9058"), QLatin1String("2319 2362 5993")},
        {QLatin1String("9344 9360 9372"), QLatin1String("2390 2430 2456")},
    };
    for (const Restricao& r : restricoes)
        if (EUmDe(codigo, r.codigos))
            return !EUmDe(raizDebito, r.raizes);
    return false;
}

bool DataInvalida(const QString& data) {
    return !CriticaDataCompleta(data).isEmpty();
}

bool VencimentoAntesDoPeriodo(const QString& vencimento, const QString& periodo) {
    return ComparaDatas(vencimento, periodo, 8, DisposicaoData::SemSeparadores) ==
           OrdemDatas::SegundaPosterior;
}

bool DigitoReceitaConfere(const QString& codigo) {
    if (codigo.size() != 4 || !ApenasDigitos(codigo))
        return false;
    const auto digito = [&](int i) { return codigo.at(i).unicode() - u'0'; };
    for (const auto& pesos : {std::array{8, 4, 2}, std::array{2, 4, 8}}) {
        const int resto = (digito(0) * pesos[0] + digito(1) * pesos[1] + digito(2) * pesos[2]) % 11;
        if (digito(3) == (resto < 2 ? 0 : 11 - resto))
            return true;
    }
    return false;
}

bool DarfNoGrupo(const QString& codigo, const QString& grupo,
                 const ReferenciasVerificacao& referencias) {
    if (!ApenasDigitos(codigo) || codigo.size() > 4)
        return false;
    // The table's roots have four digits: a shorter code is the same number with zeros.
    return referencias.raizNoGrupo(codigo.rightJustified(4, QLatin1Char('0')), grupo);
}

bool ReferenciaValida(const QString& referencia, int tamanho) {
    return referencia.size() == tamanho && !SoZeros(referencia) &&
           ConfereDigitoMod11(referencia, tamanho, 9);
}

bool SoZeros(const QString& texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c != u'0')
            return false;
    return true;
}
