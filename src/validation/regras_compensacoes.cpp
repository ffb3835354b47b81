/*
 * Grades the compensation credits of a debt or of one of its quotas. The
 * VerificaCompensacoesComDarf and VerificaOutrasCompensacoes overloads read the owner's records
 * with the Le readers, build a DonoDoCredito, and pass the CriticaCredito made for each record to
 * GravaCritica. A compensation with DARF is graded by the CompensacaoComDarf class, which picks
 * its rules by process type; an other compensation goes through free functions with separate debt
 * and quota variants. In both, a DComp number is compared against a PeriodoDono taken from the
 * quota when there is one, else from the debt, and the description is built later from copied
 * values.
 */
#include "validation/regras_compensacoes.h"

#include "validation/auxiliares_creditos.h"
#include "validation/auxiliares_regras.h"
#include "validation/condicoes_credito.h"
#include "validation/contexto_verificacao.h"
#include "validation/criticas_cadastro.h"
#include "validation/criticas_campos.h"
#include "validation/descricao_credito.h"
#include "validation/registros_credito.h"

namespace {

// The period a DComp's date is held against: the debt's in debt mode, the quota's copy of it
// in quota mode.
struct PeriodoDono {
    QString periodicidade;
    QString ano;
    QString mes;
    QString dia;
};

PeriodoDono PeriodoDe(const DebitoVerificado& d) {
    return {d.periodicidade, d.ano, d.mes, d.dia};
}

PeriodoDono PeriodoDe(const QuotaVerificada& q) {
    return {q.periodicidade, q.ano, q.mes, q.dia};
}

// True makes the rules below record 001820.
bool DCompAnteriorAoDebito(const QString& numero, const PeriodoDono& periodo) {
    return DCompAnteriorAoPeriodo(numero, periodo.periodicidade, periodo.ano, periodo.mes,
                                  periodo.dia);
}

// A court measure of "0" or none: not informed.
bool SemMedida(const QString& medida) {
    return medida.isEmpty() || medida == u"0";
}

// The data a judicial process must carry, each missing one with its code, in order.
QStringList FalhasProcessoJudicial(const QString& medida, const QString& vara,
                                   const QString& municipio, const QString& uf,
                                   const ReferenciasVerificacao& referencias,
                                   const QString& codigoUfInexistente) {
    // Codes come in field order: measure, court, municipality, UF; the caller chooses the code for
    // a UF missing from the reference list. Example: an empty court and an unknown UF give
    // "001800" followed by codigoUfInexistente.
    QStringList codigos;
    if (SemMedida(medida))
        codigos << QStringLiteral("001780");
    if (vara.isEmpty())
        codigos << QStringLiteral("001800");
    if (municipio.isEmpty())
        codigos << QStringLiteral("000650");
    if (uf.isEmpty())
        codigos << QStringLiteral("000660");
    else if (!referencias.ufExiste(uf))
        codigos << codigoUfInexistente;
    return codigos;
}

// An administrative process number refused, or made of zeros.
bool ProcessoAdministrativoInvalido(const QString& numero) {
    // Besides a refusal by CriticaProcessoAdministrativo, a 15- or 17-character number made only
    // of zeros counts as invalid.
    return CriticaProcessoAdministrativo(numero) == ResultadoNumero::Invalido ||
           ((numero.size() == 15 || numero.size() == 17) && SoZeros(numero));
}

// The rules of a compensation with DARF by its process type.
class CompensacaoComDarf {
public:
    // Holds references only, so the record, period and owner must outlive the object;
    // CriticaCompensacaoComDarf keeps them alive for its single verifica call.
    CompensacaoComDarf(CriticaCredito& critica, const RegistroCompensacaoDarf& c,
                       const PeriodoDono& periodo, const DonoDoCredito& dono)
        : m_critica(critica), m_c(c), m_periodo(periodo), m_dono(dono) {}

    void verifica() {
        const QString& tipo = m_c.tipoProcesso;
        // A process type whose DARF data are flagged Indevido records 002950 when DARF data were
        // given anyway. Then one branch per process type; a type outside "0" to "4" gets no
        // further rule.
        if (DadosDarfDaCompensacao(tipo) == DarfDaCompensacao::Indevido &&
            DadosDarfInformados(m_c.receita, m_c.periodo, m_c.vencimento, m_c.totalDarf))
            grava(QStringLiteral("002950"));
        if (tipo == u"0")
            grava(QStringLiteral("001790"));
        else if (tipo == u"1")
            processoAdministrativo();
        else if (tipo == u"2")
            processoJudicial();
        else if (tipo == u"3")
            dcomp();
        else if (tipo == u"4")
            dcompSemDarf();
    }

private:
    // Records through achaDescrito; a refused administrative number uses acha instead.
    void grava(const QString& codigo) { m_critica.achaDescrito(codigo); }

    void numeroInformado() {
        if (m_c.numero.isEmpty())
            grava(QStringLiteral("001760"));
    }

    void processoAdministrativo() {
        numeroInformado();
        const QString& numero = m_c.numero;
        // A number CriticaProcessoAdministrativo refuses is recorded with acha; an accepted one
        // still records 001940 when its length is neither 15 nor 17 or it is all zeros. 001730
        // follows for every administrative process.
        if (CriticaProcessoAdministrativo(numero) == ResultadoNumero::Invalido)
            m_critica.acha(QStringLiteral("001940"));
        else if ((numero.size() != 15 && numero.size() != 17) || SoZeros(numero))
            grava(QStringLiteral("001940"));
        grava(QStringLiteral("001730"));
        dadosJudiciaisIndevidos();
    }

    // Every missing or bad court datum is recorded, with 001180 for an unknown UF, and then
    // 001730.
    void processoJudicial() {
        numeroInformado();
        for (const QString& codigo :
             FalhasProcessoJudicial(m_c.medida, m_c.vara, m_c.municipio, m_c.uf,
                                    m_dono.referencias, QStringLiteral("001180")))
            grava(codigo);
        grava(QStringLiteral("001730"));
    }

    // The number can record up to three codes: missing, malformed, and whatever FalhaNumeroDComp
    // returns for origin "99" and the declarant's CNPJ.
    void numeroDComp() {
        numeroInformado();
        if (NumeroDCompMalFormado(m_c.numero))
            grava(QStringLiteral("001680"));
        if (const QString codigo =
                FalhaNumeroDComp(m_c.tipoProcesso, m_c.numero, QStringLiteral("99"),
                                 m_dono.cnpjDeclarante);
            !codigo.isEmpty())
            grava(codigo);
    }

    // A DComp with DARF: after the number, the DARF's period, CNPJ, revenue code, due date and
    // total are each checked.
    void dcomp() {
        numeroDComp();
        const QString& periodo = m_c.periodo;
        if (periodo.isEmpty())
            grava(QStringLiteral("002210"));
        else if (DataInvalida(periodo))
            grava(QStringLiteral("000040"));
        if (DCompAnteriorAoDebito(m_c.numero, m_periodo))
            grava(QStringLiteral("001820"));

        const QString& cnpj = m_c.cnpj;
        if (cnpj.isEmpty())
            grava(QStringLiteral("000250"));
        else if (cnpj.size() != 14 || !CriticaCNPJDeclaracao(cnpj).isEmpty())
            grava(QStringLiteral("000180"));

        const QString& receita = m_c.receita;
        if (receita.isEmpty())
            grava(QStringLiteral("001560"));
        else if (!DigitoReceitaConfere(receita))
            grava(QStringLiteral("000470"));
        const QString& referencia = m_c.referencia;
        // Codes 1070 and 4028 need a reference valid for that code, while 2160 records 001575
        // whatever its reference.
        if (receita == u"1070" && !ReferenciaDoCodigoValida(receita, referencia))
            grava(QStringLiteral("002180"));
        if (receita == u"2160")
            grava(QStringLiteral("001575"));
        if (receita == u"4028" && !ReferenciaDoCodigoValida(receita, referencia))
            grava(QStringLiteral("001580"));
        if (CodigoRecusadoNaCompensacaoComDarf(receita))
            grava(QStringLiteral("001590"));

        const QString& vencimento = m_c.vencimento;
        // The due date is compared with the period only when it is present and a valid date.
        if (vencimento.isEmpty())
            grava(QStringLiteral("002220"));
        else if (DataInvalida(vencimento))
            grava(QStringLiteral("000040"));
        else if (VencimentoAntesDoPeriodo(vencimento, periodo))
            grava(QStringLiteral("001670"));
        // The total is derived from the principal kept in totalDarf plus fine and interest; 001620
        // when it equals a default-constructed Moeda.
        if (TotalDoDarf(m_c.totalDarf, m_c.multa, m_c.juros) == Moeda())
            grava(QStringLiteral("001620"));
        dadosJudiciaisIndevidos();
    }

    // A DComp without DARF gets only the number and date checks, plus the court-data rule.
    void dcompSemDarf() {
        numeroDComp();
        if (DCompAnteriorAoDebito(m_c.numero, m_periodo))
            grava(QStringLiteral("001820"));
        dadosJudiciaisIndevidos();
    }

    // Court data belong only to a judicial process: a row for each one given.
    void dadosJudiciaisIndevidos() {
        // Each filled court field records its own 901145, so a row with measure, court,
        // municipality and UF gives four.
        for (const bool informado : {!SemMedida(m_c.medida), !m_c.vara.isEmpty(),
                                     !m_c.municipio.isEmpty(), !m_c.uf.isEmpty()})
            if (informado)
                grava(QStringLiteral("901145"));
    }

    CriticaCredito& m_critica;
    const RegistroCompensacaoDarf& m_c;
    const PeriodoDono& m_periodo;
    const DonoDoCredito& m_dono;
};

PeriodoDono PeriodoDe(const DonoDoCredito& dono) {
    // A quota owner uses the quota's copy of the period, any other owner the debt's.
    return dono.quota ? PeriodoDe(*dono.quota) : PeriodoDe(dono.debito);
}

// The number of an other compensation, when given: an administrative process, or a DComp
// sent after the debt's period began.
void NumeroOutraCompensacao(CriticaCredito& critica, const RegistroOutraCompensacao& c,
                            const PeriodoDono& periodo) {
    // Nothing is checked without a number; the callers report a missing one.
    if (c.numero.isEmpty())
        return;
    // Type "1" uses the administrative test; type "3" must pass CriticaNumero24 before its date is
    // compared, so a refused number never also records 001820.
    if (c.tipoProcesso == u"1" && ProcessoAdministrativoInvalido(c.numero))
        critica.acha(QStringLiteral("001940"));
    if (c.tipoProcesso == u"3") {
        if (CriticaNumero24(c.numero) == ResultadoNumero::Invalido)
            critica.acha(QStringLiteral("001680"));
        else if (DCompAnteriorAoDebito(c.numero, periodo))
            critica.acha(QStringLiteral("001820"));
    }
}

void NumeroDCompOutraCompensacao(CriticaCredito& critica, const RegistroOutraCompensacao& c,
                                 const DonoDoCredito& dono) {
    // Only type "3" is a DComp; the credit's origin goes where the DARF rules pass "99".
    if (c.tipoProcesso != u"3")
        return;
    if (const QString codigo =
            FalhaNumeroDComp(c.tipoProcesso, c.numero, c.origem, dono.cnpjDeclarante);
        !codigo.isEmpty())
        critica.acha(codigo);
}

void OutraCompensacaoDoDebito(CriticaCredito& critica, const RegistroOutraCompensacao& c,
                              const DonoDoCredito& dono) {
    // For a debt, origin and number must be given whatever the type, a judicial process reports
    // only its first court failure, and 001730 follows for a numbered administrative or judicial
    // process.
    const QString& tipo = c.tipoProcesso;
    if (c.origem.isEmpty())
        critica.acha(QStringLiteral("001750"));
    if (c.numero.isEmpty())
        critica.acha(QStringLiteral("001760"));
    if (tipo == u"2") {
        const QStringList falhas = FalhasProcessoJudicial(c.medida, c.vara, c.municipio, c.uf,
                                                          dono.referencias,
                                                          QStringLiteral("001180"));
        if (!falhas.isEmpty())
            critica.acha(falhas.first());
    }
    NumeroDCompOutraCompensacao(critica, c, dono);
    NumeroOutraCompensacao(critica, c, PeriodoDe(dono));
    if (!c.numero.isEmpty() && (tipo == u"1" || tipo == u"2"))
        critica.acha(QStringLiteral("001730"));
}

void OutraCompensacaoDaQuota(CriticaCredito& critica, const RegistroOutraCompensacao& c,
                             const DonoDoCredito& dono) {
    // For a quota, a missing number records 001760 for type "1", 001940 for type "2" and nothing
    // otherwise; an unknown UF records 999992; and 001730 is recorded for types "1" and "2" even
    // without a number. The period and DComp-number checks run in the opposite order from the
    // debt's, so their findings come in that order.
    const QString& tipo = c.tipoProcesso;
    if (c.origem.isEmpty())
        critica.acha(QStringLiteral("001750"));
    if (c.numero.isEmpty()) {
        if (tipo == u"1")
            critica.acha(QStringLiteral("001760"));
        else if (tipo == u"2")
            critica.acha(QStringLiteral("001940"));
    }
    if (tipo == u"2") {
        const QStringList falhas = FalhasProcessoJudicial(c.medida, c.vara, c.municipio, c.uf,
                                                          dono.referencias,
                                                          QStringLiteral("999992"));
        if (!falhas.isEmpty())
            critica.acha(falhas.first());
    }
    NumeroOutraCompensacao(critica, c, PeriodoDe(dono));
    NumeroDCompOutraCompensacao(critica, c, dono);
    if (tipo == u"1" || tipo == u"2")
        critica.acha(QStringLiteral("001730"));
}

} // namespace

CriticaCredito CriticaCompensacaoComDarf(const RegistroCompensacaoDarf& compensacao,
                                         const DonoDoCredito& dono) {
    CriticaCredito critica;
    // The lambda holds copies of the type, its name from the reference list, the number and the
    // compensated amount, so it does not refer back to the record or to dono.
    critica.descricao = DescricaoCredito(
        [tipo = compensacao.tipoProcesso, nomeTipo = dono.referencias.tiposProcesso.value(compensacao.tipoProcesso),
         numero = compensacao.numero, compensado = compensacao.compensado] {
            return DescricaoCompensacaoComDarf(tipo, nomeTipo, numero, compensado);
        });
    // Passed by reference into the class, so it must live until verifica returns.
    const PeriodoDono periodo = PeriodoDe(dono);
    CompensacaoComDarf(critica, compensacao, periodo, dono).verifica();
    return critica;
}

CriticaCredito CriticaOutraCompensacao(const RegistroOutraCompensacao& compensacao,
                                       const DonoDoCredito& dono) {
    CriticaCredito critica;
    critica.descricao = DescricaoCredito(
        [origem = dono.referencias.origensCredito.value(compensacao.origem),
         compensado = compensacao.compensado] { return DescricaoOutraCompensacao(origem, compensado); });
    // A set dono.quota selects the quota rules.
    if (dono.quota)
        OutraCompensacaoDaQuota(critica, compensacao, dono);
    else
        OutraCompensacaoDoDebito(critica, compensacao, dono);
    return critica;
}

void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    // Each record gets its own CriticaCredito, recorded in the order LeCompensacoesComDarf returns
    // them.
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroCompensacaoDarf& c :
         LeCompensacoesComDarf(contexto, DonoCredito::Debito, debito.id))
        contexto.GravaCritica(CriticaCompensacaoComDarf(c, dono));
}

void VerificaCompensacoesComDarf(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                 const QuotaVerificada& quota) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito, &quota);
    for (const RegistroCompensacaoDarf& c :
         LeCompensacoesComDarf(contexto, DonoCredito::Quota, quota.id)) {
        // Set for every record before its grading is recorded; a quota with no records leaves the
        // flag as it was.
        contexto.creditoQuota = true;
        contexto.GravaCritica(CriticaCompensacaoComDarf(c, dono));
    }
}

void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito);
    for (const RegistroOutraCompensacao& c :
         LeOutrasCompensacoes(contexto, DonoCredito::Debito, debito.id))
        contexto.GravaCritica(CriticaOutraCompensacao(c, dono));
}

void VerificaOutrasCompensacoes(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                                const QuotaVerificada& quota) {
    const DonoDoCredito dono = contexto.donoDoCredito(debito, &quota);
    for (const RegistroOutraCompensacao& c :
         LeOutrasCompensacoes(contexto, DonoCredito::Quota, quota.id)) {
        // Set as for compensations with DARF: only when the quota has a record, before each is
        // recorded.
        contexto.creditoQuota = true;
        contexto.GravaCritica(CriticaOutraCompensacao(c, dono));
    }
}

const QList<CampoDaRegra>& CamposRegrasCompensacoes() {
    // Entries keyed "12" point the codes of compensations with DARF at their columns, those keyed
    // "13" the codes of the other compensations.
    static const QList<CampoDaRegra> campos = {
        {"12", "002210", "Da_Periodo_Apuracao"}, {"12", "000250", "Nu_CPF_CNPJ_DARF"},
        {"12", "000180", "Nu_CPF_CNPJ_DARF"},    {"12", "001560", "Co_Receita"},
        {"12", "002180", "Nu_Referencia"},       {"12", "001575", "Nu_Referencia"},
        {"12", "001580", "Nu_Referencia"},       {"12", "001590", "Nu_Referencia"},
        {"12", "002220", "Da_Vencimento"},       {"12", "001670", "Da_Vencimento"},
        {"12", "001620", "Va_Principal"},

        {"13", "001750", "In_Origem_Credito"}, {"13", "001760", "Nu_Processo"},
        {"13", "001940", "Nu_Processo"},       {"13", "001680", "Nu_Processo"},
        {"13", "001820", "Nu_Processo"},       {"13", "001730", "Nu_Processo"},
    };
    // Built on the first call and shared by every later caller.
    return campos;
}
