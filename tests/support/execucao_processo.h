#pragma once

#include <QString>
#include <QStringList>

// A program run to its end, as a user starts it from a shell: its exit code (-1 when it
// crashed or did not end in time) and what it wrote.
struct Execucao {
    int codigo = -1;
    QString saida;
    QString erro;
};

// Runs the program with the arguments (no shell), in this process's environment, and waits
// for it to end.
Execucao Executa(const QString& programa, const QStringList& argumentos);
