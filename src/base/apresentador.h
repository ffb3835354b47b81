#pragma once

#include <QString>

// Everything the program asks or tells the user in a box goes through one presenter.  The
// program installs one that shows message boxes; tests install a scripted one.
//
// Button sets and icons follow the usual box constants, added together:
namespace Botoes {
inline constexpr int OK = 0;
inline constexpr int OKCancelar = 1;
inline constexpr int AbortarRepetirIgnorar = 2;
inline constexpr int SimNaoCancelar = 3;
inline constexpr int SimNao = 4;
inline constexpr int RepetirCancelar = 5;
inline constexpr int Critico = 16;
inline constexpr int Pergunta = 32;
inline constexpr int Exclamacao = 48;
inline constexpr int Informacao = 64;
inline constexpr int ModalSistema = 4096;
} // namespace Botoes

// The button a box was closed with.
namespace Resposta {
inline constexpr int OK = 1;
inline constexpr int Cancelar = 2;
inline constexpr int Abortar = 3;
inline constexpr int Repetir = 4;
inline constexpr int Ignorar = 5;
inline constexpr int Sim = 6;
inline constexpr int Nao = 7;
} // namespace Resposta

class Apresentador {
public:
    virtual ~Apresentador() = default;
    // Shows text with the given buttons and icon under the given caption and returns the
    // button pressed (a Resposta value).
    virtual int mostra(const QString& texto, int botoes, const QString& titulo) = 0;
};

// The presenter in use; never null.  Without one installed, the text goes to standard error
// and the answer is the choice that changes nothing (OK, Cancel, No or Abort).
Apresentador& ApresentadorAtual();
void InstalaApresentador(Apresentador* apresentador);

// What a message shown while the user works in the sheets does to the main window.
class ControleNavegacao {
public:
    virtual ~ControleNavegacao() = default;
    virtual void habilitaNavegacao(bool habilitada) = 0;
    virtual void focaArvore() = 0;
};

ControleNavegacao* NavegacaoAtual();
void InstalaNavegacao(ControleNavegacao* navegacao);
