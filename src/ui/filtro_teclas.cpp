#include "ui/filtro_teclas.h"

#include <QStringList>

namespace {

constexpr int Backspace = 8;

// The lists are matched character by character, blanks included: a blank is accepted
// wherever a list is used.
const QString ListaDigitos = QStringLiteral("0 1 2 3 4 5 6 7 8 9");
const QString ListaSeparadores = QStringLiteral(" , .");
const QString ListaMenos = QStringLiteral(" -");
const QString ListaAlfanumerica =
    QStringLiteral("0 1 2 3 4 5 6 7 8 9 A B C D E F G H I J K L M N O P Q R S T U V X W Y Z");
const QString ListaEmail = ListaAlfanumerica + QStringLiteral(" - . _ @");

// Codes refused in free text, each written with three digits.
const QString RecusadosTexto = QStringLiteral("059 061 094 096 197 198 208 209 215 216 221 222 "
                                              "223 229 230 240 241 247 248 253 254 255");

bool NaLista(const QString& lista, QChar caractere) {
    return lista.contains(caractere);
}

bool AceitoEmTexto(int codigo) {
    // Beyond 255 a character has no place in the single-byte code page of the files.
    if (codigo < 32 || codigo > 255)
        return false;
    if ((codigo >= 34 && codigo <= 37) || (codigo >= 91 && codigo <= 93) ||
        (codigo >= 123 && codigo <= 191))
        return false;
    return !RecusadosTexto.split(QLatin1Char(' '))
                .contains(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')));
}

} // namespace

int FiltraTecla(int codigo, const QString& modo, bool permiteSeparadores, bool permiteMenos) {
    if (codigo == Backspace)
        return Backspace;

    if (modo == FiltroNumerico) {
        if (codigo <= 0 || codigo > 255)
            return 0;
        QString lista = ListaDigitos;
        if (permiteSeparadores)
            lista += ListaSeparadores;
        if (permiteMenos)
            lista += ListaMenos;
        const QChar caractere(codigo);
        if (!NaLista(lista, caractere))
            return 0;
        return caractere == QLatin1Char('.') ? int(',') : codigo;
    }

    if (modo == FiltroTexto)
        return AceitoEmTexto(codigo) ? codigo : 0;

    if (modo == FiltroAlfanumerico || modo == FiltroEmail) {
        if (codigo <= 0 || codigo > 255)
            return 0;
        const QString& lista = modo == FiltroEmail ? ListaEmail : ListaAlfanumerica;
        return NaLista(lista, QChar(codigo).toUpper()) ? codigo : 0;
    }

    return codigo;
}
