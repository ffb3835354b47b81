#include "delivery/valores_header.h"

#include "store/conexao_leitura.h"
#include "store/consulta_sql.h"
#include "store/linhas_em_bloco.h"
#include "validation/criticas_campos.h"


namespace {

const Moeda LimiteMensal = Moeda::deCentavos(10000 * 100);

QString DoisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A read through the program's connection, or through another connection's statements.
std::optional<LinhasEmBloco> Le(const ConsultaSQL& consulta, QSqlError* erro, ComandosDiretos* comandos) {
    return comandos ? LeEmBloco(consulta, *comandos, erro) : LeEmBloco(consulta, erro);
}

// Sum of Va_Debito of the declaration's type-"1" debts under an extra condition.
std::optional<Moeda> SomaDebitos(int idDeclaracao, const QString& condicao,
                                 const QList<std::pair<QString, QVariant>>& valores,
                                 QSqlError* erro, ComandosDiretos* comandos) {
    ConsultaSQL consulta;
    consulta.texto = QStringLiteral("SELECT Sum(DEBITO.Va_Debito) FROM DEBITO "
                                    "WHERE id_declaracao = :id AND In_Tipo = '1'") +
                     condicao;
    consulta.vincula(QStringLiteral(":id"), idDeclaracao);
    for (const auto& [nome, valor] : valores)
        consulta.vincula(nome, valor);
    const std::optional<LinhasEmBloco> soma = Le(consulta, erro, comandos);
    if (!soma)
        return std::nullopt;
    return soma->isEmpty() ? Moeda{} : Moeda::deVariant(soma->valor(0, 0));
}

// Debts of one periodicity ("M" stands for every periodicity shorter than two months) whose
// period number is `periodo` in year `ano`.
std::optional<Moeda> SomaPeriodo(int idDeclaracao, const QString& periodicidade,
                                 const QString& periodo, const QString& ano, QSqlError* erro,
                                 ComandosDiretos* comandos) {
    const bool curtas = periodicidade == QLatin1String("M");
    QList<std::pair<QString, QVariant>> valores = {{QStringLiteral(":mes"), periodo},
                                                   {QStringLiteral(":ano"), ano}};
    if (!curtas)
        valores.append({QStringLiteral(":periodicidade"), periodicidade});
    const QString condicao =
        curtas ? QStringLiteral(" AND In_Periodicidade NOT IN ('T', 'B', 'U', 'E', 'A')")
               : QStringLiteral(" AND In_Periodicidade = :periodicidade");
    return SomaDebitos(idDeclaracao,
                       condicao + QStringLiteral(" AND In_Mes_Apuracao = :mes "
                                                 "AND In_Ano_Apuracao = :ano"),
                       valores, erro, comandos);
}

// Number of the two-, three-, four- and six-month period that holds a month (CB_PAMES).
std::optional<QStringList> PeriodosDoMes(int mes, QSqlError* erro, ComandosDiretos* comandos) {
    ConsultaSQL consulta{QStringLiteral("SELECT in_bimestre, In_Trimestre, in_quadrimestre, "
                                        "in_semestre FROM CB_PAMES WHERE In_Mes = :mes"),
                         {}};
    consulta.vincula(QStringLiteral(":mes"), DoisDigitos(mes));
    const std::optional<LinhasEmBloco> linhas = Le(consulta, erro, comandos);
    if (!linhas)
        return std::nullopt;
    QStringList periodos;
    if (!linhas->isEmpty())
        for (int i = 0; i < 4; ++i)
            periodos << DoisDigitos(linhas->valor(0, i).toString().toInt());
    return periodos;
}

} // namespace

QString TextoCentavos14(Moeda valor) {
    const qint64 centavos = valor.centavos();
    if (centavos < 0)
        return QLatin1Char('-') + QString::number(-centavos).rightJustified(13, QLatin1Char('0'));
    return QString::number(centavos).rightJustified(14, QLatin1Char('0'));
}

std::optional<QString> TotalDebitosApurados(int idDeclaracao, QSqlError* erro, ComandosDiretos* comandos) {
    const std::optional<Moeda> total = SomaDebitos(idDeclaracao, {}, {}, erro, comandos);
    if (!total)
        return std::nullopt;
    return TextoCentavos14(*total);
}

QString NumeroControle(const QString& valorArquivo, const QString& cnpj) {
    static constexpr int Ordem[10] = {7, 2, 9, 4, 0, 5, 1, 8, 3, 6};
    const QString valor = valorArquivo.rightJustified(10, QLatin1Char('0'));
    QString numero = QStringLiteral("8");
    for (int posicao : Ordem)
        numero += valor.at(posicao);
    numero += cnpj.size() >= 13 ? cnpj.at(12) : QLatin1Char('0');
    numero += CalculaDigitoMod11(numero, 13, 9);
    numero += CalculaDigitoMod11(numero, 14, 9);
    return numero;
}

std::optional<QString> IndicadorLimiteMensal(int idDeclaracao, const QString& sofg,
                                             const QString& situacaoEspecial,
                                             const QString& dataEvento, QSqlError* erro,
                                             ComandosDiretos* comandos) {
    const QString ano = sofg.left(4);
    const int primeiro = sofg.right(2) == QLatin1String("01") ? 1 : 7;
    const bool especial = situacaoEspecial.trimmed().toInt() != 0;
    int ultimo = primeiro + 5;
    if (especial) {
        const int mesEvento = dataEvento.mid(4, 2).toInt();
        if (mesEvento >= primeiro && mesEvento <= ultimo)
            ultimo = mesEvento;
    }

    for (int mes = primeiro; mes <= ultimo; ++mes) {
        // The periods of each periodicity that end in this month: the month itself for the
        // short ones; period m/2, m/3, m/4, m/6 and m/12 when m is a multiple.
        QList<std::pair<QString, QString>> periodos = {{QStringLiteral("M"), DoisDigitos(mes)}};
        const std::pair<const char*, int> longos[] = {{"B", 2}, {"T", 3}, {"U", 4}, {"E", 6}};
        QStringList doEvento;
        if (especial && mes == ultimo) {
            // The event cuts every longer period short: the one that holds the month ends in it.
            const std::optional<QStringList> lidos = PeriodosDoMes(mes, erro, comandos);
            if (!lidos)
                return std::nullopt;
            doEvento = *lidos;
        }
        for (int i = 0; i < 4; ++i) {
            const auto& [letra, meses] = longos[i];
            if (doEvento.size() == 4)
                periodos.append({QLatin1String(letra), doEvento.at(i)});
            else if (mes % meses == 0)
                periodos.append({QLatin1String(letra), DoisDigitos(mes / meses)});
        }
        if (mes % 12 == 0)
            periodos.append({QStringLiteral("A"), DoisDigitos(mes / 12)});

        Moeda total;
        for (const auto& [periodicidade, periodo] : periodos) {
            const std::optional<Moeda> soma =
                SomaPeriodo(idDeclaracao, periodicidade, periodo, ano, erro, comandos);
            if (!soma)
                return std::nullopt;
            total += *soma;
        }
        if (total > LimiteMensal)
            return QStringLiteral("1");
    }
    return QStringLiteral("0");
}

ValoresHeaderAoLado::ValoresHeaderAoLado(int idDeclaracao, const QString& sofg,
                                         const QString& situacaoEspecial, const QString& dataEvento)
    : m_idDeclaracao(idDeclaracao), m_sofg(sofg), m_situacaoEspecial(situacaoEspecial),
      m_dataEvento(dataEvento) {
    const QString arquivo = ConexaoDeLeitura::arquivoDoBanco();
    if (arquivo.isEmpty())
        return;
    m_leitura = std::async(std::launch::async, [this, arquivo] {
        Lidos lidos;
        ConexaoDeLeitura conexao(arquivo);
        if (!conexao.aberta())
            return lidos;
        lidos.total = TotalDebitosApurados(m_idDeclaracao, nullptr, &conexao.comandos());
        lidos.indicador = IndicadorLimiteMensal(m_idDeclaracao, m_sofg, m_situacaoEspecial,
                                                m_dataEvento, nullptr, &conexao.comandos());
        return lidos;
    });
}

ValoresHeaderAoLado::~ValoresHeaderAoLado() { espera(); }

void ValoresHeaderAoLado::espera() {
    if (m_leitura.valid())
        m_lidos = m_leitura.get();
}

std::optional<QString> ValoresHeaderAoLado::totalDebitosApurados(QSqlError* erro) {
    espera();
    return m_lidos.total ? m_lidos.total : TotalDebitosApurados(m_idDeclaracao, erro);
}

std::optional<QString> ValoresHeaderAoLado::indicadorLimiteMensal(QSqlError* erro) {
    espera();
    return m_lidos.indicador
               ? m_lidos.indicador
               : IndicadorLimiteMensal(m_idDeclaracao, m_sofg, m_situacaoEspecial, m_dataEvento, erro);
}
