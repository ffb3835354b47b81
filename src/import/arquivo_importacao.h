#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Line-oriented reading of an import file: single-byte Windows-1252 lines ending in CR LF
// (a bare LF is taken as a line end too).  Lines are never longer than the longest record
// the layout knows, plus a margin: anything beyond is passed over, so a file without line
// ends cannot exhaust memory, and the record's length test reports it.

// Longest line kept (the size of the record buffer); longer lines are cut and marked.
inline constexpr int TamanhoMaximoLinha = 1500;

struct LinhaImportacao {
    QByteArray bytes;      // without CR LF, at most TamanhoMaximoLinha bytes
    bool cortada = false;  // the line was longer than that
    QString texto() const; // decoded from Windows-1252, one character per byte
};

class LeitorImportacao {
public:
    explicit LeitorImportacao(QIODevice* dispositivo) : m_dispositivo(dispositivo) {}

    enum class Situacao { Linha, Fim, Erro };
    Situacao proxima(LinhaImportacao& linha);

private:
    QIODevice* m_dispositivo;
};

// What a first pass over the file finds.
struct ExameArquivo {
    bool legivel = true;       // no read error
    bool temTrailler = false;  // some line begins with "T9"
    int linhasAteTrailler = 0; // lines up to the first trailer, inclusive (all lines without one)
    // A file whose header carries a valid check value was written with the chain of check
    // values; the first line of such a file that breaks the chain (it was changed, removed or
    // added after the file was written), 0 when the chain holds or the file has no seal.
    int quebraDaCadeia = 0;
};
ExameArquivo ExaminaArquivo(QIODevice* dispositivo);

// The decoder of the file's code page is there (Debian's Qt has it through ICU).
bool DecodificadorDisponivel();
