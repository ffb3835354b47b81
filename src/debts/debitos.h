#pragma once

#include "base/moeda.h"
#include "validation/oferta_periodos.h"

#include <QList>
#include <QString>

class QSqlRecord;
struct DadosDebito;
struct DadosDeclaracao;

// The debts of a declaration as the debt lists and amount screens show and store them.

// A revenue code the debt list of a group offers (TRIBUTO, kinds 1 and 2).
struct ReceitaOferecida {
    QString codigo;        // Co_Receita
    QString descricao;     // "@@@@-@@ - " and No_Receita
    QString periodicidade; // In_Periodicidade
};
QList<ReceitaOferecida> ReceitasDoGrupo(const QString& grupo);

// No_Periodicidade of a periodicity ("Mensal").
QString NomePeriodicidade(const QString& periodicidade);

// The open declaration as the debt rules read it.
DeclaracaoDoDebito DeclaracaoDoDebitoDe(const DadosDeclaracao& declaracao);

// The credits linked to a debt (its seven stored totals) and what is left to pay, never
// below zero, from a DEBITO row.
Moeda CreditosVinculados(const QSqlRecord& debito);
Moeda SaldoAPagar(const QSqlRecord& debito);

// The key of a debt of the declaration's own period (In_Tipo "1").
struct ChaveDebito {
    int idDeclaracao = 0;
    QString grupo;
    QString receita;
    QString periodicidade;
    QString ano, mes, dia;
    QString cnpjEstabelecimento; // IPI and CIDE
    QString cnpjIncorporacao;    // RET
};
// Whether the declaration already has that debt.  False when the table cannot be read; the
// unique index then stops the insert.
bool DebitoJaExiste(const ChaveDebito& chave);

// What the period list echoes for a debt: the month's name (M, Q, X, S, D), the ordinal
// label (E, U, T, B: "1º Trimestre"), nothing for a yearly debt.
QString RotuloDoMes(const QString& periodicidade, const QString& mes);

// The explanation of what a debt's amount is, shown above the amount and printed with it.
QString TextoValorDebito(const QString& tipo, const QString& grupo, const QString& periodicidade,
                         const QString& receita);

// The title line of the screens of the current debt: the screen's name, the group, the
// establishment (IPI, CIDE), code and period, and in quota mode the quota:
// "Valor do Débito - IRPJ / 2089-01 / 1º Trimestre / 2009".
QString TituloFichaDebito(const QString& nome, const DadosDebito& debito,
                          const QString& numeroQuota = {});
