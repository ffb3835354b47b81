#pragma once

#include "apresentador_terminal.h"
#include "argumentos.h"

#include <QList>
#include <optional>

// The verbs of braxs, one module each.

struct Execucao {
    ApresentadorTerminal& apresentador;
};

struct Verbo {
    UsoVerbo uso;
    bool usaBanco = true; // needs the program directory's database (and its lock)
    int (*executa)(Execucao&, const Argumentos&) = nullptr;
    bool desenha = false; // draws pages with fonts: needs the graphical side of Qt
};

Verbo VerboListar();
Verbo VerboExemplo();
Verbo VerboVerificar();
Verbo VerboGravar();
Verbo VerboImportar();
Verbo VerboConferir();
Verbo VerboCampo();
Verbo VerboImprimir();
Verbo VerboPendencias();
Verbo VerboRecibo();
Verbo VerboCopia();
Verbo VerboRestaura();

const QList<Verbo>& Verbos();

// Shared by the verbs ------------------------------------------------------------------

// A declaration identifier given on the command line: a number of a declaration in normal
// state.  Tells why otherwise.
std::optional<int> IdentificadorDeclaracao(const QString& texto);
// A whole number within limits, for an option; tells why otherwise.
std::optional<int> NumeroDaOpcao(const Argumentos& argumentos, const QString& nome, int padrao,
                                 int minimo, int maximo);
