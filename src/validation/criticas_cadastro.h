#pragma once

#include <QString>

// The value checks the registration rules share.  Each returns the message code of the
// first failure, or the empty text when the value passes.  Values come trimmed.

// CNPJ of the declaration: "000250" when empty; "000020" when not digits only, all zeros,
// not 14 characters or with wrong check digits.
QString CriticaCNPJDeclaracao(const QString& cnpj);

// A date ddmmaaaa that exists: "000040" otherwise.
QString CriticaDataCompleta(const QString& data);

// A day and month ddmm that can exist (29 February included): "000040" otherwise.
QString CriticaDiaMes(const QString& diaMes);

// A name: empty, shorter than three characters, digits only give the caller's codes.
QString CriticaNome(const QString& nome, const QString& codigoVazio, const QString& codigoCurto,
                    const QString& codigoNumerico);

// A CEP of eight digits: codigoInvalido when short or holding anything but digits,
// "000680" when empty.
QString CriticaCEP(const QString& cep, const QString& codigoInvalido);

// An area code of 2 to 4 digits, or none: codigo otherwise.
QString CriticaDDD(const QString& ddd, const QString& codigo);

// A telephone of 6 to 8 digits, or none: "000760" otherwise.
QString CriticaTelefone(const QString& telefone);

// A fax of 6 to 8 digits, or none: "000810" otherwise.
QString CriticaFax(const QString& fax);

// An e-mail address with "@" and "." and more than four characters, or none: "000830".
QString CriticaEmail(const QString& email);

// A CPF of 11 digits, not all zeros, with right check digits.
bool CPFValido(const QString& cpf);

// A receipt number of 12 digits, not all zeros, with right check digits at 11 and 12.
bool ReciboValido(const QString& recibo);

// Digits only and not empty.
bool ApenasDigitos(const QString& texto);
