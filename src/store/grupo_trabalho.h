#pragma once

#include "base/configuracao.h"

#include <QString>

// The workgroup file guards the working database: it holds a salted hash of the user name
// and password that the program builds at start-up, and opening the database checks them.

struct Credenciais {
    QString usuario;   // 8 characters
    QString senha;     // 9 characters
    bool completas() const { return usuario.size() == 8 && senha.size() == 9; }
};

// Builds the credentials from the alphabet of the 26 lower-case letters followed by five
// digits, taking the characters at the configured 1-based indices, upper-cased.  Indices
// out of range leave the credentials incomplete.
Credenciais MontaCredenciais(const ConfiguracaoCredenciais& configuracao);

// Builds the program's credentials once, from the program directory's settings.
void MontaCredenciais();
const Credenciais& CredenciaisPrograma();

enum class ConferenciaGrupoTrabalho { Aceita, Recusada, Ilegivel };

// Writes a new workgroup file for the credentials (fresh salt).
bool GravaGrupoTrabalho(const QString& caminho, const Credenciais& credenciais);
ConferenciaGrupoTrabalho ConfereGrupoTrabalho(const QString& caminho,
                                              const Credenciais& credenciais);

// Starts the same check on a thread of its own: deriving the hash takes tens of milliseconds,
// which the rest of the start-up (the database file's check) covers.  The next
// ConfereGrupoTrabalho of the same file with the same credentials takes its answer.
void AntecipaConferenciaGrupoTrabalho(const QString& caminho, const Credenciais& credenciais);
