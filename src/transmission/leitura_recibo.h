#pragma once

#include "printing/recibo_entrega.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Reading a transmitted declaration back for its receipt: the place (a declaration's folder
// under "Declaracoes Gravadas", or a volume) must hold the delivery file and, once
// transmitted, its receipt file.  Both are checked through: the delivery file's every check
// value (a file changed after writing is refused), the receipt file's chain and the receipt
// number's authenticity.  Nothing is printed from a place that fails.

struct LeituraRecibo {
    QString mensagem;    // message code of a refusal, empty when the receipt was read
    QStringList valores; // its placeholders
    bool cancelada = false;
    QString arquivoEntrega; // full path of the delivery file found
    ReciboEntrega recibo;

    bool lido() const { return mensagem.isEmpty() && !cancelada; }
};

// Reads the place.  `cancelada` is asked before each line of the delivery file; a read error
// goes to the shared error dialog, whose retry reads again.
LeituraRecibo LeRecibo(const QString& local, const std::function<bool()>& cancelada = {});

// The delivery file's own checks, as every reception makes them: the header's tag and check
// value (bound to the file's name), each line's check value in the running chain, the chain
// at the receipt block equal to the header's file value, the chain quoted in "R9" and the
// block's four lines.  The declaration's part of *recibo is filled from the receipt block.
// False when the file fails; *cancelada is set when `cancelada` stopped the reading.
bool ConfereArquivoEntrega(const QByteArray& bytes, const QString& nomeArquivo, ReciboEntrega* recibo,
                           const std::function<bool()>& cancelada = {}, bool* foiCancelada = nullptr);

// The 12 digits a rectifying declaration quotes: the file value and two check digits.
QString NumeroReciboParaRetificar(const QString& valorArquivo);
