/*
 * Checks the declaration's own registration data and records a pending code for each rule it
 * breaks. Each public check first points contexto.destino at its folder and sheet, then records
 * codes with GravaPendencia; the few items that need a month, another group or another format copy
 * that destination and change only those fields. Field formats go through the Critica helpers via
 * GravaSeFalhou, and pairs or triples of fields are checked inline. The legal nature and the
 * representative are read by database queries. VerificaDadosIniciais also reads contexto.debitos()
 * for the monthly-estimate, RET and previous-year checks. CamposRegrasCadastro maps each code to
 * the column it points at on each sheet.
 */
#include "validation/regras_cadastro.h"

#include "base/formatacao.h"
#include "store/consulta_sql.h"
#include "validation/auxiliares_regras.h"
#include "validation/contexto_verificacao.h"
#include "validation/criticas_cadastro.h"
#include "validation/criticas_campos.h"
#include "validation/periodo_declaracao.h"

#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// Fills only folder, sheet, group and format; every other field of the destination keeps its
// default.
DestinoPendencia Cadastro(const QString& pasta, const QString& ficha, const QString& grupo,
                          const QString& formato) {
    DestinoPendencia destino;
    destino.pasta = pasta;
    destino.ficha = ficha;
    destino.grupo = grupo;
    destino.formato = formato;
    return destino;
}

// The group shared by the three registration sheets; VerificaDeclaracao passes an empty group
// instead.
const QString GrupoCadastro = QStringLiteral("00");

// The Critica helpers return a code, and an empty one means the value passed, so only a non-empty
// code is recorded.
void GravaSeFalhou(ContextoVerificacao& contexto, const QString& codigo) {
    if (!codigo.isEmpty())
        contexto.GravaPendencia(codigo);
}

// Area codes, telephone and fax of the company, the representative or the person
// responsible, each number with its area code.
void VerificaTelefones(ContextoVerificacao& contexto, const QString& ddd, const QString& telefone,
                       const QString& dddFax, const QString& fax) {
    // The DDD check receives the code to use for a bad area code; the fax half repeats the same
    // pattern with its own codes.
    GravaSeFalhou(contexto, CriticaDDD(ddd, QStringLiteral("000750")));
    GravaSeFalhou(contexto, CriticaTelefone(telefone));
    // After the format checks comes the pairing: a number and its area code must both be given or
    // both be empty. Example: DDD "61" with an empty telephone records 000770, a telephone without
    // a DDD records 000740, and both empty record neither.
    if (telefone.isEmpty() && !ddd.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000770"));
    else if (ddd.isEmpty() && !telefone.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000740"));
    GravaSeFalhou(contexto, CriticaDDD(dddFax, QStringLiteral("000800")));
    GravaSeFalhou(contexto, CriticaFax(fax));
    if (fax.isEmpty() && !dddFax.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000820"));
    else if (dddFax.isEmpty() && !fax.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000780"));
}

// A first row from CB_NATUREZA_JURIDICA means the code exists. It is called only after an empty
// code and "0000" have been ruled out.
bool NaturezaCadastrada(const QString& natureza) {
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT 1 FROM CB_NATUREZA_JURIDICA "
                       "WHERE Co_Natureza_Juridica = :natureza"),
        {}}.vincula(QStringLiteral(":natureza"), natureza));
    return consulta.next();
}

// Pads a month to two digits, 7 giving "07", so it matches the two-character month strings debts
// carry and that nomeDoMes receives.
QString DoisDigitos(int numero) {
    return QString::number(numero).rightJustified(2, QLatin1Char('0'));
}

// Space-separated revenue-code lists for EUmDe; a debt with one of these codes counts as an
// estimate of that tax.
const QLatin1String EstimativasIRPJ("231901 236201 599301");
const QLatin1String EstimativasCSLL("246901 248401");

// The monthly-estimate check of the months taxed by estimate (form "1").
void VerificaEstimativas(ContextoVerificacao& contexto) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    // Months are indexed from the semester's first month: in the second semester September is 9 -
    // 7 = 2.
    const int primeiroMes = d.segundoSemestre() ? 7 : 1;

    // Month i of the semester (0 to 5): under form 1, and whether its balance flag is set.
    bool sobEstimativa[6];
    // Indexes 0 to 2 are the semester's first quarter and take formaT1; indexes 3 to 5 take
    // formaT2.
    for (int i = 0; i < 6; ++i)
        sobEstimativa[i] = (i < 3 ? d.formaT1 : d.formaT2) == u"1";

    QSet<QString> mesesIRPJ;
    QSet<QString> mesesCSLL;
    // Collects, per tax, the months that have at least one estimate debt; a code in neither list
    // is ignored.
    for (const DebitoVerificado& debito : contexto.debitos()) {
        if (EUmDe(debito.receita, EstimativasIRPJ))
            mesesIRPJ.insert(debito.mes);
        else if (EUmDe(debito.receita, EstimativasCSLL))
            mesesCSLL.insert(debito.mes);
    }

    // The period strings are ddmm, so characters 2 and 3 are the month: "0107" gives 7.
    const int mesInicial = ValorNumerico(d.periodoInicial.mid(2, 2));
    const int mesFinal = ValorNumerico(d.periodoFinal.mid(2, 2));
    // Walks the months from the period's start to its end. A month outside the semester, not under
    // estimate, or with its balance flag set is skipped; any other month with no estimate debt of
    // that tax records one item at that month, with the month's name as argument, and
    // balancoSuspensao picks which of the two codes.
    const auto semEstimativa = [&](const QSet<QString>& mesesComDebito, const QString& comBalanco,
                                   const QString& semBalanco) {
        for (int mes = mesInicial; mes <= mesFinal; ++mes) {
            const int i = mes - primeiroMes;
            if (i < 0 || i > 5 || !sobEstimativa[i] || d.balancoMes[i])
                continue;
            const QString numero = DoisDigitos(mes);
            if (mesesComDebito.contains(numero))
                continue;
            DestinoPendencia destino = contexto.destino;
            destino.periodo = numero;
            contexto.GravaPendencia(destino, d.balancoSuspensao ? comBalanco : semBalanco,
                                    {contexto.referencias().nomeDoMes(numero)});
        }
    };
    semEstimativa(mesesIRPJ, QStringLiteral("001010"), QStringLiteral("001020"));
    semEstimativa(mesesCSLL, QStringLiteral("001030"), QStringLiteral("001040"));

    // The reverse case: each month of the semester under estimate with its balance flag set
    // records a code for each tax that has an estimate debt that month, against the debt format
    // with the group cleared. This loop walks all six months, not only those between the period's
    // start and end.
    for (int i = 0; i < 6; ++i) {
        if (!sobEstimativa[i] || !d.balancoMes[i])
            continue;
        const QString numero = DoisDigitos(primeiroMes + i);
        DestinoPendencia destino = contexto.destino;
        destino.grupo.clear();
        destino.periodo = numero;
        destino.formato = FormatoDebito;
        const QStringList nome = {contexto.referencias().nomeDoMes(numero)};
        if (mesesIRPJ.contains(numero))
            contexto.GravaPendencia(destino, QStringLiteral("001025"), nome);
        if (mesesCSLL.contains(numero))
            contexto.GravaPendencia(destino, QStringLiteral("001045"), nome);
    }
}

} // namespace

void VerificaDeclaracao(ContextoVerificacao& contexto) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    // The declaration record has no group and uses the debt format.
    contexto.destino = Cadastro(QStringLiteral("00"), QStringLiteral("01"), {}, FormatoDebito);

    GravaSeFalhou(contexto, CriticaCNPJDeclaracao(d.cnpj));
    const QString ano = d.ano();
    // The year is compared as text, so the length and digit tests catch what the range lets
    // through: "201" sorts between "2006" and "2012" but has only three characters.
    if (ano < u"2006" || ano > u"2012" || ano.size() < 4 || !ApenasDigitos(ano))
        contexto.GravaPendencia(QStringLiteral("995005"));
    // An event date of all zeros skips the date check.
    if (d.dataEvento != u"00000000" && !CriticaDataCompleta(InverteData(d.dataEvento, 1)).isEmpty())
        contexto.GravaPendencia(QStringLiteral("000050"));
}

void VerificaDadosPJ(ContextoVerificacao& contexto) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    contexto.destino = Cadastro(QStringLiteral("01"), QStringLiteral("02"), GrupoCadastro, {});

    GravaSeFalhou(contexto, CriticaNome(d.nomeEmpresarial, QStringLiteral("000550"),
                                        QStringLiteral("000560"), QStringLiteral("000570")));
    // Empty or "0000" is reported as missing without reaching the database; any other code must
    // exist in the legal-nature table.
    if (d.naturezaJuridica.isEmpty() || d.naturezaJuridica == u"0000")
        contexto.GravaPendencia(QStringLiteral("000580"));
    else if (!NaturezaCadastrada(d.naturezaJuridica))
        contexto.GravaPendencia(QStringLiteral("000600"));
    if (d.logradouro.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000640"));
    if (d.municipio.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000650"));
    // An unknown UF records 001180, the same code used for the postal box's UF and the CRC's UF.
    if (d.uf.isEmpty())
        contexto.GravaPendencia(QStringLiteral("000660"));
    else if (!contexto.referencias().ufExiste(d.uf))
        contexto.GravaPendencia(QStringLiteral("001180"));
    GravaSeFalhou(contexto, CriticaCEP(d.cep, QStringLiteral("000670")));

    // Postal box, its UF and its CEP go together: any one given requires the other two. Example:
    // only a CEP records 000700 and 000710, and then the CEP itself is checked under 000730.
    const bool temCaixa = !d.caixaPostal.isEmpty();
    const bool temUfCaixa = !d.ufCaixaPostal.isEmpty();
    const bool temCepCaixa = !d.cepCaixaPostal.isEmpty();
    if ((temCepCaixa || temUfCaixa) && !temCaixa)
        contexto.GravaPendencia(QStringLiteral("000700"));
    if ((temCepCaixa || temCaixa) && !temUfCaixa)
        contexto.GravaPendencia(QStringLiteral("000710"));
    if ((temUfCaixa || temCaixa) && !temCepCaixa)
        contexto.GravaPendencia(QStringLiteral("000720"));
    if (temCepCaixa)
        GravaSeFalhou(contexto, CriticaCEP(d.cepCaixaPostal, QStringLiteral("000730")));
    if (temUfCaixa && !contexto.referencias().ufExiste(d.ufCaixaPostal))
        contexto.GravaPendencia(QStringLiteral("001180"));

    VerificaTelefones(contexto, d.ddd, d.telefone, d.dddFax, d.fax);
    GravaSeFalhou(contexto, CriticaEmail(d.email));
}

void VerificaDadosIniciais(ContextoVerificacao& contexto) {
    const DeclaracaoVerificada& d = contexto.declaracao();
    contexto.destino = Cadastro(QStringLiteral("01"), QStringLiteral("01"), GrupoCadastro, {});

    const bool segundo = d.segundoSemestre();
    const QString ano = d.ano();
    const QString& inicio = d.periodoInicial;
    const QString& fim = d.periodoFinal;

    // The end is checked only when the start passed, so only the first failure is recorded, and
    // with one the period checks below are all skipped.
    QString falha = CriticaDiaMes(inicio);
    if (falha.isEmpty())
        falha = CriticaDiaMes(fim);
    if (!falha.isEmpty()) {
        contexto.GravaPendencia(falha);
    } else {
        // The end month must fall in the declared semester; two-digit texts sort like numbers, so
        // in the second semester "06" sorts before "07" and records 000840.
        const QString mesFinal = fim.mid(2, 2);
        if (mesFinal < (segundo ? u"07" : u"01") || mesFinal > (segundo ? u"12" : u"06"))
            contexto.GravaPendencia(QStringLiteral("000840"));
        // The year is appended to both ddmm values to make full eight-digit dates; 000850 is
        // recorded when the end falls before the start.
        if (ComparaDatas(inicio + ano, fim + ano, 8, DisposicaoData::SemSeparadores) ==
            OrdemDatas::SegundaAnterior)
            contexto.GravaPendencia(QStringLiteral("000850"));
        if (PeriodoComecaDepoisDoSemestre(inicio, d.sofg))
            contexto.GravaPendencia(QStringLiteral("000860"));
        if (inicio.isEmpty())
            contexto.GravaPendencia(QStringLiteral("000040"));
    }

    // Every rectifying declaration records 000870; the rectified declaration's number must then be
    // given and pass ReciboValido.
    if (d.retificadora) {
        contexto.GravaPendencia(QStringLiteral("000870"));
        if (d.numeroRetificada.isEmpty())
            contexto.GravaPendencia(QStringLiteral("000190"));
        else if (!ReciboValido(d.numeroRetificada))
            contexto.GravaPendencia(QStringLiteral("000191"));
    }

    // Quarter labels for the messages: the first and second quarters in the first semester, the
    // third and fourth in the second.
    const QString trimestre1 =
        segundo ? QStringLiteral("3º Trimestre") : QStringLiteral("1º Trimestre");
    const QString trimestre2 =
        segundo ? QStringLiteral("4º Trimestre") : QStringLiteral("2º Trimestre");
    // Form "9" is the not-applicable value: a quarter the period covers needs another form, a
    // quarter outside it needs "9", and both outside cases share 000906.
    const bool abrangeT1 = AbrangePrimeiroTrimestre(inicio, d.sofg);
    const bool abrangeT2 = AbrangeSegundoTrimestre(fim, d.sofg);
    const QString naoSeAplica = QStringLiteral("9");
    if (abrangeT1 && d.formaT1 == naoSeAplica)
        contexto.GravaPendencia(QStringLiteral("000900"), {trimestre1 + u'/' + ano});
    else if (!abrangeT1 && d.formaT1 != naoSeAplica)
        contexto.GravaPendencia(QStringLiteral("000906"), {trimestre1 + u'/' + ano});
    if (abrangeT2 && d.formaT2 == naoSeAplica)
        contexto.GravaPendencia(QStringLiteral("000905"), {trimestre2 + u'/' + ano});
    else if (!abrangeT2 && d.formaT2 != naoSeAplica)
        contexto.GravaPendencia(QStringLiteral("000906"), {trimestre2 + u'/' + ano});
    // When the period covers the first quarter and both quarters have a form, the two forms must
    // be equal.
    if (d.formaT1 != naoSeAplica && d.formaT2 != naoSeAplica && abrangeT1 && d.formaT1 != d.formaT2)
        contexto.GravaPendencia(
            QStringLiteral("000915"),
            {trimestre1 + QStringLiteral(" / ") + ano, trimestre2 + QStringLiteral(" / ") + ano});

    const QString& qualificacao = d.qualificacao;
    // Also compared as text, so "12", and also "5", sort above "11". An unusable qualification
    // records 990502 and ends the check, so the qualification rules, estimates, RET and
    // previous-year checks below are not run.
    if (qualificacao.isEmpty() || qualificacao == u"00" || qualificacao > u"11") {
        contexto.GravaPendencia(QStringLiteral("990502"));
        return;
    }
    if ((d.formaT1 == u"2" || d.formaT2 == u"2") && EUmDe(qualificacao, QLatin1String("01 02")))
        contexto.GravaPendencia(QStringLiteral("000910"));
    if (qualificacao == u"01" && (d.formaT1 == u"4" || d.formaT2 == u"4"))
        contexto.GravaPendencia(QStringLiteral("000920"));
    if (d.naturezaJuridica.startsWith(u'1') && !EUmDe(qualificacao, QLatin1String("09 10")))
        contexto.GravaPendencia(QStringLiteral("000930"));
    // The suspension balance flag needs at least one month's balance flag set.
    if (d.balancoSuspensao && std::none_of(std::begin(d.balancoMes), std::end(d.balancoMes),
                                           [](bool marcado) { return marcado; }))
        contexto.GravaPendencia(QStringLiteral("000880"));

    VerificaEstimativas(contexto);

    // Destination for the items below, which belong to no single debt.
    DestinoPendencia semGrupo = contexto.semDebito({}, FormatoDebito);
    // With the RET flag set, at least one debt must belong to group "10".
    if (d.retAfetacao &&
        std::none_of(contexto.debitos().cbegin(), contexto.debitos().cend(),
                     [](const DebitoVerificado& debito) { return debito.grupo == u"10"; }))
        contexto.GravaPendencia(semGrupo, QStringLiteral("001095"));

    const int anoDeclaracao = ValorNumerico(ano);
    // Only for a first-semester declaration of 2006 or later. A debt counts as earlier when its
    // type is "1", its year is before the declaration's and its revenue code does not end in "10";
    // the previous-year obligation flag and the presence of such debts must agree. For a 2008
    // declaration every argument is "2007".
    if (d.semestre() == u"01" && anoDeclaracao >= 2006) {
        const bool haDebitosAnteriores =
            std::any_of(contexto.debitos().cbegin(), contexto.debitos().cend(),
                        [anoDeclaracao](const DebitoVerificado& debito) {
                            return debito.tipo == u"1" &&
                                   ValorNumerico(debito.ano) < anoDeclaracao &&
                                   debito.receita.right(2) != u"10";
                        });
        const QString anterior = QString::number(anoDeclaracao - 1);
        if (d.obrigadaAnoAnterior && !haDebitosAnteriores)
            contexto.GravaPendencia(semGrupo, QStringLiteral("001090"), {anterior, anterior});
        else if (!d.obrigadaAnoAnterior && haDebitosAnteriores)
            contexto.GravaPendencia(semGrupo, QStringLiteral("001085"),
                                    {anterior, anterior, anterior});
    }
}

void VerificaRepresentante(ContextoVerificacao& contexto) {
    // The items of both the representative and the responsible person go to sheet 03.
    contexto.destino = Cadastro(QStringLiteral("01"), QStringLiteral("03"), GrupoCadastro, {});

    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT * FROM REPRESENTANTE_RESPONSAVEL "
                       "WHERE id_declaracao = :id"),
        {}}.vincula(QStringLiteral(":id"), contexto.declaracao().id));
    // With no row for the declaration, the responsible person's name and CPF are reported missing
    // and nothing else is checked.
    if (!consulta.next()) {
        contexto.GravaPendencia(QStringLiteral("001120"));
        contexto.GravaPendencia(QStringLiteral("001150"));
        return;
    }
    const QSqlRecord linha = consulta.record();
    // Reads a column as trimmed text; a column the record lacks gives an invalid QVariant and so
    // an empty string.
    const auto valor = [&linha](const char* coluna) {
        return linha.value(QLatin1String(coluna)).toString().trimmed();
    };

    GravaSeFalhou(contexto, CriticaNome(valor("No_Representante"), QStringLiteral("001050"),
                                        QStringLiteral("001060"), QStringLiteral("001070")));
    // A missing CPF has its own code; an invalid one records 001080, the same code as the
    // responsible person's invalid CPF.
    const QString cpfRepresentante = valor("Nu_CPF_Representante");
    if (cpfRepresentante.isEmpty())
        contexto.GravaPendencia(QStringLiteral("001100"));
    else if (!CPFValido(cpfRepresentante))
        contexto.GravaPendencia(QStringLiteral("001080"));
    VerificaTelefones(contexto, valor("Nu_DDD_Telefone_Representante"),
                      valor("Nu_Telefone_Representante"), valor("Nu_DDD_Fax_Representante"),
                      valor("Nu_Fax_Representante"));
    GravaSeFalhou(contexto, CriticaEmail(valor("No_Email_Representante")));

    GravaSeFalhou(contexto, CriticaNome(valor("No_Responsavel"), QStringLiteral("001120"),
                                        QStringLiteral("001130"), QStringLiteral("001140")));
    const QString cpfResponsavel = valor("Nu_CPF_Responsavel");
    if (cpfResponsavel.isEmpty())
        contexto.GravaPendencia(QStringLiteral("001150"));
    else if (!CPFValido(cpfResponsavel))
        contexto.GravaPendencia(QStringLiteral("001080"));
    // CRC and its UF must both be given or both be empty, and when both are given the UF must
    // exist. A lone CRC records 001160, a lone UF 001170.
    const QString crc = valor("Nu_CRC_Responsavel");
    const QString ufCrc = valor("Co_UF_CRC_Responsavel");
    if (!crc.isEmpty() && ufCrc.isEmpty())
        contexto.GravaPendencia(QStringLiteral("001160"));
    else if (crc.isEmpty() && !ufCrc.isEmpty())
        contexto.GravaPendencia(QStringLiteral("001170"));
    else if (!crc.isEmpty() && !contexto.referencias().ufExiste(ufCrc))
        contexto.GravaPendencia(QStringLiteral("001180"));
    VerificaTelefones(contexto, valor("Nu_DDD_Telefone_Responsavel"),
                      valor("Nu_Telefone_Responsavel"), valor("Nu_DDD_Fax_Responsavel"),
                      valor("Nu_Fax_responsavel"));
    GravaSeFalhou(contexto, CriticaEmail(valor("No_Email_Responsavel")));
}

const QList<CampoDaRegra>& CamposRegrasCadastro() {
    // The representative's and the responsible person's rules share some codes: those point
    // at the representative, who comes first on the sheet.
    static const QList<CampoDaRegra> campos = {
        {"01", "000840", "Da_Periodo_Final"},   {"01", "000850", "Da_Periodo_Final"},
        {"01", "000860", "Da_Periodo_Inicial"}, {"01", "000040", "Da_Periodo_Inicial"},
        {"01", "000870", "In_Retificadora"},    {"01", "000190", "Nu_Retificada"},
        {"01", "000191", "Nu_Retificada"},

        {"02", "000550", "No_Nome_Empresarial"}, {"02", "000560", "No_Nome_Empresarial"},
        {"02", "000570", "No_Nome_Empresarial"}, {"02", "000580", "Co_Natureza_Juridica"},
        {"02", "000600", "Co_Natureza_Juridica"}, {"02", "000640", "No_Logradouro"},
        {"02", "000650", "No_Municipio"},        {"02", "000660", "Co_UF_Logradouro"},
        {"02", "001180", "Co_UF_Logradouro"},    {"02", "000670", "Nu_CEP_UF_Logradouro"},
        {"02", "000700", "Nu_Caixa_Postal"},     {"02", "000710", "Co_UF_Caixa_Postal"},
        {"02", "000720", "Nu_CEP_Caixa_Postal"}, {"02", "000730", "Nu_CEP_Caixa_Postal"},
        {"02", "000680", "Nu_CEP_UF_Logradouro"},
        {"02", "000750", "Nu_DDD_Logradouro"},   {"02", "000740", "Nu_DDD_Logradouro"},
        {"02", "000760", "Nu_Telefone"},         {"02", "000770", "Nu_Telefone"},
        {"02", "000800", "Nu_DDD_Fax"},          {"02", "000780", "Nu_DDD_Fax"},
        {"02", "000810", "Nu_Fax"},              {"02", "000820", "Nu_Fax"},
        {"02", "000830", "No_Email"},

        {"03", "001050", "No_Representante"},    {"03", "001060", "No_Representante"},
        {"03", "001070", "No_Representante"},    {"03", "001100", "Nu_CPF_Representante"},
        {"03", "001080", "Nu_CPF_Representante"}, {"03", "001120", "No_Responsavel"},
        {"03", "001130", "No_Responsavel"},      {"03", "001140", "No_Responsavel"},
        {"03", "001150", "Nu_CPF_Responsavel"},  {"03", "001160", "Co_UF_CRC_Responsavel"},
        {"03", "001170", "Nu_CRC_Responsavel"},  {"03", "001180", "Co_UF_CRC_Responsavel"},
        {"03", "000750", "Nu_DDD_Telefone_Representante"},
        {"03", "000740", "Nu_DDD_Telefone_Representante"},
        {"03", "000760", "Nu_Telefone_Representante"},
        {"03", "000770", "Nu_Telefone_Representante"},
        {"03", "000810", "Nu_Fax_Representante"},
        {"03", "000830", "No_Email_Representante"},
        {"03", "000800", "Nu_DDD_Fax_Representante"},
        {"03", "000780", "Nu_DDD_Fax_Representante"},
        {"03", "000820", "Nu_Fax_Representante"},
    };
    // Built on the first call and shared by every later caller.
    return campos;
}
