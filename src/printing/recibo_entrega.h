#pragma once

#include "base/moeda.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>

// What a printed delivery receipt says: the declaration's identification and totals, taken
// from the receipt block of the delivery file, and what the reception wrote in the receipt
// file (the moment, the receipt number and, for a late delivery, the notice).  The reader of
// the two files fills it; the printout only draws it.

// A late-delivery notice ("NC" line of the receipt file).
struct NotificacaoLancamento {
    QString modelo = QStringLiteral("0"); // "1", "2" or "3"; anything else: no late delivery
    QString mesesAtraso;                   // two digits
    Moeda multa;                           // the fine to print
    QString indicadorMulta;                // "0": a percentage of the declared amount; else the minimum fine
    QDate vencimento;                      // due date of payment
    Moeda valorAPagar;                     // amount to pay by the due date
    QDate periodoApuracao;
    QDate prazoFinalEntrega;
    QString matriculaAuditor;
    QString local;
    QString nomeAuditor;
    QString cargoAuditor;
    QString codigoLocal;      // 7 digits
    QString codigoMunicipio;  // 4 digits
    int percentual = 0;       // "VC" line: the percentage of the fine
    Moeda valorVC;            // "VC" line: not printed
    QString textoMC;          // "MC" line: not printed

    bool existe() const {
        return modelo == u"1" || modelo == u"2" || modelo == u"3";
    }
    bool multaMinima() const { return indicadorMulta != u"0"; }
};

// Totals of one tax group ("REC001"), in cents.
struct TotaisGrupoRecibo {
    qint64 debitos = 0;
    qint64 saldoAPagar = 0;
    qint64 terceiroValor = 0;
};

struct ReciboEntrega {
    // Identification record of the receipt block.
    QString cnpj;             // 14 digits
    QString nomeEmpresarial;
    QString sofg;             // "aaaass"
    bool retificadora = false;
    QString reciboRetificado; // 12 digits, "000000000000" when none
    QString situacaoEspecial; // "0" to "6"
    QString dataEvento;       // "ddmmaaaa", "00000000" when none
    qint64 totalDebitos = 0;  // cents
    QString numeroControle;   // 14 digits: the notice's number
    // "REC001": tax groups 1 to 12 in the order of the group list.
    std::array<TotaisGrupoRecibo, 12> grupos{};
    // "REC002": the representative.
    QString nomeRepresentante;
    QString cpfRepresentante;
    QString dddTelefone;
    QString telefone;
    QString ramal;
    QString dddFax;
    QString fax;
    QString email;

    // The delivery file's check value (header positions 102 to 111) and the 12-digit number
    // a rectifying declaration must quote (that value and its two check digits).
    QString valorArquivo;
    QString reciboParaRetificar;

    // Reception: empty when the place held only the delivery file.
    QString numeroRecibo;   // 10 digits
    QString marcaRecibo;    // "REC": received over the Internet
    QDate dataRecepcao;
    QTime horaRecepcao;
    QString certificado;    // the signing certificate's holder (CPF or CNPJ), trimmed; may be empty
    QString agenteReceptor; // the receiving agent's name (a setting)

    NotificacaoLancamento notificacao;

    bool recebida() const { return !numeroRecibo.isEmpty(); }
};
