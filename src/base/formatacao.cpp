/*
 * Adds display punctuation to stored values. Text masks (dates, CPF, CNPJ, revenue codes) go
 * through AplicaMascara, which fills "@" places from left to right. Number masks go through
 * FormatoDaMascara, which gives the decimal places and grouping, and then FormataNumero, which
 * prints a Moeda from its integer units without floating point. FormataMascara for text first
 * picks the mask by the text's length, or parses the text with Moeda::deTexto, and leaves text it
 * cannot handle as it was.
 */
#include "base/formatacao.h"

#include <charconv>
#include <iterator>

namespace {

// Decimal places (2 or 4) and whether the thousands get a dot.
struct FormatoNumero {
    int casas;
    bool agrupaMilhar;
};

// Masks 5 to 8.  The "#" before the last decimal place does not make that place optional:
// amounts in a column line up only when every one shows all its decimals.
std::optional<FormatoNumero> FormatoDaMascara(int mascara) {
    switch (mascara) {
    case Mascara::Valor:
        return FormatoNumero{2, true};
    case Mascara::ValorSemMilhar:
        return FormatoNumero{2, false};
    case Mascara::QuatroCasas:
        return FormatoNumero{4, false};
    case Mascara::DuasCasas:
        return FormatoNumero{2, false};
    default:
        // Masks 0 to 4 and unknown numbers give nothing, which the callers turn into empty text.
        return std::nullopt;
    }
}

quint64 Magnitude(qint64 valor) {
    // Unsigned, so the most negative value has one too.
    return valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
}

QString FormataNumero(Moeda valor, FormatoNumero formato) {
    // Ten-thousandths hold four decimals exactly; two decimals round once, from the exact value.
    const qint64 unidades = formato.casas == 2 ? valor.centavos() : valor.decimosMilesimos();
    const quint64 divisor = formato.casas == 2 ? 100 : 10000;
    const quint64 magnitude = Magnitude(unidades);

    char inteira[24];
    // Trace for mask 5 and 1234567,891: centavos gives 123456789, so inteira is "1234567" (7
    // digits) and fracao is "89"; dots go before positions 1 and 4, where 7 - i is a multiple of
    // 3, giving "1.234.567,89".
    const qsizetype digitos = std::to_chars(std::begin(inteira), std::end(inteira), magnitude / divisor).ptr - inteira;
    char fracao[24];
    const qsizetype casas = std::to_chars(std::begin(fracao), std::end(fracao), magnitude % divisor).ptr - fracao;

    QString texto;
    // The reserve counts sign, digits, dots, comma and decimals; it only sizes the buffer.
    texto.reserve(1 + digitos + digitos / 3 + 1 + qMax<qsizetype>(casas, formato.casas));
    // An amount that rounds to zero is no debt or credit: no "-0,00".
    if (unidades < 0)
        texto += QLatin1Char('-');
    for (qsizetype i = 0; i < digitos; ++i) {
        if (formato.agrupaMilhar && i > 0 && (digitos - i) % 3 == 0)
            texto += QLatin1Char('.');
        texto += QLatin1Char(inteira[i]);
    }
    texto += QLatin1Char(',');
    // to_chars drops the leading zeros of the fraction, so 5 centavos print as "5" and get one "0"
    // in front: "0,05".
    for (qsizetype i = casas; i < formato.casas; ++i)
        texto += QLatin1Char('0');
    texto += QLatin1StringView(fracao, casas);
    return texto;
}

bool SoZeros(const QString& texto) {
    for (const QChar c : texto) {
        if (c != u'0')
            return false;
    }
    return true;
}

} // namespace

QString AplicaMascara(const QString& texto, const QString& mascara) {
    if (texto.isEmpty())
        return {};
    QString resultado;
    resultado.reserve(mascara.size());
    qsizetype usados = 0;
    for (const QChar c : mascara) {
        // Example: "1234" with "@@@@-@@" gives "1234-  ", and "12345678" with the same mask gives
        // "1234-5678".
        if (c == u'@')
            resultado += usados < texto.size() ? texto.at(usados++) : QChar(u' ');
        else
            resultado += c;
    }
    // Nothing of the value is lost, even when it does not fit.
    resultado += QStringView(texto).mid(usados);
    return resultado;
}

QString FormataMascara(const QString& texto, int mascara) {
    if (mascara == Mascara::Nenhuma)
        return texto;
    if (texto.isEmpty())
        return {};
    switch (mascara) {
    case Mascara::DataCurta:
    case Mascara::Data:
        // The length, not the number asked for, tells a two-digit year from a four-digit one.
        if (texto.size() == 6)
            return AplicaMascara(texto, MascaraDataCurta);
        if (texto.size() == 8)
            return AplicaMascara(texto, MascaraData);
        return texto;
    case Mascara::CPF:
    case Mascara::CNPJ:
        if (texto.size() == 11)
            return AplicaMascara(texto, MascaraCPF);
        if (texto.size() == 14)
            return AplicaMascara(texto, MascaraCNPJ);
        return texto;
    default:
        break;
    }
    const auto formato = FormatoDaMascara(mascara);
    if (!formato)
        return {};
    // Thousands dots in the text are accepted only in valid groups; a text that fails to parse is
    // returned unchanged rather than emptied.
    const auto valor = Moeda::deTexto(texto);
    return valor ? FormataNumero(*valor, *formato) : texto;
}

QString FormataMascara(Moeda valor, int mascara) {
    const auto formato = FormatoDaMascara(mascara);
    return formato ? FormataNumero(valor, *formato) : QString();
}

QString FormataCPFouCNPJ(const QString& valor, const QString& tipo) {
    const QString aparado = valor.trimmed();
    // Any type other than "2" still gets the CPF mask when the value has 11 characters.
    const bool cpf = tipo == QStringLiteral("2") || aparado.size() == 11;
    return AplicaMascara(aparado, cpf ? MascaraCPF : MascaraCNPJ);
}

QString FormataSemestreAno(const QString& sofg) {
    if (sofg.size() != 6)
        return {};
    return sofg.mid(4, 2) + QStringLiteral("/ ") + sofg.left(4);
}

QString FormataCelulaDeclaracao(int coluna, const QString& valor) {
    switch (coluna) {
    case 0:
        return AplicaMascara(valor, MascaraCNPJ);
    case 1: {
        bool numero = false;
        // Example: "200901" gives semester 1 and "1º Sem./ 2009"; the length is checked on the
        // next line, before the result is used.
        const int semestre = valor.mid(4, 2).toInt(&numero);
        if (valor.size() != 6 || !numero)
            return valor;
        return QString::number(semestre) + QStringLiteral("º Sem./ ") + valor.left(4);
    }
    case 4: {
        const QString data = valor.trimmed();
        // A normal declaration has no event: its date is stored as zeros.
        if (SoZeros(data))
            return {};
        if (data.size() != 8)
            return valor;
        // Example: "20091225" becomes "25/12/2009".
        return data.mid(6, 2) + QLatin1Char('/') + data.mid(4, 2) + QLatin1Char('/') + data.left(4);
    }
    default:
        return valor;
    }
}

QString InverteData(const QString& data, int direcao) {
    if (data.size() != 8)
        return data;
    if (direcao == 0)
        return data.mid(4, 4) + data.mid(2, 2) + data.left(2);
    if (direcao == 1)
        return data.mid(6, 2) + data.mid(4, 2) + data.left(4);
    return data;
}

QString FormataReceita(const QString& codigo) {
    return AplicaMascara(codigo, MascaraReceita);
}

QString FormataValor(const QString& valor) {
    if (valor.trimmed().isEmpty())
        return FormataValor(Moeda());
    return FormataMascara(valor, Mascara::Valor);
}

QString FormataValor(Moeda valor) {
    return FormataMascara(valor, Mascara::Valor);
}
