#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class ContextoVerificacao;
class LinhasDaDeclaracao;
struct DebitoVerificado;

// The verification of pending issues: walks the open declaration and records every pending
// issue as a row of ERRO.  Errors (classes "2" and "3") block the delivery file, warnings
// ("1", "4" and "5") do not.

// What drives a run's progress: the run reports each step (0 to 100) and lets the caller
// keep its window alive.
class ProgressoVerificacao {
public:
    virtual ~ProgressoVerificacao() = default;
    virtual void avanca(int porcentagem) = 0;
};

// Rebuilds ERRO for a declaration and sets Programa().qtdErros and qtdAvisos.  Returns the
// number of rows of ERRO, or nothing when the run could not be made: the declaration does
// not exist (the user has been told) or the database failed (reported through TrataErro).
// lidas: reads of the declaration's tables to share with a writing that follows.
std::optional<int> VerificaPendencias(int idDeclaracao, ProgressoVerificacao* progresso = nullptr,
                                      LinhasDaDeclaracao* lidas = nullptr);
// The same for the open declaration.
std::optional<int> VerificaPendencias(ProgressoVerificacao* progresso = nullptr);

// The period a quota's rows carry: the debt's No_Pa, " - ", the quota number and "ª Quota"
// ("1º Trimestre / 2009 - 1ª Quota").
QString RotuloQuota(const QString& noPa, const QString& numeroQuota);

// The walk of the type-1 debts (folder "02") with every family of debt, credit, quota and
// balance rules; sets DebitoIncompleto when a debt cannot be placed.  A walk of more debts
// than a part holds is made in parts on two threads, with the same rows in the same order.
void VerificaDebitos(ContextoVerificacao& contexto);
// How many debts a part of that walk holds, and a part of the measuring of what the file
// carries (tests make it small).
qsizetype& DebitosPorParteDaVerificacao();
// The walk of one debt's quotas (sheets "30" to "33" and "27").  Returns false when a quota
// without group stopped it.
bool VerificaQuotas(ContextoVerificacao& contexto, const DebitoVerificado& debito);
