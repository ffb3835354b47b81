#pragma once

#include <QString>
#include <optional>

// The receipt scrambler as the program reaches it: the Varnel library, loaded at run time
// from the program directory, with the key of the settings file.  Every failure comes back
// as a value the caller can turn into a message; none of them ends the program.

enum class ErroVarnel {
    Nenhum,
    BibliotecaAusente,       // no file of the library's name in the program directory
    BibliotecaInvalida,      // a file of that name that is no loadable library
    FuncaoAusente,           // a library without the scrambler's function
    ChaveInvalida,           // the settings' key is not a number from 0 to 255
    CodificacaoIndisponivel, // no Windows-1252 converter on this system
    CaractereForaDaPagina,   // a character the Windows-1252 code page does not have
    TextoLongo,              // more than 32,767 characters, refused whole
    FalhaBiblioteca,         // any other status of the library
};

struct ResultadoVarnel {
    std::optional<QString> texto; // set exactly when erro is Nenhum
    ErroVarnel erro = ErroVarnel::Nenhum;
    QString detalhe; // path, loader's words or status, for the message
};

// Settings file group and key of the scramble key; a missing key means the library's
// default.  The value is written in decimal ("167") or in hexadecimal ("0xA7").
inline const QString ChaveConfiguracaoEmbaralhamento = QStringLiteral("Recibo/ChaveEmbaralhamento");

// Full path of the library in the program directory.
QString CaminhoVarnel();

// The key of the settings, or nothing when its value is invalid.
std::optional<unsigned char> LeChaveEmbaralhamento();

// Scrambles or unscrambles strTexto (the same operation does both): the result has its
// length and its order.
ResultadoVarnel Criptografia(const QString& strTexto);

// A sentence in the program's language about the failure, detail included.
QString DescricaoErroVarnel(const ResultadoVarnel& resultado);
