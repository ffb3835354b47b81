#include "import/critica_header.h"

#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "validation/criticas_campos.h"

namespace {

const QString Invalido = QStringLiteral("900020");

} // namespace

bool Critica_Header(EstadoImportacao& estado) {
    const QString& h = estado.header;
    bool passou = true;
    auto achado = [&](int campo, const QString& codigo) {
        GravaErroImportacao(estado, QStringLiteral("BRAXS"), QString::number(campo), codigo);
        passou = false;
    };
    auto campo = [&h](int inicio, int tamanho) { return Trecho(h, inicio, tamanho); };

    if (campo(1, 5) != u"BRAXS")
        achado(1, Invalido);
    if (!SoBrancos(campo(6, 3)))
        achado(2, QStringLiteral("900730"));
    if (!SoBrancos(campo(9, 4)))
        achado(3, QStringLiteral("900730"));
    const QString ano = campo(13, 4);
    if (!SoDigitos(ano))
        achado(4, Invalido);
    else if (ano.toInt() < 2006)
        achado(4, QStringLiteral("900100"));
    else if (ano.toInt() > 2012)
        achado(4, QStringLiteral("900110"));
    if (!SoDigitos(campo(17, 4)))
        achado(5, Invalido);
    if (!EUmDe(campo(21, 1), QLatin1String("0 1")))
        achado(6, Invalido);
    const QString cnpj = campo(22, 14);
    if (!SoDigitos(cnpj) || !CriticaCNPJ(cnpj))
        achado(7, Invalido);
    if (!SoDigitos(campo(36, 1)))
        achado(8, Invalido);
    if (!EUmDe(campo(37, 3), QLatin1String("120 130 140")))
        achado(9, Invalido);
    const QString nome = campo(40, 60).trimmed();
    if (nome.size() < 3 || SoDigitos(nome))
        achado(10, Invalido);
    if (!ExisteUF(campo(100, 2)))
        achado(11, Invalido);
    if (!SoDigitos(campo(102, 10)))
        achado(12, Invalido);
    if (!SoDigitos(campo(112, 1)))
        achado(13, Invalido);
    const QString situacao = campo(113, 2);
    if (!EUmDe(situacao, QLatin1String("00 01 02 03 04 05 06")))
        achado(14, Invalido);
    const QString anoSemestre = campo(115, 4);
    if (!SoDigitos(anoSemestre) || !AnoNaJanela(anoSemestre) || (passou && anoSemestre != ano))
        achado(15, Invalido);
    const QString semestre = campo(119, 2);
    if (!EUmDe(semestre, QLatin1String("01 02")))
        achado(16, Invalido);
    if (!SoDigitos(campo(121, 11)))
        achado(17, Invalido);

    const QString inicio = campo(132, 8);
    const QString fim = campo(140, 8);
    const QDate dataInicio = DataDMA(inicio);
    const QDate dataFim = DataDMA(fim);
    if (!dataInicio.isValid() || !AnoNaJanela(inicio.right(4)))
        achado(18, Invalido);
    if (!dataFim.isValid() || !AnoNaJanela(fim.right(4)))
        achado(19, Invalido);
    if (dataInicio.isValid() && dataFim.isValid()) {
        if (fim.mid(2, 2) + fim.left(2) < inicio.mid(2, 2) + inicio.left(2))
            achado(18, QStringLiteral("900120"));
        else if (SemestreDoMes(inicio.mid(2, 2)) != semestre)
            achado(18, QStringLiteral("900140"));
        else if (SemestreDoMes(fim.mid(2, 2)) != semestre)
            achado(19, QStringLiteral("900160"));
    }

    const QString evento = campo(148, 8);
    if (situacao == u"00" && evento != u"00000000")
        achado(20, QStringLiteral("900150"));
    else if (situacao != u"00" && evento == u"00000000")
        achado(20, QStringLiteral("900130"));
    else if (EUmDe(situacao, QLatin1String("01 02 03 04 05 06")) &&
             (!DataDMA(evento).isValid() || evento != fim))
        achado(20, Invalido);
    if (!SoDigitos(campo(156, 1)))
        achado(21, Invalido);
    return passou;
}
