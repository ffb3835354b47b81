#include "validation/registros_credito.h"

#include "validation/contexto_verificacao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <initializer_list>
#include <iterator>

namespace {

// The columns of a result by name, found once per run of the statement.
class Colunas {
public:
    Colunas(const QSqlQuery& consulta, std::initializer_list<const char*> nomes)
        : m_consulta(consulta) {
        Q_ASSERT(nomes.size() <= std::size(m_indices));
        const QSqlRecord registro = consulta.record();
        int i = 0;
        for (const char* nome : nomes)
            m_indices[i++] = registro.indexOf(QLatin1String(nome));
    }

    QString texto(int coluna) const {
        const int i = m_indices[coluna];
        return i < 0 ? QString() : m_consulta.value(i).toString().trimmed();
    }
    Moeda valor(int coluna) const {
        const int i = m_indices[coluna];
        return i < 0 ? Moeda() : Moeda::deVariant(m_consulta.value(i));
    }
    // Booleans written by other software may be -1 for true.
    bool logico(int coluna) const {
        const int i = m_indices[coluna];
        return i >= 0 && m_consulta.value(i).toLongLong() != 0;
    }

private:
    const QSqlQuery& m_consulta;
    int m_indices[16] = {};
};

// Runs the owner's statement and turns every row into a record.
template <typename Registro, typename Converte>
QList<Registro> Le(ContextoVerificacao& contexto, const QString& texto, int id,
                   std::initializer_list<const char*> nomes, Converte converte) {
    QSqlQuery& consulta = contexto.consulta(texto);
    consulta.bindValue(QStringLiteral(":id"), id);
    QList<Registro> registros;
    if (consulta.exec()) {
        const Colunas colunas(consulta, nomes);
        while (consulta.next())
            registros.append(converte(colunas));
    }
    consulta.finish();
    return registros;
}

QString Consulta(const char* tabelaDebito, const char* tabelaQuota, DonoCredito dono) {
    return dono == DonoCredito::Debito ? QStringLiteral("SELECT * FROM %1 WHERE id_debito = :id")
                                             .arg(QLatin1String(tabelaDebito))
                                       : QStringLiteral("SELECT * FROM %1 WHERE id_quota = :id")
                                             .arg(QLatin1String(tabelaQuota));
}

QList<RegistroDarf> LeDarf(ContextoVerificacao& contexto, const QString& texto, int id,
                           const char* colunaUsado) {
    return Le<RegistroDarf>(contexto, texto, id,
                            {"Da_Periodo_Apuracao", "Nu_CNPJ_DARF", "Co_Receita", "Nu_Referencia",
                             "Da_Vencimento", "Va_Principal", "Va_Multa", "Va_Juros", colunaUsado,
                             "Va_Total_DARF"},
                            [](const Colunas& c) {
                                return RegistroDarf{c.texto(0), c.texto(1), c.texto(2),
                                                    c.texto(3), c.texto(4), c.valor(5),
                                                    c.valor(6), c.valor(7), c.valor(8),
                                                    c.valor(9)};
                            });
}

} // namespace

QList<RegistroDarf> LePagamentos(ContextoVerificacao& contexto, DonoCredito dono, int id) {
    return LeDarf(contexto, Consulta("PAGAMENTO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF", dono), id,
                  "Va_Pago_Debito");
}

QList<RegistroDarf> LeDeducoes(ContextoVerificacao& contexto, int idDebito) {
    return LeDarf(contexto, Consulta("DEDUCAO_COM_DARF", "", DonoCredito::Debito), idDebito,
                  "Va_Deducao_Debito");
}

QList<RegistroCompensacaoDarf> LeCompensacoesComDarf(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroCompensacaoDarf>(
        contexto, Consulta("COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF", dono), id,
        {"In_Tipo_processo", "Nu_Processo", "In_Medida_Judicial", "Nu_Vara", "No_Municipio",
         "Co_UF", "Da_Periodo_Apuracao", "Nu_CPF_CNPJ_DARF", "Co_Receita", "Nu_Referencia",
         "Da_Vencimento", "Va_Total_DARF", "Va_Multa", "Va_Juros", "Va_Compensado_Debito"},
        [](const Colunas& c) {
            return RegistroCompensacaoDarf{c.texto(0),  c.texto(1),  c.texto(2),  c.texto(3),
                                           c.texto(4),  c.texto(5),  c.texto(6),  c.texto(7),
                                           c.texto(8),  c.texto(9),  c.texto(10), c.valor(11),
                                           c.valor(12), c.valor(13), c.valor(14)};
        });
}

QList<RegistroOutraCompensacao> LeOutrasCompensacoes(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id) {
    return Le<RegistroOutraCompensacao>(
        contexto, Consulta("COMPENSACAO_SEM_DARF", "QUOTA_COMPENSACAO_SEM_DARF", dono), id,
        {"In_Origem_Credito", "In_Tipo_processo", "Nu_Processo", "In_Medida_Judicial", "Nu_Vara",
         "No_Municipio", "Co_UF", "Va_Compensado_Debito"},
        [](const Colunas& c) {
            return RegistroOutraCompensacao{c.texto(0), c.texto(1), c.texto(2), c.texto(3),
                                            c.texto(4), c.texto(5), c.texto(6), c.valor(7)};
        });
}

QList<RegistroSuspensao> LeSuspensoes(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroSuspensao>(
        contexto, Consulta("SUSPENSAO", "", DonoCredito::Debito), idDebito,
        {"Va_Suspenso_Debito", "In_Motivo_Suspensao", "In_Tipo_Suspensao", "Nu_Processo", "Nu_Vara",
         "No_Municipio", "Co_UF", "Co_Identificacao_Deposito", "Da_Periodo_Apuracao", "Nu_CNPJ",
         "Co_Receita", "Da_Vencimento", "Va_Principal", "Va_Multa", "Va_Juros"},
        [](const Colunas& c) {
            return RegistroSuspensao{c.valor(0),  c.texto(1),  c.logico(2), c.texto(3),
                                     c.texto(4),  c.texto(5),  c.texto(6),  c.texto(7),
                                     c.texto(8),  c.texto(9),  c.texto(10), c.texto(11),
                                     c.valor(12), c.valor(13), c.valor(14)};
        });
}

QList<RegistroParcelamento> LeParcelamento(ContextoVerificacao& contexto, int idDebito) {
    return Le<RegistroParcelamento>(
        contexto,
        QStringLiteral("SELECT * FROM PARCELAMENTO_FORMALIZADO WHERE id_debito = :id "
                       "LIMIT 1"),
        idDebito, {"Va_Parcelado_Debito", "Nu_Processo"}, [](const Colunas& c) {
            return RegistroParcelamento{c.valor(0), c.texto(1)};
        });
}
