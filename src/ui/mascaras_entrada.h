#pragma once

#include <QString>

// Input masks of the typed boxes (Qt's syntax: "9" a digit, "A" a letter, ">" upper case,
// ";_" the blank shown in free positions).  The stored value is what fills the free
// positions, without the literals.
namespace MascaraEntrada {
inline const QString CNPJ = QStringLiteral("99.999.999/9999-99;_");
inline const QString CPF = QStringLiteral("999.999.999-99;_");
inline const QString Data = QStringLiteral("99/99/9999;_");          // dates and DARF periods
inline const QString DiaMes = QStringLiteral("99/99;_");             // the declared period
inline const QString ReceitaDarf = QStringLiteral("9999;_");         // a DARF's revenue code
inline const QString ReceitaDebito = QStringLiteral("9999-99;_");    // code and variation
inline const QString Processo15 = QStringLiteral("99999.999999/99-99;_");
inline const QString Processo17 = QStringLiteral("99999.999999/9999-99;_");
inline const QString DComp = QStringLiteral("99999.99999.999999.9.9.99-9999;_");
inline const QString UF = QStringLiteral(">AA;_");
inline const QString CEP = QStringLiteral("99999-999;_");
inline const QString Recibo = QStringLiteral("999999999999;_");      // a delivery receipt
} // namespace MascaraEntrada
