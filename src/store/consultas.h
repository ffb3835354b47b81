#pragma once

#include "base/moeda.h"
#include "store/consulta_sql.h"

#include <QString>
#include <QStringList>
#include <array>

class QSqlQueryModel;

// Counters ------------------------------------------------------------------------------

// Declarations in normal state (In_Operacao = 0 and In_Decla_Excluida = 0).
int ContaDeclaracoes();
// Quotas of the current debt.
int ContaQuotas();

// Debts of type "1" of the open declaration in each tax group "01" to "12" (index 0 is
// group "01").  ContaDebitosPorGrupo refills them.
std::array<int, 12>& DebitosPorGrupo();
void ContaDebitosPorGrupo();

// Single-value lookups: the empty text when no row matches -------------------------------

QString NomeQualificacao(const QString& codigo);
QString NomeFormaTributacao(const QString& codigo);
QString NomeTipoProcesso(const QString& codigo);
QString NomeMotivoSuspensao(const QString& codigo);
QString NomeOrigemCredito(const QString& codigo);
QString NomeMedidaJudicial(const QString& codigo);
QString NomePasta(const QString& numero);
QString TituloImpressaoFicha(const QString& numero);
QString PeriodicidadeReceita(const QString& receita);
// Quarter of a month given by number ("03") or by name.
QString TrimestreDoMes(const QString& mes);
// Number of the first quota of the current debt.
QString PrimeiraQuota();

// Name of a special situation "0" to "6": variant 1 the name, 2 the short name used in
// file names.
QString NomeSituacao(const QString& codigo, int variante = 1);

// The tax group found from any of its identifications.
//   1: by In_Grupo_Tributo or No_Grupo_Tributo -> Co_Grupo_Tributo
//   2: by Co_Grupo_Tributo or No_Grupo_Tributo -> In_Grupo_Tributo
//   3: by Co_Grupo_Tributo or In_Grupo_Tributo -> No_Grupo_Tributo
//   4: by In_Grupo_Tributo -> Co_Grupo_Tributo
QString GrupoTributo(int variante, const QString& inGrupo, const QString& coGrupo = {},
                     const QString& noGrupo = {});

// Any column of the first row of a table that satisfies a condition.  The condition is
// SQL written by the caller, with its values as named parameters of consulta.
QString ValorColuna(const QString& tabela, const QString& coluna, const ConsultaSQL& condicao,
                    bool aparado = false);

// Sums ----------------------------------------------------------------------------------

// Sum of one column, or of several columns added together, over the rows of a debt; with a
// type, only the rows of that In_Tipo.
Moeda SomaColunas(const QString& tabela, const QStringList& colunas, int idDebito,
                  const QString& tipo = {});

// Query builders ------------------------------------------------------------------------

// The rows of one dictionary table as a sheet reads them.  The result is empty when no
// case applies.
ConsultaSQL MontaSQLFicha(const QString& tabela, int identificador, const QString& tipoDebito = {},
                          const QString& opcao = {}, const QString& chave = {});

// Every debt of a declaration, of any In_Tipo, in the listing order of debts: the same
// order as MontaSQLFicha("DEBITO", id, tipo, "VP"), whose rows are this read's rows of that
// In_Tipo in this read's order.
ConsultaSQL SQLDebitosDaDeclaracao(int idDeclaracao);

// Record sources of the sheets' data sources.
ConsultaSQL SQLRegistrosDebitoCorrente(const QString& tabela);
ConsultaSQL SQLRegistrosQuotaCorrente(const QString& tabela);
ConsultaSQL SQLRegistrosDeclaracaoCorrente(const QString& tabela);
ConsultaSQL SQLReceitasDoGrupo(const QString& tabela, const QString& grupo);
// Choice tables; opcao "NOVA" leaves out the month "00" of CB_PAMES; clausula is the
// caller's own ending for the other tables (ORDER BY and the like, no values).
ConsultaSQL SQLTabelaEscolha(const QString& tabela, const QString& opcao = {},
                             const QString& clausula = {});
// Process types, filtered as the calling sheet needs (1 to 4, else all by In_Ordem).
ConsultaSQL SQLTiposProcesso(const QString& tabela, int filtro);

// Points a model at a query and fetches its rows.
bool VinculaModelo(QSqlQueryModel& modelo, const ConsultaSQL& consulta);
