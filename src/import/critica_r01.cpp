#include "import/critica_r01.h"

#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "validation/criticas_campos.h"

namespace {

const QString Invalido = QStringLiteral("900020");

// Month number of a ddmm text.
int Mes(const QString& diaMes) {
    return diaMes.mid(2, 2).toInt();
}

} // namespace

bool R01_Critica_DadosIniciais(EstadoImportacao& estado) {
    const QString& r = estado.r01;
    bool passou = true;
    const int registroAnterior = estado.registro;
    estado.registro = 2;
    auto achado = [&](int campo, const QString& codigo) {
        GravaErroImportacao(estado, QStringLiteral("R01"), QString::number(campo), codigo);
        estado.descarte = true;
        passou = false;
    };
    auto campo = [&r](int inicio, int tamanho) { return Trecho(r, inicio, tamanho); };
    auto fim = [&] {
        estado.registro = registroAnterior;
        return passou;
    };

    const QString cnpj = campo(4, 14);
    if (!SoDigitos(cnpj) || !CriticaCNPJ(cnpj))
        achado(2, Invalido);
    const QString sofg = campo(18, 6);
    if (!SoDigitos(sofg)) {
        achado(3, Invalido);
        return fim();
    }
    if (!passou)
        return fim();
    const QString ano = sofg.left(4);
    const QString semestre = sofg.right(2);
    if (!EUmDe(semestre, QLatin1String("01 02")))
        achado(3, Invalido);
    else if (ano.toInt() < 2006)
        achado(3, QStringLiteral("900100"));
    else if (ano.toInt() > 2012)
        achado(3, QStringLiteral("900110"));

    const QString situacao = campo(24, 1);
    if (!EUmDe(situacao, QLatin1String("0 1 2 3 4 5 6")))
        achado(4, Invalido);
    const QString evento = campo(25, 8); // aaaammdd
    const bool especial = situacao != u"0";
    if (especial) {
        if (evento == u"00000000")
            achado(5, QStringLiteral("900130"));
        else if (!DataAMD(evento).isValid())
            achado(5, Invalido);
        else if (evento.left(4) != ano)
            achado(5, QStringLiteral("900140"));
        else if (SemestreDoMes(evento.mid(4, 2)) != semestre)
            achado(6, QStringLiteral("900140"));
    } else if (evento != u"00000000") {
        achado(5, QStringLiteral("900150"));
    }
    const QString retificadora = campo(41, 1);
    if (!EUmDe(retificadora, QLatin1String("0 1")))
        achado(8, Invalido);

    const QString inicio = campo(33, 4);
    const QString final_ = campo(37, 4);
    auto confereDiaMes = [&](int numero, const QString& diaMes) {
        if (!SoDigitos(diaMes) || !DataDMA(diaMes + ano).isValid()) {
            achado(numero, Invalido);
            return;
        }
        if (SemestreDoMes(diaMes.mid(2, 2)) != semestre || Mes(diaMes) == 0)
            achado(numero, QStringLiteral("900140"));
    };
    confereDiaMes(6, inicio);
    confereDiaMes(7, final_);
    if (passou) {
        const QString mesDiaInicio = inicio.mid(2, 2) + inicio.left(2);
        const QString mesDiaFim = final_.mid(2, 2) + final_.left(2);
        if (mesDiaFim < mesDiaInicio)
            achado(7, QStringLiteral("900120"));
        else if (especial && final_ != evento.mid(6, 2) + evento.mid(4, 2))
            achado(7, QStringLiteral("900170"));
        else if (!especial && final_ != (semestre == u"01" ? u"3006" : u"3112"))
            achado(7, QStringLiteral("900160"));
    }

    const QString recibo = campo(42, 12);
    if (!SoDigitos(recibo))
        achado(9, Invalido);
    else if (retificadora != u"1" && !SoZeros(recibo))
        achado(9, QStringLiteral("900180"));
    else if (retificadora == u"1" && !SoZeros(recibo) &&
             (!ConfereDigitoMod11(recibo, 11, 9) || !ConfereDigitoMod11(recibo, 12, 9)))
        achado(9, Invalido);

    const QString inativa = campo(54, 1);
    if (!EUmDe(inativa, QLatin1String("0 1")))
        achado(10, Invalido);
    else if (inativa == u"1" && semestre == u"02" && inicio == u"0107")
        achado(10, QStringLiteral("900210"));

    if (estado.versao != u"140")
        return fim();

    const QString qualificacao = campo(57, 2);
    if (!EUmDe(qualificacao, QLatin1String("01 02 03 04 05 06 07 08 09 10 11")))
        achado(13, Invalido);
    const QLatin1String formas("0 1 2 3 4 5 8 9");
    const QString t1 = campo(55, 1);
    const QString t2 = campo(56, 1);
    const int mesDiaInicio = (inicio.mid(2, 2) + inicio.left(2)).toInt();
    const int mesDiaFim = (final_.mid(2, 2) + final_.left(2)).toInt();
    if (!EUmDe(t1, formas)) {
        achado(11, Invalido);
    } else if ((semestre == u"01" && mesDiaInicio > 331) ||
               (semestre == u"02" && mesDiaInicio > 930)) {
        if (t1 != u"9")
            achado(11, QStringLiteral("900205"));
    } else if (qualificacao == u"10" && t1 != u"8") {
        achado(11, QStringLiteral("900212"));
    } else if (t1 == u"8" && qualificacao != u"10") {
        achado(13, QStringLiteral("900213"));
    }
    if (!EUmDe(t2, formas)) {
        achado(12, Invalido);
    } else if ((semestre == u"01" && mesDiaFim < 401) || (semestre == u"02" && mesDiaFim < 1001)) {
        if (t2 != u"9")
            achado(12, QStringLiteral("900208"));
    } else if (t1 == u"8" && t2 != u"8") {
        achado(12, QStringLiteral("900211"));
    } else if (qualificacao == u"10" && t2 != u"9" && t2 != u"8") {
        achado(11, QStringLiteral("900214"));
    } else if (t2 == u"8" && qualificacao != u"10") {
        achado(11, QStringLiteral("900215"));
    }

    const QString balanco = campo(59, 1);
    for (int n = 14; n <= 20; ++n)
        if (!EUmDe(campo(45 + n, 1), QLatin1String("0 1")))
            achado(n, Invalido);
    const bool semFalhas = passou;
    if (semFalhas && balanco == u"1" && t1 != u"1" && t2 != u"1")
        achado(14, QStringLiteral("900200"));
    for (int n = 1; n <= 6 && semFalhas; ++n) {
        if (campo(59 + n, 1) != u"1")
            continue;
        const QString forma = n <= 3 ? t1 : t2;
        const int mes = semestre == u"02" ? n + 6 : n;
        if (forma != u"1")
            achado(14 + n, QStringLiteral("900200"));
        else if (balanco != u"1")
            achado(14 + n, QStringLiteral("900225"));
        else if (mes < Mes(inicio) || mes > Mes(final_))
            achado(14 + n, QStringLiteral("900220"));
    }
    if (!EUmDe(campo(66, 1), QLatin1String("0 1")))
        achado(21, Invalido);
    if (campo(67, 1) != u"0")
        achado(22, Invalido);
    if (!EUmDe(campo(68, 1), QLatin1String("0 1")))
        achado(23, Invalido);
    const QString obrigada = campo(69, 1);
    if (!EUmDe(obrigada, QLatin1String("0 1")))
        achado(24, Invalido);
    else if (obrigada == u"1" && ano.toInt() < 2006)
        achado(24, QStringLiteral("900185"));
    // The registration sheet offers the box in the first semester only, and the verification
    // reads it there: a ticked box of another semester is refused.
    else if (obrigada == u"1" && semestre != u"01")
        achado(24, QStringLiteral("900190"));
    return fim();
}
