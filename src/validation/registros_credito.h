#pragma once

#include "base/moeda.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <span>

class ContextoVerificacao;

// The credit records of one debt or quota as the credit rules see them: texts trimmed, money
// as Moeda, a missing column empty.  Each table is read once per run; an owner's records stay
// valid while the run lives.

// Who owns the credits read.
enum class DonoCredito {
    Debito,
    Quota,
};

// A DARF payment (PAGAMENTO_COM_DARF, QUOTA_PAGAMENTO_COM_DARF) or a deduction with DARF
// (DEDUCAO_COM_DARF): `usado` is Va_Pago_Debito or Va_Deducao_Debito.
struct RegistroDarf {
    QString periodo;    // Da_Periodo_Apuracao (ddmmaaaa)
    QString cnpj;       // Nu_CNPJ_DARF
    QString receita;    // Co_Receita (4 digits)
    QString referencia; // Nu_Referencia
    QString vencimento; // Da_Vencimento (ddmmaaaa)
    Moeda principal;    // Va_Principal
    Moeda multa;        // Va_Multa
    Moeda juros;        // Va_Juros
    Moeda usado;        // Va_Pago_Debito / Va_Deducao_Debito
    Moeda total;        // Va_Total_DARF, as the sheet stored it
};

// A compensation with DARF (COMPENSACAO_COM_DARF, QUOTA_COMPENSACAO_COM_DARF).
struct RegistroCompensacaoDarf {
    QString tipoProcesso; // In_Tipo_processo
    QString numero;       // Nu_Processo
    QString medida;       // In_Medida_Judicial
    QString vara;         // Nu_Vara
    QString municipio;    // No_Municipio
    QString uf;           // Co_UF
    QString periodo;      // Da_Periodo_Apuracao
    QString cnpj;         // Nu_CPF_CNPJ_DARF
    QString receita;      // Co_Receita
    QString referencia;   // Nu_Referencia (empty where the table has no such column)
    QString vencimento;   // Da_Vencimento
    Moeda totalDarf;      // Va_Total_DARF: this sheet keeps the DARF's principal there
    Moeda multa;          // Va_Multa
    Moeda juros;          // Va_Juros
    Moeda compensado;     // Va_Compensado_Debito
};

// An other compensation (COMPENSACAO_SEM_DARF, QUOTA_COMPENSACAO_SEM_DARF).
struct RegistroOutraCompensacao {
    QString origem;       // In_Origem_Credito
    QString tipoProcesso; // In_Tipo_processo
    QString numero;       // Nu_Processo
    QString medida;       // In_Medida_Judicial
    QString vara;         // Nu_Vara
    QString municipio;    // No_Municipio
    QString uf;           // Co_UF
    Moeda compensado;     // Va_Compensado_Debito
};

// A suspension of enforceability (SUSPENSAO).
struct RegistroSuspensao {
    Moeda suspenso;           // Va_Suspenso_Debito
    QString motivo;           // In_Motivo_Suspensao
    bool comDeposito = false; // In_Tipo_Suspensao
    QString numero;           // Nu_Processo
    QString vara;             // Nu_Vara
    QString municipio;        // No_Municipio
    QString uf;               // Co_UF
    QString deposito;         // Co_Identificacao_Deposito
    QString periodo;          // Da_Periodo_Apuracao
    QString cnpj;             // Nu_CNPJ
    QString receita;          // Co_Receita
    QString vencimento;       // Da_Vencimento
    Moeda principal;          // Va_Principal
    Moeda multa;              // Va_Multa
    Moeda juros;              // Va_Juros
};

// An instalment agreement (PARCELAMENTO_FORMALIZADO).
struct RegistroParcelamento {
    Moeda parcelado; // Va_Parcelado_Debito
    QString numero;  // Nu_Processo
};

std::span<const RegistroDarf> LePagamentos(ContextoVerificacao& contexto, DonoCredito dono, int id);
std::span<const RegistroDarf> LeDeducoes(ContextoVerificacao& contexto, int idDebito);
std::span<const RegistroCompensacaoDarf> LeCompensacoesComDarf(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id);
std::span<const RegistroOutraCompensacao> LeOutrasCompensacoes(ContextoVerificacao& contexto,
                                                     DonoCredito dono, int id);
std::span<const RegistroSuspensao> LeSuspensoes(ContextoVerificacao& contexto, int idDebito);
// The debt's first instalment row, when it has one.
std::span<const RegistroParcelamento> LeParcelamento(ContextoVerificacao& contexto, int idDebito);

// Each credit table with the read that turns all its rows into records, once for the run.
struct LeituraDeCreditos {
    QString tabela;
    void (*le)(ContextoVerificacao&);
};
const QList<LeituraDeCreditos>& LeiturasDeCreditos();

// The same records from a row that gives its columns by name (a row about to be stored); a
// column the row lacks gives an invalid value.
using ColunaPorNome = std::function<QVariant(QLatin1String coluna)>;
RegistroDarf PagamentoDaLinha(const ColunaPorNome& coluna);
RegistroDarf DeducaoDaLinha(const ColunaPorNome& coluna);
RegistroCompensacaoDarf CompensacaoComDarfDaLinha(const ColunaPorNome& coluna);
RegistroOutraCompensacao OutraCompensacaoDaLinha(const ColunaPorNome& coluna);
RegistroSuspensao SuspensaoDaLinha(const ColunaPorNome& coluna);
RegistroParcelamento ParcelamentoDaLinha(const ColunaPorNome& coluna);
