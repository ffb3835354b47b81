#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the debt lists offer a person who enters a new debt: the year, the periods and the
// sub-periods a revenue code's periodicity allows in the declaration, and the checks a new
// debt must pass before it is stored.  The periods that lie outside the declaration are
// refused by the same rule the import applies to an imported debt.

// The open declaration, as the debt rules read it.
struct DeclaracaoDoDebito {
    QString ano;      // Y: the year of In_sofg
    QString semestre; // "01" or "02"
    QString situacao; // In_Situacao_Especial, "0" for a normal declaration
    QString inicio;   // Da_Periodo_Inicial, ddmm
    QString fim;      // Da_Periodo_Final, ddmm
    QString evento;   // Da_Evento, aaaammdd

    bool especial() const { return !situacao.isEmpty() && situacao != u"0"; }
};

// The revenue code chosen for the debt.
struct ReceitaDoDebito {
    QString codigo;        // Co_Receita, 6 digits
    QString grupo;         // In_Grupo_Tributo
    QString periodicidade; // In_Periodicidade

    // IRPJ or CSLL deferred from an earlier period: variation "10", yearly or quarterly.
    bool postergado() const;
};

// The year of the debt: fixed, or chosen from a list.
struct AnoDoDebito {
    QString fixo;
    QStringList lista;
    bool escolhido() const { return fixo.isEmpty() && !lista.isEmpty(); }
};
AnoDoDebito AnosOferecidos(const DeclaracaoDoDebito& declaracao, const ReceitaDoDebito& receita);

// One entry of the period list: its label and the month (or ordinal) it stores.
struct PeriodoOferecido {
    QString rotulo; // "Março", "1º Trimestre"
    QString mes;    // In_Mes_Apuracao: "03", "01"
    friend bool operator==(const PeriodoOferecido&, const PeriodoOferecido&) = default;
};
// The periods offered once the year is known (`ano` empty while a year is still to be
// chosen).  Empty for a yearly debt, and while a chosen year is missing.
QList<PeriodoOferecido> PeriodosOferecidos(const DeclaracaoDoDebito& declaracao,
                                           const ReceitaDoDebito& receita, const QString& ano);

// The sub-periods (In_Dia_Apuracao) of a month: days, weeks, ten-day periods or fortnights;
// empty for the periodicities without one.  `mes` empty gives the list before a month is
// chosen.
QStringList SubPeriodosOferecidos(const DeclaracaoDoDebito& declaracao,
                                  const QString& periodicidade, const QString& mes,
                                  const QString& ano);
bool TemSubPeriodo(const QString& periodicidade);

// Last day of a month; February has 29 days in every year divisible by 4.
int UltimoDiaDoMes(int mes, int ano);

// The box of the debt list a refusal sends the user back to.
enum class CampoDebito { Cnpj, Receita, Ano, Periodo, SubPeriodo };

// Why a new debt cannot be stored: a message of the catalogue (with its values) or a fixed
// text, and the box to correct.
struct RecusaDebito {
    QString codigo;
    QStringList valores;
    QString texto; // a fixed text instead of a catalogue message
    CampoDebito campo = CampoDebito::Receita;
};

// What the user chose for a new debt.
struct EscolhaDebito {
    QString ano;       // the fixed or chosen year, empty when none
    bool anoDaLista = false;
    QString periodo;   // In_Mes_Apuracao of the chosen period, empty when none
    QString subPeriodo; // In_Dia_Apuracao, empty when none
};

// The checks of a new debt that need no database, in the order the screen runs them:
// completeness, the fifth week, and the period within the declaration.
std::optional<RecusaDebito> CriticaNovoDebito(const DeclaracaoDoDebito& declaracao,
                                              const ReceitaDoDebito& receita,
                                              const EscolhaDebito& escolha);

// The text of the message that a weekly debt of week 01 shows before it is stored.
inline const QString AvisoPrimeiraSemana = QStringLiteral("001250");
