#pragma once

#include <QString>

// Where the user's files live.  A program run from a folder it may write (a copy of the
// program, the build's folder) keeps every file there, as it always did.  An installed program
// lies in a folder its users cannot write: the working database, the lock file, the settings
// the user may change and "Declaracoes Gravadas" then live in the user's data folder, filled
// on the first start from the installed files, while the read-only files (template database,
// workgroup file, installed settings, help, libraries) stay where they were installed.
// The program, braxs and the local reception all fix their folders here.

// The user's data folder under the desktop's data location (~/.local/share): the program's
// AppDataLocation, named here once so that braxs and the local reception, whose executables
// have other names, find the same folder.
inline const QString NomePastaDadosUsuario = QStringLiteral("BRAXSemestral14");
QString DiretorioDadosUsuario();

// True when this process may create files in the folder.  A folder whose permissions let
// nobody write it counts as read-only for the superuser too: an installed program's folder
// has none of its write bits set.
bool DiretorioGravavel(const QString& diretorio);

// The folder of the user's files for a program directory: the directory itself when it can be
// written, else the user's data folder.
QString CalculaDiretorioDados(const QString& diretorioPrograma);

// Fixes the program directory from the given folder (the executable's, or one named on the
// command line) and the folder of the user's files that goes with it.
void FixaDiretorios(const QString& diretorio);

// Creates the folder of the user's files when missing and, when it is not the program
// directory, the user's settings file from the installed one.  False when the folder cannot be
// created or written; the files already there are never replaced.
bool PreparaDiretorioDados();
QString TextoDiretorioDadosIndisponivel(const QString& diretorio);
