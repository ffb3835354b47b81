#include "validation/registros_credito.h"

#include "validation/contexto_verificacao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <iterator>
#include <vector>

namespace {

// The columns of each kind of record, in the order its conversion takes them.
using NomesColunas = std::vector<const char*>;

NomesColunas ColunasDarf(const char* colunaUsado) {
    return {"Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Nu_Referencia", "Da_Vencimento",
            "Va_Principal", "Va_Multa", "Va_Juros", colunaUsado, "Va_Total_DARF"};
}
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
    return valor.toString().trimmed();
}
Moeda MoedaDe(const QVariant& valor) {
    return valor.isValid() ? Moeda::deVariant(valor) : Moeda();
}
bool LogicoDe(const QVariant& valor) {
    return valor.toLongLong() != 0;
}

// The columns of a result, found once per run of the statement.
class Colunas {
public:
    Colunas(const QSqlQuery& consulta, const NomesColunas& nomes) : m_consulta(consulta) {
        Q_ASSERT(nomes.size() <= std::size(m_indices));
        const QSqlRecord registro = consulta.record();
        int i = 0;
        for (const char* nome : nomes)
            m_indices[i++] = registro.indexOf(QLatin1String(nome));
    }

    QString texto(int coluna) const { return TextoDe(valor_(coluna)); }
    Moeda valor(int coluna) const { return MoedaDe(valor_(coluna)); }
    bool logico(int coluna) const { return LogicoDe(valor_(coluna)); }

private:
    QVariant valor_(int coluna) const {
        const int i = m_indices[coluna];
        return i < 0 ? QVariant() : m_consulta.value(i);
    }

    const QSqlQuery& m_consulta;
    int m_indices[16] = {};
};

// The columns of a row read by name.
class PorNome {
public:
    PorNome(const ColunaPorNome& coluna, const NomesColunas& nomes)
        : m_coluna(coluna), m_nomes(nomes) {}

    QString texto(int coluna) const { return TextoDe(valor_(coluna)); }
    Moeda valor(int coluna) const { return MoedaDe(valor_(coluna)); }
    bool logico(int coluna) const { return LogicoDe(valor_(coluna)); }

private:
    QVariant valor_(int coluna) const { return m_coluna(QLatin1String(m_nomes.at(coluna))); }

    const ColunaPorNome& m_coluna;
    const NomesColunas& m_nomes;
};

// Runs the owner's statement and turns every row into a record.
// The records of one owner.  The table is read once for the whole declaration, every
// owner's rows at once in the order its own statement gives them (the key's index, so the
// order they were stored in), and kept for the run.
template <typename Registro, typename Converte>
QList<Registro> Le(ContextoVerificacao& contexto, const QString& texto, int id,
                   const NomesColunas& nomes, Converte converte) {
    struct PorDono {
        bool lido = false;
        QHash<int, QList<Registro>> registros;
    };
    PorDono& porDono = contexto.lido<PorDono>(texto);
    if (!porDono.lido) {
        porDono.lido = true;
        const bool daQuota = texto.contains(QStringLiteral("id_quota = :id"));
        const QString dono = daQuota ? QStringLiteral("id_quota") : QStringLiteral("id_debito");
        const QString donos = daQuota ? QStringLiteral("SELECT q.id_quota FROM QUOTA q JOIN DEBITO d ON "
                                                       "d.id_debito = q.id_debito WHERE d.id_declaracao = :id")
                                      : QStringLiteral("SELECT id_debito FROM DEBITO WHERE id_declaracao = :id");
        QString todos = texto;
        todos.remove(QStringLiteral(" LIMIT 1"));
        todos.replace(dono + QStringLiteral(" = :id"), dono + QStringLiteral(" IN (") + donos + u')');
        todos += QStringLiteral(" ORDER BY ") + dono + QStringLiteral(", rowid");
        QSqlQuery& consulta = contexto.consulta(todos);
        consulta.bindValue(QStringLiteral(":id"), contexto.declaracao().id);
        if (consulta.exec()) {
            const Colunas colunas(consulta, nomes);
            const int indiceDono = consulta.record().indexOf(dono);
            while (consulta.next())
                porDono.registros[consulta.value(indiceDono).toInt()].append(converte(colunas));
        }
        consulta.finish();
    }
    QList<Registro> registros = porDono.registros.value(id);
    if (texto.endsWith(QStringLiteral(" LIMIT 1")) && registros.size() > 1)
        registros.resize(1);
    return registros;
}

QString Consulta(const char* tabelaDebito, const char* tabelaQuota, DonoCredito dono) {
    return dono == DonoCredito::Debito ? QStringLiteral("SELECT * FROM %1 WHERE id_debito = :id")
                                             .arg(QLatin1String(tabelaDebito))
                                       : QStringLiteral("SELECT * FROM %1 WHERE id_quota = :id")
                                             .arg(QLatin1String(tabelaQuota));
}

const char* const ColunaPago = "Va_Pago_Debito";
const char* const ColunaDeduzido = "Va_Deducao_Debito";

} // namespace

QList<RegistroDarf> LePagamentos(ContextoVerificacao& contexto, DonoCredito dono, int id) {
    return Le<RegistroDarf>(contexto,
                            Consulta("PAGAMENTO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF", dono), id,
                            ColunasDarf(ColunaPago), DarfDe<Colunas>);
}

QList<RegistroDarf> LeDeducoes(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroDarf>(contexto, Consulta("DEDUCAO_COM_DARF", "", DonoCredito::Debito),
                            idDebito, ColunasDarf(ColunaDeduzido), DarfDe<Colunas>);
}

QList<RegistroCompensacaoDarf> LeCompensacoesComDarf(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroCompensacaoDarf>(
        contexto, Consulta("COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF", dono), id,
        ColunasCompensacaoDarf, CompensacaoDarfDe<Colunas>);
}

QList<RegistroOutraCompensacao> LeOutrasCompensacoes(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroOutraCompensacao>(
        contexto, Consulta("COMPENSACAO_SEM_DARF", "QUOTA_COMPENSACAO_SEM_DARF", dono), id,
        ColunasOutraCompensacao, OutraCompensacaoDe<Colunas>);
}

QList<RegistroSuspensao> LeSuspensoes(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroSuspensao>(contexto, Consulta("SUSPENSAO", "", DonoCredito::Debito),
                                 idDebito, ColunasSuspensao, SuspensaoDe<Colunas>);
}

QList<RegistroParcelamento> LeParcelamento(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroParcelamento>(
        contexto,
        QStringLiteral("SELECT * FROM PARCELAMENTO_FORMALIZADO WHERE id_debito = :id "
                       "LIMIT 1"),
        idDebito, ColunasParcelamento, ParcelamentoDe<Colunas>);
}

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
