#pragma once

// The data part of loading the working database, shared by the program's main window and
// the command-line tool: opens the database, checks its version, finishes interrupted
// operations, creates the folder of written declarations and loads the dictionary.
// Returns false when the program must end (the user has been told why).
bool CarregaBancoDeTrabalho();
