#include "store/linhas_leiaute.h"

#include <QSqlQuery>
#include <QSqlRecord>

ConsultaSQL TextoSQLDicFichasDicLinhas(const QString& nuFicha) {
    ConsultaSQL consulta;
    consulta.texto = QStringLiteral(
        "SELECT DIC_FICHAS.Nu_Pasta, DIC_FICHAS.Nu_Ficha, DIC_FICHAS.Nu_Qtd_Colunas, "
        "DIC_FICHAS.Nu_Pri_Cpo_Tabela, DIC_FICHAS.Nu_Ult_Cpo_Tabela, DIC_FICHAS.No_Tabela, "
        "DIC_FICHAS.Nu_Pri_Cpo_Layout, DIC_FICHAS.Nu_Ult_Cpo_Layout, "
        "DIC_FICHAS.Nu_Tamanho_Registro, DIC_LINHAS.Nu_Ordem_Layout, "
        "DIC_LINHAS.Nu_Pos_Inicial, DIC_LINHAS.Nu_Pos_Final, DIC_LINHAS.Nu_Tamanho, "
        "DIC_LINHAS.In_Captacao_Col1, DIC_LINHAS.In_Valor_Col1, DIC_LINHAS.In_Captacao_Col2, "
        "DIC_LINHAS.In_Valor_Col2, DIC_LINHAS.In_Captacao_Col3, DIC_LINHAS.In_Valor_Col3, "
        "DIC_LINHAS.Co_FormatoCol1, DIC_LINHAS.Co_FormatoCol2, DIC_LINHAS.Co_FormatoCol3, "
        "DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.In_Tipo_Apresentacao, DIC_LINHAS.No_Descricao "
        "FROM DIC_FICHAS INNER JOIN DIC_LINHAS ON DIC_FICHAS.Nu_Ficha = DIC_LINHAS.Nu_Ficha "
        "WHERE DIC_FICHAS.Nu_Ficha = :ficha AND "
        "(DIC_LINHAS.In_Tipo_Apresentacao = 0 OR DIC_LINHAS.In_Tipo_Apresentacao = 1 OR "
        "DIC_LINHAS.In_Tipo_Apresentacao = 3) "
        "AND DIC_LINHAS.Nu_Ordem_Layout <> 0 "
        "ORDER BY DIC_LINHAS.Nu_Linha_Corrida, DIC_LINHAS.Nu_Ordem_Layout");
    consulta.vincula(QStringLiteral(":ficha"), nuFicha);
    return consulta;
}

namespace {

// The sheets read so far under the innermost MemoriaLeiaute, or none.
QHash<QString, QList<LinhaLeiaute>>* g_fichasLidas = nullptr;
MemoriaLeiaute* g_memoria = nullptr;

std::optional<QList<LinhaLeiaute>> LeLinhasDoBanco(const QString& nuFicha, QSqlError* erro);

} // namespace

MemoriaLeiaute::MemoriaLeiaute() : m_anterior(g_memoria) {
    g_memoria = this;
    if (!m_anterior)
        g_fichasLidas = new QHash<QString, QList<LinhaLeiaute>>;
}

MemoriaLeiaute::~MemoriaLeiaute() {
    g_memoria = m_anterior;
    if (!m_anterior) {
        delete g_fichasLidas;
        g_fichasLidas = nullptr;
    }
}

std::optional<QList<LinhaLeiaute>> SQLDicFichasDicLinhas(const QString& nuFicha, QSqlError* erro) {
    if (!g_fichasLidas)
        return LeLinhasDoBanco(nuFicha, erro);
    if (const auto lida = g_fichasLidas->constFind(nuFicha); lida != g_fichasLidas->constEnd())
        return *lida;
    std::optional<QList<LinhaLeiaute>> linhas = LeLinhasDoBanco(nuFicha, erro);
    if (linhas)
        g_fichasLidas->insert(nuFicha, *linhas);
    return linhas;
}

namespace {

std::optional<QList<LinhaLeiaute>> LeLinhasDoBanco(const QString& nuFicha, QSqlError* erro) {
    QSqlQuery consulta = Executa(TextoSQLDicFichasDicLinhas(nuFicha));
    if (!consulta.isActive()) {
        if (erro)
            *erro = consulta.lastError();
        return std::nullopt;
    }
    QList<LinhaLeiaute> linhas;
    while (consulta.next()) {
        const QSqlRecord r = consulta.record();
        auto inteiro = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toInt(); };
        auto texto = [&r](const char* coluna) { return r.value(QLatin1String(coluna)).toString(); };
        LinhaLeiaute linha;
        linha.nuPasta = texto("Nu_Pasta");
        linha.nuFicha = texto("Nu_Ficha");
        linha.qtdColunas = inteiro("Nu_Qtd_Colunas");
        linha.priCpoTabela = inteiro("Nu_Pri_Cpo_Tabela");
        linha.ultCpoTabela = inteiro("Nu_Ult_Cpo_Tabela");
        linha.tabela = texto("No_Tabela");
        linha.priCpoLayout = inteiro("Nu_Pri_Cpo_Layout");
        linha.ultCpoLayout = inteiro("Nu_Ult_Cpo_Layout");
        linha.tamanhoRegistro = inteiro("Nu_Tamanho_Registro");
        linha.linhaCorrida = inteiro("Nu_Linha_Corrida");
        linha.ordemLayout = inteiro("Nu_Ordem_Layout");
        linha.tipoApresentacao = inteiro("In_Tipo_Apresentacao");
        linha.posInicial = inteiro("Nu_Pos_Inicial");
        linha.posFinal = inteiro("Nu_Pos_Final");
        linha.tamanho = inteiro("Nu_Tamanho");
        for (int n = 0; n < 3; ++n) {
            const QString sufixo = QString::number(n + 1);
            linha.captacao[n] = r.value(QStringLiteral("In_Captacao_Col") + sufixo).toString();
            linha.valor[n] = r.value(QStringLiteral("In_Valor_Col") + sufixo).toString();
            linha.formato[n] = r.value(QStringLiteral("Co_FormatoCol") + sufixo).toInt();
        }
        linha.descricao = texto("No_Descricao");
        linhas.append(linha);
    }
    return linhas;
}

} // namespace

int TamanhoChave(const QString& nuFicha) {
    const int s = nuFicha.left(2).toInt();
    if (s == 1 || s == 2 || s == 3 || s == 10 || s == 20)
        return 32;
    return s == 30 ? 69 : 70;
}
