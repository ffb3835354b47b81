#include "validation/regras_suspensoes.h"

#include "validation/auxiliares_creditos.h"
#include "validation/auxiliares_regras.h"
#include "validation/condicoes_credito.h"
#include "validation/contexto_verificacao.h"
#include "validation/criticas_cadastro.h"
#include "validation/criticas_campos.h"
#include "validation/descricao_credito.h"
#include "validation/janela_periodo.h"
#include "validation/registros_credito.h"

#include <QHash>

namespace {

// Reasons with rules of their own; the others are court measures.
const QString SemMotivo = QStringLiteral("0");
const QString DepositoJudicial = QStringLiteral("2");
const QString DepositoAdministrativo = QStringLiteral("5");
const QString MedidaDeTerceiro = QStringLiteral("7");

// A deposit's contributor: a CPF of 11 characters or a CNPJ.
bool ContribuinteInvalido(const QString& cnpj) {
    if (cnpj.size() == 11)
        return !ConfereDigitoMod11(cnpj, 10, 10) || !ConfereDigitoMod11(cnpj, 11, 11);
    return !cnpj.isEmpty() && !CriticaCNPJDeclaracao(cnpj).isEmpty();
}

// The DARF of the deposit behind a suspension (reasons other than "7").
void CriticaDeposito(CriticaCredito& critica, const RegistroSuspensao& s,
                     const DonoDoCredito& dono) {
    const DebitoVerificado& debito = dono.debito;
    const auto grava = [&](const QString& codigo) { critica.achaDescrito(codigo); };

    if (s.deposito.isEmpty())
        grava(QStringLiteral("001850"));
    if (s.periodo.isEmpty())
        grava(QStringLiteral("001550"));
    else if (DataInvalida(s.periodo))
        grava(QStringLiteral("000040"));
    if (s.cnpj.isEmpty())
        grava(QStringLiteral("001295"));
    else if (ContribuinteInvalido(s.cnpj))
        grava(QStringLiteral("000025"));

    if (s.receita.isEmpty())
        grava(QStringLiteral("001560"));
    else if (!DigitoReceitaConfere(s.receita))
        grava(QStringLiteral("001655"));
    if (s.vencimento.isEmpty() || DataInvalida(s.vencimento))
        grava(QStringLiteral("001610"));
    else if (VencimentoAntesDoPeriodo(s.vencimento, s.periodo))
        grava(QStringLiteral("001675"));
    if (!s.receita.isEmpty() && !dono.referencias.raizNoGrupo(s.receita, debito.grupo))
        grava(QStringLiteral("001765"));
    const bool administrativo = s.motivo == DepositoAdministrativo;
    if (!CodigoDepositoDoGrupo(s.receita, debito.grupo, administrativo))
        grava(administrativo ? QStringLiteral("001775") : QStringLiteral("001770"));
    if (s.cnpj.left(8) != dono.cnpjDeclarante.left(8))
        grava(QStringLiteral("001895"));

    // A deposit of the full amount is the suspended amount itself.
    if (DepositoDoMontanteIntegral(s.motivo)) {
        if (s.suspenso != s.principal)
            grava(QStringLiteral("001935"));
    } else if (TotalDoDarf(s.principal, s.multa, s.juros) == Moeda()) {
        grava(QStringLiteral("001890"));
    }
    // The window whatever the period held: an empty period lies before it.
    if (const QString codigo =
            JanelaPeriodoApuracao(s.periodo, debito, TipoJanela::Suspensao, dono.referencias);
        !codigo.isEmpty())
        grava(codigo);
}

// A court measure of which the declarant is not the author carries its amount and reason
// only.
bool MedidaDeTerceiroComDados(const RegistroSuspensao& s) {
    if (s.comDeposito)
        return true;
    for (const QString* texto : {&s.numero, &s.vara, &s.municipio, &s.uf, &s.deposito, &s.periodo,
                                 &s.cnpj, &s.receita, &s.vencimento})
        if (!texto->isEmpty())
            return true;
    return s.principal != Moeda() || s.multa != Moeda() || s.juros != Moeda();
}

} // namespace

CriticaCredito CriticaSuspensao(RegistroSuspensao s, const DonoDoCredito& dono) {
    const ReferenciasVerificacao& referencias = dono.referencias;
    // A reason never chosen is stored as "0" or left empty.
    if (s.motivo.isEmpty())
        s.motivo = SemMotivo;
    CriticaCredito critica;
    critica.descricao = DescricaoCredito(
        [suspenso = s.suspenso, motivo = s.motivo, nomeMotivo = referencias.motivosSuspensao.value(s.motivo),
         numero = s.numero] { return DescricaoSuspensao(suspenso, motivo, nomeMotivo, numero); });
    const auto grava = [&](const QString& codigo) { critica.acha(codigo); };

    if (s.suspenso == Moeda())
        grava(QStringLiteral("001900"));
    if (s.motivo == SemMotivo)
        grava(QStringLiteral("001910"));
    if (s.motivo == MedidaDeTerceiro) {
        if (MedidaDeTerceiroComDados(s))
            grava(QStringLiteral("001885"));
        return critica;
    }

    if (DepositoDoMontanteIntegral(s.motivo) && !s.comDeposito)
        grava(QStringLiteral("002930"));
    if (!s.comDeposito && DadosDeDepositoInformados(s.deposito, s.periodo, s.cnpj, s.receita,
                                                    s.vencimento, s.principal, s.multa, s.juros))
        grava(QStringLiteral("002935"));
    if (s.numero.isEmpty())
        grava(QStringLiteral("001920"));
    if (s.motivo != DepositoAdministrativo) {
        if (s.vara.isEmpty())
            grava(QStringLiteral("001800"));
        if (s.municipio.isEmpty())
            grava(QStringLiteral("000650"));
        if (s.uf.isEmpty())
            grava(QStringLiteral("000660"));
        else if (!referencias.ufExiste(s.uf))
            grava(QStringLiteral("001180"));
    }
    if (s.motivo == DepositoAdministrativo &&
        (!s.vara.isEmpty() || !s.municipio.isEmpty() || !s.uf.isEmpty()))
        grava(QStringLiteral("002955"));
    if (s.motivo == DepositoAdministrativo) {
        if (CriticaProcessoAdministrativo(s.numero) == ResultadoNumero::Invalido)
            grava(QStringLiteral("001940"));
    } else if (!NumeroProcessoJudicialAceito(s.numero)) {
        grava(QStringLiteral("001925"));
    }

    if (s.comDeposito)
        CriticaDeposito(critica, s, dono);
    return critica;
}

CriticaCredito CriticaParcelamento(const RegistroParcelamento& p, const DonoDoCredito& dono) {
    CriticaCredito critica;
    if (p.parcelado != Moeda()) {
        if (p.numero.isEmpty())
            critica.acha(QStringLiteral("001870"));
        // Withheld income tax, IOF and CPMF cannot be paid in instalments.
        if (EUmDe(dono.debito.grupo, QLatin1String("02 04 08")))
            critica.acha(QStringLiteral("001880"));
    } else if (!p.numero.isEmpty()) {
        critica.acha(QStringLiteral("001860"));
    }
    if (!p.numero.isEmpty() && CriticaProcessoAdministrativo(p.numero) == ResultadoNumero::Invalido)
        critica.acha(QStringLiteral("001940"));
    return critica;
}

void VerificaSuspensoes(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroSuspensao& s : LeSuspensoes(contexto, debito.id))
        contexto.GravaCritica(CriticaSuspensao(s, dono));
}

void VerificaParcelamentos(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroParcelamento& p : LeParcelamento(contexto, debito.id))
        contexto.GravaCritica(CriticaParcelamento(p, dono));
}

const QList<CampoDaRegra>& CamposRegrasSuspensoes() {
    static const QList<CampoDaRegra> campos = {
        {"14", "001900", "Va_Suspenso_Debito"},
        {"14", "001910", "In_Motivo_Suspensao"},
        {"14", "001920", "Nu_Processo"},
        {"14", "001925", "Nu_Processo"},
        {"14", "001940", "Nu_Processo"},
        {"14", "001800", "Nu_Vara"},
        {"14", "000650", "No_Municipio"},
        {"14", "000660", "Co_UF"},
        {"14", "001180", "Co_UF"},
        {"14", "001850", "Co_Identificacao_Deposito"},
        {"14", "001550", "Da_Periodo_Apuracao"},
        {"14", "001500", "Da_Periodo_Apuracao"},
        {"14", "001505", "Da_Periodo_Apuracao"},
        {"14", "001295", "Nu_CNPJ"},
        {"14", "000025", "Nu_CNPJ"},
        {"14", "001895", "Nu_CNPJ"},
        {"14", "001560", "Co_Receita"},
        {"14", "001655", "Co_Receita"},
        {"14", "001765", "Co_Receita"},
        {"14", "001770", "Co_Receita"},
        {"14", "001775", "Co_Receita"},
        {"14", "001610", "Da_Vencimento"},
        {"14", "001675", "Da_Vencimento"},
        {"14", "001935", "Va_Principal"},
        {"14", "001890", "Va_Principal"},

        {"15", "001860", "Va_Parcelado_Debito"},
        {"15", "001880", "Va_Parcelado_Debito"},
        {"15", "001870", "Nu_Processo"},
        {"15", "001940", "Nu_Processo"},
    };
    return campos;
}
