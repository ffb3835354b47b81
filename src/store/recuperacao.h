#pragma once

#include <QString>

struct ResultadoRecuperacao {
    bool concluida = false;
    int linhasPerdidas = 0;   // rows that could not be read or no longer fit
    QString descricao;        // why it failed
};

// Builds a new database at destino from the template and copies into it every row of the
// damaged file that can still be read and still fits (a debt whose declaration was lost
// is left out).  The tables are read through the engine by key ranges: a damaged page costs
// its own rows, not the rest of its table.  The damaged file is only read.
ResultadoRecuperacao RecuperaBanco(const QString& danificado, const QString& modelo,
                                   const QString& destino);
