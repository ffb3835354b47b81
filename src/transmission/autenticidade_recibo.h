#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Receipt numbers that only the holder of a key can make.  The reception makes the number of
// a receipt as a keyed digest (HMAC-SHA-256) of what the receipt says: the declarant's CNPJ,
// the delivery file's check value and the moment of reception.  The program takes a receipt
// as authentic only when its number is the one the key gives for that data.

struct DadosRecepcao {
    QString cnpj;          // 14 digits
    QString valorArquivo;  // the delivery file's 10-digit check value
    QDateTime recepcao;    // to the second
};

// The 10-digit receipt number of the data under the key; empty without a key.
QString NumeroReciboAutenticado(const QByteArray& chave, const DadosRecepcao& dados);

// The check the receipt printout relies on: 1 when the number is the key's number for the
// receipt's data (under the program's key), 0 otherwise.
int VA5(const QString& numeroRecibo, const QString& cnpj, const QString& valorArquivo, int dia, int mes, int ano,
        int hora, int minuto, int segundo);
