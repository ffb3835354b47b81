/*
 * Turns the rows of the credit tables (payments, deductions, compensations with and without DARF,
 * suspensions and instalment agreements) into records. It reads either a whole table for the
 * verification or a single row by column name. Each kind pairs a list of column names with a
 * converter that reads positions in that list through a reader. Colunas reads a block's current
 * row by indices resolved once; PorNome asks a ColunaPorNome for each name. Le converts a table on
 * its first use and keeps the records in the ContextoVerificacao; later calls return the requested
 * owner's slice.
 */
#include "validation/registros_credito.h"

#include "store/linhas_da_declaracao.h"
#include "validation/contexto_verificacao.h"

#include <QVariant>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The columns of each kind of record, in the order its conversion takes them.
using NomesColunas = std::vector<const char*>;

// Payments and deductions share this layout; only the column at position 8 differs.
NomesColunas ColunasDarf(const char* colunaUsado) {
    return {"Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Nu_Referencia", "Da_Vencimento",
            "Va_Principal", "Va_Multa", "Va_Juros", colunaUsado, "Va_Total_DARF"};
}
// The order must match the converter's positions. Va_Total_DARF sits at 11 because
// CompensacaoDarfDe reads valor(11) as its first money field.
const NomesColunas ColunasCompensacaoDarf{
    "In_Tipo_processo", "Nu_Processo",   "In_Medida_Judicial", "Nu_Vara",
    "No_Municipio",     "Co_UF",         "Da_Periodo_Apuracao", "Nu_CPF_CNPJ_DARF",
    "Co_Receita",       "Nu_Referencia", "Da_Vencimento",       "Va_Total_DARF",
    "Va_Multa",         "Va_Juros",      "Va_Compensado_Debito"};
const NomesColunas ColunasOutraCompensacao{"In_Origem_Credito", "In_Tipo_processo", "Nu_Processo",
                                           "In_Medida_Judicial", "Nu_Vara", "No_Municipio",
                                           "Co_UF", "Va_Compensado_Debito"};
const NomesColunas ColunasSuspensao{
    "Va_Suspenso_Debito", "In_Motivo_Suspensao", "In_Tipo_Suspensao", "Nu_Processo",
    "Nu_Vara",            "No_Municipio",        "Co_UF",             "Co_Identificacao_Deposito",
    "Da_Periodo_Apuracao", "Nu_CNPJ",            "Co_Receita",        "Da_Vencimento",
    "Va_Principal",       "Va_Multa",            "Va_Juros"};
const NomesColunas ColunasParcelamento{"Va_Parcelado_Debito", "Nu_Processo"};

// Each kind from a reader that gives its columns by their place in the kind's list.
template <typename Leitor>
RegistroDarf DarfDe(const Leitor& c) {
    // Positions 0 to 4 are texts and 5 to 9 are money, as ColunasDarf lists them.
    return RegistroDarf{c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4),
                        c.valor(5), c.valor(6), c.valor(7), c.valor(8), c.valor(9)};
}
template <typename Leitor>
RegistroCompensacaoDarf CompensacaoDarfDe(const Leitor& c) {
    return RegistroCompensacaoDarf{c.texto(0),  c.texto(1),  c.texto(2),  c.texto(3),
                                   c.texto(4),  c.texto(5),  c.texto(6),  c.texto(7),
                                   c.texto(8),  c.texto(9),  c.texto(10), c.valor(11),
                                   c.valor(12), c.valor(13), c.valor(14)};
}
template <typename Leitor>
RegistroOutraCompensacao OutraCompensacaoDe(const Leitor& c) {
    return RegistroOutraCompensacao{c.texto(0), c.texto(1), c.texto(2), c.texto(3),
                                    c.texto(4), c.texto(5), c.texto(6), c.valor(7)};
}
template <typename Leitor>
RegistroSuspensao SuspensaoDe(const Leitor& c) {
    // Position 2, In_Tipo_Suspensao, is read as a boolean.
    return RegistroSuspensao{c.valor(0),  c.texto(1),  c.logico(2), c.texto(3),  c.texto(4),
                             c.texto(5),  c.texto(6),  c.texto(7),  c.texto(8),  c.texto(9),
                             c.texto(10), c.texto(11), c.valor(12), c.valor(13), c.valor(14)};
}
template <typename Leitor>
RegistroParcelamento ParcelamentoDe(const Leitor& c) {
    return RegistroParcelamento{c.valor(0), c.texto(1)};
}

// Texts trimmed, money exact, booleans written by other software may be -1 for true; a
// missing column reads as empty.
QString TextoDe(const QVariant& valor) {
    // An invalid QVariant gives an empty QString.
    return valor.toString().trimmed();
}
Moeda MoedaDe(const QVariant& valor) {
    // A missing column gives the default Moeda without a conversion.
    return valor.isValid() ? Moeda::deVariant(valor) : Moeda();
}
bool LogicoDe(const QVariant& valor) {
    // Any nonzero number is true, so 1 and -1 alike.
    return valor.toLongLong() != 0;
}

// The columns of a block of rows, found once per read; the conversion reads the current row.
class Colunas {
public:
    Colunas(const LinhasEmBloco& linhas, const NomesColunas& nomes) : m_linhas(linhas) {
        // Each kind can have at most 16 columns; the longest lists have 15. The check runs only in
        // debug builds.
        Q_ASSERT(nomes.size() <= std::size(m_indices));
        int i = 0;
        for (const char* nome : nomes)
            m_indices[i++] = linhas.indice(QString::fromLatin1(nome));
    }

    // Must be set before each conversion, since every reader below uses m_linha.
    void vaiPara(qsizetype linha) { m_linha = linha; }
    // Texts and whole numbers are read where they lie; anything else as the connection
    // gives it.  A text is not copied: it stays in the block, which the records keep (see
    // Le), and a rule that changes it changes a copy of its own.
    QString texto(int coluna) const {
        // Only text columns skip the QVariant; every other type is converted and trimmed.
        if (tipo(coluna) != LinhasEmBloco::Tipo::Texto)
            return TextoDe(valor_(coluna));
        const QStringView texto = m_linhas.texto(m_linha, m_indices[coluna]).trimmed();
        // An empty result is an ordinary empty QString. Otherwise fromRawData wraps the characters
        // inside the block, so the returned text is valid only while the block lives.
        return texto.isEmpty() ? texto.toString() : QString::fromRawData(texto.data(), texto.size());
    }
    Moeda valor(int coluna) const {
        if (tipo(coluna) == LinhasEmBloco::Tipo::Inteiro)
            return Moeda::deDecimosMilesimos(m_linhas.inteiro(m_linha, m_indices[coluna]));
        return MoedaDe(valor_(coluna));
    }
    bool logico(int coluna) const {
        // Integers follow the same rule as LogicoDe: nonzero is true.
        if (tipo(coluna) == LinhasEmBloco::Tipo::Inteiro)
            return m_linhas.inteiro(m_linha, m_indices[coluna]) != 0;
        return LogicoDe(valor_(coluna));
    }

private:
    LinhasEmBloco::Tipo tipo(int coluna) const { return m_linhas.tipo(m_linha, m_indices[coluna]); }
    // A column the table lacks reads as invalid, that is, empty.
    QVariant valor_(int coluna) const { return m_linhas.valor(m_linha, m_indices[coluna]); }

    // Not owned: the block must outlive this reader, which Le keeps as a local.
    const LinhasEmBloco& m_linhas;
    qsizetype m_linha = 0;
    // Indices by position in the kind's list; unused entries stay zero.
    int m_indices[16] = {};
};

// The columns of a row read by name.
class PorNome {
public:
    // Keeps references only. In the ...DaLinha functions the column list is a temporary that lives
    // until the end of the full expression, which covers the whole conversion.
    PorNome(const ColunaPorNome& coluna, const NomesColunas& nomes)
        : m_coluna(coluna), m_nomes(nomes) {}

    QString texto(int coluna) const { return TextoDe(valor_(coluna)); }
    Moeda valor(int coluna) const { return MoedaDe(valor_(coluna)); }
    bool logico(int coluna) const { return LogicoDe(valor_(coluna)); }

private:
    // Each read calls the callback with the name at that position.
    QVariant valor_(int coluna) const { return m_coluna(QLatin1String(m_nomes.at(coluna))); }

    const ColunaPorNome& m_coluna;
    const NomesColunas& m_nomes;
};

// The records of one owner.  The table's rows come from the run's one read of it, and each
// is turned into a record once, the first time any owner's records are asked for; an owner's
// records lie together, in the order its rows were stored.
template <typename Registro, typename Converte>
std::span<const Registro> Le(ContextoVerificacao& contexto, const QString& tabela, int id,
                             const NomesColunas& nomes, Converte converte) {
    // Obtained from the context by the table's name. lido marks that the table's conversion has
    // already run.
    struct PorDono {
        bool lido = false;
        // The rows the records' texts lie in.
        std::shared_ptr<const LinhasEmBloco> linhas;
        std::vector<Registro> registros;
        QHash<int, LinhasPorDono::Faixa> faixas;
    };
    PorDono& porDono = contexto.lido<PorDono>(tabela);
    if (!porDono.lido) {
        // Set before converting, so the conversion runs once per table in a run, on the first call
        // for any owner.
        porDono.lido = true;
        const LinhasPorDono& tabelaLida = contexto.linhasDaTabela(tabela);
        // Holding the shared block keeps alive the characters that the records' texts point into.
        porDono.linhas = tabelaLida.bloco();
        porDono.faixas = tabelaLida.faixas();
        Colunas colunas(*porDono.linhas, nomes);
        // Records follow tabelaLida.ordem(), and the subspan below relies on each faixa counting
        // positions in that order.
        porDono.registros.reserve(tabelaLida.ordem().size());
        for (const qsizetype linha : tabelaLida.ordem()) {
            colunas.vaiPara(linha);
            porDono.registros.push_back(converte(colunas));
        }
    }
    const auto faixa = porDono.faixas.constFind(id);
    // An owner with no rows in the table gets an empty span.
    if (faixa == porDono.faixas.constEnd())
        return {};
    // A faixa with inicio 4 and tamanho 2 gives records 4 and 5. The span points into
    // porDono.registros.
    return std::span<const Registro>(porDono.registros).subspan(size_t(faixa->inicio),
                                                                size_t(faixa->tamanho));
}

// The tables of each kind of record.
const QString TabelaPagamentos = QStringLiteral("PAGAMENTO_COM_DARF");
const QString TabelaPagamentosQuota = QStringLiteral("QUOTA_PAGAMENTO_COM_DARF");
const QString TabelaDeducoes = QStringLiteral("DEDUCAO_COM_DARF");
const QString TabelaCompensacoesDarf = QStringLiteral("COMPENSACAO_COM_DARF");
const QString TabelaCompensacoesDarfQuota = QStringLiteral("QUOTA_COMPENSACAO_COM_DARF");
const QString TabelaOutrasCompensacoes = QStringLiteral("COMPENSACAO_SEM_DARF");
const QString TabelaOutrasCompensacoesQuota = QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF");
const QString TabelaSuspensoes = QStringLiteral("SUSPENSAO");
const QString TabelaParcelamentos = QStringLiteral("PARCELAMENTO_FORMALIZADO");

// Debts read their own table, quotas the QUOTA_ table.
QString Tabela(const QString& tabelaDebito, const QString& tabelaQuota, DonoCredito dono) {
    return dono == DonoCredito::Debito ? tabelaDebito : tabelaQuota;
}

const char* const ColunaPago = "Va_Pago_Debito";
const char* const ColunaDeduzido = "Va_Deducao_Debito";

} // namespace

// Debt and quota payments share columns and converter, but their separate tables give them
// separate caches.
std::span<const RegistroDarf> LePagamentos(ContextoVerificacao& contexto, DonoCredito dono, int id) {
    return Le<RegistroDarf>(contexto,
                            Tabela(TabelaPagamentos, TabelaPagamentosQuota, dono), id,
                            ColunasDarf(ColunaPago), DarfDe<Colunas>);
}

std::span<const RegistroDarf> LeDeducoes(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroDarf>(contexto, TabelaDeducoes,
                            idDebito, ColunasDarf(ColunaDeduzido), DarfDe<Colunas>);
}

std::span<const RegistroCompensacaoDarf> LeCompensacoesComDarf(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroCompensacaoDarf>(
        contexto, Tabela(TabelaCompensacoesDarf, TabelaCompensacoesDarfQuota, dono), id,
        ColunasCompensacaoDarf, CompensacaoDarfDe<Colunas>);
}

std::span<const RegistroOutraCompensacao> LeOutrasCompensacoes(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroOutraCompensacao>(
        contexto, Tabela(TabelaOutrasCompensacoes, TabelaOutrasCompensacoesQuota, dono), id,
        ColunasOutraCompensacao, OutraCompensacaoDe<Colunas>);
}

std::span<const RegistroSuspensao> LeSuspensoes(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroSuspensao>(contexto, TabelaSuspensoes,
                                 idDebito, ColunasSuspensao, SuspensaoDe<Colunas>);
}

std::span<const RegistroParcelamento> LeParcelamento(ContextoVerificacao& contexto, int idDebito) {
    // A debt has one instalment agreement: the first stored.
    const std::span<const RegistroParcelamento> registros =
        Le<RegistroParcelamento>(contexto, TabelaParcelamentos, idDebito,
                                 ColunasParcelamento, ParcelamentoDe<Colunas>);
    // Three stored rows give only the first; none gives an empty span.
    return registros.first(std::min<size_t>(registros.size(), 1));
}

// Converts one row read by name with the same list and converter as the bulk read, so the fields
// land in the same places; nothing is cached.
RegistroDarf PagamentoDaLinha(const ColunaPorNome& coluna) {
    return DarfDe(PorNome(coluna, ColunasDarf(ColunaPago)));
}

RegistroDarf DeducaoDaLinha(const ColunaPorNome& coluna) {
    return DarfDe(PorNome(coluna, ColunasDarf(ColunaDeduzido)));
}

RegistroCompensacaoDarf CompensacaoComDarfDaLinha(const ColunaPorNome& coluna) {
    return CompensacaoDarfDe(PorNome(coluna, ColunasCompensacaoDarf));
}

RegistroOutraCompensacao OutraCompensacaoDaLinha(const ColunaPorNome& coluna) {
    return OutraCompensacaoDe(PorNome(coluna, ColunasOutraCompensacao));
}

RegistroSuspensao SuspensaoDaLinha(const ColunaPorNome& coluna) {
    return SuspensaoDe(PorNome(coluna, ColunasSuspensao));
}

RegistroParcelamento ParcelamentoDaLinha(const ColunaPorNome& coluna) {
    return ParcelamentoDe(PorNome(coluna, ColunasParcelamento));
}

const QList<LeituraDeCreditos>& LeiturasDeCreditos() {
    // Built on the first call. Each entry pairs a table with a call using id 0 whose result is
    // dropped; the call only makes Le convert that table and fill the context's cache.
    static const QList<LeituraDeCreditos> leituras = {
        {TabelaPagamentos, [](ContextoVerificacao& c) { LePagamentos(c, DonoCredito::Debito, 0); }},
        {TabelaPagamentosQuota, [](ContextoVerificacao& c) { LePagamentos(c, DonoCredito::Quota, 0); }},
        {TabelaCompensacoesDarf,
         [](ContextoVerificacao& c) { LeCompensacoesComDarf(c, DonoCredito::Debito, 0); }},
        {TabelaCompensacoesDarfQuota,
         [](ContextoVerificacao& c) { LeCompensacoesComDarf(c, DonoCredito::Quota, 0); }},
        {TabelaOutrasCompensacoes,
         [](ContextoVerificacao& c) { LeOutrasCompensacoes(c, DonoCredito::Debito, 0); }},
        {TabelaOutrasCompensacoesQuota,
         [](ContextoVerificacao& c) { LeOutrasCompensacoes(c, DonoCredito::Quota, 0); }},
        {TabelaDeducoes, [](ContextoVerificacao& c) { LeDeducoes(c, 0); }},
        {TabelaSuspensoes, [](ContextoVerificacao& c) { LeSuspensoes(c, 0); }},
        {TabelaParcelamentos, [](ContextoVerificacao& c) { LeParcelamento(c, 0); }},
    };
    return leituras;
}
