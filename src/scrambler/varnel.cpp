#define VARNEL_COMPILANDO
#include "varnel.h"

// Plain C-style code on purpose: nothing here may pull in the C++ or C runtime, so the
// library depends on no other library.

extern "C" int VarnelCriptografia(const unsigned char* entrada, size_t tamanho,
                                  unsigned char* saida, unsigned char chave) {
    if (entrada == nullptr || saida == nullptr)
        return VarnelErroPonteiroNulo;
    if (tamanho > VarnelTamanhoMaximo)
        return VarnelErroTamanho;
    // Front to back, one byte at a time, so that saida == entrada works.
    for (size_t i = 0; i < tamanho; ++i)
        saida[i] = static_cast<unsigned char>(entrada[i] ^ chave);
    return VarnelOk;
}
