#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// Settings of BRAXSemestral14.ini.  Values that must not live in code (the pieces the
// workgroup credentials are built from, addresses, keys) are read here.
//
// The program directory's file holds them all.  An installed program also has a settings file
// in the user's data folder: what the user may change is read there first, then in the
// installed file; the credentials are read in the installed file only, since they must match
// the installed workgroup file.

struct ConfiguracaoCredenciais {
    QString digitosAlfabeto;     // five digits appended to the 26 lower-case letters
    QList<int> indicesUsuario;   // eight 1-based indices into the alphabet
    QList<int> indicesSenha;     // nine 1-based indices into the alphabet
};

// A setting the user may change ("Secao/Chave"): from the user's settings file, else from the
// installed one; an invalid value when neither has it.
QVariant LeConfiguracao(const QString& chave);

// Writes the user's settings file, when missing, as a copy of the installed one without the
// credentials.  False when it cannot be written.
bool CriaConfiguracaoUsuario(const QString& arquivoInstalado, const QString& arquivoUsuario);

// Reads the credential settings of a settings file.
ConfiguracaoCredenciais LeConfiguracaoCredenciais(const QString& arquivoConfiguracao);

// The authority's web address, shown and opened by the about box and the help menu.
QString EnderecoInternetZEV();

// The key that authenticates receipt numbers (the reception makes them with it, the program
// checks them).  Empty when the settings lack it: no receipt is then taken as authentic.
QByteArray ChaveAutenticacaoRecibo();

// The receiving agent's name printed on a receipt's reception block.
QString AgenteReceptor();
