#include "validation/referencias_verificacao.h"

#include "store/consulta_sql.h"

#include <QSqlQuery>

namespace {

QSqlQuery Le(const char* texto) {
    return Executa({QString::fromLatin1(texto), {}});
}

} // namespace

bool ReferenciasVerificacao::carrega() {
    QSqlQuery tributos = Le("SELECT Co_Receita, In_Grupo_Tributo, In_Periodicidade FROM TRIBUTO");
    QSqlQuery grupos = Le("SELECT In_Grupo_Tributo, Co_Grupo_Tributo FROM TRIBUTO_GRUPO");
    QSqlQuery pames = Le("SELECT In_Mes, No_NoMes, In_Trimestre FROM CB_PAMES");
    QSqlQuery cbUf = Le("SELECT Co_UF FROM CB_UF");
    if (!tributos.isActive() || !grupos.isActive() || !pames.isActive() || !cbUf.isActive())
        return false;
    while (tributos.next())
        receitas.insert(tributos.value(0).toString(),
                        {tributos.value(1).toString(), tributos.value(2).toString().trimmed()});
    while (grupos.next())
        gruposTributo.insert(grupos.value(0).toString(), grupos.value(1).toString());
    while (pames.next()) {
        const QString numero = pames.value(0).toString();
        const QString nome = pames.value(1).toString();
        meses.insert(numero, {nome, pames.value(2).toString()});
        mesPorNome.insert(nome.trimmed(), numero);
    }
    while (cbUf.next())
        ufs.insert(cbUf.value(0).toString());
    return true;
}

QString ReferenciasVerificacao::trimestreDoMes(const QString& mes) const {
    const auto encontrado = meses.constFind(mes);
    if (encontrado != meses.cend())
        return encontrado->trimestre;
    const auto porNome = mesPorNome.constFind(mes);
    return porNome == mesPorNome.cend() ? QString() : meses.value(*porNome).trimestre;
}
