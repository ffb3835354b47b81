#pragma once

#include "store/consulta_sql.h"

#include "delivery/controle_zev.h"
#include "delivery/valores_header.h"
#include "store/dicionario.h"
#include "store/linhas_da_declaracao.h"
#include "store/linhas_em_bloco.h"

#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QIODevice;

// The writer of the declaration file ("*.dec"): header, initial data "R01", one record per
// sheet row through the layout dictionary, trailer "T9" and the receipt block, every line
// with its check value and CR LF, in Windows-1252.  It writes into a random-access device
// (a file, or a buffer in tests) and never into the database.

// How a step of the writer ended.
enum class SituacaoEscrita {
    Ok,
    Falha,            // a line could not be written; the file is not complete
    Interrompida,     // the database could not be read and the user gave up
    RegistroInvalido, // a record has an invalid character or length: the program must end
};

// What the write dialog shows while a file is written.  Every method may be left alone.
class ObservadorGravacao {
public:
    virtual ~ObservadorGravacao() = default;
    virtual void titulo(const QString& texto) { Q_UNUSED(texto) }
    virtual void rotulo(const QString& texto) { Q_UNUSED(texto) }
    virtual void progresso(double percentual) { Q_UNUSED(percentual) }
    // Called before each record, so that pending window events run.
    virtual void processaEventos() {}
};

// State of one write.  Positions are 1-based, as the layout counts them: the header takes
// the first 376 bytes and is written last, so sheet records start at byte 377.
struct EstadoGravacaoZEV {
    QIODevice* arquivo = nullptr;
    qint64 posicao = 377;
    int linhas = 0;
    CadeiaControle cadeia;
    QString valorArquivo;   // the chain's text after the trailer
    QString identificacao;  // positions 4-32 of "R01"
    QString totalDebitos;   // header positions 171-184
    QString numeroControle; // header positions 185-198
    ObservadorGravacao* observador = nullptr;
    int idDeclaracao = 0;
    // The rows of each credit and quota table of the declaration, read once, by owner (the
    // debt or the quota) in the order each owner's records are written.  A map: a table read
    // while another's rows are being written must not move them.
    std::map<QString, std::unique_ptr<LinhasPorDono>> linhasPorDono;
    // Reads of the same tables made for the verification just before, ordered here instead
    // of read again; null when there are none.
    LinhasDaDeclaracao* lidas = nullptr;
    // The reads the write made itself where there were none to share.
    std::vector<std::unique_ptr<LinhasEmBloco>> blocosLidos;
    // The header's values, read beside while the records are made; null to read them when
    // the header is written.
    ValoresHeaderAoLado* valoresHeader = nullptr;
};

// Folds and tests a line's content, appends its check value, tests its length against the
// dictionary's and writes it with CR LF at the write position.
SituacaoEscrita Grava_Registro_ZEV(EstadoGravacaoZEV& estado, QString conteudo,
                                   int tamanhoEsperado);

// The records that the program lays out itself.  `declaracao` is the row of the DECLARACAO
// row source (with the representative's columns).
SituacaoEscrita R01_Gravar_DadosIniciais(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao,
                                         int tamanhoEsperado);
SituacaoEscrita Trailler_Gravar(EstadoGravacaoZEV& estado);
SituacaoEscrita Header_Gravar(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao);
SituacaoEscrita Recibo_Gravar(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao,
                              const QList<FichaDicionario>& fichasRecibo);

// "R01" and every sheet record, walking the dictionary's sheets in Nu_Ficha order.
SituacaoEscrita Grava_FICHA_ZEV(EstadoGravacaoZEV& estado, const QList<FichaDicionario>& fichas,
                                const QSqlRecord& declaracao);

// The whole file of a declaration into a device that is open for writing.  The current
// declaration, debt and quota are those of the declaration while it is written and are put
// back afterwards.
// lidas: the reads of the declaration's tables that a verification of this run made.
SituacaoEscrita EscreveDeclaracaoZEV(QIODevice* arquivo, int idDeclaracao,
                                     ObservadorGravacao* observador = nullptr,
                                     LinhasDaDeclaracao* lidas = nullptr);
