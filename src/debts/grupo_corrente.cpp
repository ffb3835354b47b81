/*
 * Loads a debt and its lowest-numbered quota into the shared RegDebito and RegQuota records. It
 * also moves the current debt to the first declared-period debt (In_Tipo "1") of a tax group when
 * the group changes. TornaGrupoCorrente relies on CarregaDebitoCorrente, which fills the quota
 * record through the local helper; the group search reads the current declaration's id from
 * RegDeclaracao.
 */
#include "debts/grupo_corrente.h"

#include "store/consulta_sql.h"
#include "store/records.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

void CarregaPrimeiraQuota(int idDebito) {
    // The quota record is emptied before the search, so a debt without quota rows does not keep
    // the previous debt's quota as current.
    RegQuota().limpa();
    QSqlQuery quota = Executa(ConsultaSQL{
        QStringLiteral("SELECT * FROM QUOTA WHERE id_debito = :id ORDER BY Nu_Quota"),
        {}}.vincula(QStringLiteral(":id"), idDebito));
    if (quota.next())
        RegQuota().carrega(quota.record());
}

} // namespace

bool CarregaDebitoCorrente(int idDebito) {
    QSqlQuery debito = Executa(
        ConsultaSQL{QStringLiteral("SELECT * FROM DEBITO WHERE id_debito = :id"), {}}.vincula(
            QStringLiteral(":id"), idDebito));
    // An unknown id returns false and leaves RegDebito and RegQuota as they were.
    if (!debito.next())
        return false;
    RegDebito().limpa();
    RegDebito().carrega(debito.record());
    CarregaPrimeiraQuota(idDebito);
    return true;
}

bool TornaGrupoCorrente(const QString& grupo) {
    DadosDebito& debito = *RegDebito();
    bool mudou = false;
    // An idDebito of 0 counts as no current debt, so the search also runs when the group already
    // matches.
    if (debito.grupoTributo.trimmed() != grupo || debito.idDebito == 0) {
        QSqlQuery primeiro = Executa(ConsultaSQL{
            QStringLiteral("SELECT id_debito FROM DEBITO WHERE id_declaracao = :declaracao "
                           "AND In_Grupo_Tributo = :grupo AND In_Tipo = '1' ORDER BY "
                           "Nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Co_Receita, "
                           "In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, "
                           "In_Dia_Apuracao, Nu_Qtd_Quotas LIMIT 1"),
            {}}.vincula(QStringLiteral(":declaracao"), RegDeclaracao()->id)
                                         .vincula(QStringLiteral(":grupo"), grupo));
        const int anterior = debito.idDebito;
        // A group with no debt of this kind, or a debt that cannot be reloaded by its id, empties
        // both records.
        if (!primeiro.next() || !CarregaDebitoCorrente(primeiro.value(0).toInt())) {
            RegDebito().limpa();
            RegQuota().limpa();
        }
        // Compared with the id held before the search, so finding the same debt again returns
        // false.
        mudou = RegDebito()->idDebito != anterior;
    }
    // Set after either branch, so even an emptied record carries the declaration, group and kind
    // that a new debt of the group will take.
    RegDebito()->idDeclaracao = RegDeclaracao()->id;
    RegDebito()->grupoTributo = grupo;
    RegDebito()->tipo = QStringLiteral("1");
    return mudou;
}
