#include "validation/regras_pagamentos.h"

#include "validation/auxiliares_creditos.h"
#include "validation/auxiliares_regras.h"
#include "validation/condicoes_credito.h"
#include "validation/condicoes_debito.h"
#include "validation/contexto_verificacao.h"
#include "validation/criticas_cadastro.h"
#include "validation/descricao_credito.h"
#include "validation/janela_periodo.h"
#include "validation/registros_credito.h"

#include <optional>

namespace {

// The part of its DARF's principal a CIDE deduction may take, by the DARF's period, with the
// code for more.
struct LimiteDeducao {
    int percentual;
    QString codigo;
};

std::optional<LimiteDeducao> LimiteDeducaoCide(const QString& periodo) {
    const int data = DataComoNumero(periodo);
    if (data >= 20040101 && data <= 20081231)
        return LimiteDeducao{70, QStringLiteral("001835")};
    if (data >= 20090101 && data <= 20131231)
        return LimiteDeducao{30, QStringLiteral("001845")};
    return std::nullopt;
}

// valor above percentual % of base plus 1,00.
bool ExcedePercentual(Moeda valor, Moeda base, int percentual) {
    // In ten-thousandths times 100, so that the percentage of any amount is exact; 128 bits
    // hold the product of the largest amounts.
    const __int128 centuplo = __int128(valor.decimosMilesimos()) * 100;
    const __int128 limite = __int128(base.decimosMilesimos()) * percentual +
                            __int128(Moeda::deCentavos(100).decimosMilesimos()) * 100;
    return centuplo > limite;
}

} // namespace

namespace {

CriticaCredito CriticaPagamentoDoDebito(const RegistroDarf& p, const DonoDoCredito& dono) {
    const DebitoVerificado& debito = dono.debito;
    const QString& grupo = debito.grupo;
    const QString raiz = debito.raiz();
    CriticaCredito critica;
    critica.descricao = DescricaoCredito([periodo = p.periodo, receita = p.receita,
                                          vencimento = p.vencimento, principal = p.principal] {
        return DescricaoPagamento(periodo, receita, vencimento, principal);
    });
    const auto grava = [&](const QString& codigo) { critica.achaDescrito(codigo); };
    // Rows that name the DARF code instead of the description.
    const auto gravaCodigo = [&](const QString& codigo) { critica.acha(codigo, {p.receita}); };

    // Period of apuração.
    if (p.periodo.isEmpty())
        grava(QStringLiteral("001550"));
    else if (DataInvalida(p.periodo))
        grava(QStringLiteral("000040"));
    else if (const QString codigo =
                 JanelaPeriodoApuracao(p.periodo, debito, TipoJanela::Pagamento, dono.referencias);
             !codigo.isEmpty())
        grava(codigo);

    // Contributor of the DARF: the establishment or incorporation of the debt where the
    // group has one, else the declarant's root.
    if (p.cnpj.size() == 11)
        grava(QStringLiteral("000180"));
    if (const QString codigo = CriticaCNPJDeclaracao(p.cnpj); !codigo.isEmpty())
        grava(codigo);
    if (const QString codigo =
            FalhaContribuinteDarf(p.cnpj, grupo, debito.cnpjEstabelecimento,
                                  debito.cnpjIncorporacao, dono.cnpjDeclarante, false);
        !codigo.isEmpty())
        grava(codigo);

    // Revenue code.
    if (p.receita.isEmpty())
        grava(QStringLiteral("001560"));
    else if (!DarfNoGrupo(p.receita, grupo, dono.referencias))
        grava(QStringLiteral("001570"));
    else if (const QString codigo = CodigoDarfDeOutraRaiz(p.receita, grupo, debito.receita);
             !codigo.isEmpty())
        grava(codigo);

    const QString codigo4028 = QStringLiteral("4028");
    if ((raiz == codigo4028) != (p.receita == codigo4028))
        gravaCodigo(QStringLiteral("001600"));
    if (!ReferenciaDoCodigoValida(p.receita, p.referencia))
        grava(p.receita == codigo4028 ? QStringLiteral("001580") : QStringLiteral("002180"));
    if (CodigoRestritoAOutraRaiz(p.receita, raiz))
        gravaCodigo(QStringLiteral("001600"));
    if (CodigoDeposito(p.receita))
        gravaCodigo(QStringLiteral("001605"));
    if (p.receita == u"2160")
        grava(QStringLiteral("001570"));

    // Due date and amounts.
    if (p.vencimento.isEmpty() || DataInvalida(p.vencimento))
        grava(QStringLiteral("001610"));
    else if (VencimentoAntesDoPeriodo(p.vencimento, p.periodo))
        grava(QStringLiteral("001670"));
    const Moeda total = TotalDoDarf(p.principal, p.multa, p.juros);
    if (total == Moeda())
        grava(QStringLiteral("001620"));
    if (PagamentoExcedeDarf(p.usado, total, false))
        grava(QStringLiteral("001630"));
    if (TotalDarfDesencontrado(p.principal, p.multa, p.juros, p.total))
        grava(QStringLiteral("002960"));
    return critica;
}

CriticaCredito CriticaPagamentoDaQuota(const RegistroDarf& p, const DonoDoCredito& dono) {
    const DebitoVerificado& debito = dono.debito;
    const QString& grupo = dono.quota->grupo;
    const QString raiz = debito.raiz();
    CriticaCredito critica;
    critica.descricao = DescricaoCredito([periodo = p.periodo, receita = p.receita,
                                          vencimento = p.vencimento, principal = p.principal] {
        return DescricaoPagamento(periodo, receita, vencimento, principal);
    });
    const auto grava = [&](const QString& codigo) { critica.achaDescrito(codigo); };
    const auto gravaCodigo = [&](const QString& codigo) { critica.acha(codigo, {p.receita}); };

    if (p.periodo.isEmpty())
        grava(QStringLiteral("001550"));
    else if (DataInvalida(p.periodo))
        grava(QStringLiteral("000040"));
    if (p.cnpj.isEmpty())
        grava(QStringLiteral("001290"));

    if (p.receita.isEmpty()) {
        grava(QStringLiteral("001560"));
    } else if (!DarfNoGrupo(p.receita, grupo, dono.referencias)) {
        grava(QStringLiteral("001570"));
    } else if (const QString codigo =
                   CodigoDarfDeOutraRaizNaQuota(p.receita, grupo, debito.receita);
               !codigo.isEmpty()) {
        grava(codigo);
    }
    if (CodigoRestritoAOutraRaiz(p.receita, raiz))
        gravaCodigo(QStringLiteral("001600"));
    if (CodigoDeposito(p.receita))
        gravaCodigo(QStringLiteral("001605"));
    if (p.receita == u"2160")
        grava(QStringLiteral("001570"));

    if (p.vencimento.isEmpty())
        grava(QStringLiteral("001610"));
    else if (DataInvalida(p.vencimento))
        grava(QStringLiteral("000040"));
    else if (VencimentoAntesDoPeriodo(p.vencimento, p.periodo))
        grava(QStringLiteral("001670"));
    const Moeda total = TotalDoDarf(p.principal, p.multa, p.juros);
    if (total == Moeda())
        grava(QStringLiteral("001620"));
    if (PagamentoExcedeDarf(p.usado, total, true))
        grava(QStringLiteral("002790"));
    if (TotalDarfDesencontrado(p.principal, p.multa, p.juros, p.total))
        grava(QStringLiteral("002960"));

    // The window whatever the period held: an empty period lies before it.
    if (const QString codigo =
            JanelaPeriodoApuracao(p.periodo, debito, TipoJanela::Pagamento, dono.referencias);
        !codigo.isEmpty())
        grava(codigo);
    if (const QString codigo = CriticaCNPJDeclaracao(p.cnpj); !codigo.isEmpty())
        grava(codigo);
    if (const QString codigo =
            FalhaContribuinteDarf(p.cnpj, grupo, {}, {}, dono.cnpjDeclarante, true);
        !codigo.isEmpty())
        grava(codigo);
    return critica;
}

} // namespace

CriticaCredito CriticaPagamento(const RegistroDarf& pagamento, const DonoDoCredito& dono) {
    return dono.quota ? CriticaPagamentoDaQuota(pagamento, dono)
                      : CriticaPagamentoDoDebito(pagamento, dono);
}

CriticaCredito CriticaDeducao(const RegistroDarf& d, const DonoDoCredito& dono) {
    const DebitoVerificado& debito = dono.debito;
    const QString& grupo = debito.grupo;
    CriticaCredito critica;
    const auto grava = [&](const QString& codigo) { critica.acha(codigo); };

    if (d.periodo.isEmpty())
        grava(QStringLiteral("001550"));
    else if (DataInvalida(d.periodo))
        grava(QStringLiteral("000040"));
    if (d.cnpj.isEmpty())
        grava(QStringLiteral("001290"));
    if (grupo == u"09") {
        if (const QString codigo = CriticaCNPJDeclaracao(d.cnpj); !codigo.isEmpty())
            grava(codigo);
    }

    if (d.vencimento.isEmpty())
        grava(QStringLiteral("001610"));
    else if (DataInvalida(d.vencimento))
        grava(QStringLiteral("000040"));
    else if (VencimentoAntesDoPeriodo(d.vencimento, d.periodo))
        grava(QStringLiteral("001670"));
    if (TotalDoDarf(d.principal, d.multa, d.juros) == Moeda())
        grava(QStringLiteral("001620"));
    if (DeducaoExcedePrincipal(d.usado, d.principal))
        grava(QStringLiteral("001830"));
    if (d.usado == Moeda())
        grava(QStringLiteral("001840"));
    if (const QString codigo = CodigoDeducaoDoDebito(debito.receita);
        !codigo.isEmpty() && d.receita != codigo)
        grava(debito.receita == u"874101" ? QStringLiteral("002940") : QStringLiteral("002945"));

    // The CIDE deduction may take only part of the DARF's principal, by the period.
    if (grupo == u"09" && debito.receita == u"874101" && d.receita == u"8741") {
        if (const std::optional<LimiteDeducao> limite = LimiteDeducaoCide(d.periodo);
            limite && ExcedePercentual(d.usado, d.principal, limite->percentual))
            grava(limite->codigo);
    }
    return critica;
}

void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroDarf& p : LePagamentos(contexto, DonoCredito::Debito, debito.id))
        contexto.GravaCritica(CriticaPagamento(p, dono));
}

void VerificaPagamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                        const QuotaVerificada& quota) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito, &quota);
    for (const RegistroDarf& p : LePagamentos(contexto, DonoCredito::Quota, quota.id)) {
        contexto.creditoQuota = true;
        contexto.GravaCritica(CriticaPagamento(p, dono));
    }
}

void VerificaDeducoes(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    if (debito.tipo != u"1")
        return;
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroDarf& d : LeDeducoes(contexto, debito.id))
        contexto.GravaCritica(CriticaDeducao(d, dono));
}

const QList<CampoDaRegra>& CamposRegrasPagamentos() {
    static const QList<CampoDaRegra> campos = {
        {"11", "001550", "Da_Periodo_Apuracao"}, {"11", "000040", "Da_Periodo_Apuracao"},
        {"11", "001805", "Da_Periodo_Apuracao"}, {"11", "001815", "Da_Periodo_Apuracao"},
        {"11", "000180", "Nu_CNPJ_DARF"},        {"11", "001290", "Nu_CNPJ_DARF"},
        {"11", "001560", "Co_Receita"},          {"11", "001570", "Co_Receita"},
        {"11", "001600", "Co_Receita"},          {"11", "001605", "Co_Receita"},
        {"11", "001580", "Nu_Referencia"},       {"11", "002180", "Nu_Referencia"},
        {"11", "001610", "Da_Vencimento"},       {"11", "001670", "Da_Vencimento"},
        {"11", "001620", "Va_Principal"},        {"11", "002960", "Va_Principal"},
        {"11", "001630", "Va_Pago_Debito"},
        // A quota's payment gives the same code for a period and a due date that are no date.
        {"31", "000040", ""},

        {"16", "001550", "Da_Periodo_Apuracao"}, {"16", "000040", "Da_Periodo_Apuracao"},
        {"16", "001805", "Da_Periodo_Apuracao"}, {"16", "001815", "Da_Periodo_Apuracao"},
        {"16", "000180", "Nu_CNPJ_DARF"},        {"16", "001560", "Co_Receita"},
        {"16", "001570", "Co_Receita"},          {"16", "001610", "Da_Vencimento"},
        {"16", "001670", "Da_Vencimento"},       {"16", "001620", "Va_Principal"},
        {"16", "001630", "Va_Deducao_Debito"},
    };
    return campos;
}
