/*
 * Fills the verification records from database rows: a declaration from a QSqlRecord, whose
 * columns are found by name on each load, and debts and quotas from rows of a LinhasEmBloco block
 * through LeitorDebitos and LeitorQuotas. Each reader resolves its column positions once in its
 * constructor and then reads any number of rows by position, so it must read rows with the same
 * column layout as the block it was built from. The helpers in the unnamed namespace turn a
 * position below 0 into an empty text, false or a default Moeda, so a missing column never stops a
 * load.
 */
#include "validation/dados_verificacao.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

// A result record and a row of a block alike: both give a value and its nullness by position.
template <typename Linha> QString Texto(const Linha& linha, int indice) {
    // Trimming both ends makes a value of blanks only read as an empty text, just as a Null value
    // does.
    return indice < 0 ? QString() : linha.value(indice).toString().trimmed();
}

// The column is looked up by name on every call; QSqlRecord::indexOf gives -1 for an unknown name,
// which the template then reads as an empty text.
QString Texto(const QSqlRecord& linha, const char* coluna) {
    return Texto(linha, linha.indexOf(QLatin1String(coluna)));
}

// Booleans written by other software may be -1 for true.
template <typename Linha> bool Logico(const Linha& linha, int indice) {
    // Any nonzero integer counts as true, so both 1 and -1 give true; 0, a Null value or a missing
    // column give false.
    return indice >= 0 && linha.value(indice).toLongLong() != 0;
}

bool Logico(const QSqlRecord& linha, const char* coluna) {
    return Logico(linha, linha.indexOf(QLatin1String(coluna)));
}

template <typename Linha> Moeda Valor(const Linha& linha, int indice) {
    // A position below 0 gives a default-constructed Moeda without reading the row.
    return indice < 0 ? Moeda() : Moeda::deVariant(linha.value(indice));
}

int Indice(const LinhasEmBloco& colunas, const char* nome) {
    return colunas.indice(QString::fromUtf8(nome)); // a few column names carry accents
}

} // namespace

void DeclaracaoVerificada::carrega(const QSqlRecord& linha) {
    id = linha.value(QStringLiteral("id_declaracao")).toInt();
    cnpj = Texto(linha, "Nu_CNPJ");
    nomeEmpresarial = Texto(linha, "No_Nome_Empresarial");
    sofg = Texto(linha, "In_sofg");
    situacaoEspecial = Texto(linha, "In_Situacao_Especial");
    dataEvento = Texto(linha, "Da_Evento");
    retificadora = Logico(linha, "In_Retificadora");
    periodoInicial = Texto(linha, "Da_Periodo_Inicial");
    periodoFinal = Texto(linha, "Da_Periodo_Final");
    numeroRetificada = Texto(linha, "Nu_Retificada");
    inativa = Logico(linha, "In_PJ_Inativa");
    qualificacao = Texto(linha, "In_Qualificacao");
    formaT1 = Texto(linha, "In_Forma_Tributacao_T1");
    formaT2 = Texto(linha, "In_Forma_Tributacao_T2");
    balancoSuspensao = Logico(linha, "In_Balanco_Suspensao");
    // Element mes holds In_BS_Mes<mes+1>, so balancoMes[0] is In_BS_Mes1 and balancoMes[5] is
    // In_BS_Mes6; a month column the record lacks leaves false.
    for (int mes = 0; mes < 6; ++mes)
        balancoMes[mes] = Logico(linha, linha.indexOf(QStringLiteral("In_BS_Mes%1").arg(mes + 1)));
    scp = Logico(linha, "In_PJ_SCP");
    retAfetacao = Logico(linha, "In_RET_Afetacao");
    obrigadaAnoAnterior = Logico(linha, "In_PJ_Obrigada_Ano_Anterior");
    naturezaJuridica = Texto(linha, "Co_Natureza_Juridica");
    logradouro = Texto(linha, "No_Logradouro");
    municipio = Texto(linha, "No_Municipio");
    uf = Texto(linha, "Co_UF_Logradouro");
    cep = Texto(linha, "Nu_CEP_UF_Logradouro");
    ddd = Texto(linha, "Nu_DDD_Logradouro");
    telefone = Texto(linha, "Nu_Telefone");
    dddFax = Texto(linha, "Nu_DDD_Fax");
    fax = Texto(linha, "Nu_Fax");
    caixaPostal = Texto(linha, "Nu_Caixa_Postal");
    ufCaixaPostal = Texto(linha, "Co_UF_Caixa_Postal");
    cepCaixaPostal = Texto(linha, "Nu_CEP_Caixa_Postal");
    email = Texto(linha, "No_Email");
}

QString DebitoVerificado::identificador() const {
    // The suffix wins over the incorporation CNPJ: suffix "000195" returns "000195" whatever the
    // CNPJ, while a 5-character suffix with a 14-digit CNPJ returns the CNPJ.
    if (cnpjEstabelecimento.size() == 6)
        return cnpjEstabelecimento;
    if (cnpjIncorporacao.size() == 14)
        return cnpjIncorporacao;
    return {};
}

// All 23 positions are resolved here, so le does no name look-ups per row; a position below 0 for
// a column the block lacks makes le read that field as 0, empty, false or a default Moeda.
LeitorDebitos::LeitorDebitos(const LinhasEmBloco& c)
    : m_id(Indice(c, "id_debito")), m_tipo(Indice(c, "In_Tipo")),
      m_grupo(Indice(c, "In_Grupo_Tributo")), m_receita(Indice(c, "Co_Receita")),
      m_periodicidade(Indice(c, "In_Periodicidade")), m_noPa(Indice(c, "No_Pa")),
      m_dia(Indice(c, "In_Dia_Apuracao")), m_mes(Indice(c, "In_Mes_Apuracao")),
      m_ano(Indice(c, "In_Ano_Apuracao")), m_trimestre(Indice(c, "In_Trimestre_Apuracao")),
      m_estabelecimento(Indice(c, "Nu_CNPJ_Estabelecimento")),
      m_incorporacao(Indice(c, "Nu_CNPJ_Incorporacao")), m_qtdQuotas(Indice(c, "Nu_Qtd_Quotas")),
      m_saldoQuotas(Indice(c, "In_saldo_quotas")), m_reducao(Indice(c, "In_Balanço_Redução")),
      m_debito(Indice(c, "Va_Debito")),
      m_pagamentos(Indice(c, "Va_Pagamentos_DARF")),
      m_compensacaoComDarf(Indice(c, "Va_Compensacao_Com_Darf")),
      m_compensacaoSemDarf(Indice(c, "Va_Compensacao_Sem_Darf")),
      m_deducao(Indice(c, "VA_Deducao_com_darf")),
      m_suspensao(Indice(c, "Va_Exigibilidade_Suspensa")),
      m_parcelamento(Indice(c, "VA_Parcelamento_Formalizado")),
      m_creditosQuotas(Indice(c, "Va_Creditos_Vinculados_Quotas")) {}

DebitoVerificado LeitorDebitos::le(const LinhasEmBloco::Linha& l) const {
    DebitoVerificado d;
    d.id = m_id < 0 ? 0 : l.value(m_id).toInt();
    d.tipo = Texto(l, m_tipo);
    // grupoNulo is kept apart because the trimmed grupo is empty both for Null and for blanks; the
    // rules can then tell an absent group from a blank one.
    d.grupoNulo = m_grupo < 0 || l.isNull(m_grupo);
    d.grupo = Texto(l, m_grupo);
    d.receita = Texto(l, m_receita);
    d.periodicidade = Texto(l, m_periodicidade);
    d.noPa = Texto(l, m_noPa);
    d.dia = Texto(l, m_dia);
    d.mes = Texto(l, m_mes);
    d.ano = Texto(l, m_ano);
    d.trimestre = Texto(l, m_trimestre);
    d.cnpjEstabelecimento = Texto(l, m_estabelecimento);
    d.cnpjIncorporacao = Texto(l, m_incorporacao);
    d.qtdQuotas = Texto(l, m_qtdQuotas);
    d.saldoQuotas = Logico(l, m_saldoQuotas);
    d.reducao = Logico(l, m_reducao);
    d.debito = Valor(l, m_debito);
    d.pagamentos = Valor(l, m_pagamentos);
    d.compensacaoComDarf = Valor(l, m_compensacaoComDarf);
    d.compensacaoSemDarf = Valor(l, m_compensacaoSemDarf);
    d.deducao = Valor(l, m_deducao);
    d.suspensao = Valor(l, m_suspensao);
    d.parcelamento = Valor(l, m_parcelamento);
    d.creditosQuotas = Valor(l, m_creditosQuotas);
    return d;
}

LeitorQuotas::LeitorQuotas(const LinhasEmBloco& c)
    : m_id(Indice(c, "id_quota")), m_idDebito(Indice(c, "id_debito")),
      m_numero(Indice(c, "Nu_Quota")), m_grupo(Indice(c, "In_Grupo_Tributo")),
      m_estabelecimento(Indice(c, "Nu_CNPJ_Estabelecimento")), m_receita(Indice(c, "Co_Receita")),
      m_ano(Indice(c, "In_Ano_Apuracao")), m_mes(Indice(c, "In_Mes_Apuracao")),
      m_dia(Indice(c, "In_Dia_Apuracao")), m_periodicidade(Indice(c, "In_Periodicidade")),
      m_pagamentos(Indice(c, "Va_Pagamentos_DARF")),
      m_compensacaoComDarf(Indice(c, "Va_Compensacao_Com_Darf")),
      m_compensacaoSemDarf(Indice(c, "Va_Compensacao_Sem_Darf")),
      m_creditosVinculados(Indice(c, "Va_Credito_Vinculados")) {}

QuotaVerificada LeitorQuotas::le(const LinhasEmBloco::Linha& l) const {
    QuotaVerificada q;
    // Both ids read as 0 when their column is absent, the same value an unset record holds.
    q.id = m_id < 0 ? 0 : l.value(m_id).toInt();
    q.idDebito = m_idDebito < 0 ? 0 : l.value(m_idDebito).toInt();
    q.numero = Texto(l, m_numero);
    q.grupoNulo = m_grupo < 0 || l.isNull(m_grupo);
    q.grupo = Texto(l, m_grupo);
    q.cnpjEstabelecimento = Texto(l, m_estabelecimento);
    q.receita = Texto(l, m_receita);
    q.ano = Texto(l, m_ano);
    q.mes = Texto(l, m_mes);
    q.dia = Texto(l, m_dia);
    q.periodicidade = Texto(l, m_periodicidade);
    q.pagamentos = Valor(l, m_pagamentos);
    q.compensacaoComDarf = Valor(l, m_compensacaoComDarf);
    q.compensacaoSemDarf = Valor(l, m_compensacaoSemDarf);
    q.creditosVinculados = Valor(l, m_creditosVinculados);
    return q;
}

Moeda LimiteValor() {
    return Moeda::deCentavos(Q_INT64_C(99999999999999));
}

bool ForaDoLimite(Moeda valor) {
    return valor > LimiteValor() || valor < -LimiteValor();
}
