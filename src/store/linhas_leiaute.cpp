/*
 * Reads a sheet's layout lines from the dictionary tables and, while a MemoriaLeiaute lives, keeps
 * each sheet read so later asks skip the database. MemoriaLeiaute objects nest through a global
 * chain: the outermost creates the shared store of sheets and deletes it at its end, and inner
 * ones share it. SQLDicFichasDicLinhas looks in that store first, and otherwise reads through
 * LeLinhasDoBanco. That function runs the joined query as a block and maps its columns by name
 * into each LinhaLeiaute. TamanhoChave derives a key length from a sheet number's first two
 * characters.
 */
#include "store/linhas_leiaute.h"

#include "store/linhas_em_bloco.h"

#include <array>
#include <optional>


ConsultaSQL TextoSQLDicFichasDicLinhas(const QString& nuFicha) {
    ConsultaSQL consulta;
    // The rows come by running line, then by layout order, and LeLinhasDoBanco keeps that order in
    // the list it returns.
    consulta.texto = QStringLiteral(
        "SELECT DIC_FICHAS.Nu_Pasta, DIC_FICHAS.Nu_Ficha, DIC_FICHAS.Nu_Qtd_Colunas, "
        "DIC_FICHAS.Nu_Pri_Cpo_Tabela, DIC_FICHAS.Nu_Ult_Cpo_Tabela, DIC_FICHAS.No_Tabela, "
        "DIC_FICHAS.Nu_Pri_Cpo_Layout, DIC_FICHAS.Nu_Ult_Cpo_Layout, "
        "DIC_FICHAS.Nu_Tamanho_Registro, DIC_LINHAS.Nu_Ordem_Layout, "
        "DIC_LINHAS.Nu_Pos_Inicial, DIC_LINHAS.Nu_Pos_Final, DIC_LINHAS.Nu_Tamanho, "
        "DIC_LINHAS.In_Captacao_Col1, DIC_LINHAS.In_Valor_Col1, DIC_LINHAS.In_Captacao_Col2, "
        "DIC_LINHAS.In_Valor_Col2, DIC_LINHAS.In_Captacao_Col3, DIC_LINHAS.In_Valor_Col3, "
        "DIC_LINHAS.Co_FormatoCol1, DIC_LINHAS.Co_FormatoCol2, DIC_LINHAS.Co_FormatoCol3, "
        "DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.In_Tipo_Apresentacao, DIC_LINHAS.No_Descricao "
        "FROM DIC_FICHAS INNER JOIN DIC_LINHAS ON DIC_FICHAS.Nu_Ficha = DIC_LINHAS.Nu_Ficha "
        "WHERE DIC_FICHAS.Nu_Ficha = :ficha AND "
        "(DIC_LINHAS.In_Tipo_Apresentacao = 0 OR DIC_LINHAS.In_Tipo_Apresentacao = 1 OR "
        "DIC_LINHAS.In_Tipo_Apresentacao = 3) "
        "AND DIC_LINHAS.Nu_Ordem_Layout <> 0 "
        "ORDER BY DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.Nu_Ordem_Layout");
    consulta.vincula(QStringLiteral(":ficha"), nuFicha);
    return consulta;
}

namespace {

// The sheets read so far under the innermost MemoriaLeiaute.  A write asks for a sheet's
// lines once per record: sheets numbered with two digits, as the dictionary numbers them
// all, are found by their number without hashing a text.
class FichasLidas {
public:
    // "07" is found in the array at 7. "7" or "A1" are found in the hash, so "07" and "7" are
    // different sheets here.
    const QList<LinhaLeiaute>* acha(const QString& nuFicha) const {
        if (const int n = Numero(nuFicha); n >= 0)
            return m_porNumero[size_t(n)] ? &*m_porNumero[size_t(n)] : nullptr;
        const auto lida = m_outras.constFind(nuFicha);
        return lida == m_outras.constEnd() ? nullptr : &*lida;
    }
    void guarda(const QString& nuFicha, const QList<LinhaLeiaute>& linhas) {
        if (const int n = Numero(nuFicha); n >= 0)
            m_porNumero[size_t(n)] = linhas;
        else
            m_outras.insert(nuFicha, linhas);
    }

private:
    // "42" gives 4 * 10 + 2 = 42. Any two digits give 0 to 99, always a valid slot of m_porNumero.
    static int Numero(const QString& nuFicha) {
        const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
        if (nuFicha.size() != 2 || !digito(nuFicha.at(0)) || !digito(nuFicha.at(1)))
            return -1;
        return (nuFicha.at(0).unicode() - u'0') * 10 + (nuFicha.at(1).unicode() - u'0');
    }

    // An empty slot is a sheet not yet read, as opposed to one read with no lines.
    std::array<std::optional<QList<LinhaLeiaute>>, 100> m_porNumero;
    QHash<QString, QList<LinhaLeiaute>> m_outras;
};
// Null whenever no MemoriaLeiaute lives; then nothing is kept.
FichasLidas* g_fichasLidas = nullptr;
MemoriaLeiaute* g_memoria = nullptr;

std::optional<QList<LinhaLeiaute>> LeLinhasDoBanco(const QString& nuFicha, QSqlError* erro);

} // namespace

// Only the outermost memory creates the store. What is read under an inner one stays kept after
// that inner one ends, until the outermost ends.
MemoriaLeiaute::MemoriaLeiaute() : m_anterior(g_memoria) {
    g_memoria = this;
    if (!m_anterior)
        g_fichasLidas = new FichasLidas;
}

MemoriaLeiaute::~MemoriaLeiaute() {
    // Each memory restores the one that was current when it began, so memories must end in the
    // reverse order they began.
    g_memoria = m_anterior;
    if (!m_anterior) {
        delete g_fichasLidas;
        g_fichasLidas = nullptr;
    }
}

const QList<LinhaLeiaute>* LinhasLeiauteNaMemoria(const QString& nuFicha) {
    return g_fichasLidas ? g_fichasLidas->acha(nuFicha) : nullptr;
}

std::optional<QList<LinhaLeiaute>> SQLDicFichasDicLinhas(const QString& nuFicha, QSqlError* erro) {
    if (!g_fichasLidas)
        return LeLinhasDoBanco(nuFicha, erro);
    // Gives a copy of the kept list, which stays in the store for later asks.
    if (const QList<LinhaLeiaute>* lida = g_fichasLidas->acha(nuFicha))
        return *lida;
    std::optional<QList<LinhaLeiaute>> linhas = LeLinhasDoBanco(nuFicha, erro);
    // A failed read is not kept, so the next ask for that sheet reads again.
    if (linhas)
        g_fichasLidas->guarda(nuFicha, *linhas);
    return linhas;
}

namespace {

std::optional<QList<LinhaLeiaute>> LeLinhasDoBanco(const QString& nuFicha, QSqlError* erro) {
    // Read as a block: the statement is prepared once for the connection, and the columns are
    // found by name once for the read.
    const std::optional<LinhasEmBloco> lidas = LeEmBloco(TextoSQLDicFichasDicLinhas(nuFicha), erro);
    if (!lidas)
        return std::nullopt;
    qsizetype atual = 0;
    const auto coluna = [&lidas](const QString& nome) { return lidas->indice(nome); };
    // These lambdas capture atual by reference, so advancing it in the loop below moves them to
    // the next row. A column the read lacks has index -1 and reads as 0 or an empty text.
    const auto inteiro = [&](int c) { return lidas->valor(atual, c).toInt(); };
    const auto texto = [&](int c) { return lidas->valor(atual, c).toString(); };
    const int nuPasta = coluna(QStringLiteral("Nu_Pasta"));
    const int ficha = coluna(QStringLiteral("Nu_Ficha"));
    const int qtdColunas = coluna(QStringLiteral("Nu_Qtd_Colunas"));
    const int priCpoTabela = coluna(QStringLiteral("Nu_Pri_Cpo_Tabela"));
    const int ultCpoTabela = coluna(QStringLiteral("Nu_Ult_Cpo_Tabela"));
    const int tabela = coluna(QStringLiteral("No_Tabela"));
    const int priCpoLayout = coluna(QStringLiteral("Nu_Pri_Cpo_Layout"));
    const int ultCpoLayout = coluna(QStringLiteral("Nu_Ult_Cpo_Layout"));
    const int tamanhoRegistro = coluna(QStringLiteral("Nu_Tamanho_Registro"));
    const int linhaCorrida = coluna(QStringLiteral("Nu_Linha_Corrida"));
    const int ordemLayout = coluna(QStringLiteral("Nu_Ordem_Layout"));
    const int tipoApresentacao = coluna(QStringLiteral("In_Tipo_Apresentacao"));
    const int posInicial = coluna(QStringLiteral("Nu_Pos_Inicial"));
    const int posFinal = coluna(QStringLiteral("Nu_Pos_Final"));
    const int tamanho = coluna(QStringLiteral("Nu_Tamanho"));
    const int descricao = coluna(QStringLiteral("No_Descricao"));
    int captacao[3], valor[3], formato[3];
    for (int n = 0; n < 3; ++n) {
        const QString sufixo = QString::number(n + 1);
        captacao[n] = coluna(QStringLiteral("In_Captacao_Col") + sufixo);
        valor[n] = coluna(QStringLiteral("In_Valor_Col") + sufixo);
        formato[n] = coluna(QStringLiteral("Co_FormatoCol") + sufixo);
    }

    QList<LinhaLeiaute> linhas;
    linhas.reserve(lidas->size());
    for (; atual < lidas->size(); ++atual) {
        LinhaLeiaute linha;
        linha.nuPasta = texto(nuPasta);
        linha.nuFicha = texto(ficha);
        linha.qtdColunas = inteiro(qtdColunas);
        linha.priCpoTabela = inteiro(priCpoTabela);
        linha.ultCpoTabela = inteiro(ultCpoTabela);
        linha.tabela = texto(tabela);
        linha.priCpoLayout = inteiro(priCpoLayout);
        linha.ultCpoLayout = inteiro(ultCpoLayout);
        linha.tamanhoRegistro = inteiro(tamanhoRegistro);
        linha.linhaCorrida = inteiro(linhaCorrida);
        linha.ordemLayout = inteiro(ordemLayout);
        linha.tipoApresentacao = inteiro(tipoApresentacao);
        linha.posInicial = inteiro(posInicial);
        linha.posFinal = inteiro(posFinal);
        linha.tamanho = inteiro(tamanho);
        for (int n = 0; n < 3; ++n) {
            linha.captacao[n] = texto(captacao[n]);
            linha.valor[n] = texto(valor[n]);
            linha.formato[n] = inteiro(formato[n]);
        }
        linha.descricao = texto(descricao);
        linhas.append(linha);
    }
    return linhas;
}

} // namespace

int TamanhoChave(const QString& nuFicha) {
    // Only the first two characters count. A number that does not parse gives 0 and thus 70. "10"
    // gives 32, "30" gives 69, and "41" gives 70.
    const int s = QStringView(nuFicha).left(2).toInt();
    if (s == 1 || s == 2 || s == 3 || s == 10 || s == 20)
        return 32;
    return s == 30 ? 69 : 70;
}
