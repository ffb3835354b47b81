/*
 * Reads every row of a statement into memory as typed cells, and answers values, orderings and
 * per-owner groupings from them. LeEmBloco steps the statement, takes the column names once and
 * appends each column of each row through acrescenta. Each cell's number holds an integer, a
 * real's bits, or an offset into the block's shared text or byte buffer; valor turns a cell back
 * into a QVariant only when asked. ComparaComoOBanco orders two cells the way the database would.
 * LinhasPorDono groups a block's rows by an owner column in one counting pass, and ordenadas sorts
 * each owner's range with that comparison.
 */
#include "store/linhas_em_bloco.h"

#include <algorithm>
#include <bit>

int LinhasEmBloco::indice(QStringView coluna) const {
    return PosicaoDaColuna(*m_nomes, coluna);
}

QVariant LinhasEmBloco::valor(qsizetype linha, int coluna) const {
    const Celula* c = celula(linha, coluna);
    if (!c)
        return QVariant();
    switch (c->tipo) {
    case Tipo::Nulo:
        return QVariant(QMetaType::fromType<QString>());
    case Tipo::Inteiro:
        return QVariant(qlonglong(c->numero));
    case Tipo::Real:
        // The cell holds the real's bits, as acrescenta stored them, so this gives back the exact
        // double.
        return QVariant(std::bit_cast<double>(c->numero));
    case Tipo::Texto:
        return QVariant(QString(m_textos.data() + c->numero, c->tamanho));
    case Tipo::Bytes:
        // An empty blob reads as a null array, as the connection gives it.
        return QVariant(c->tamanho == 0 ? QByteArray() : m_bytes.mid(c->numero, c->tamanho));
    }
    return QVariant();
}

// The names, texts and bytes are copied whole, so the offsets in the chosen cells still point at
// their values; only the cells are picked. Each index must be below size(). With 3 columns, linhas
// {2, 0} copies cells 6 to 8 and then 0 to 2.
LinhasEmBloco LinhasEmBloco::selecao(const std::vector<qsizetype>& linhas) const {
    LinhasEmBloco selecao;
    selecao.m_nomes = m_nomes;
    selecao.m_textos = m_textos;
    selecao.m_bytes = m_bytes;
    selecao.m_celulas.reserve(linhas.size() * size_t(colunas()));
    for (const qsizetype linha : linhas) {
        const auto inicio = m_celulas.begin() + linha * colunas();
        selecao.m_celulas.insert(selecao.m_celulas.end(), inicio, inicio + colunas());
    }
    return selecao;
}

void LinhasEmBloco::acrescenta(const ComandoDireto& comando, int coluna) {
    // The cell is appended before its type is known, so every path leaves exactly one cell per
    // column, and a null needs nothing more.
    Celula& c = m_celulas.emplace_back();
    c.tipo = comando.tipo(coluna);
    switch (c.tipo) {
    case Tipo::Nulo:
        return;
    case Tipo::Inteiro:
        c.numero = comando.inteiro(coluna);
        return;
    case Tipo::Real:
        c.numero = std::bit_cast<qint64>(comando.real(coluna));
        return;
    case Tipo::Bytes: {
        const QByteArrayView bytes = comando.bytes(coluna);
        c.numero = m_bytes.size();
        c.tamanho = qint32(bytes.size());
        m_bytes.append(bytes);
        return;
    }
    case Tipo::Texto:
        break;
    }
    // The text is first widened byte by byte while every byte is ORed into altos. A high bit in
    // any byte means the text is not plain ASCII. For "abc", altos is 0x63 and the length is 3.
    // For "é" (bytes 0xC3 0xA9), altos reaches 0x80 or more, so the widened bytes are dropped and
    // the decoded single character is appended instead, with length 1.
    const QByteArrayView utf8 = comando.textoUtf8(coluna);
    c.numero = qint64(m_textos.size());
    // Plain characters, by far the most, widen one for one; anything else is decoded.
    m_textos.resize(m_textos.size() + size_t(utf8.size()));
    QChar* destino = m_textos.data() + c.numero;
    unsigned char altos = 0;
    for (const char b : utf8) {
        altos |= static_cast<unsigned char>(b);
        *destino++ = QChar(char16_t(static_cast<unsigned char>(b)));
    }
    if (altos < 0x80) {
        c.tamanho = qint32(utf8.size());
        return;
    }
    // Cuts the buffer back to where this text began, so the two wrongly widened units leave no
    // trace.
    m_textos.resize(size_t(c.numero));
    const QString texto = QString::fromUtf8(utf8);
    m_textos.insert(m_textos.end(), texto.cbegin(), texto.cend());
    c.tamanho = qint32(texto.size());
}

std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, QSqlError* erro) {
    return LeEmBloco(consulta, ComandosDiretosDaConexao(), erro);
}

std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, ComandosDiretos& comandos,
                                       QSqlError* erro) {
    ComandoDireto comando(consulta, comandos);
    LinhasEmBloco bloco;
    // The columns are known for sure once the statement has run: a change of the schema
    // since it was prepared has it prepared again on its first step.
    int colunas = -1;
    while (comando.proximo()) {
        if (colunas < 0) {
            colunas = comando.colunas();
            bloco.m_nomes = comando.nomesDasColunas();
        }
        for (int i = 0; i < colunas; ++i)
            bloco.acrescenta(comando, i);
    }
    if (comando.falhou()) {
        if (erro)
            *erro = comando.erro();
        return std::nullopt;
    }
    // With no rows the loop never took the names, but the statement has run by now, so an empty
    // read still knows its columns and indice() still finds them.
    if (colunas < 0)
        bloco.m_nomes = comando.nomesDasColunas();
    return bloco;
}

namespace {

// A UTF-16 unit with surrogates lifted above the units after them, so that comparing units
// compares code points (as the database compares its UTF-8 bytes).
char32_t EmOrdemDeCodigo(char16_t u) {
    // Surrogates (D800 to DFFF) move up by 0x2000 to E800 to FFFF, and units from E000 move down
    // by 0x800 to D800 to F7FF. U+FFFF becomes F7FF, while a lead surrogate such as D83D becomes
    // F83D. So a character beyond U+FFFF sorts after every character in the basic plane, as its
    // code point does.
    if (u >= 0xD800 && u <= 0xDFFF)
        return char32_t(u) + 0x2000;
    if (u >= 0xE000)
        return char32_t(u) - 0x800;
    return u;
}

// The rank compared before anything else: a null sorts before any number, any number before any
// text, and any text before any blob.
int Classe(LinhasEmBloco::Tipo tipo) {
    switch (tipo) {
    case LinhasEmBloco::Tipo::Nulo:
        return 0;
    case LinhasEmBloco::Tipo::Inteiro:
    case LinhasEmBloco::Tipo::Real:
        return 1;
    case LinhasEmBloco::Tipo::Texto:
        return 2;
    case LinhasEmBloco::Tipo::Bytes:
        return 3;
    }
    return 0;
}

template <typename T>
int Sinal(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int ComparaComoOBanco(const LinhasEmBloco& linhas, qsizetype a, qsizetype b, int coluna) {
    using Tipo = LinhasEmBloco::Tipo;
    const Tipo ta = linhas.tipo(a, coluna);
    const Tipo tb = linhas.tipo(b, coluna);
    if (const int classe = Sinal(Classe(ta), Classe(tb)); classe != 0)
        return classe;
    switch (Classe(ta)) {
    case 1:
        // Two integers are compared as 64-bit values, so large values that a double would round
        // together stay distinct. An integer against a real is compared as doubles.
        if (ta == Tipo::Inteiro && tb == Tipo::Inteiro)
            return Sinal(linhas.inteiro(a, coluna), linhas.inteiro(b, coluna));
        return Sinal(linhas.valor(a, coluna).toDouble(), linhas.valor(b, coluna).toDouble());
    case 2: {
        const QStringView x = linhas.texto(a, coluna);
        const QStringView y = linhas.texto(b, coluna);
        const qsizetype n = qMin(x.size(), y.size());
        for (qsizetype i = 0; i < n; ++i)
            if (x[i] != y[i])
                return Sinal(EmOrdemDeCodigo(x[i].unicode()), EmOrdemDeCodigo(y[i].unicode()));
        // Equal up to the shorter text: the shorter comes first, so "ab" sorts before "abc".
        return Sinal(x.size(), y.size());
    }
    case 3: {
        const QByteArray x = linhas.valor(a, coluna).toByteArray();
        const QByteArray y = linhas.valor(b, coluna).toByteArray();
        return Sinal(x, y);
    }
    default:
        return 0;
    }
}

LinhasPorDono::LinhasPorDono(LinhasEmBloco linhas, QStringView colunaDono)
    : m_linhas(std::make_shared<const LinhasEmBloco>(std::move(linhas))) {
    const LinhasEmBloco& bloco = *m_linhas;
    const int coluna = bloco.indice(colunaDono);
    // Without the owner column, no owner has rows, and doDono gives an empty range for every
    // owner.
    if (coluna < 0)
        return;
    // Counted first, then each row put at its owner's next place: the rows of an owner keep
    // the block's order, wherever in the block they lie.
    std::vector<int> donos(size_t(bloco.size()));
    for (qsizetype i = 0; i < bloco.size(); ++i) {
        // A null or non-integer owner goes through toInt, so a null owner counts as owner 0.
        const int dono = bloco.tipo(i, coluna) == LinhasEmBloco::Tipo::Inteiro
                             ? int(bloco.inteiro(i, coluna))
                             : bloco.valor(i, coluna).toInt();
        donos[size_t(i)] = dono;
        ++m_porDono[dono].tamanho;
    }
    // Each owner's start is the sum of the sizes before it, in the hash's order. Rows with owners
    // [7, 3, 7] give 7 two rows from 0 and 3 one row from 2. The placing then yields the order [0,
    // 2, 1]. Afterwards 7's start has moved to 2 and 3's to 3, and the subtraction below sets them
    // back to 0 and 2.
    qsizetype inicio = 0;
    for (Faixa& faixa : m_porDono) {
        faixa.inicio = inicio;
        inicio += faixa.tamanho;
    }
    // Each owner's start moves past the rows put so far, and comes back when all are in.
    m_ordem.resize(size_t(bloco.size()));
    for (qsizetype i = 0; i < bloco.size(); ++i)
        m_ordem[size_t(m_porDono.find(donos[size_t(i)])->inicio++)] = i;
    for (Faixa& faixa : m_porDono)
        faixa.inicio -= faixa.tamanho;
}

LinhasPorDono::DoDono LinhasPorDono::doDono(int dono) const {
    const auto achadas = m_porDono.constFind(dono);
    if (achadas == m_porDono.constEnd())
        return DoDono(m_linhas.get(), nullptr, 0);
    return DoDono(m_linhas.get(), m_ordem.data() + achadas->inicio, achadas->tamanho);
}

std::unique_ptr<LinhasPorDono> LinhasPorDono::ordenadas(const QList<TermoOrdem>& termos) const {
    auto ordenadas = std::make_unique<LinhasPorDono>();
    ordenadas->m_linhas = m_linhas;
    ordenadas->m_ordem = m_ordem;
    ordenadas->m_porDono = m_porDono;
    const LinhasEmBloco& bloco = *m_linhas;
    // A descending term puts a before b when the database would order a after b; the first term
    // that tells them apart decides.
    const auto antes = [&](qsizetype a, qsizetype b) {
        for (const TermoOrdem& termo : termos) {
            const int ordem = ComparaComoOBanco(bloco, a, b, termo.coluna);
            if (ordem != 0)
                return termo.decrescente ? ordem > 0 : ordem < 0;
        }
        return false;
    };
    const auto inicio = ordenadas->m_ordem.begin();
    // Only within each owner's range, so owners keep their places in ordem(). The stable sort
    // leaves ties in their previous order.
    for (const Faixa& faixa : std::as_const(ordenadas->m_porDono))
        if (faixa.tamanho > 1)
            std::stable_sort(inicio + faixa.inicio, inicio + faixa.inicio + faixa.tamanho, antes);
    return ordenadas;
}
