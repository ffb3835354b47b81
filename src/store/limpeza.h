#pragma once

// Row states of DECLARACAO (In_Operacao).
namespace EstadoOperacao {
inline constexpr int Normal = 0;
inline constexpr int CriadaPorRestauracao = 1;   // restore or import in progress
inline constexpr int CriadaSubstituindo = 2;     // complete; In_Decla_Excluida still to delete
inline constexpr int CriadaPorImportacao = 3;
inline constexpr int EmCriacao7 = 7;
inline constexpr int EmCriacao9 = 9;
inline constexpr int MarcadaParaSubstituicao = 999;
} // namespace EstadoOperacao

// Finishes or undoes what an interrupted import or restore left behind.  Each row is
// handled in its own transaction; a row that fails stays for the next start-up.
void LimpaOperacoesPendentes();

// Marks a declaration for replacement by another (state 999).
void MarcaDeclaracaoExistente(int idDeclaracao, int idSubstituta);
// Returns the declaration that the given one was to replace to normal state.
void DesmarcaDeclaracaoExistente(int idSubstituta);
