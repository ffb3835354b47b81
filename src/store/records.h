#pragma once

#include "store/linhas_em_bloco.h"
#include "store/texto_fixo.h"

#include <QSqlRecord>
#include <QString>

// The three program-wide current records: the open declaration, the current debt (the
// debt list's current row) and the current quota.  Each can be cleared, loaded from a
// result row, and kept in a copy that is restored later.

struct DadosDeclaracao {
    int id = 0;                                   // id_declaracao
    TextoFixo<14> cnpj;                           // Nu_CNPJ
    TextoFixo<6> semestreAno;                     // In_sofg
    TextoFixo<1> situacaoEspecial;                // In_Situacao_Especial
    TextoFixo<8> dataEvento;                      // Da_Evento
    TextoFixo<115> nomeEmpresarial;               // No_Nome_Empresarial
    TextoFixo<4> naturezaJuridica;                // Co_Natureza_Juridica
    TextoFixo<110> nomeNaturezaJuridica;          // set by the company-data sheet
    TextoFixo<4> periodoInicial;                  // Da_Periodo_Inicial
    TextoFixo<4> periodoFinal;                    // Da_Periodo_Final
    bool retificadora = false;                    // In_Retificadora
    TextoFixo<2> qualificacao;                    // In_Qualificacao
    bool inativa = false;                         // In_PJ_Inativa
    TextoFixo<1> formaTributacaoT1;               // In_Forma_Tributacao_T1
    TextoFixo<1> formaTributacaoT2;               // In_Forma_Tributacao_T2
    bool balancoSuspensao = false;                // In_Balanco_Suspensao
    bool balancoSuspensaoMes[6] = {};             // In_BS_Mes1 .. In_BS_Mes6
    bool scp = false;                             // In_PJ_SCP
    bool ret = false;                             // In_RET
    bool retAfetacao = false;                     // In_RET_Afetacao
    bool obrigadaAnoAnterior = false;             // In_PJ_Obrigada_Ano_Anterior
    TextoFixo<1> importacao;                      // In_Importacao
    TextoFixo<2> ufLogradouro;                    // Co_UF_Logradouro

    void limpa() { *this = DadosDeclaracao{}; }
    void carrega(const QSqlRecord& linha);
    void carrega(const LinhasEmBloco::Linha& linha);

private:
    template <typename Linha>
    void carregaDe(const Linha& linha);
};

struct DadosDebito {
    int idDeclaracao = 0;
    int idDebito = 0;
    QString tipo;                  // In_Tipo
    QString grupoTributo;          // In_Grupo_Tributo
    QString receita;               // Co_Receita
    QString periodicidade;         // In_Periodicidade
    QString pa;                    // No_Pa
    QString diaApuracao;           // In_Dia_Apuracao
    QString mesApuracao;           // In_Mes_Apuracao
    QString anoApuracao;           // In_Ano_Apuracao
    QString trimestreApuracao;     // In_Trimestre_Apuracao
    QString cnpjEstabelecimento;   // Nu_CNPJ_Estabelecimento
    QString cnpjIncorporacao;      // Nu_CNPJ_Incorporacao
    QString qtdQuotas = QStringLiteral("0");   // Nu_Qtd_Quotas
    bool saldoEmQuotas = false;    // In_saldo_quotas

    void limpa() { *this = DadosDebito{}; }
    // A column that the row lacks leaves its field as it was.
    void carrega(const QSqlRecord& linha);
    void carrega(const LinhasEmBloco::Linha& linha);

private:
    template <typename Linha>
    void carregaDe(const Linha& linha);
};

struct DadosQuota {
    int idDebito = 0;
    int idQuota = 0;
    QString numero;                // Nu_Quota

    void limpa() { *this = DadosQuota{}; }
    void carrega(const QSqlRecord& linha);
    void carrega(const LinhasEmBloco::Linha& linha);

private:
    template <typename Linha>
    void carregaDe(const Linha& linha);
};

// A current record with its kept copy.
template <typename Dados>
class RegistroCorrente {
public:
    Dados& operator*() { return m_atual; }
    Dados* operator->() { return &m_atual; }
    const Dados& operator*() const { return m_atual; }
    const Dados* operator->() const { return &m_atual; }

    void limpa() { m_atual.limpa(); }
    void carrega(const QSqlRecord& linha) { m_atual.carrega(linha); }
    void carrega(const LinhasEmBloco::Linha& linha) { m_atual.carrega(linha); }
    void guardaCopia() { m_copia = m_atual; }
    void restauraCopia() { m_atual = m_copia; }

private:
    Dados m_atual;
    Dados m_copia;
};

RegistroCorrente<DadosDeclaracao>& RegDeclaracao();
RegistroCorrente<DadosDebito>& RegDebito();
RegistroCorrente<DadosQuota>& RegQuota();

// Clears the three current records (no declaration open).
void LimpaRegistrosCorrentes();
