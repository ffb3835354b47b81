/*
 * Fills ReferenciasVerificacao from the reference tables. carrega runs every query before reading
 * any row, so if any query is inactive it returns false with nothing added. Afterwards, the maps
 * and sets answer lookups by code, by name, or by group and root without further queries.
 */
#include "validation/referencias_verificacao.h"

#include "store/consulta_sql.h"

#include <QSqlQuery>

namespace {

QSqlQuery Le(const char* texto) {
    // Runs the text with no bound values.
    return Executa({QString::fromLatin1(texto), {}});
}

} // namespace

bool ReferenciasVerificacao::carrega() {
    QSqlQuery tributos = Le("SELECT Co_Receita, In_Grupo_Tributo, In_Periodicidade, In_VYR FROM TRIBUTO");
    QSqlQuery grupos = Le("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO_GRUPO");
    QSqlQuery pames = Le("SELECT In_Mes, No_NoMes, In_Trimestre, In_UltDia FROM CB_PAMES");
    QSqlQuery cbUf = Le("SELECT Co_UF FROM CB_UF");
    QSqlQuery processos = Le("SELECT In_Tipo, No_Tipo FROM CB_TIPO_PROCESSO");
    QSqlQuery motivos = Le("SELECT In_Tipo, No_Tipo FROM CB_MOTIVO_SUSPENSAO");
    QSqlQuery origens = Le("SELECT In_Origem, No_Origem FROM CB_ORIGEM_CREDITO");
    if (!tributos.isActive() || !grupos.isActive() || !pames.isActive() || !cbUf.isActive() ||
        !processos.isActive() || !motivos.isActive() || !origens.isActive())
        return false;
    while (tributos.next()) {
        const QString codigo = tributos.value(0).toString();
        const QString grupo = tributos.value(1).toString();
        // A repeated Co_Receita keeps its last row. Periodicity and type are trimmed; the code and
        // the group are not.
        receitas.insert(codigo,
                        {grupo, tributos.value(2).toString().trimmed(), tributos.value(3).toString().trimmed()});
        // Uses the same "group|root" form raizNoGrupo builds: group "01" with code "123456" gives
        // "01|1234".
        raizesNoGrupo.insert(grupo + QLatin1Char('|') + codigo.left(4));
        raizes.insert(codigo.left(4));
    }
    while (grupos.next())
        gruposTributo.insert(grupos.value(0).toString(), grupos.value(1).toString());
    while (pames.next()) {
        const QString numero = pames.value(0).toString();
        const QString nome = pames.value(1).toString();
        meses.insert(numero, {nome, pames.value(2).toString(), pames.value(3).toString()});
        // The name key is trimmed; the name stored in Mes is not.
        mesPorNome.insert(nome.trimmed(), numero);
    }
    while (cbUf.next())
        ufs.insert(cbUf.value(0).toString());
    while (processos.next())
        tiposProcesso.insert(processos.value(0).toString(), processos.value(1).toString());
    while (motivos.next())
        motivosSuspensao.insert(motivos.value(0).toString(), motivos.value(1).toString());
    while (origens.next())
        origensCredito.insert(origens.value(0).toString(), origens.value(1).toString());
    return true;
}

QString ReferenciasVerificacao::trimestreDoMes(const QString& mes) const {
    const auto encontrado = meses.constFind(mes);
    if (encontrado != meses.cend())
        return encontrado->trimestre;
    const auto porNome = mesPorNome.constFind(mes);
    // Falls back to a month name: mesPorNome gives its number, whose row holds the quarter. A text
    // unknown as both number and name gives the empty text.
    return porNome == mesPorNome.cend() ? QString() : meses.value(*porNome).trimestre;
}
