#include "validation/critica_entrada_darf.h"

#include "store/consulta_sql.h"
#include "validation/auxiliares_creditos.h"
#include "validation/condicoes_credito.h"
#include "validation/condicoes_debito.h"
#include "validation/criticas_campos.h"

#include <QSqlQuery>

namespace {

const QString Codigo4028 = QStringLiteral("4028");

FalhaEntradaDarf Erro(const QString& codigo, CampoDarf campo, const QStringList& valores = {}) {
    FalhaEntradaDarf falha;
    falha.codigo = codigo;
    falha.valores = valores;
    falha.campo = campo;
    return falha;
}

FalhaEntradaDarf Texto(const QString& texto, CampoDarf campo) {
    FalhaEntradaDarf falha;
    falha.texto = texto;
    falha.campo = campo;
    return falha;
}

FalhaEntradaDarf Pergunta(const QString& codigo) {
    FalhaEntradaDarf falha = Erro(codigo, CampoDarf::Usado);
    falha.pergunta = true;
    return falha;
}

bool GrupoDoEstabelecimento(const QString& grupo) {
    return grupo == u"03" || grupo == u"09";
}

// The contributor against the debt: the verification's rule, which for IPI and CIDE looks at
// the establishment's digits only, with the declarant's root also required there, as the
// sheet prefills and locks it.  On entry the two groups with a CNPJ of their own answer with
// a fixed text, the others with "001285".
std::optional<FalhaEntradaDarf> FalhaDoContribuinte(const EntradaDarf& r,
                                                    const DebitoDaEntrada& d) {
    const QString falha = FalhaContribuinteDarf(r.contribuinte, d.grupo, d.cnpjEstabelecimento,
                                                d.cnpjIncorporacao, d.cnpjDeclarante, d.quota);
    const bool outraRaiz = r.contribuinte.left(8) != d.cnpjDeclarante.left(8);
    if (!d.quota && GrupoDoEstabelecimento(d.grupo)) {
        if (!falha.isEmpty() || outraRaiz)
            return Texto(QStringLiteral("CNPJ do DARF diferente do CNPJ do Estabelecimento."),
                         CampoDarf::Contribuinte);
    } else if (!d.quota && d.grupo == u"10") {
        if (!falha.isEmpty())
            return Texto(QStringLiteral("CNPJ do DARF diferente do CNPJ da Incorporação."),
                         CampoDarf::Contribuinte);
    } else if (!falha.isEmpty()) {
        return Erro(QStringLiteral("001285"), CampoDarf::Contribuinte);
    }
    return std::nullopt;
}

} // namespace

bool DataDarfRecusada(const QString& data) {
    if (data.isEmpty())
        return false;
    QString texto = data;
    return data.contains(u' ') || data.trimmed().size() != 8 || !CriticaData(texto);
}

QString FalhaReferenciaDarf(const QString& codigo, const QString& referencia, bool exige4028) {
    if (referencia.isEmpty())
        return {};
    if (codigo == u"1070" && !ReferenciaValida(referencia, 8))
        return QStringLiteral("002180");
    if (codigo == Codigo4028 && exige4028 && !ReferenciaValida(referencia, 5))
        return QStringLiteral("001580");
    return {};
}

bool ReceitaDarfAceita(const QString& codigo) {
    if (codigo.isEmpty())
        return true;
    ConsultaSQL consulta{
        QStringLiteral("SELECT 1 FROM TRIBUTO WHERE substr(Co_Receita, 1, 4) = :codigo LIMIT 1"),
        {}};
    consulta.vincula(QStringLiteral(":codigo"), codigo);
    if (Executa(consulta).next())
        return true;
    return !SoZeros(codigo) && CriticaDigitoReceita(codigo);
}

QString FalhaContribuintePagamento(const QString& digitos, const QString& grupo,
                                   const QString& cnpjDeclarante) {
    if (!CriticaCNPJ(digitos))
        return QStringLiteral("000020");
    const bool cnpjDoDebito = GrupoDoEstabelecimento(grupo) || grupo == u"10";
    if (!cnpjDoDebito && digitos.left(8) != cnpjDeclarante.left(8))
        return QStringLiteral("001285");
    return {};
}

std::optional<FalhaEntradaDarf> CriticaPagamentoDarf(const EntradaDarf& r,
                                                     const DebitoDaEntrada& d) {
    const QString raiz = d.receita.left(4);
    if (r.periodo.isEmpty())
        return Erro(QStringLiteral("001550"), CampoDarf::Periodo);
    if (r.contribuinte.isEmpty())
        return Erro(QStringLiteral("001290"), CampoDarf::Contribuinte);
    if (r.receita.isEmpty())
        return Erro(QStringLiteral("001560"), CampoDarf::Receita);
    if (!ExisteReceitaNoGrupo(r.receita, d.grupo, ModoGrupo::NoGrupo))
        return Erro(QStringLiteral("001570"), CampoDarf::Receita);
    if ((raiz == Codigo4028) != (r.receita == Codigo4028))
        return Erro(QStringLiteral("001600"), CampoDarf::Receita, {r.receita});
    if (CodigoDeposito(r.receita))
        return Erro(QStringLiteral("001605"), CampoDarf::Receita);
    if (r.receita == Codigo4028 && !ReferenciaValida(r.referencia, 5))
        return Erro(QStringLiteral("001580"), CampoDarf::Referencia);
    if (CodigoRestritoAOutraRaiz(r.receita, raiz))
        return Erro(QStringLiteral("001600"), CampoDarf::Receita, {r.receita});
    // The verification reports this code as one the group does not take ("001570").
    if (r.receita == u"2160")
        return Erro(QStringLiteral("001575"), CampoDarf::Receita);
    if (r.vencimento.isEmpty())
        return Erro(QStringLiteral("001610"), CampoDarf::Vencimento);
    if (DataDarfRecusada(r.vencimento))
        return Erro(QStringLiteral("000040"), CampoDarf::Vencimento);
    const Moeda total = TotalDoDarf(r.principal, r.multa, r.juros);
    if (total == Moeda())
        return Erro(QStringLiteral("001620"), CampoDarf::Principal);
    if (PagamentoExcedeDarfNaEntrada(r.usado, total))
        return Erro(d.quota ? QStringLiteral("002790") : QStringLiteral("001630"),
                    CampoDarf::Usado);
    if (auto falha = FalhaDoContribuinte(r, d))
        return falha;
    if (r.usado == Moeda())
        return Pergunta(d.quota ? QStringLiteral("002760") : QStringLiteral("001640"));
    return std::nullopt;
}

std::optional<FalhaEntradaDarf> CriticaDeducaoDarf(const EntradaDarf& r,
                                                   const DebitoDaEntrada& d) {
    const QString invalido = QStringLiteral("000020");
    if (r.periodo.isEmpty())
        return Erro(QStringLiteral("001550"), CampoDarf::Periodo);
    if (r.contribuinte.isEmpty())
        return Erro(QStringLiteral("001290"), CampoDarf::Contribuinte);
    if (r.contribuinte.size() < 14) {
        FalhaEntradaDarf falha = Erro(invalido, CampoDarf::Contribuinte);
        falha.limpaCampo = true;
        return falha;
    }
    if (!CriticaCNPJ(r.contribuinte))
        return Erro(invalido, CampoDarf::Contribuinte);
    if (r.receita == u"8741" && r.contribuinte.left(8) != d.cnpjDeclarante.left(8))
        return Erro(invalido, CampoDarf::Contribuinte);
    if (r.receita.isEmpty())
        return Erro(QStringLiteral("001560"), CampoDarf::Receita);
    if (r.vencimento.isEmpty())
        return Erro(QStringLiteral("001610"), CampoDarf::Vencimento);
    if (DataDarfRecusada(r.vencimento))
        return Erro(QStringLiteral("000040"), CampoDarf::Vencimento);
    if (TotalDoDarf(r.principal, r.multa, r.juros) == Moeda())
        return Erro(QStringLiteral("001620"), CampoDarf::Principal);
    if (DeducaoExcedePrincipal(r.usado, r.principal))
        return Erro(QStringLiteral("001830"), CampoDarf::Usado);
    if (r.usado == Moeda())
        return Erro(QStringLiteral("001840"), CampoDarf::Usado);
    // The verification reports the same mismatch as "002940" or "002945".
    const QString esperado = CodigoDeducaoDoDebito(d.receita);
    if (!esperado.isEmpty() && r.receita != esperado)
        return Texto(QStringLiteral("Código de Receita deve ser preenchido com %1.").arg(esperado),
                     CampoDarf::Receita);
    return std::nullopt;
}

bool ContribuinteDepositoValido(const QString& digitos) {
    return digitos.size() == 11 ? CriticaCPF(digitos) : CriticaCNPJ(digitos);
}

std::optional<FalhaEntradaDarf> CriticaSuspensao(const EntradaSuspensao& r, const QString& grupo) {
    const QString depositoAdministrativo = QStringLiteral("5");
    if (r.suspenso == Moeda())
        return Erro(QStringLiteral("001900"), CampoDarf::Usado);
    if (r.motivo.isEmpty() || r.motivo == u"0")
        return Erro(QStringLiteral("001910"), CampoDarf::Motivo);
    // A court measure the declarant did not bring: the amount and the reason are all.
    if (r.motivo == u"7")
        return std::nullopt;
    if (r.numero.isEmpty())
        return Erro(QStringLiteral("001920"), CampoDarf::Numero);
    if (NumeroProcessoRecusado(r.motivo == depositoAdministrativo, r.numero))
        return Erro(QStringLiteral("001940"), CampoDarf::Numero);
    if (r.motivo != depositoAdministrativo) {
        if (auto falha = FalhaProcessoJudicial({}, false, r.vara, r.municipio, r.uf))
            return falha;
    }
    if (!r.comDeposito)
        return std::nullopt;

    const EntradaDarf& d = r.deposito;
    if (r.identificacao.isEmpty())
        return Erro(QStringLiteral("001850"), CampoDarf::Identificacao);
    if (r.identificacao.size() > 16)
        return Texto(QStringLiteral("A Identificação de Depósito não pode ter mais que 16 dígitos"),
                     CampoDarf::Identificacao);
    if (d.periodo.isEmpty())
        return Erro(QStringLiteral("001550"), CampoDarf::Periodo);
    if (DataDarfRecusada(d.periodo))
        return Erro(QStringLiteral("000040"), CampoDarf::Periodo);
    if (d.contribuinte.isEmpty())
        return Erro(QStringLiteral("001295"), CampoDarf::Contribuinte);
    if (!ContribuinteDepositoValido(d.contribuinte))
        return Erro(QStringLiteral("000025"), CampoDarf::Contribuinte);
    if (d.receita.isEmpty())
        return Erro(QStringLiteral("001560"), CampoDarf::Receita);
    if (!ReceitaDarfAceita(d.receita))
        return Erro(QStringLiteral("001655"), CampoDarf::Receita);
    if (d.vencimento.isEmpty())
        return Erro(QStringLiteral("001610"), CampoDarf::Vencimento);
    if (DataDarfRecusada(d.vencimento))
        return Erro(QStringLiteral("000040"), CampoDarf::Vencimento);
    if (TotalDoDarf(d.principal, d.multa, d.juros) == Moeda())
        return Erro(QStringLiteral("001890"), CampoDarf::Principal);
    if (!ExisteDepositoNoGrupo(d.receita, grupo, true))
        return Erro(QStringLiteral("001765"), CampoDarf::Receita);
    const bool administrativo = r.motivo == depositoAdministrativo;
    if (!CodigoDepositoDoGrupo(d.receita, grupo, administrativo))
        return Erro(administrativo ? QStringLiteral("001775") : QStringLiteral("001770"),
                    CampoDarf::Receita);
    return std::nullopt;
}

std::optional<FalhaEntradaDarf> FalhaProcessoJudicial(const QString& medida, bool exigeMedida,
                                                      const QString& vara, const QString& municipio,
                                                      const QString& uf) {
    if (exigeMedida && (medida.isEmpty() || medida == u"0"))
        return Erro(QStringLiteral("001780"), CampoDarf::Medida);
    if (vara.trimmed().isEmpty())
        return Erro(QStringLiteral("001800"), CampoDarf::Vara);
    if (municipio.trimmed().isEmpty())
        return Erro(QStringLiteral("000650"), CampoDarf::Municipio);
    if (uf.isEmpty())
        return Erro(QStringLiteral("000660"), CampoDarf::UF);
    if (!ExisteUF(uf))
        return Erro(QStringLiteral("001180"), CampoDarf::UF);
    return std::nullopt;
}

std::optional<FalhaEntradaDarf> CriticaOutrasCompensacoes(const EntradaCompensacao& r, bool quota) {
    if (r.origem.isEmpty() || r.origem == u"0")
        return Erro(QStringLiteral("001750"), CampoDarf::TipoCredito);
    if (r.numero.isEmpty())
        return Erro(QStringLiteral("001760"), CampoDarf::Numero);
    if (r.tipoProcesso == u"3") {
        // The credit type must be the kind the DComp names.
        if (const QString falha = FalhaFormaDComp(r.numero, r.origem); !falha.isEmpty())
            return Erro(falha, falha == u"001720" ? CampoDarf::TipoCredito : CampoDarf::Numero);
    } else if (NumeroProcessoRecusado(r.tipoProcesso == u"1", r.numero)) {
        return Erro(QStringLiteral("001940"), CampoDarf::Numero);
    }
    if (r.tipoProcesso == u"2") {
        if (auto falha = FalhaProcessoJudicial(r.medida, true, r.vara, r.municipio, r.uf))
            return falha;
    }
    if (r.compensado == Moeda())
        return Pergunta(quota ? QStringLiteral("002775") : QStringLiteral("002205"));
    return std::nullopt;
}

namespace {

FalhaEntradaDarf ErroQueLimpa(const QString& codigo, CampoDarf campo) {
    FalhaEntradaDarf falha = Erro(codigo, campo);
    falha.limpaCampo = true;
    return falha;
}

// A DComp's number on a compensation with DARF: its form, and a credit of the DARF kind
// (characters 19 and 20, "04" or "54"); the number of another kind is emptied.
std::optional<FalhaEntradaDarf> FalhaDCompDaCompensacao(const QString& numero) {
    const QString falha = FalhaFormaDComp(numero, QStringLiteral("99"));
    if (falha.isEmpty())
        return std::nullopt;
    return falha == u"001720" ? ErroQueLimpa(falha, CampoDarf::Numero) : Erro(falha, CampoDarf::Numero);
}

// The DARF a DComp rests on, in the order its boxes are filled.
std::optional<FalhaEntradaDarf> FalhaDarfDaCompensacao(const EntradaDarf& d) {
    if (DataDarfRecusada(d.periodo))
        return Erro(QStringLiteral("000040"), CampoDarf::Periodo);
    if (d.contribuinte.isEmpty())
        return Erro(QStringLiteral("000250"), CampoDarf::Contribuinte);
    if (!CriticaCNPJ(d.contribuinte))
        return Erro(QStringLiteral("000020"), CampoDarf::Contribuinte);
    if (d.receita.isEmpty())
        return Erro(QStringLiteral("001560"), CampoDarf::Receita);
    if (!ReceitaDarfAceita(d.receita))
        return Erro(QStringLiteral("000470"), CampoDarf::Receita);
    if (d.receita == u"1070" && d.referencia.isEmpty())
        return Erro(QStringLiteral("002180"), CampoDarf::Referencia);
    if (d.receita == u"1070" && !ReferenciaValida(d.referencia, 8))
        return ErroQueLimpa(QStringLiteral("002180"), CampoDarf::Referencia);
    if (d.receita == u"2160")
        return Erro(QStringLiteral("001575"), CampoDarf::Receita);
    if (d.receita == Codigo4028 && !ReferenciaValida(d.referencia, 5))
        return Erro(QStringLiteral("001580"), CampoDarf::Referencia);
    if (CodigoRecusadoNaCompensacaoComDarf(d.receita))
        return Erro(QStringLiteral("001590"), CampoDarf::Receita);
    if (DataDarfRecusada(d.vencimento))
        return Erro(QStringLiteral("000040"), CampoDarf::Vencimento);
    if (TotalDoDarf(d.principal, d.multa, d.juros) <= Moeda())
        return Erro(QStringLiteral("001620"), CampoDarf::Principal);
    return std::nullopt;
}

} // namespace

std::optional<FalhaEntradaDarf> CriticaCompensacaoPIM(const EntradaCompensacaoDarf& r, bool quota) {
    const QString& tipo = r.tipoProcesso;
    if (tipo == u"0")
        return Erro(QStringLiteral("001790"), CampoDarf::Processo);
    if (tipo != u"1" && tipo != u"2" && tipo != u"3" && tipo != u"4")
        return std::nullopt;
    if (r.numero.isEmpty())
        return Erro(QStringLiteral("001760"), CampoDarf::Numero);
    if (tipo == u"1" || tipo == u"2") {
        if (NumeroProcessoRecusado(tipo == u"1", r.numero))
            return Erro(QStringLiteral("001940"), CampoDarf::Numero);
        if (tipo == u"2") {
            if (auto falha = FalhaProcessoJudicial(r.medida, true, r.vara, r.municipio, r.uf))
                return falha;
        }
    } else {
        if (auto falha = FalhaDCompDaCompensacao(r.numero))
            return falha;
        if (tipo == u"3") {
            if (auto falha = FalhaDarfDaCompensacao(r.darf))
                return falha;
        }
    }
    if (r.darf.usado <= Moeda())
        return Pergunta(quota ? QStringLiteral("002775") : QStringLiteral("002205"));
    return std::nullopt;
}

QStringList AvisosCompensacaoPIM(const EntradaCompensacaoDarf& r) {
    QStringList avisos;
    if (r.tipoProcesso != u"3")
        return avisos;
    if (r.darf.periodo.isEmpty())
        avisos.append(QStringLiteral("002210"));
    if (r.darf.vencimento.isEmpty())
        avisos.append(QStringLiteral("002220"));
    return avisos;
}
