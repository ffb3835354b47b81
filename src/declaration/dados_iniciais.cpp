#include "declaration/dados_iniciais.h"

#include "validation/periodo_declaracao.h"

namespace {

// Month of the year of a day-and-month ddmm.
int Mes(const QString& diaMes) {
    return diaMes.mid(2, 2).toInt();
}

// Month i (0 to 5) of the semester lies within the declared period.
bool MesNoPeriodo(const EstadoDadosIniciais& estado, int i) {
    const int mes = i + 1 + (estado.segundoSemestre() ? 6 : 0);
    return mes >= Mes(estado.inicio) && mes <= Mes(estado.fim);
}

void LimpaMeses(EstadoDadosIniciais& estado) {
    for (int i = 0; i < 6; ++i) {
        estado.mes[i] = false;
        estado.mesHabilitado[i] = false;
    }
}

bool AlgumaEstimativa(const EstadoDadosIniciais& estado) {
    return estado.forma[0] == FormaEstimativaMensal || estado.forma[1] == FormaEstimativaMensal;
}

// The months of one quarter, by its form and the period.
void AcertaMesesDoTrimestre(EstadoDadosIniciais& estado, int trimestre) {
    const bool estimativa = estado.forma[trimestre] == FormaEstimativaMensal;
    for (int i = trimestre * 3; i < trimestre * 3 + 3; ++i) {
        estado.mesHabilitado[i] = estimativa && MesNoPeriodo(estado, i);
        if (!estado.mesHabilitado[i])
            estado.mes[i] = false;
    }
}

// Which quarters the period reaches, and which forms the user may choose.
void HabilitaFormas(EstadoDadosIniciais& estado) {
    estado.formaAplicavel[0] = AbrangePrimeiroTrimestre(estado.inicio, estado.sofg);
    estado.formaAplicavel[1] = AbrangeSegundoTrimestre(estado.fim, estado.sofg);
    for (int q = 0; q < 2; ++q)
        estado.formaHabilitada[q] =
            estado.formaAplicavel[q] && estado.qualificacao != QualificacaoOrgaoPublico;
}

} // namespace

bool FormaOferecida(const QString& forma, const QString& qualificacao) {
    return (forma == FormaOrgaoPublico) == (qualificacao == QualificacaoOrgaoPublico);
}

void AcertaInativa(EstadoDadosIniciais& estado) {
    if (!estado.segundoSemestre()) {
        estado.inativaHabilitada = false;
        return;
    }
    estado.inativaHabilitada = estado.inicio == u"0107";
    if (!estado.inativaHabilitada)
        estado.inativa = false;
}

void AcertaFormaTrib(EstadoDadosIniciais& estado) {
    estado.formaAplicavel[0] = AbrangePrimeiroTrimestre(estado.inicio, estado.sofg);
    estado.formaAplicavel[1] = AbrangeSegundoTrimestre(estado.fim, estado.sofg);
    // Enabled even for a public body: the qualification rule, run after, disables them.
    for (int q = 0; q < 2; ++q) {
        estado.formaHabilitada[q] = estado.formaAplicavel[q];
        if (!estado.formaAplicavel[q])
            estado.forma[q] = FormaNaoSeAplica;
    }
}

void AcertaFormaTrib_X_BalSusp(EstadoDadosIniciais& estado, int trimestre) {
    if (!estado.balanco) {
        LimpaMeses(estado);
        estado.balancoHabilitado = AlgumaEstimativa(estado);
        return;
    }
    if (!AlgumaEstimativa(estado)) {
        estado.balanco = false;
        estado.balancoHabilitado = false;
        LimpaMeses(estado);
        return;
    }
    estado.balancoHabilitado = true;
    AcertaMesesDoTrimestre(estado, trimestre);
}

void AcertaBalSusp(EstadoDadosIniciais& estado) {
    if (!estado.balanco) {
        LimpaMeses(estado);
        return;
    }
    AcertaMesesDoTrimestre(estado, 0);
    AcertaMesesDoTrimestre(estado, 1);
}

void AplicaQualificacao(EstadoDadosIniciais& estado) {
    if (estado.qualificacao != QualificacaoOrgaoPublico)
        return;
    for (int q = 0; q < 2; ++q) {
        if (estado.formaAplicavel[q])
            estado.forma[q] = FormaOrgaoPublico;
        estado.formaHabilitada[q] = false;
    }
    // No quarter can be a monthly estimate any more.
    AcertaFormaTrib_X_BalSusp(estado, 0);
    AcertaFormaTrib_X_BalSusp(estado, 1);
}

void AcertaDadosIniciais(EstadoDadosIniciais& estado) {
    AcertaInativa(estado);
    AcertaFormaTrib(estado);
    AcertaFormaTrib_X_BalSusp(estado, 0);
    AcertaFormaTrib_X_BalSusp(estado, 1);
    AcertaBalSusp(estado);
    AplicaQualificacao(estado);
}

void MudaQualificacao(EstadoDadosIniciais& estado, const QString& qualificacao) {
    const bool eraOrgaoPublico = estado.qualificacao == QualificacaoOrgaoPublico;
    estado.qualificacao = qualificacao;
    if (eraOrgaoPublico && qualificacao != QualificacaoOrgaoPublico) {
        estado.forma[0] = FormaNaoSeAplica;
        estado.forma[1] = FormaNaoSeAplica;
    }
    AcertaDadosIniciais(estado);
}

void MudaFormaTributacao(EstadoDadosIniciais& estado, int trimestre, const QString& forma) {
    HabilitaFormas(estado);
    estado.forma[trimestre] = forma;
    if (trimestre == 0 && estado.formaHabilitada[1])
        estado.forma[1] = forma;
    for (int q = 0; q < 2; ++q)
        if (!estado.formaHabilitada[q] && estado.forma[q] != FormaOrgaoPublico)
            estado.forma[q] = FormaNaoSeAplica;
    AcertaFormaTrib_X_BalSusp(estado, trimestre);
    if (trimestre == 0)
        AcertaFormaTrib_X_BalSusp(estado, 1);
}
