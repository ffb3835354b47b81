#pragma once

#include "printing/recibo_entrega.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The receipt file ("*.rec") the reception writes beside a delivery file: text lines in
// Windows-1252, each ending in the 10-digit check value of its content.  The check values
// form one chain: the state starts at 0 and each checked line's content moves it on
// (Crc32 from the state); unlike the delivery file, the value itself stays out of the chain.
//
//   line 1 (26)   16 characters of the reception's own
//   line 2 (131)  reception date ddmmaaaa at 17, time hhmmss at 25, receipt number at 60 (10),
//                 the signing certificate's holder at 78 (14, blank when unsigned)
//   "NC" (262)    a late-delivery notice
//   "VC" (28)     the fine's percentage at 3 (2) and an amount in cents at 5 (14)
//   "MC" (262)    a text at 8 (245)
//   "TC" (58)     the last line
//
// Lines with another beginning between line 2 and "TC" are passed over unchecked.

// The 10-digit check value of a receipt line's content, moving the chain's state on.
QString CalcHash10Recibo(const QByteArray& conteudo, quint32& estado);

// What the reception puts in a receipt file.
struct DadosArquivoRecibo {
    QString cnpj;           // the declarant, from the delivery file
    QString valorArquivo;   // the delivery file's check value
    QDateTime recepcao;     // to the second
    QString numeroRecibo;   // 10 digits
    QString certificado;    // CPF or CNPJ of the signing certificate, empty when unsigned
    NotificacaoLancamento notificacao; // written when notificacao.existe()
};

// The receipt file's bytes, CR LF line ends, every check value in place.
QByteArray MontaArquivoRecibo(const DadosArquivoRecibo& dados);

// What a receipt file says, once it has passed every check.
struct ConteudoRecibo {
    QString numeroRecibo;
    QDate dataRecepcao;
    QTime horaRecepcao;
    QString certificado;
    NotificacaoLancamento notificacao;
};

// Reads and checks a receipt file.  The message code of a refusal goes to *mensagem:
// "990095" for a malformed first line, second line or trailer right after it, "990020" for a
// wrong check value or a malformed record.  An empty file, or one whose first line is empty,
// reads as no receipt at all (nothing in *conteudo, true).
bool LeArquivoRecibo(const QByteArray& bytes, ConteudoRecibo* conteudo, QString* mensagem);
