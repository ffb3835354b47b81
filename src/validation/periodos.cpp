/*
 * Builds the period text of a debt (No_Pa) from its day, month and year fields according to the
 * periodicity. It also turns such a label back into a sort key whose month part comes from the
 * CB_PAMES rows. MesesPorNome reads those rows from the database on every call.
 */
#include "validation/periodos.h"

#include "base/textos.h"
#include "store/consulta_sql.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// A number shown with the format "##": no leading zeros, and nothing at all for zero.  A
// text that is not a number is shown as it is.
QString SemZerosAEsquerda(const QString& valor) {
    // " 007 " gives "7", and "00" gives the empty text.
    const QString texto = valor.trimmed();
    if (!SoDigitos(texto))
        return texto;
    const qlonglong numero = texto.toLongLong();
    return numero == 0 ? QString() : QString::number(numero);
}

} // namespace

QString FormatPeriodLabel(const QString& dia, const QString& mes, const QString& ano,
                          const QString& periodicidade) {
    const QString p = periodicidade.trimmed();
    const QString nomeMes = mes.trimmed();
    QString rotulo;
    if (p == u"D")
        rotulo = SemZerosAEsquerda(dia) + QStringLiteral("º Dia / ") + nomeMes;
    else if (p == u"S")
        rotulo = SemZerosAEsquerda(dia) + QStringLiteral("ª Semana / ") + nomeMes;
    else if (p == u"X")
        rotulo = SemZerosAEsquerda(dia) + QStringLiteral("º Decêndio / ") + nomeMes;
    else if (p == u"Q")
        rotulo = SemZerosAEsquerda(dia) + QStringLiteral("ª Quinzena / ") + nomeMes;
    else if (p == u"M")
        rotulo = nomeMes;
    else if (p == u"B")
        rotulo = SemZerosAEsquerda(mes) + QStringLiteral("º Bimestre");
    else if (p == u"T")
        rotulo = SemZerosAEsquerda(mes) + QStringLiteral("º Trimestre");
    else if (p == u"U")
        rotulo = SemZerosAEsquerda(mes) + QStringLiteral("º Quadrimestre");
    else if (p == u"E")
        rotulo = SemZerosAEsquerda(mes) + QStringLiteral("º Semestre");
    else if (p == u"A")
        rotulo = ano;
    // Trimming removes the trailing blank left when the month name is empty, giving "5º Dia /".
    return rotulo.trimmed();
}

QString MontaNoPa(const QString& dia, const QString& mes, const QString& ano,
                  const QString& periodicidade) {
    const QString rotulo = FormatPeriodLabel(dia, mes, ano, periodicidade);
    if (periodicidade.trimmed() == u"A")
        return rotulo;
    return rotulo + QStringLiteral(" / ") + ano.trimmed();
}

QString PeriodSortKey(const QString& rotulo, const QHash<QString, QString>& mesPorNome) {
    QStringList campos = rotulo.split(QLatin1Char('/'));
    for (QString& campo : campos)
        campo = campo.trimmed();
    // "5º Dia / Janeiro / 2009" gives the number stored for "Janeiro" followed by "5º Dia". A name
    // missing from the map adds nothing before the first field.
    if (campos.size() > 1)
        return mesPorNome.value(campos.at(1)) + campos.at(0);
    // With a single field, a month name gives its number and anything else gives the label itself.
    return mesPorNome.value(campos.at(0), rotulo);
}

QString PeriodSortKey(const QString& rotulo) {
    // Queries CB_PAMES on each call; when sorting many labels, build one map and pass it.
    return PeriodSortKey(rotulo, MesesPorNome());
}

QHash<QString, QString> MesesPorNome() {
    QHash<QString, QString> meses;
    QSqlQuery consulta = Executa({QStringLiteral("SELECT In_Mes, No_NoMes FROM CB_PAMES"), {}});
    while (consulta.next())
        meses.insert(consulta.value(1).toString().trimmed(), consulta.value(0).toString());
    return meses;
}
