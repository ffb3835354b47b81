#pragma once

#include "store/linhas_em_bloco.h"

#include "base/moeda.h"

#include <QList>
#include <QString>

class QSqlQuery;
class QSqlRecord;

// The rows the verification reads, as its rules see them: text values trimmed, booleans as
// bool, money as Moeda.  Columns are taken by name, so the tables' column order does not
// matter here.

struct DeclaracaoVerificada {
    int id = 0;
    QString cnpj;                     // Nu_CNPJ
    QString nomeEmpresarial;          // No_Nome_Empresarial
    QString sofg;                     // In_sofg
    QString situacaoEspecial;         // In_Situacao_Especial
    QString dataEvento;               // Da_Evento (aaaammdd)
    bool retificadora = false;        // In_Retificadora
    QString periodoInicial;           // Da_Periodo_Inicial (ddmm)
    QString periodoFinal;             // Da_Periodo_Final (ddmm)
    QString numeroRetificada;         // Nu_Retificada
    bool inativa = false;             // In_PJ_Inativa
    QString qualificacao;             // In_Qualificacao
    QString formaT1;                  // In_Forma_Tributacao_T1
    QString formaT2;                  // In_Forma_Tributacao_T2
    bool balancoSuspensao = false;    // In_Balanco_Suspensao
    bool balancoMes[6] = {};          // In_BS_Mes1 .. In_BS_Mes6
    bool scp = false;                 // In_PJ_SCP
    bool retAfetacao = false;         // In_RET_Afetacao
    bool obrigadaAnoAnterior = false; // In_PJ_Obrigada_Ano_Anterior
    QString naturezaJuridica;         // Co_Natureza_Juridica
    QString logradouro;               // No_Logradouro
    QString municipio;                // No_Municipio
    QString uf;                       // Co_UF_Logradouro
    QString cep;                      // Nu_CEP_UF_Logradouro
    QString ddd;                      // Nu_DDD_Logradouro
    QString telefone;                 // Nu_Telefone
    QString dddFax;                   // Nu_DDD_Fax
    QString fax;                      // Nu_Fax
    QString caixaPostal;              // Nu_Caixa_Postal
    QString ufCaixaPostal;            // Co_UF_Caixa_Postal
    QString cepCaixaPostal;           // Nu_CEP_Caixa_Postal
    QString email;                    // No_Email

    // Characters 1-4 and 5-6 of In_sofg.
    QString ano() const { return sofg.left(4); }
    QString semestre() const { return sofg.mid(4, 2); }
    bool segundoSemestre() const { return semestre() == u"02"; }

    void carrega(const QSqlRecord& linha);
};

struct DebitoVerificado {
    int id = 0;                  // id_debito
    QString tipo;                // In_Tipo
    bool grupoNulo = false;      // In_Grupo_Tributo is Null
    QString grupo;               // In_Grupo_Tributo
    QString receita;             // Co_Receita
    QString periodicidade;       // In_Periodicidade
    QString noPa;                // No_Pa
    QString dia;                 // In_Dia_Apuracao
    QString mes;                 // In_Mes_Apuracao
    QString ano;                 // In_Ano_Apuracao
    QString trimestre;           // In_Trimestre_Apuracao
    QString cnpjEstabelecimento; // Nu_CNPJ_Estabelecimento
    QString cnpjIncorporacao;    // Nu_CNPJ_Incorporacao
    QString qtdQuotas;           // Nu_Qtd_Quotas
    bool saldoQuotas = false;    // In_saldo_quotas
    bool reducao = false;        // In_Balanço_Redução
    Moeda debito;                // Va_Debito
    Moeda pagamentos;            // Va_Pagamentos_DARF
    Moeda compensacaoComDarf;    // Va_Compensacao_Com_Darf
    Moeda compensacaoSemDarf;    // Va_Compensacao_Sem_Darf
    Moeda deducao;               // VA_Deducao_com_darf
    Moeda suspensao;             // Va_Exigibilidade_Suspensa
    Moeda parcelamento;          // VA_Parcelamento_Formalizado
    Moeda creditosQuotas;        // Va_Creditos_Vinculados_Quotas

    // Root (characters 1-4) and variation (characters 5-6) of the revenue code.
    QString raiz() const { return receita.left(4); }
    QString variacao() const { return receita.mid(4, 2); }
    // The identifier its rows carry: the establishment suffix when it has 6 characters, else
    // the incorporation CNPJ when it has 14, else nothing.
    QString identificador() const;
};

struct QuotaVerificada {
    int id = 0;                  // id_quota
    int idDebito = 0;            // id_debito
    QString numero;              // Nu_Quota
    bool grupoNulo = false;      // In_Grupo_Tributo is Null
    QString grupo;               // In_Grupo_Tributo
    QString cnpjEstabelecimento; // Nu_CNPJ_Estabelecimento
    QString receita;             // Co_Receita
    QString ano;                 // In_Ano_Apuracao
    QString mes;                 // In_Mes_Apuracao
    QString dia;                 // In_Dia_Apuracao
    QString periodicidade;       // In_Periodicidade
    Moeda pagamentos;            // Va_Pagamentos_DARF
    Moeda compensacaoComDarf;    // Va_Compensacao_Com_Darf
    Moeda compensacaoSemDarf;    // Va_Compensacao_Sem_Darf
    Moeda creditosVinculados;    // Va_Credito_Vinculados
};

// Reads the current row of a query into a record, each column found by name once.
class LeitorDebitos {
public:
    explicit LeitorDebitos(const LinhasEmBloco& colunas);
    DebitoVerificado le(const LinhasEmBloco::Linha& linha) const;

private:
    int m_id, m_tipo, m_grupo, m_receita, m_periodicidade, m_noPa, m_dia, m_mes, m_ano, m_trimestre,
        m_estabelecimento, m_incorporacao, m_qtdQuotas, m_saldoQuotas, m_reducao, m_debito, m_pagamentos,
        m_compensacaoComDarf, m_compensacaoSemDarf, m_deducao, m_suspensao, m_parcelamento,
        m_creditosQuotas;
};

class LeitorQuotas {
public:
    explicit LeitorQuotas(const LinhasEmBloco& colunas);
    QuotaVerificada le(const LinhasEmBloco::Linha& linha) const;

private:
    int m_id, m_idDebito, m_numero, m_grupo, m_estabelecimento, m_receita, m_ano, m_mes, m_dia,
        m_periodicidade, m_pagamentos, m_compensacaoComDarf, m_compensacaoSemDarf,
        m_creditosVinculados;
};

// Moeda of the largest amount the declaration admits, 999.999.999.999,99, and whether an
// amount lies outside that range on either side.
Moeda LimiteValor();
bool ForaDoLimite(Moeda valor);
