#pragma once

#include <QSqlDatabase>
#include <QString>

// The working database: one connection, opened once at start-up and shared by the whole
// program.

QSqlDatabase Banco();
bool BancoAberto();
void FechaBanco();

// Opens a database file as the program's connection, with foreign keys (and so the
// cascading deletes) switched on.  Used by AbreBanco once the workgroup has accepted the
// credentials; tests open their own copies with it.
bool AbreArquivoBanco(const QString& caminho);

// Error numbers of the workgroup layer.
inline constexpr int ErroGrupoTrabalhoIlegivel = 3028;
inline constexpr int ErroCredenciaisRecusadas = 3029;

// Checks the workgroup file of a directory against the credentials.  An empty file name
// does nothing and returns 0; a missing file shows "999994" with its path and returns 1;
// otherwise 0 when the credentials are accepted, else the error number.
int CriaWorkspace(const QString& diretorio, const QString& nomeGrupoTrabalho,
                  const QString& usuario, const QString& senha);

// Opens the working database (in the folder of the user's files) through the workgroup file with
// the program's credentials.  When the workgroup refuses, the user has been told why and false is
// returned; the caller ends the program.  A database file that cannot be opened is left to
// the version check of HEADER.
bool AbreBanco();
// Starts the workgroup check of AbreBanco on a thread of its own, once the program's
// credentials are built, so that it runs beside the database file's check.
void AntecipaAberturaBanco();

// Creates the working database from the template when it is missing.  Returns false
// only when it is missing and could not be created.
bool CriaBancoSeAusente();

// Checks the working database before it is opened.  A file held by another process gives
// "993356"; a damaged file is recovered into a new working database and the damaged one is
// kept beside it under another name; any other failure is reported.  Start-up goes on in
// every case.
void ReparaBanco();
