#include "store/corpos_registros.h"

#include <algorithm>

namespace {

constexpr qsizetype TamanhoPagina = qsizetype(1) << 16;

} // namespace

QStringView CorposDosRegistros::Paginas::guarda(QStringView texto) {
    if (texto.size() > m_livres) {
        const qsizetype tamanho = std::max(TamanhoPagina, texto.size());
        m_paginas.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(tamanho)));
        m_livre = m_paginas.back().get();
        m_livres = tamanho;
    }
    char16_t* const destino = m_livre;
    std::copy(texto.utf16(), texto.utf16() + texto.size(), destino);
    m_livre += texto.size();
    m_livres -= texto.size();
    return QStringView(destino, texto.size());
}

CorposDosRegistros::DaFicha& CorposDosRegistros::daFicha(const QString& ficha, const LinhasEmBloco& bloco) {
    std::unique_ptr<DaFicha>& daFicha = m_fichas[{ficha, &bloco}];
    if (!daFicha)
        daFicha = std::make_unique<DaFicha>(bloco.size());
    return *daFicha;
}

const CorposDosRegistros::DaFicha* CorposDosRegistros::achada(const QString& ficha,
                                                              const LinhasEmBloco* bloco) const {
    const auto achada = m_fichas.find({ficha, bloco});
    return achada == m_fichas.end() ? nullptr : achada->second.get();
}

CorposDosRegistros::Paginas& CorposDosRegistros::novasPaginas() {
    const std::lock_guard trava(m_guarda);
    return *m_paginas.emplace_back(std::make_unique<Paginas>());
}
