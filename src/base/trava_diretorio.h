#pragma once

#include <QString>
#include <memory>

// Keeps a second program or tool out of a program directory.  The lock is an operating-system
// lock on a file of the directory, so it is free again the moment its holder ends, however it
// ends (a crash or a kill included): a file left behind, empty or with any text, never locks
// the directory.  The holder's process id is written into the file for people only.
class TravaDiretorio {
public:
    enum class Resultado {
        Obtida,  // this process holds the directory
        Ocupada, // another process holds it
        Falhou,  // the lock file cannot be created or opened (a read-only directory)
    };

    // Tries once, without waiting.  On Obtida, trava holds the lock until it is destroyed.
    static Resultado obtem(const QString& caminho, std::unique_ptr<TravaDiretorio>& trava);

    ~TravaDiretorio();
    TravaDiretorio(const TravaDiretorio&) = delete;
    TravaDiretorio& operator=(const TravaDiretorio&) = delete;

    const QString& caminho() const { return m_caminho; }

private:
    TravaDiretorio(const QString& caminho, int descritor);

    QString m_caminho;
    int m_descritor = -1;
};
