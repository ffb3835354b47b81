#pragma once

#include <QString>

struct DebitoVerificado;
struct ReferenciasVerificacao;

// The window of dates in which the period of apuração of a DARF (or of a deposit) must lie
// for a debt, by the debt's periodicity: its month with the months on either side for
// weekly debts, its day, ten-day period, fortnight, month, quarter or year for the others.
// Periodicities without a window (B, U, E and any other) accept every period.

enum class TipoJanela {
    Pagamento, // "001815" before the window, "001805" after it
    Suspensao, // "001500" before, "001505" after
};

// The code for a period (ddmmaaaa) outside the debt's window, or the empty text.  An empty
// period lies before every window.
QString JanelaPeriodoApuracao(const QString& periodo, const DebitoVerificado& debito,
                              TipoJanela tipo, const ReferenciasVerificacao& referencias);

// A date ddmmaaaa as the number aaaammdd, read as far as it holds digits.
int DataComoNumero(const QString& data);
