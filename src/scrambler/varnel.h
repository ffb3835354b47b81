#pragma once

/*
 * Varnel: the receipt scrambler, a shared library of its own.
 *
 * File name: libVarnel.so, in the program directory.  The program loads it at run time by
 * that name and resolves VarnelCriptografia, the one function it exports.  It needs no other
 * library, not even the C runtime's.
 *
 * Texts are single-byte Windows-1252 text: one byte per character, the byte being the
 * character's code-page value (0 to 255).  Each byte is XORed with the key byte, so the
 * result keeps the length and the order of the input and the same call both scrambles and
 * unscrambles.
 *
 * Receipt files: the key is the same value wherever receipt files are scrambled, by the
 * program and by whoever produces the files it reads.  The default is VarnelChaveDefault
 * (0xA7 = 167); the program reads the key from its settings file, so the library takes
 * it as a parameter instead of keeping one of its own.
 */

#include <stddef.h>

#ifdef VARNEL_COMPILANDO
#define VARNEL_EXPORTA __attribute__((visibility("default")))
#else
#define VARNEL_EXPORTA
#endif

#define VARNEL_NOME_ARQUIVO "libVarnel.so"
#define VARNEL_NOME_FUNCAO "VarnelCriptografia"

enum {
    /* The key of receipt files unless the settings name another. */
    VarnelChaveDefault = 0xA7,
    /* The original counters were 16-bit signed integers: longer texts are refused whole. */
    VarnelTamanhoMaximo = 32767
};

enum VarnelStatus {
    VarnelOk = 0,
    VarnelErroPonteiroNulo = 1,
    VarnelErroTamanho = 2 /* more than VarnelTamanhoMaximo bytes; nothing is written */
};

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Writes tamanho bytes to saida, each the byte of entrada at the same place XORed with
 * chave.  saida may be entrada itself (scrambling in place) but must not overlap it
 * otherwise.  Returns VarnelOk, or an error status with saida left untouched.  A null
 * pointer is an error even for an empty text.
 */
VARNEL_EXPORTA int VarnelCriptografia(const unsigned char* entrada, size_t tamanho,
                                      unsigned char* saida, unsigned char chave);

typedef int (*VarnelCriptografiaFuncao)(const unsigned char* entrada, size_t tamanho,
                                        unsigned char* saida, unsigned char chave);

#ifdef __cplusplus
}

#include <string>
#include <string_view>
#include <utility>

/*
 * The scrambler as the program uses it: one operation on a whole text.  It holds only the
 * function to call and the key, so callers that load the library at run time hand it the
 * resolved function, and callers that link the library hand it &VarnelCriptografia.
 */
class CCriptografa {
public:
    explicit CCriptografa(VarnelCriptografiaFuncao funcao, unsigned char chave = VarnelChaveDefault)
        : m_funcao(funcao), m_chave(chave) {}

    // The scrambled (or unscrambled) strTexto in resultado, same length; on an error status
    // resultado is empty.
    int Criptografia(std::string_view strTexto, std::string& resultado) const {
        resultado.clear();
        if (m_funcao == nullptr)
            return VarnelErroPonteiroNulo;
        std::string saida(strTexto.size(), '\0');
        // An empty string_view may carry a null pointer; the library refuses those.
        static const char vazio = '\0';
        const char* entrada = strTexto.data() != nullptr ? strTexto.data() : &vazio;
        const int status =
            m_funcao(reinterpret_cast<const unsigned char*>(entrada), strTexto.size(),
                     reinterpret_cast<unsigned char*>(saida.data()), m_chave);
        if (status == VarnelOk)
            resultado = std::move(saida);
        return status;
    }

private:
    VarnelCriptografiaFuncao m_funcao;
    unsigned char m_chave;
};

#endif
