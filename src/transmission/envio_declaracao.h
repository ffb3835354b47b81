#pragma once

#include <QString>
#include <QStringList>

// Handing a written declaration to the transmission program.  The program is not ours: it
// registers itself in "tarvex.ini" (section "Tarvex": "Programa", "Path", "Versao") in the
// system's configuration folders, and the program starts it with the declaration's path.

inline const QString ArquivoConfiguracaoTransmissor = QStringLiteral("tarvex.ini");
// The library a usable installation keeps in its folder.
inline const QString BibliotecaTransmissor = QStringLiteral("PALDOR21.DLL");
// Each value is taken up to this many characters.
inline constexpr int TamanhoMaximoValorTransmissor = 128;

struct ConfiguracaoTransmissor {
    bool registrado = false; // the settings file was found and read
    QString programa;
    QString pasta;
    QString versao;
};

// Where "tarvex.ini" is found: the user's configuration folder first, then the system's
// ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS).  Empty when there is none.
QString LocalizaConfiguracaoTransmissor();

// Reads the settings file.  Values are taken as written (no list or escape syntax: a path may
// hold commas, quotes and blanks), cut to 128 characters; section and keys ignore case.
ConfiguracaoTransmissor LeConfiguracaoTransmissor(const QString& arquivo = LocalizaConfiguracaoTransmissor());

// A version "aaaann..." is usable from 2005 06 up to any version of 2010.
bool VersaoTransmissorUtilizavel(const QString& versao);

// Registered, of a usable version, and its library in its folder.
bool TransmissorInstalado(const ConfiguracaoTransmissor& configuracao);

// What is started: the program and one argument, "<caption>&<path>&BRAX21  ".  The argument
// reaches the program as it stands, whatever blanks, quotes or "&" the caption and path hold
// (no shell ever reads it).
struct ComandoEnvio {
    QString programa;
    QStringList argumentos;
};
ComandoEnvio MontaComandoEnvio(const QString& programa, const QString& legenda, const QString& caminho);

// Starts the command without waiting for it.  False when it could not be started.
bool IniciaEnvio(const ComandoEnvio& comando);

// The other side: the caption and path of the argument a transmission program receives.  The
// path is the longest tail after a "&" that names an existing file, so a caption or a path
// holding "&" still reads right; without one, the text after the first "&".
struct PedidoEnvio {
    bool valido = false; // the argument ends in "&BRAX21"
    QString legenda;
    QString caminho;
};
PedidoEnvio InterpretaPedidoEnvio(const QString& argumento);
