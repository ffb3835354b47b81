#pragma once

#include <QString>

// The identification of a declaration as the import and restore confirmations show it:
// name, CNPJ, semester, situation (with the event date) and whether it rectifies another.
// The event date is aaaammdd.
QString DescreveDeclaracao(const QString& cnpj, const QString& nomeEmpresarial,
                           const QString& semestreAno, const QString& situacaoEspecial,
                           const QString& dataEvento, bool retificadora);
