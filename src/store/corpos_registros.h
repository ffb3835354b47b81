#pragma once

#include "store/linhas_em_bloco.h"

#include <QString>
#include <QStringView>

#include <map>
#include <mutex>
#include <memory>
#include <utility>
#include <vector>

// The fields of the delivery file's records (all of a record but its key), as the measuring
// of a verification made them, by sheet and row.  A run that verifies a declaration and then
// writes it keeps them, so that the write takes each record's fields instead of making them
// again.  One thread fills them; others read them once it is done.
class CorposDosRegistros {
public:
    // Room for the texts of the fields, for one thread that keeps them: pages that never
    // move, each filled before the next is taken.
    class Paginas {
    public:
        // A copy of the text, valid as long as the pages.
        QStringView guarda(QStringView texto);

    private:
        std::vector<std::unique_ptr<char16_t[]>> m_paginas;
        char16_t* m_livre = nullptr;
        qsizetype m_livres = 0;
    };

    // The fields of one sheet's records, for the rows of one block.  Threads may keep the
    // fields of different rows at once.
    class DaFicha {
    public:
        explicit DaFicha(qsizetype linhas) : m_corpos(size_t(linhas)) {}
        // The fields kept for a row; a null view when none were.
        QStringView corpo(qsizetype linha) const {
            return linha >= 0 && linha < qsizetype(m_corpos.size()) ? m_corpos[size_t(linha)] : QStringView();
        }
        // corpo lies in pages of the same CorposDosRegistros.
        void guarda(qsizetype linha, QStringView corpo) {
            if (linha >= 0 && linha < qsizetype(m_corpos.size()))
                m_corpos[size_t(linha)] = corpo;
        }

    private:
        std::vector<QStringView> m_corpos;
    };

    // Where to keep a sheet's fields for the rows of a block (made on the first call); not
    // while threads keep fields.
    DaFicha& daFicha(const QString& ficha, const LinhasEmBloco& bloco);
    // The fields kept for a sheet's rows of a block; null when none were.
    const DaFicha* achada(const QString& ficha, const LinhasEmBloco* bloco) const;
    // Pages for one more thread; they live as long as this.  Any thread may ask.
    Paginas& novasPaginas();

private:
    std::map<std::pair<QString, const LinhasEmBloco*>, std::unique_ptr<DaFicha>> m_fichas;
    std::mutex m_guarda;
    std::vector<std::unique_ptr<Paginas>> m_paginas;
};
