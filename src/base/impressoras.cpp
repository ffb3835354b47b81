/*
 * Holds the printer source in a function-local static that InstalaFonteImpressoras replaces. With
 * no source installed, ImpressorasDoSistema gives the struct's defaults, no printers and PDF
 * output, which ExisteImpressoraInstalada counts as able to print.
 */
#include "base/impressoras.h"

namespace {

FonteImpressoras& FonteAtual() {
    static FonteImpressoras fonte;
    return fonte;
}

} // namespace

bool ExisteImpressoraInstalada(const ImpressorasDisponiveis& disponiveis) {
    return disponiveis.arquivoPdf || !disponiveis.impressoras.isEmpty();
}

void InstalaFonteImpressoras(FonteImpressoras fonte) {
    FonteAtual() = std::move(fonte);
}

ImpressorasDisponiveis ImpressorasDoSistema() {
    const FonteImpressoras& fonte = FonteAtual();
    return fonte ? fonte() : ImpressorasDisponiveis{};
}
