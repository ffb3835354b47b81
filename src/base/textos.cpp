/*
 * Text helpers that count positions from 1: field splitting, searches, padding, character
 * translation and line wrapping. A routine that rejects an argument calls AvisaParametroInvalido,
 * which shows a critical box, and then returns an empty text, an empty list or 0. ContaCampos and
 * ExtraiCampo both split through Campos, so an empty delimiter gives the whole text as a single
 * field in both.
 */
#include "base/textos.h"

#include "base/messages.h"

#include <algorithm>

namespace {

void AvisaParametroInvalido() {
    MostraTexto(QStringLiteral("Parâmetro Inválido"), Botoes::Critico);
}

QStringList Campos(const QString& texto, const QString& delimitador) {
    // Splitting by an empty delimiter would give one field per character.
    return delimitador.isEmpty() ? QStringList{texto} : texto.split(delimitador);
}

// Only the space character is dropped; tabs stay. Both helpers narrow a view, so nothing is
// copied.
QStringView SemBrancosFinais(QStringView texto) {
    while (texto.endsWith(u' '))
        texto.chop(1);
    return texto;
}

QStringView SemBrancosIniciais(QStringView texto) {
    while (texto.startsWith(u' '))
        texto = texto.mid(1);
    return texto;
}

} // namespace

bool SoDigitos(QStringView texto) {
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool EUmDe(QStringView valor, QLatin1String lista) {
    // The rules ask this of every record against lists of codes: the list is walked once,
    // and only an item of the value's length is compared, character by character.
    const qsizetype tamanho = valor.size();
    const char* item = lista.data();
    const char* const fimLista = item + lista.size();
    while (item < fimLista) {
        const char* fim = item;
        while (fim < fimLista && *fim != ' ')
            ++fim;
        // The tamanho > 0 test keeps an empty value from matching the empty item that two adjacent
        // blanks or a trailing blank produce.
        if (fim - item == tamanho && tamanho > 0) {
            qsizetype i = 0;
            // Each UTF-16 unit is compared with one Latin-1 byte of the list, so a value holding a
            // character above 255 never matches.
            while (i < tamanho && valor[i].unicode() == uchar(item[i]))
                ++i;
            if (i == tamanho)
                return true;
        }
        item = fim + 1;
    }
    return false;
}

QString TrocaVirgulaPorPonto(const QString& texto) {
    QString resultado = texto;
    // Only the first comma changes: "1,2,3" becomes "1.2,3".
    if (const qsizetype virgula = resultado.indexOf(QLatin1Char(',')); virgula >= 0)
        resultado[virgula] = QLatin1Char('.');
    return resultado;
}

QString AcrescentaBarraFinal(const QString& texto) {
    QString resultado = texto.toUpper();
    if (!resultado.endsWith(QLatin1Char('\\')))
        resultado += QLatin1Char('\\');
    return resultado;
}

QString RetiraBarraFinal(const QString& texto) {
    QString resultado = texto.toUpper();
    if (resultado.endsWith(QLatin1Char('\\')))
        resultado.chop(1);
    return resultado;
}

int ContaCampos(const QString& texto, const QString& delimitador) {
    if (texto.isEmpty())
        return 0;
    // Doubled delimiters count their empty field: "a  b" split by one blank gives 3.
    return int(Campos(texto, delimitador).size());
}

QString ExtraiCampo(const QString& texto, int n, const QString& delimitador) {
    if (n == 0 || texto.isEmpty())
        return {};
    const QStringList campos = Campos(texto, delimitador);
    // A negative n counts from the end: with 3 fields, -1 gives index 2, and -4 gives -1, which is
    // rejected below.
    const qsizetype indice = n > 0 ? n - 1 : campos.size() + n;
    if (indice < 0 || indice >= campos.size())
        return {};
    return campos.at(indice).trimmed();
}

QString InverteTexto(const QString& texto) {
    // By code point, so characters outside the basic plane stay whole.
    QList<uint> codigos = texto.toUcs4();
    std::reverse(codigos.begin(), codigos.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codigos.constData()),
                             codigos.size());
}

QString RemoveCaractere(const QString& texto, const QString& caractere) {
    if (caractere.size() != 1)
        return texto;
    QString resultado = texto;
    return resultado.remove(caractere.at(0));
}

QString ExtraiDigitosCPFouCNPJ(const QString& texto) {
    if (texto.size() == 18) // "@@.@@@.@@@/@@@@-@@"
        return texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) +
               texto.mid(16, 2);
    // A 14-character text without "." skips the CPF mask and is returned unchanged by the next
    // test.
    const bool temPonto = texto.contains(QLatin1Char('.'));
    if (texto.size() == 14 && temPonto) // "@@@.@@@.@@@-@@"
        return texto.mid(0, 3) + texto.mid(4, 3) + texto.mid(8, 3) + texto.mid(12, 2);
    if (!temPonto)
        return texto;
    // A mask only partly filled in: what is left once its punctuation is gone.
    QString resultado = texto;
    // For example, "12.345" becomes "12345".
    resultado.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
    return resultado;
}

QString TraduzCaracteres(const QString& texto, const QString& origem, const QString& destino,
                         qsizetype inicio, qsizetype fim) {
    // An empty range (fim one before inicio) is allowed, so an empty text can be translated.
    if (inicio < 1 || fim > texto.size() || fim < inicio - 1) {
        AvisaParametroInvalido();
        return {};
    }
    QString resultado = texto;
    // inicio is 1-based, so the loop starts at inicio - 1; with inicio 2 and fim 3, only the
    // second and third characters are translated.
    for (qsizetype i = inicio - 1; i < fim; ++i) {
        // A character listed twice in origem maps by its first place.
        const qsizetype lugar = origem.indexOf(resultado.at(i));
        if (lugar >= 0 && lugar < destino.size())
            resultado[i] = destino.at(lugar);
    }
    return resultado;
}

qsizetype ProcuraDaEsquerda(const QString& texto, const QString& procurado) {
    if (procurado.isEmpty()) {
        AvisaParametroInvalido();
        return 0;
    }
    // indexOf gives -1 when the text is absent, so adding 1 turns that into 0 and any hit into a
    // 1-based position.
    return texto.indexOf(procurado) + 1;
}

qsizetype ProcuraDaDireita(const QString& texto, const QString& procurado, qsizetype inicio) {
    if (procurado.isEmpty() || inicio < 1 || inicio > texto.size()) {
        AvisaParametroInvalido();
        return 0;
    }
    // inicio - 1 is the 0-based index where the backward search starts, so a match that begins
    // exactly at inicio still counts.
    return texto.lastIndexOf(procurado, inicio - 1) + 1;
}

qsizetype ProcuraDaDireita(const QString& texto, const QString& procurado) {
    // An empty text would fail the range check on inicio. Only an empty procurado goes on, and it
    // gets the invalid-parameter box.
    if (texto.isEmpty() && !procurado.isEmpty())
        return 0;
    return ProcuraDaDireita(texto, procurado, texto.size());
}

QString CompletaNumero(const QString& texto, qsizetype tamanho, int modo) {
    if (texto.isEmpty() || texto.size() > tamanho)
        return {};
    switch (modo) {
    case 0:
        // The sign stays in front of the zeros: "-12" with tamanho 5 gives "-0012".
        if (texto.startsWith(QLatin1Char('-')))
            return QLatin1Char('-') + texto.mid(1).rightJustified(tamanho - 1, QLatin1Char('0'));
        return texto.rightJustified(tamanho, QLatin1Char('0'));
    case 1:
        return texto.leftJustified(tamanho, QLatin1Char(' '));
    default:
        return {};
    }
}

QStringList QuebraTexto(const QString& texto, qsizetype tamanho) {
    if (tamanho < 1) {
        AvisaParametroInvalido();
        return {};
    }
    QStringList linhas;
    QStringView resto(texto);
    // With tamanho 5 and "abc defgh": the first six characters, "abc de", have a blank at index 3,
    // so "abc" becomes a line and "defgh" is left over. It fits, so it ends the list.
    while (resto.size() > tamanho) {
        // A blank just after a full line also lets that line fit.
        const qsizetype branco = resto.left(tamanho + 1).lastIndexOf(u' ');
        // A blank only at index 0, or a candidate line made only of blanks, counts as no break
        // point, and the word is cut instead.
        const QStringView linha = branco > 0 ? SemBrancosFinais(resto.left(branco)) : QStringView();
        if (linha.isEmpty()) {
            // No blank to break at: the word is cut.
            linhas << resto.left(tamanho).toString();
            resto = resto.mid(tamanho);
        } else {
            // The blanks at a break belong to neither line.
            linhas << linha.toString();
            resto = SemBrancosIniciais(resto.mid(branco + 1));
        }
    }
    if (!resto.isEmpty())
        linhas << resto.toString();
    return linhas;
}

bool TemPoucasVirgulas(const QString& texto) {
    return texto.count(QLatin1Char(',')) < 2;
}
