/*
 * Checks the declared period's start and end (ddmm) against the declaration's sofg, whose first
 * four characters are the year and the next two the semester. It also tells which quarters of the
 * semester the period reaches. Comparisons of mmdd texts stand in for date comparisons.
 */
#include "validation/periodo_declaracao.h"

#include "validation/criticas_campos.h"

namespace {

bool SegundoSemestre(const QString& sofg) {
    return sofg.mid(4, 2) == u"02";
}

// ddmm as mmdd, so that the text orders as the calendar does.
QString MesDia(const QString& diaMes) {
    return diaMes.mid(2, 2) + diaMes.left(2);
}

} // namespace

QString CriticaPeriodoInicial(const QString& inicio, const QString& sofg) {
    QString data = inicio.left(4).trimmed();
    // Start "1503" with sofg "200901" becomes "15032009". A start shorter than four characters
    // after trimming stays short.
    if (data.size() == 4)
        data += sofg.left(4);
    if (data.contains(u' ') || !CriticaData(data))
        return QStringLiteral("000040");
    return {};
}

QString CriticaSemestrePeriodo(const QString& inicio, const QString& sofg) {
    const int mes = inicio.mid(2, 2).toInt();
    if (SegundoSemestre(sofg) ? mes < 7 : mes > 6)
        return QStringLiteral("000840");
    return {};
}

QString CriticaPeriodoFinal(const QString& inicio, const QString& fim, const QString& sofg) {
    const QString ano = sofg.left(4);
    // Both dates get the same year, so only their day and month decide the order.
    if (ComparaDatas(inicio + ano, fim + ano, 8, DisposicaoData::SemSeparadores) ==
        OrdemDatas::SegundaAnterior)
        return QStringLiteral("000850");
    return {};
}

QString CriticaPeriodoDeclarado(const QString& inicio, const QString& fim, const QString& sofg) {
    QString falha = CriticaPeriodoInicial(inicio, sofg);
    if (falha.isEmpty())
        falha = CriticaSemestrePeriodo(inicio, sofg);
    if (falha.isEmpty())
        falha = CriticaPeriodoFinal(inicio, fim, sofg);
    return falha;
}

bool PeriodoComecaDepoisDoSemestre(const QString& inicio, const QString& sofg) {
    return inicio != (SegundoSemestre(sofg) ? u"0107" : u"0101");
}

bool AbrangePrimeiroTrimestre(const QString& inicio, const QString& sofg) {
    // Start "1503" gives "0315", which is before "0401", so the result is true.
    return MesDia(inicio) < (SegundoSemestre(sofg) ? u"1001" : u"0401");
}

bool AbrangeSegundoTrimestre(const QString& fim, const QString& sofg) {
    return MesDia(fim) > (SegundoSemestre(sofg) ? u"0930" : u"0331");
}
