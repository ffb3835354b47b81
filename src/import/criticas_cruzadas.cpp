#include "import/criticas_cruzadas.h"

#include "base/moeda.h"
#include "import/auxiliares_importacao.h"
#include "import/erros_importacao.h"
#include "import/linha_alvo.h"
#include "store/records.h"
#include "base/messages.h"
#include "validation/auxiliares_creditos.h"
#include "validation/condicoes_credito.h"
#include "validation/condicoes_debito.h"
#include "validation/critica_credito.h"
#include "validation/criticas_campos.h"
#include "validation/dados_verificacao.h"
#include "validation/gravacao_pendencias.h"
#include "validation/janela_periodo.h"
#include "validation/referencias_verificacao.h"
#include "validation/registros_credito.h"
#include "validation/regras_compensacoes.h"
#include "validation/regras_pagamentos.h"
#include "validation/regras_suspensoes.h"

namespace {

// Field numbers of the credit records in the layout dictionary, for the findings.
namespace Campo {
inline constexpr int DarfPeriodo = 15, DarfCNPJ = 16, DarfReceita = 17;
inline constexpr int PagamentoReferencia = 19, PagamentoTotal = 23, PagamentoPago = 24;
inline constexpr int CompensadoTotal = 23, CompensadoProcesso = 25;
} // namespace Campo

Moeda Valor(const LinhaAlvo& linha, const char* coluna) {
    return Moeda::deVariant(linha.valor(QLatin1String(coluna)));
}

QString Texto(const LinhaAlvo& linha, const char* coluna) {
    return linha.texto(QLatin1String(coluna)).trimmed();
}

// The import's finding for a condition it shares with the verification, by the code the
// verification gives it.  A code the table lacks is a warning of the verification, which
// does not stop a record: the import lets it pass.
struct CodigoEquivalente {
    QLatin1String verificacao;
    QLatin1String importacao;
};
const CodigoEquivalente CodigosEquivalentes[] = {
    // A DARF of another root for the debt or the quota, or outside the group's codes.
    {QLatin1String("001570"), QLatin1String("900775")},
    {QLatin1String("002700"), QLatin1String("900775")},
    {QLatin1String("002780"), QLatin1String("900775")},
    {QLatin1String("002785"), QLatin1String("900775")},
    // A DARF period outside the debt's window.
    {QLatin1String("001815"), QLatin1String("900770")},
    {QLatin1String("001805"), QLatin1String("900770")},
    // DComp numbers: malformed, not an original declaration, of the wrong kind.
    {QLatin1String("001680"), QLatin1String("900715")},
    {QLatin1String("001740"), QLatin1String("900880")},
    {QLatin1String("001710"), QLatin1String("900880")},
};
// The DComp's credit kind against the record's credit type ("001720") has a code of each
// sheet: compensations with DARF and other compensations.
const QLatin1String TipoCreditoDComp("001720");

QString CodigoDaImportacao(const QString& verificacao) {
    for (const CodigoEquivalente& e : CodigosEquivalentes)
        if (verificacao == e.verificacao)
            return e.importacao;
    return {};
}

// The current debt as the verification's conditions read it.
DebitoVerificado DebitoDaImportacao(const DadosDebito& d) {
    DebitoVerificado debito;
    debito.id = d.idDebito;
    debito.tipo = d.tipo;
    debito.grupo = d.grupoTributo;
    debito.receita = d.receita;
    debito.periodicidade = d.periodicidade;
    debito.noPa = d.pa;
    debito.dia = d.diaApuracao;
    debito.mes = d.mesApuracao;
    debito.ano = d.anoApuracao;
    debito.trimestre = d.trimestreApuracao;
    debito.cnpjEstabelecimento = d.cnpjEstabelecimento;
    debito.cnpjIncorporacao = d.cnpjIncorporacao;
    return debito;
}

// The credit type a compensation with DARF stands for: an undue or excess payment.
const QString CreditoDaCompensacaoComDarf = QStringLiteral("99");

// A quota's credits are held against the quota's copy of its debt's group and period.
QuotaVerificada QuotaDaImportacao(const DebitoVerificado& debito) {
    QuotaVerificada quota;
    quota.idDebito = debito.id;
    quota.grupo = debito.grupo;
    quota.receita = debito.receita;
    quota.periodicidade = debito.periodicidade;
    quota.ano = debito.ano;
    quota.mes = debito.mes;
    quota.dia = debito.dia;
    quota.cnpjEstabelecimento = debito.cnpjEstabelecimento;
    return quota;
}

// The verification's rules on one credit row; nothing for the other sheets and for the
// records it does not verify (deductions of a debt of another type, instalments of group
// "10").
CriticaCredito CriticaDaVerificacao(EstadoImportacao& estado, int sheet, const LinhaAlvo& linha) {
    const DebitoVerificado debito = DebitoDaImportacao(*RegDebito());
    const QuotaVerificada quota = QuotaDaImportacao(debito);
    const QString cnpj = RegDeclaracao()->cnpj.texto();
    const DonoDoCredito doDebito{debito, nullptr, cnpj, ReferenciasDaImportacao(estado)};
    const DonoDoCredito daQuota{debito, &quota, cnpj, ReferenciasDaImportacao(estado)};
    const ColunaPorNome coluna = [&linha](QLatin1String nome) { return linha.valor(linha.indice(nome)); };
    switch (sheet) {
    case 11:
        return CriticaPagamento(PagamentoDaLinha(coluna), doDebito);
    case 31:
        return CriticaPagamento(PagamentoDaLinha(coluna), daQuota);
    case 12:
        return CriticaCompensacaoComDarf(CompensacaoComDarfDaLinha(coluna), doDebito);
    case 32:
        return CriticaCompensacaoComDarf(CompensacaoComDarfDaLinha(coluna), daQuota);
    case 13:
        return CriticaOutraCompensacao(OutraCompensacaoDaLinha(coluna), doDebito);
    case 33:
        return CriticaOutraCompensacao(OutraCompensacaoDaLinha(coluna), daQuota);
    case 14:
        return CriticaSuspensao(SuspensaoDaLinha(coluna), doDebito);
    case 15:
        if (debito.grupo != u"10")
            return CriticaParcelamento(ParcelamentoDaLinha(coluna), doDebito);
        break;
    case 16:
        if (debito.tipo == u"1")
            return CriticaDeducao(DeducaoDaLinha(coluna), doDebito);
        break;
    default:
        break;
    }
    return {};
}

// A record the import's own checks let pass is still refused when the verification reports
// an error on it, under the import's code where the table has one, else under the
// verification's own; its warnings let the record pass.
bool AprovadoPelaVerificacao(EstadoImportacao& estado, int sheet, const LinhaAlvo& linha) {
    bool passou = true;
    for (const Achado& achado : CriticaDaVerificacao(estado, sheet, linha).achados) {
        if (!ClasseDeErro(ClasseMensagem(achado.codigo).trimmed()))
            continue;
        const QString importacao = CodigoDaImportacao(achado.codigo);
        GravaErroImportacao(estado, estado.tipoRegistro, QStringLiteral("0"),
                            importacao.isEmpty() ? achado.codigo : importacao,
                            QStringLiteral("00"), {}, {}, {}, {}, achado.valores.value(0),
                            achado.valores.value(1));
        estado.statusRegistro = false;
        passou = false;
    }
    return passou;
}

bool CriticasDaImportacao(EstadoImportacao& estado, int sheet, const LinhaAlvo& linha) {
    bool passou = true;
    auto achado = [&](int campo, const QString& codigo) {
        AchadoNoCampo(estado, campo, codigo);
        passou = false;
    };
    const DadosDebito& debito = *RegDebito();
    const DadosDeclaracao& declaracao = *RegDeclaracao();
    // A DComp number as the verification judges it, reported with the import's code; the
    // credit kind against the credit type has a code of each sheet.
    auto numeroDComp = [&](int campo, const QString& tipo, const QString& numero,
                           const QString& tipoCredito, const QString& codigoTipoCredito) {
        const QString falha = FalhaNumeroDComp(tipo, numero, tipoCredito, declaracao.cnpj.texto());
        const QString codigo = falha == TipoCreditoDComp ? codigoTipoCredito : CodigoDaImportacao(falha);
        if (!codigo.isEmpty())
            achado(campo, codigo);
        // A DComp sent before the debt's period: the import's list has no code of its own for
        // it, so the finding carries the verification's.
        else if (!numero.isEmpty() && !NumeroDCompMalFormado(numero) &&
                 DCompAnteriorAoPeriodo(numero, debito.periodicidade, debito.anoApuracao,
                                        debito.mesApuracao, debito.diaApuracao))
            achado(campo, QStringLiteral("001820"));
    };

    if (sheet == 10) {
        const QString grupo = Texto(linha, "In_Grupo_Tributo");
        const QString receita = Texto(linha, "Co_Receita");
        const QString p = Texto(linha, "In_Periodicidade");
        const bool reducao = linha.valor(QStringLiteral("In_Balanço_Redução")).toInt() != 0;
        const bool emQuotas = linha.valor(QStringLiteral("In_saldo_quotas")).toInt() != 0;
        const QString quotas = Texto(linha, "Nu_Qtd_Quotas");
        if (reducao && !BalancoReducaoAdmitido(p, grupo, receita))
            achado(17, QStringLiteral("900500"));
        if (emQuotas && !SaldoEmQuotasAdmitido(p, grupo, receita))
            achado(16, QStringLiteral("900520"));
        else if (emQuotas && !QuantidadeDeQuotasValida(quotas))
            achado(18, QStringLiteral("900530"));
        else if (!emQuotas && QuantidadeDeQuotasValida(quotas))
            achado(18, QStringLiteral("900535"));
        else if (emQuotas && QuotasNoTrimestreDoEvento(declaracao.situacaoEspecial.aparado(),
                                                       declaracao.semestreAno.texto(),
                                                       declaracao.periodoFinal.texto(),
                                                       Texto(linha, "In_Ano_Apuracao"),
                                                       Texto(linha, "In_Mes_Apuracao"))) {
            achado(16, QStringLiteral("900545"));
        }
        const QString estabelecimento = Texto(linha, "Nu_CNPJ_Estabelecimento");
        if ((grupo == u"03" || grupo == u"09") &&
            (estabelecimento.isEmpty() || SoZeros(estabelecimento)))
            achado(12, QStringLiteral("900610"));
        else if (EstabelecimentoIndevido(grupo, estabelecimento))
            achado(12, QStringLiteral("900615"));
        return passou;
    }

    const QString raizDebito = debito.receita.left(4);
    if (sheet == 11 || sheet == 31 || sheet == 12 || sheet == 32) {
        const bool pagamento = sheet == 11 || sheet == 31;
        const QString codigo = Texto(linha, "Co_Receita");
        const QString pa = Texto(linha, "Da_Periodo_Apuracao");
        const QString vencimento = Texto(linha, "Da_Vencimento");
        const Moeda total = Valor(linha, "Va_Total_DARF");
        const int campoTotal = pagamento ? Campo::PagamentoTotal : Campo::CompensadoTotal;
        const bool comDarf = !codigo.isEmpty() || total != Moeda{};

        if (CodigoRestritoAOutraRaiz(codigo, raizDebito))
            achado(Campo::DarfReceita, QStringLiteral("900625"));
        if ((codigo == u"4028") != (raizDebito == u"4028") && pagamento)
            achado(Campo::DarfReceita, QStringLiteral("900630"));
        if (pagamento && !ReferenciaDoCodigoValida(codigo, Texto(linha, "Nu_Referencia")))
            achado(Campo::PagamentoReferencia,
                   codigo == u"4028" ? QStringLiteral("900640") : QStringLiteral("900645"));
        if (codigo.startsWith(QLatin1String("2160")))
            achado(Campo::DarfReceita, QStringLiteral("900635"));
        if (pagamento && !codigo.isEmpty()) {
            // A code outside the group's table is refused first, as the verification does.
            const QString outraRaiz =
                !DarfNoGrupo(codigo, debito.grupoTributo, ReferenciasDaImportacao(estado))
                    ? QStringLiteral("001570")
                : sheet == 11 ? CodigoDarfDeOutraRaiz(codigo, debito.grupoTributo, debito.receita)
                              : CodigoDarfDeOutraRaizNaQuota(codigo, debito.grupoTributo,
                                                             debito.receita);
            if (const QString codigoImportacao = CodigoDaImportacao(outraRaiz);
                !codigoImportacao.isEmpty())
                achado(Campo::DarfReceita, codigoImportacao);
        }
        if (!pagamento && CodigoRecusadoNaCompensacaoComDarf(codigo))
            achado(Campo::DarfReceita, QStringLiteral("900670"));

        if (comDarf) {
            if (TotalDarfDesencontrado(Valor(linha, "Va_Principal"), Valor(linha, "Va_Multa"),
                                       Valor(linha, "Va_Juros"), total))
                achado(campoTotal, QStringLiteral("900650"));
            if (total == Moeda{})
                achado(campoTotal, QStringLiteral("900680"));
            // A due date before the period is only a warning of the verification: the
            // record passes.
        }
        if (pagamento) {
            if (PagamentoExcedeDarf(Valor(linha, "Va_Pago_Debito"), total, sheet == 31))
                achado(Campo::PagamentoPago, QStringLiteral("900660"));
            if (DataDMA(pa).isValid()) {
                const QString janela = JanelaPeriodoApuracao(
                    pa, DebitoDaImportacao(debito), TipoJanela::Pagamento, ReferenciasDaImportacao(estado));
                if (const QString codigoImportacao = CodigoDaImportacao(janela);
                    !codigoImportacao.isEmpty())
                    achado(Campo::DarfPeriodo, codigoImportacao);
            }
            const QString cnpj = Texto(linha, "Nu_CNPJ_DARF");
            if (!FalhaContribuinteDarf(cnpj, debito.grupoTributo, debito.cnpjEstabelecimento,
                                       debito.cnpjIncorporacao, declaracao.cnpj.texto(), sheet == 31)
                     .isEmpty())
                achado(Campo::DarfCNPJ, QStringLiteral("900760"));
            return passou;
        }

        // Compensation of an undue payment: DComp (3), administrative process (1) or DComp
        // recognised in a process (4).
        const QString tipo = Texto(linha, "In_Tipo_processo");
        const QString processo = Texto(linha, "Nu_Processo");
        const bool algumDadoDarf = DadosDarfInformados(codigo, pa, vencimento, total);
        switch (DadosDarfDaCompensacao(tipo)) {
        case DarfDaCompensacao::Exigido:
            // The contributor and the code are errors of the verification when missing; the
            // DARF's period and due date only warnings.
            if (!comDarf || codigo.isEmpty() || Texto(linha, "Nu_CPF_CNPJ_DARF").isEmpty())
                achado(Campo::DarfPeriodo, QStringLiteral("900765"));
            break;
        case DarfDaCompensacao::Dispensado:
            break;
        case DarfDaCompensacao::Indevido:
            if (algumDadoDarf)
                achado(Campo::DarfPeriodo, QStringLiteral("900768"));
            break;
        }
        if (tipo == u"1" && CriticaProcessoAdministrativo(processo) == ResultadoNumero::Invalido)
            achado(Campo::CompensadoProcesso, QStringLiteral("900870"));
        numeroDComp(Campo::CompensadoProcesso, tipo, processo, CreditoDaCompensacaoComDarf,
                    QStringLiteral("900740"));
        return passou;
    }

    if (sheet == 13 || sheet == 33) {
        const QString tipo = Texto(linha, "In_Tipo_processo");
        const QString processo = Texto(linha, "Nu_Processo");
        if (tipo == u"1" && CriticaProcessoAdministrativo(processo) == ResultadoNumero::Invalido)
            achado(18, QStringLiteral("900870"));
        else if (tipo == u"3")
            numeroDComp(18, tipo, processo, Texto(linha, "In_Origem_Credito"),
                        QStringLiteral("900805"));
        return passou;
    }

    if (sheet == 14) {
        const QString motivo = Texto(linha, "In_Motivo_Suspensao");
        const bool deposito = Texto(linha, "In_Tipo_Suspensao") == u"1";
        const QString processo = Texto(linha, "Nu_Processo");
        const QString codigo = Texto(linha, "Co_Receita");
        const bool localInformado = !Texto(linha, "Nu_Vara").isEmpty() ||
                                    !Texto(linha, "No_Municipio").isEmpty() ||
                                    !Texto(linha, "Co_UF").isEmpty();
        const bool dadosDeposito = DadosDeDepositoInformados(
            Texto(linha, "Co_Identificacao_Deposito"), Texto(linha, "Da_Periodo_Apuracao"),
            Texto(linha, "Nu_CNPJ"), codigo, Texto(linha, "Da_Vencimento"),
            Valor(linha, "Va_Principal"), Valor(linha, "Va_Multa"), Valor(linha, "Va_Juros"));

        if (motivo == u"7") {
            if (deposito || !processo.isEmpty() || localInformado || dadosDeposito)
                achado(16, QStringLiteral("900940"));
            return passou;
        }
        if (DepositoDoMontanteIntegral(motivo) && !deposito)
            achado(17, QStringLiteral("900900"));
        if (!deposito && dadosDeposito)
            achado(23, QStringLiteral("901120"));
        if (EUmDe(motivo, QLatin1String("1 2 3 4 6"))) {
            if (!localInformado || Texto(linha, "Nu_Vara").isEmpty() ||
                Texto(linha, "No_Municipio").isEmpty() || Texto(linha, "Co_UF").isEmpty())
                achado(20, QStringLiteral("901090"));
            // A number of another length is only a warning of the verification.
            if (processo.isEmpty())
                achado(19, QStringLiteral("901030"));
        } else if (motivo == u"5") {
            if (localInformado)
                achado(20, QStringLiteral("901095"));
            if (processo.isEmpty() ||
                CriticaProcessoAdministrativo(processo) == ResultadoNumero::Invalido)
                achado(19, QStringLiteral("901080"));
        }
        if (deposito) {
            if (Texto(linha, "Co_Identificacao_Deposito").isEmpty())
                achado(23, QStringLiteral("901100"));
            if (codigo.isEmpty() || codigo == u"0000")
                achado(26, QStringLiteral("901110"));
            else if (!CodigoDeposito(codigo))
                achado(26, QStringLiteral("901160"));
            else if (const bool administrativo = motivo == u"5";
                     !CodigoDepositoDoGrupo(codigo, debito.grupoTributo, administrativo))
                achado(26, administrativo ? QStringLiteral("901135") : QStringLiteral("901130"));
            // A suspended amount other than the deposit's principal is only a warning of
            // the verification.
        }
        return passou;
    }

    if (sheet == 16) {
        const QString codigo = Texto(linha, "Co_Receita");
        if (const QString esperado = CodigoDeducaoDoDebito(debito.receita);
            !esperado.isEmpty() && codigo != esperado)
            achado(17, debito.receita == u"874101" ? QStringLiteral("901170")
                                                   : QStringLiteral("901175"));
    }
    return passou;
}

} // namespace

bool Criticas_Cruzadas(EstadoImportacao& estado, int sheet, const LinhaAlvo& linha) {
    return CriticasDaImportacao(estado, sheet, linha) &&
           AprovadoPelaVerificacao(estado, sheet, linha);
}
