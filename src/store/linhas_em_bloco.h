#pragma once

#include "store/comando_direto.h"
#include "store/consulta_sql.h"

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

// Every row of a read, held in memory at once: the reads that go through a whole declaration
// (verification, writing) take each table in one statement and then walk its rows many
// times.  The column names are kept once for the read and the values row after row, typed as
// the program's connection types them anywhere else (whole numbers as 64-bit integers, texts
// as strings, an empty column as a null string), so that a value reads the same whichever
// way it was read.  The texts of all rows lie in one buffer: a value is made when it is asked
// for, and the readers that walk many rows can look at a text where it lies instead.
class LinhasEmBloco {
public:
    using Tipo = TipoValor;

    // One row of the block, read like a result record; valid while its block lives.
    class Linha {
    public:
        Linha() = default;
        Linha(const LinhasEmBloco* bloco, qsizetype linha) : m_bloco(bloco), m_linha(linha) {}

        int count() const { return m_bloco ? m_bloco->colunas() : 0; }
        QVariant value(int coluna) const { return m_bloco->valor(m_linha, coluna); }
        // By name, in any case; a column the read lacks gives an invalid value.
        QVariant value(QStringView coluna) const { return value(indexOf(coluna)); }
        bool isNull(int coluna) const { return m_bloco->tipo(m_linha, coluna) == Tipo::Nulo; }
        Tipo tipo(int coluna) const { return m_bloco->tipo(m_linha, coluna); }
        QStringView texto(int coluna) const { return m_bloco->texto(m_linha, coluna); }
        qint64 inteiro(int coluna) const { return m_bloco->inteiro(m_linha, coluna); }
        QString fieldName(int coluna) const { return m_bloco->nomes().value(coluna); }
        int indexOf(QStringView coluna) const { return m_bloco ? m_bloco->indice(coluna) : -1; }
        bool contains(QStringView coluna) const { return indexOf(coluna) >= 0; }
        // The same row of the same block.
        friend bool operator==(const Linha&, const Linha&) = default;
        // Its block (null for a default row) and its place there.
        const LinhasEmBloco* bloco() const { return m_bloco; }
        qsizetype indice() const { return m_linha; }

    private:
        const LinhasEmBloco* m_bloco = nullptr;
        qsizetype m_linha = 0;
    };

    int colunas() const { return int(m_nomes->size()); }
    const QStringList& nomes() const { return *m_nomes; }
    // The position of a column, in any case, or -1.
    int indice(QStringView coluna) const;
    qsizetype size() const { return colunas() == 0 ? 0 : qsizetype(m_celulas.size()) / colunas(); }
    bool isEmpty() const { return size() == 0; }
    Linha linha(qsizetype i) const { return Linha(this, i); }
    // A value; a column out of range gives an invalid value.
    QVariant valor(qsizetype linha, int coluna) const;
    // The kind of a value (a column out of range is null), a whole number (0 for any other
    // kind) and a text where it lies (empty for any other kind; valid while the block lives).
    Tipo tipo(qsizetype linha, int coluna) const {
        const Celula* c = celula(linha, coluna);
        return c ? c->tipo : Tipo::Nulo;
    }
    qint64 inteiro(qsizetype linha, int coluna) const {
        const Celula* c = celula(linha, coluna);
        return c && c->tipo == Tipo::Inteiro ? c->numero : 0;
    }
    QStringView texto(qsizetype linha, int coluna) const {
        const Celula* c = celula(linha, coluna);
        if (!c || c->tipo != Tipo::Texto)
            return {};
        return QStringView(m_textos.data() + c->numero, c->tamanho);
    }
    // Some of the rows, in the order given, as a block of their own.
    LinhasEmBloco selecao(const std::vector<qsizetype>& linhas) const;

private:
    friend std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL&, ComandosDiretos&, QSqlError*);

    // A whole number itself; a real's bits; where a text starts in m_textos or a blob in
    // m_bytes, with its length.
    struct Celula {
        qint64 numero = 0;
        qint32 tamanho = 0;
        Tipo tipo = Tipo::Nulo;
    };
    const Celula* celula(qsizetype linha, int coluna) const {
        if (coluna < 0 || coluna >= colunas() || linha < 0 || linha >= size())
            return nullptr;
        return &m_celulas[size_t(linha * colunas() + coluna)];
    }
    void acrescenta(const ComandoDireto& comando, int coluna);

    std::shared_ptr<const QStringList> m_nomes = std::make_shared<const QStringList>();
    std::vector<Celula> m_celulas;
    // Never empty, so that an empty text still points somewhere and reads as empty, not null.
    std::vector<QChar> m_textos = std::vector<QChar>(1);
    QByteArray m_bytes;
};

// Runs a read on the program's connection and keeps every row; nothing on failure, with the
// connection's error in *erro (the same codes the connection's other statements give).  The
// statement is prepared once per connection and reset at the end, so it holds no lock.
std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, QSqlError* erro = nullptr);
// The same through another connection's statements.
std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, ComandosDiretos& comandos,
                                       QSqlError* erro = nullptr);

// One term of an ordering of rows: a column of the block and its direction.
struct TermoOrdem {
    int coluna = -1;
    bool decrescente = false;
};

// How the database orders two values of a column (negative, zero, positive): nothing first,
// then numbers by value, then texts by their characters' code points, then blobs by bytes.
int ComparaComoOBanco(const LinhasEmBloco& linhas, qsizetype a, qsizetype b, int coluna);

// The rows of a block by the owner each one names in a column (its debt, its quota), each
// owner's rows in the block's order.
class LinhasPorDono {
public:
    LinhasPorDono() = default;
    LinhasPorDono(LinhasEmBloco linhas, QStringView colunaDono);
    LinhasPorDono(const LinhasPorDono&) = delete; // the rows it gives point into it
    LinhasPorDono& operator=(const LinhasPorDono&) = delete;

    // The rows of one owner, to walk with a range for.
    class DoDono {
    public:
        class Iterador {
        public:
            Iterador(const LinhasEmBloco* linhas, const qsizetype* i) : m_linhas(linhas), m_i(i) {}
            LinhasEmBloco::Linha operator*() const { return m_linhas->linha(*m_i); }
            Iterador& operator++() {
                ++m_i;
                return *this;
            }
            bool operator!=(const Iterador& outro) const { return m_i != outro.m_i; }

        private:
            const LinhasEmBloco* m_linhas;
            const qsizetype* m_i;
        };

        DoDono(const LinhasEmBloco* linhas, const qsizetype* inicio, qsizetype tamanho)
            : m_linhas(linhas), m_inicio(inicio), m_tamanho(tamanho) {}
        Iterador begin() const { return {m_linhas, m_inicio}; }
        Iterador end() const { return {m_linhas, m_inicio + m_tamanho}; }
        qsizetype size() const { return m_tamanho; }

    private:
        const LinhasEmBloco* m_linhas;
        const qsizetype* m_inicio;
        qsizetype m_tamanho;
    };

    const LinhasEmBloco& linhas() const { return *m_linhas; }
    // The rows, to keep beyond this owner listing.
    std::shared_ptr<const LinhasEmBloco> bloco() const { return m_linhas; }
    DoDono doDono(int dono) const;

    // The same rows, sharing this block, with each owner's rows ordered by the terms as the
    // database would order them; rows the terms cannot tell apart keep their order here.
    std::unique_ptr<LinhasPorDono> ordenadas(const QList<TermoOrdem>& termos) const;

    // Where an owner's rows are listed in ordem().
    struct Faixa {
        qsizetype inicio = 0;
        qsizetype tamanho = 0;
    };
    // The rows of the block owner after owner, and where each owner's lie there: for what is
    // made once from every row and then taken owner by owner.
    const std::vector<qsizetype>& ordem() const { return m_ordem; }
    const QHash<int, Faixa>& faixas() const { return m_porDono; }

private:
    std::shared_ptr<const LinhasEmBloco> m_linhas = std::make_shared<LinhasEmBloco>();
    // The rows of the block owner after owner, each owner's together.
    std::vector<qsizetype> m_ordem;
    QHash<int, Faixa> m_porDono;
};
