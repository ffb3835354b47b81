#include "validation/local_pendencia.h"

#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "validation/campos_regras.h"
#include "validation/descricao_credito.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString DadosIniciais = QStringLiteral("frmDadContr");

bool GrupoDeDebitos(const QString& grupo) {
    const int numero = grupo.toInt();
    return grupo.size() == 2 && numero >= 1 && numero <= 12;
}

// Boxes of the debt list rather than of the debt's own sheet.
bool CampoDaListaDebitos(const QString& campo) {
    return campo == u"Nu_CNPJ_Estabelecimento" || campo == u"Nu_CNPJ_Incorporacao" ||
           campo == u"Co_Receita";
}

// The sheet of a row about a debt and what it owns.
QString FormularioDoDebito(const QString& ficha, const LocalPendencia& local) {
    static const QHash<QString, QString> fichas = {
        {QStringLiteral("11"), QStringLiteral("frmPagamDarf")},
        {QStringLiteral("12"), QStringLiteral("frmCompCDarf")},
        {QStringLiteral("13"), QStringLiteral("frmCompSDarf")},
        {QStringLiteral("14"), QStringLiteral("frmSuspensao")},
        {QStringLiteral("15"), QStringLiteral("frmParcelamento")},
        {QStringLiteral("16"), QStringLiteral("frmDeducaoComDarf")},
        {QStringLiteral("26"), QStringLiteral("frmDemSalPagQTA")},
        {QStringLiteral("27"), QStringLiteral("frmDemSaldoPagarDebitoTA")},
        {QStringLiteral("28"), QStringLiteral("frmDemSaldoDebitoTA")},
        {QStringLiteral("30"), QStringLiteral("frmOutrosInfQuotas")},
        {QStringLiteral("31"), QStringLiteral("frmPagamDarf")},
        {QStringLiteral("32"), QStringLiteral("frmCompCDarf")},
        {QStringLiteral("33"), QStringLiteral("frmCompSDarf")},
    };
    if (ficha == u"17")
        return local.grupo == u"09" ? QStringLiteral("frmDemSaldoPagarDebitoCIDE")
                                    : QStringLiteral("frmDemSaldoPagarDebito");
    if (ficha == u"10" && !CampoDaListaDebitos(local.campo))
        return local.grupo == u"01" || local.grupo == u"05" ? QStringLiteral("frmPJCSTRPPDebApur")
                                                            : QStringLiteral("frmOutrosDebApur");
    return fichas.value(ficha, FormularioListaDebitos(local.grupo));
}

// The description a credit record carries in its pending issues (empty for the kinds
// without one), so that the record a row names is found again.
QString DescricaoDoRegistroCredito(const QString& formulario, const QSqlRecord& r) {
    const auto texto = [&r](const char* coluna) {
        return r.value(QLatin1String(coluna)).toString().trimmed();
    };
    const auto valor = [&r](const char* coluna) {
        return Moeda::deVariant(r.value(QLatin1String(coluna)));
    };
    if (formulario == u"frmPagamDarf")
        return DescricaoPagamento(texto("Da_Periodo_Apuracao"), texto("Co_Receita"),
                                  texto("Da_Vencimento"), valor("Va_Principal"));
    if (formulario == u"frmCompCDarf") {
        const QString tipo = texto("In_Tipo_processo");
        return DescricaoCompensacaoComDarf(tipo, NomeTipoProcesso(tipo), texto("Nu_Processo"),
                                           valor("Va_Compensado_Debito"));
    }
    if (formulario == u"frmCompSDarf")
        return DescricaoOutraCompensacao(NomeOrigemCredito(texto("In_Origem_Credito")),
                                         valor("Va_Compensado_Debito"));
    if (formulario == u"frmSuspensao") {
        const QString motivo = texto("In_Motivo_Suspensao");
        return DescricaoSuspensao(valor("Va_Suspenso_Debito"), motivo, NomeMotivoSuspensao(motivo),
                                  texto("Nu_Processo"));
    }
    return {};
}

} // namespace

QString FormularioListaDebitos(const QString& grupo) {
    if (grupo == u"03")
        return QStringLiteral("frmIPIInfDeb");
    if (grupo == u"09")
        return QStringLiteral("frmCideInfDeb");
    if (grupo == u"10")
        return QStringLiteral("frmRETInfDeb");
    return QStringLiteral("frmOutrosInfDeb");
}

LocalPendencia LocalizaPendencia(const PendenciaLista& p) {
    LocalPendencia local;
    local.campo = CampoDaPendencia(p.ficha, p.codigo);
    if (p.botao != u"02") {
        static const QHash<QString, QString> cadastro = {
            {QStringLiteral("02"), QStringLiteral("frmDadPJ")},
            {QStringLiteral("03"), QStringLiteral("frmDadRepre")},
        };
        // The declaration record has no sheet of its own: its rows open the initial data.
        local.formulario =
            p.botao == u"01" ? cadastro.value(p.ficha, DadosIniciais) : DadosIniciais;
        if (p.botao != u"01")
            local.campo.clear();
        return local;
    }
    if (!GrupoDeDebitos(p.grupo)) {
        // Rows about the debts of the whole declaration.
        local.formulario = DadosIniciais;
        local.campo.clear();
        return local;
    }

    local.grupo = p.grupo;
    local.receita = p.receita;
    local.periodo = p.periodo;
    local.estabelecimento = p.estabelecimento;
    local.incorporacao = p.incorporacao;
    // A quota's rows carry "<period of the debt> - <number>ª Quota".
    static const QRegularExpression rotuloQuota(QStringLiteral("^(.*) - (\\d+)ª Quota$"));
    const QRegularExpressionMatch quota = rotuloQuota.match(p.periodo);
    if (quota.hasMatch()) {
        local.periodo = quota.captured(1);
        local.quota = quota.captured(2);
    }
    local.modoQuota = p.ficha == u"31" || p.ficha == u"32" || p.ficha == u"33";
    if (FichaDeCredito(p.ficha))
        local.credito = p.credito;
    if (!local.temDebito()) {
        // Checks across the debts of a group: its debt list.
        local.formulario = FormularioListaDebitos(local.grupo);
        local.campo.clear();
        return local;
    }
    local.formulario = FormularioDoDebito(p.ficha, local);
    return local;
}

int LocalizaDebito(int idDeclaracao, const LocalPendencia& local) {
    if (!local.temDebito())
        return 0;
    // The row keeps the establishment or the incorporation only when it is a whole one.
    QSqlQuery consulta =
        Executa(ConsultaSQL{
            QStringLiteral(
                "SELECT id_debito FROM DEBITO WHERE id_declaracao = :declaracao "
                "AND In_Tipo = '1' AND In_Grupo_Tributo = :grupo AND Co_Receita = :receita "
                "AND TRIM(COALESCE(No_Pa, '')) = :periodo "
                "AND (:semEstabelecimento OR Nu_CNPJ_Estabelecimento = :estabelecimento) "
                "AND (:semIncorporacao OR Nu_CNPJ_Incorporacao = :incorporacao) "
                "ORDER BY id_debito LIMIT 1"),
            {}}.vincula(QStringLiteral(":declaracao"), idDeclaracao)
                    .vincula(QStringLiteral(":grupo"), local.grupo)
                    .vincula(QStringLiteral(":receita"), local.receita)
                    .vincula(QStringLiteral(":periodo"), local.periodo.trimmed())
                    .vincula(QStringLiteral(":semEstabelecimento"), local.estabelecimento.isEmpty())
                    .vincula(QStringLiteral(":estabelecimento"), local.estabelecimento)
                    .vincula(QStringLiteral(":semIncorporacao"), local.incorporacao.isEmpty())
                    .vincula(QStringLiteral(":incorporacao"), local.incorporacao));
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

int LocalizaQuota(int idDebito, const QString& numero) {
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT id_quota FROM QUOTA WHERE id_debito = :debito "
                       "AND CAST(Nu_Quota AS INTEGER) = :numero "
                       "ORDER BY id_quota LIMIT 1"),
        {}}.vincula(QStringLiteral(":debito"), idDebito)
                                     .vincula(QStringLiteral(":numero"), numero.toInt()));
    return consulta.next() ? consulta.value(0).toInt() : 0;
}

int LocalizaCredito(const LocalPendencia& local, int idDono) {
    struct Tabelas {
        const char* debito;
        const char* quota;
    };
    // Fixed names, never a value of the row: they go into the statement's text.
    static const QHash<QString, Tabelas> tabelas = {
        {QStringLiteral("frmPagamDarf"), {"PAGAMENTO_COM_DARF", "QUOTA_PAGAMENTO_COM_DARF"}},
        {QStringLiteral("frmCompCDarf"), {"COMPENSACAO_COM_DARF", "QUOTA_COMPENSACAO_COM_DARF"}},
        {QStringLiteral("frmCompSDarf"), {"COMPENSACAO_SEM_DARF", "QUOTA_COMPENSACAO_SEM_DARF"}},
        {QStringLiteral("frmSuspensao"), {"SUSPENSAO", nullptr}},
    };
    const auto tabela = tabelas.constFind(local.formulario);
    if (!local.temCredito() || !idDono || tabela == tabelas.cend())
        return 0;
    const char* nome = local.modoQuota ? tabela->quota : tabela->debito;
    if (!nome)
        return 0;
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT * FROM %1 WHERE %2 = :dono ORDER BY In_Seq_Reg")
            .arg(QLatin1String(nome),
                 local.modoQuota ? QStringLiteral("id_quota") : QStringLiteral("id_debito")),
        {}}.vincula(QStringLiteral(":dono"), idDono));
    while (consulta.next()) {
        const QSqlRecord registro = consulta.record();
        if (DescricaoDoRegistroCredito(local.formulario, registro) == local.credito)
            return registro.value(QStringLiteral("In_Seq_Reg")).toInt();
    }
    return 0;
}
