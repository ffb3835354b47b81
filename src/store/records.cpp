#include "store/records.h"

#include <QVariant>
#include <optional>
#include <type_traits>

namespace {

// The value of a column, or nothing when the row lacks it.
template <typename Linha>
std::optional<QVariant> Coluna(const Linha& linha, const QString& nome) {
    const int indice = linha.indexOf(nome);
    if (indice < 0)
        return std::nullopt;
    return linha.value(indice);
}

template <typename Linha, typename Campo>
void Le(const Linha& linha, const QString& nome, Campo& campo) {
    if (const auto valor = Coluna(linha, nome)) {
        if constexpr (std::is_same_v<Campo, bool>)
            campo = valor->toInt() != 0;
        else if constexpr (std::is_same_v<Campo, int>)
            campo = valor->toInt();
        else
            campo = valor->toString();
    }
}

} // namespace

void DadosDeclaracao::carrega(const QSqlRecord& linha) {
    carregaDe(linha);
}

void DadosDeclaracao::carrega(const LinhasEmBloco::Linha& linha) {
    carregaDe(linha);
}

template <typename Linha>
void DadosDeclaracao::carregaDe(const Linha& linha) {
    Le(linha, QStringLiteral("id_declaracao"), id);
    Le(linha, QStringLiteral("Nu_CNPJ"), cnpj);
    Le(linha, QStringLiteral("In_sofg"), semestreAno);
    Le(linha, QStringLiteral("In_Situacao_Especial"), situacaoEspecial);
    Le(linha, QStringLiteral("Da_Evento"), dataEvento);
    Le(linha, QStringLiteral("No_Nome_Empresarial"), nomeEmpresarial);
    Le(linha, QStringLiteral("Co_Natureza_Juridica"), naturezaJuridica);
    Le(linha, QStringLiteral("Da_Periodo_Inicial"), periodoInicial);
    Le(linha, QStringLiteral("Da_Periodo_Final"), periodoFinal);
    Le(linha, QStringLiteral("In_Retificadora"), retificadora);
    Le(linha, QStringLiteral("In_Qualificacao"), qualificacao);
    Le(linha, QStringLiteral("In_PJ_Inativa"), inativa);
    Le(linha, QStringLiteral("In_Forma_Tributacao_T1"), formaTributacaoT1);
    Le(linha, QStringLiteral("In_Forma_Tributacao_T2"), formaTributacaoT2);
    Le(linha, QStringLiteral("In_Balanco_Suspensao"), balancoSuspensao);
    for (int mes = 0; mes < 6; ++mes)
        Le(linha, QStringLiteral("In_BS_Mes%1").arg(mes + 1), balancoSuspensaoMes[mes]);
    Le(linha, QStringLiteral("In_PJ_SCP"), scp);
    Le(linha, QStringLiteral("In_RET"), ret);
    Le(linha, QStringLiteral("In_RET_Afetacao"), retAfetacao);
    Le(linha, QStringLiteral("In_PJ_Obrigada_Ano_Anterior"), obrigadaAnoAnterior);
    Le(linha, QStringLiteral("In_Importacao"), importacao);
    Le(linha, QStringLiteral("Co_UF_Logradouro"), ufLogradouro);
}

void DadosDebito::carrega(const QSqlRecord& linha) {
    carregaDe(linha);
}

void DadosDebito::carrega(const LinhasEmBloco::Linha& linha) {
    carregaDe(linha);
}

template <typename Linha>
void DadosDebito::carregaDe(const Linha& linha) {
    Le(linha, QStringLiteral("id_declaracao"), idDeclaracao);
    Le(linha, QStringLiteral("id_debito"), idDebito);
    Le(linha, QStringLiteral("In_Tipo"), tipo);
    Le(linha, QStringLiteral("In_Grupo_Tributo"), grupoTributo);
    Le(linha, QStringLiteral("Co_Receita"), receita);
    Le(linha, QStringLiteral("In_Periodicidade"), periodicidade);
    Le(linha, QStringLiteral("No_Pa"), pa);
    Le(linha, QStringLiteral("In_Dia_Apuracao"), diaApuracao);
    Le(linha, QStringLiteral("In_Mes_Apuracao"), mesApuracao);
    Le(linha, QStringLiteral("In_Ano_Apuracao"), anoApuracao);
    Le(linha, QStringLiteral("In_Trimestre_Apuracao"), trimestreApuracao);
    Le(linha, QStringLiteral("Nu_CNPJ_Estabelecimento"), cnpjEstabelecimento);
    Le(linha, QStringLiteral("Nu_CNPJ_Incorporacao"), cnpjIncorporacao);
    Le(linha, QStringLiteral("Nu_Qtd_Quotas"), qtdQuotas);
    Le(linha, QStringLiteral("In_saldo_quotas"), saldoEmQuotas);
}

void DadosQuota::carrega(const QSqlRecord& linha) {
    carregaDe(linha);
}

void DadosQuota::carrega(const LinhasEmBloco::Linha& linha) {
    carregaDe(linha);
}

template <typename Linha>
void DadosQuota::carregaDe(const Linha& linha) {
    Le(linha, QStringLiteral("id_debito"), idDebito);
    Le(linha, QStringLiteral("id_quota"), idQuota);
    Le(linha, QStringLiteral("Nu_Quota"), numero);
}

RegistroCorrente<DadosDeclaracao>& RegDeclaracao() {
    static RegistroCorrente<DadosDeclaracao> registro;
    return registro;
}

RegistroCorrente<DadosDebito>& RegDebito() {
    static RegistroCorrente<DadosDebito> registro;
    return registro;
}

RegistroCorrente<DadosQuota>& RegQuota() {
    static RegistroCorrente<DadosQuota> registro;
    return registro;
}

void LimpaRegistrosCorrentes() {
    RegDeclaracao().limpa();
    RegDebito().limpa();
    RegQuota().limpa();
}
