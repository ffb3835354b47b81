#pragma once

#include <QString>
#include <QByteArray>
#include <QList>

// Settings of the program directory's BRAXSemestral14.ini.  Values that must not live in
// code (the pieces the workgroup credentials are built from, addresses) are read here.

struct ConfiguracaoCredenciais {
    QString digitosAlfabeto;     // five digits appended to the 26 lower-case letters
    QList<int> indicesUsuario;   // eight 1-based indices into the alphabet
    QList<int> indicesSenha;     // nine 1-based indices into the alphabet
};

// Reads the credential settings of a settings file.
ConfiguracaoCredenciais LeConfiguracaoCredenciais(const QString& arquivoConfiguracao);

// The authority's web address, shown and opened by the about box and the help menu.
QString EnderecoInternetZEV();

// The key that authenticates receipt numbers (the reception makes them with it, the program
// checks them).  Empty when the settings lack it: no receipt is then taken as authentic.
QByteArray ChaveAutenticacaoRecibo();

// The receiving agent's name printed on a receipt's reception block.
QString AgenteReceptor();
