#pragma once

#include <QString>

class QIODevice;

// Importing a declaration file ("*.dec", or a text file in the delivery layout) into the
// working database.  The file is read record by record and every record is checked before it
// is stored; a file with any finding leaves the database as it was and its findings in ERRO.

struct ResultadoImportacao {
    bool importada = false; // the declaration is in the database, complete
    int idDeclaracao = 0;   // its id when imported
    int achados = 0;        // ERRO rows written (findings) when refused
    QString mensagem;       // why it was refused or stopped, for a person (may be empty)
    bool falhaSistema = false; // stopped by the disk or the database, not by the file
};

class ObservadorImportacao {
public:
    virtual ~ObservadorImportacao() = default;
    // Called before each record is read (registro counts the lines consumed, empty lines
    // included) and once more, with registro equal to total, when the new declaration is
    // stored and the one it replaces is about to be deleted.
    virtual void progresso(int registro, int total) {
        Q_UNUSED(registro)
        Q_UNUSED(total)
    }
};

// Imports one file.  The replace question "900010" goes through the presenter (Mensagem).
ResultadoImportacao ImportaArquivoDeclaracao(const QString& caminho,
                                             ObservadorImportacao* observador = nullptr);

// The same for a device that is open for reading (a file, or a buffer in tests).  ERRO is
// emptied first; the current declaration, debt and quota are cleared at the end.
ResultadoImportacao ImportaDeclaracao(QIODevice* arquivo,
                                      ObservadorImportacao* observador = nullptr);
