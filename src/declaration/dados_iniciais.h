#pragma once

#include <QString>

// Which boxes of the initial-data sheet apply, and the values the rules force: inactivity in
// the previous semester, the taxation form of each quarter and the suspension balance with
// its months.  The sheet keeps one of these in step with its row, and the rules below
// change it as the period, the qualification and the boxes change.
struct EstadoDadosIniciais {
    // What the rules read.
    QString sofg;         // In_sofg
    QString inicio;       // Da_Periodo_Inicial (ddmm)
    QString fim;          // Da_Periodo_Final (ddmm)
    QString qualificacao; // In_Qualificacao

    // What they decide.
    bool inativa = false;
    bool inativaHabilitada = false;
    QString forma[2];                // In_Forma_Tributacao_T1, _T2
    bool formaAplicavel[2] = {};     // the period reaches into the quarter
    bool formaHabilitada[2] = {};
    bool balanco = false;            // In_Balanco_Suspensao
    bool balancoHabilitado = false;
    bool mes[6] = {};                // In_BS_Mes1 .. 6
    bool mesHabilitado[6] = {};

    bool segundoSemestre() const { return sofg.mid(4, 2) == u"02"; }
};

// Taxation forms: "1" monthly estimate (the only one with suspension balances), "8" public
// body (qualification "10" only), "9" does not apply.
inline const QString FormaEstimativaMensal = QStringLiteral("1");
inline const QString FormaOrgaoPublico = QStringLiteral("8");
inline const QString FormaNaoSeAplica = QStringLiteral("9");
inline const QString QualificacaoOrgaoPublico = QStringLiteral("10");

// Whether the taxation-form lists offer a code under a qualification: only "8" for a public
// body, every other code otherwise.
bool FormaOferecida(const QString& forma, const QString& qualificacao);

// Inactivity applies only to a second semester whose period starts on 1 July.
void AcertaInativa(EstadoDadosIniciais& estado);
// A quarter outside the period has its form "9", disabled.
void AcertaFormaTrib(EstadoDadosIniciais& estado);
// The suspension balance follows the forms: months of quarter 0 (months 1-3 of the
// semester) or 1 (months 4-6) apply when that quarter's form is "1" and the month lies in
// the period.
void AcertaFormaTrib_X_BalSusp(EstadoDadosIniciais& estado, int trimestre);
// The months follow the balance box.
void AcertaBalSusp(EstadoDadosIniciais& estado);
// A public body has "8" in every quarter the period reaches, disabled.
void AplicaQualificacao(EstadoDadosIniciais& estado);

// Every rule, in the order the sheet runs them on loading and after the period changes.
void AcertaDadosIniciais(EstadoDadosIniciais& estado);
// The qualification changed: leaving "10" puts both forms back to "9", then the rules run.
void MudaQualificacao(EstadoDadosIniciais& estado, const QString& qualificacao);
// The user chose a form for a quarter: the second quarter follows the first while it is
// enabled, a disabled form other than "8" becomes "9", and the balance follows.
void MudaFormaTributacao(EstadoDadosIniciais& estado, int trimestre, const QString& forma);
