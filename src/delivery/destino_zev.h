#pragma once

#include "delivery/escritor_zev.h"

#include <QSqlRecord>
#include <QString>

// Where the declaration file goes, and the writing of one declaration to its destination.

// Names of one write.  With the program's own location the file goes into a folder of its
// own under "Declaracoes Gravadas"; with a chosen folder (a removable volume) straight into
// that folder.
struct NomesGravacao {
    QString arquivo;         // "<CNPJ>-BRAXS14-<aaaass>-ORIGI|RETIF[-<situação>].dec"
    QString recibo;          // the same name ending in "rec"
    QString pastaBase;       // "<data folder>/Declaracoes Gravadas" (own location only)
    QString pastaDeclaracao; // the folder examined and written into
    QString destino;         // full path of the file
    bool localPrograma = true;
};

// The file name of a declaration.
QString NomeArquivoZEV(const QString& cnpj, const QString& sofg, bool retificadora,
                       const QString& situacaoEspecial);
// Names for a declaration row (DECLARACAO columns); `unidade` empty means the program's own
// location.
NomesGravacao MontaNomesGravacao(const QSqlRecord& declaracao, const QString& unidade);

// What the destination holds (all entries, hidden ones included).
enum class AchadoDestino {
    Ilegivel,       // cannot be read
    Vazio,          // no entries: the file can be written
    SoODestino,     // only the declaration's own file: it may be replaced
    DestinoERecibo, // the file and its receipt: a transmitted declaration
    DestinoEOutro,  // the file and one other entry
    Ocupado,        // other entries without the file, or three or more
};
AchadoDestino ClassificaDestino(const QString& pasta, const QString& arquivo);

// True when a file or folder of that name exists (hidden and read-only ones included).
bool ExisteArquivo(const QString& caminho);

enum class ResultadoGravacao {
    Gravada,
    NaoGravada,       // the write ended (the user declined, or the destination was taken)
    FalhaArquivo,     // the disk, the file or the database failed and was not retried
    Cancelada,        // Cancel at an unreadable destination: the dialog stops its list
    RegistroInvalido, // a faulty record: the caller closes the database and ends the program
};

// Writes the declaration with this identifier: names, destination check (with its questions),
// the file itself through a save file (an interrupted write leaves no file behind), and the
// closing message.  `unidade` empty is the program's own location.  The path written goes
// to *caminho when given.
ResultadoGravacao GravarDisqueteZEV(int idDeclaracao, const QString& unidade = {},
                                    ObservadorGravacao* observador = nullptr,
                                    QString* caminho = nullptr, LinhasDaDeclaracao* lidas = nullptr);
