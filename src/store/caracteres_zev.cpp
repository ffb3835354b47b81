#include "store/caracteres_zev.h"

#include <QStringEncoder>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QString Acentuadas = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝàáâãäçèéêëìíîïñòóôõöùúûüýÿ");
const QString SemAcento = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUUYaaaaaceeeeiiiinooooouuuuyy");

// Code of a character in Windows-1252, or -1.  Codes 128 to 159 of that code page stand for
// characters beyond Latin-1; both modes refuse them, so every character above U+00FF (and
// the C1 controls) can simply count as refused.
int CodigoWindows1252(QChar c) {
    const char16_t u = c.unicode();
    return u <= 0xFF ? int(u) : -1;
}

bool ValidoModo1(int codigo) {
    return codigo >= 32 && codigo <= 122 && !(codigo >= 34 && codigo <= 37) &&
           !(codigo >= 91 && codigo <= 93);
}

bool ValidoModo2(int codigo) {
    auto entre = [codigo](int de, int ate) { return codigo >= de && codigo <= ate; };
    return codigo >= 32 && !entre(34, 37) && codigo != 59 && codigo != 61 && !entre(91, 93) &&
           !entre(123, 191) && !entre(197, 198) && codigo != 208 && !entre(215, 216) &&
           !entre(222, 223) && !entre(229, 230) && codigo != 240 && !entre(247, 248) &&
           codigo != 254;
}

// The list is searched without regard to case, so a small letter may match a capital of the
// list; the upper-casing that follows makes the two the same.
QChar Dobra(QChar c) {
    if (c.unicode() < 0xC0)   // below the first accented letter: nothing to fold
        return c;
    for (qsizetype i = 0; i < Acentuadas.size(); ++i)
        if (Acentuadas.at(i) == c || Acentuadas.at(i).toUpper() == c.toUpper())
            return SemAcento.at(i);
    return c;
}

#if defined(__SSE2__)
// Which of eight plain units lie between two codes, both included.
__m128i EntreCodigos(__m128i v, short de, short ate) {
    return _mm_and_si128(_mm_cmpgt_epi16(v, _mm_set1_epi16(short(de - 1))),
                         _mm_cmplt_epi16(v, _mm_set1_epi16(short(ate + 1))));
}
#endif

} // namespace

bool TestaCaracterValido(QString& texto, int modo) {
    if (modo == 2) {
        // Whole lines of a file go through here: the codes are decided once.
        static const std::array<bool, 256> validos = [] {
            std::array<bool, 256> tabela{};
            for (int codigo = 0; codigo < 256; ++codigo)
                tabela[size_t(codigo)] = ValidoModo2(codigo);
            return tabela;
        }();
        const char16_t* unidade = reinterpret_cast<const char16_t*>(texto.constData());
        const char16_t* const fim = unidade + texto.size();
#if defined(__SSE2__)
        // Eight plain units at a time, with the same test as the table; a group with any other
        // unit goes one by one.
        for (; fim - unidade >= 8; unidade += 8) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unidade));
            const __m128i acima = _mm_subs_epu16(v, _mm_set1_epi16(0x7F)); // zero when plain
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(acima, _mm_setzero_si128())) != 0xFFFF) {
                if (std::any_of(unidade, unidade + 8, [](char16_t u) { return u > 0xFF || !validos[u]; }))
                    return false;
                continue;
            }
            const auto igual = [&v](short codigo) { return _mm_cmpeq_epi16(v, _mm_set1_epi16(codigo)); };
            const __m128i recusados = _mm_or_si128(
                _mm_or_si128(_mm_andnot_si128(EntreCodigos(v, 32, 122), _mm_set1_epi16(-1)),
                             _mm_or_si128(EntreCodigos(v, 34, 37), EntreCodigos(v, 91, 93))),
                _mm_or_si128(igual(59), igual(61)));
            if (_mm_movemask_epi8(recusados) != 0)
                return false;
        }
#endif
        return std::none_of(unidade, fim, [](char16_t u) { return u > 0xFF || !validos[u]; });
    }

    // Plain characters need no folding: each one's test and its capital are decided once, so
    // that a line of them is a run of lookups.
    struct Simples {
        std::array<char16_t, 128> maiuscula{};
        std::array<bool, 128> valido{};
    };
    static const Simples simples = [] {
        Simples tabela;
        for (char16_t u = 0; u < 128; ++u) {
            tabela.maiuscula[u] = u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
            tabela.valido[u] = ValidoModo1(u);
        }
        return tabela;
    }();
    bool valido = true;
    const auto umaUnidade = [&valido](char16_t& unidade) {
        if (const char16_t u = unidade; u < 0x80) {
            valido &= simples.valido[u];
            unidade = simples.maiuscula[u];
            return;
        }
        QChar c = Dobra(QChar(unidade));
        if (!ValidoModo1(CodigoWindows1252(c)))
            valido = false;
        // One character for one: a folded record keeps its length even when it is refused.
        if (c.unicode() < 0x80) {
            unidade = simples.maiuscula[c.unicode()];
            return;
        }
        const QChar maiuscula = c.toUpper();
        if (!maiuscula.isSurrogate())
            c = maiuscula;
        unidade = c.unicode();
    };
    char16_t* unidade = reinterpret_cast<char16_t*>(texto.data());
    char16_t* const fim = unidade + texto.size();
#if defined(__SSE2__)
    // Eight units at a time when all are plain, with the same test and capitals as the
    // tables: most of a record is plain.  A group with any other one goes one by one.
    for (; fim - unidade >= 8; unidade += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(unidade));
        const __m128i acima = _mm_subs_epu16(v, _mm_set1_epi16(0x7F)); // zero when plain
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(acima, _mm_setzero_si128())) != 0xFFFF) {
            std::for_each(unidade, unidade + 8, umaUnidade);
            continue;
        }
        const __m128i recusados =
            _mm_or_si128(_mm_andnot_si128(EntreCodigos(v, 32, 122), _mm_set1_epi16(-1)),
                         _mm_or_si128(EntreCodigos(v, 34, 37), EntreCodigos(v, 91, 93)));
        valido = valido && _mm_movemask_epi8(recusados) == 0;
        v = _mm_sub_epi16(v, _mm_and_si128(EntreCodigos(v, u'a', u'z'), _mm_set1_epi16(u'a' - u'A')));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(unidade), v);
    }
#endif
    std::for_each(unidade, fim, umaUnidade);
    return valido;
}

bool TextoGravavel(QStringView texto, QChar* recusado) {
    // Plain characters are decided once; the folding rules matter only above them.
    static const std::array<bool, 128> ascii = [] {
        std::array<bool, 128> tabela{};
        for (int c = 0; c < 128; ++c) {
            QString um{QChar(char16_t(c))};
            QString dois = um;
            tabela[size_t(c)] = TestaCaracterValido(um, 1) && TestaCaracterValido(dois, 2);
        }
        return tabela;
    }();
    for (const QChar original : texto) {
        if (original.unicode() < 128) {
            if (ascii[original.unicode()])
                continue;
            if (recusado)
                *recusado = original;
            return false;
        }
        QString dobrado(original);
        if (TestaCaracterValido(dobrado, 1) && TestaCaracterValido(dobrado, 2))
            continue;
        if (recusado)
            *recusado = original;
        return false;
    }
    return true;
}

QByteArray TextoWindows1252(const QString& texto, bool* ok) {
    // One encoder for every line of a file: made once, its error cleared before each use.
    thread_local QStringEncoder codificador("windows-1252", QStringConverter::Flag::Stateless);
    codificador.resetState();
    QByteArray bytes;
    if (codificador.isValid())
        bytes = codificador.encode(texto);
    if (ok)
        *ok = codificador.isValid() && !codificador.hasError() && bytes.size() == texto.size();
    return bytes;
}
