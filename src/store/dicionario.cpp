#include "store/dicionario.h"

#include "base/programa.h"
#include "store/consulta_sql.h"
#include "store/linhas_em_bloco.h"

#include <QSqlQuery>

namespace {

Dicionario g_dicionario;

int Inteiro(const LinhasEmBloco::Linha& linha, const QString& coluna) {
    return linha.value(coluna).toInt();
}

QString Texto(const LinhasEmBloco::Linha& linha, const QString& coluna) {
    return linha.value(coluna).toString();
}

FichaDicionario LeFicha(const LinhasEmBloco::Linha& fichas) {
    FichaDicionario ficha;
    ficha.numero = Texto(fichas, QStringLiteral("Nu_Ficha"));
    ficha.numeroPasta = Texto(fichas, QStringLiteral("Nu_Pasta"));
    ficha.periodicidade = Texto(fichas, QStringLiteral("In_Mensal_Trimestral_Anual"));
    ficha.descricao = Texto(fichas, QStringLiteral("No_Descricao"));
    ficha.descricaoImpressao = Texto(fichas, QStringLiteral("No_Descricao_Impressao"));
    ficha.pasta = Texto(fichas, QStringLiteral("No_Pasta"));
    ficha.maxColunas = Inteiro(fichas, QStringLiteral("Nu_Max_Colunas"));
    ficha.maxLinhas = Inteiro(fichas, QStringLiteral("Nu_Max_Linhas"));
    for (int n = 0; n < 3; ++n) {
        const QString sufixo = QString::number(n + 1);
        FichaDicionario::Coluna& coluna = ficha.colunas[n];
        coluna.primeiraColunaCaptacao = Inteiro(fichas, QStringLiteral("Nu_Pri_Col_Captacaocol") + sufixo);
        coluna.ultimaColunaCaptacao = Inteiro(fichas, QStringLiteral("Nu_Ult_Col_Captacaocol") + sufixo);
        coluna.primeiraLinhaUtil = Inteiro(fichas, QStringLiteral("Nu_Pri_Lin_Util_col") + sufixo);
        coluna.ultimaLinhaUtil = Inteiro(fichas, QStringLiteral("Nu_Ult_Lin_Util_col") + sufixo);
        coluna.primeiraLinhaFoco = Inteiro(fichas, QStringLiteral("Nu_Pri_Lin_Foco_col") + sufixo);
        coluna.cabecalho = Texto(fichas, QStringLiteral("Ds_Cabec_Col") + sufixo);
    }
    ficha.tabela = Texto(fichas, QStringLiteral("No_Tabela"));
    ficha.tamanhoRegistro = Inteiro(fichas, QStringLiteral("Nu_Tamanho_Registro"));
    ficha.primeiroCampoTabela = Inteiro(fichas, QStringLiteral("Nu_Pri_Cpo_Tabela"));
    ficha.ultimoCampoTabela = Inteiro(fichas, QStringLiteral("nu_ult_cpo_tabela"));
    ficha.primeiroCampoLayout = Inteiro(fichas, QStringLiteral("Nu_Pri_Cpo_Layout"));
    ficha.ultimoCampoLayout = Inteiro(fichas, QStringLiteral("Nu_Ult_Cpo_Layout"));
    ficha.seqApresentacao = Inteiro(fichas, QStringLiteral("Nu_Seq_Apresentacao"));
    ficha.qtdColunas = Inteiro(fichas, QStringLiteral("Nu_Qtd_Colunas"));
    return ficha;
}

bool CarregaTabelaPorCodigo(const QString& texto, QHash<int, QString>& tabela) {
    QSqlQuery consulta = Executa({texto, {}});
    if (!consulta.isActive())
        return false;
    while (consulta.next())
        tabela.insert(consulta.value(0).toInt(), consulta.value(1).toString());
    return true;
}

} // namespace

const FichaDicionario* Dicionario::ficha(const QString& numero) const {
    for (const FichaDicionario& ficha : fichas)
        if (ficha.numero == numero)
            return &ficha;
    return nullptr;
}

const Dicionario& DicionarioCarregado() { return g_dicionario; }

bool CarregaDicionario() {
    RegistraRotina(QStringLiteral("CarregaDicionario"));
    Dicionario dicionario;
    if (!CarregaTabelaPorCodigo(QStringLiteral("SELECT Co_Simbolo, No_Simbolo FROM DIC_SIMBOLO"),
                                dicionario.simbolos) ||
        !CarregaTabelaPorCodigo(QStringLiteral("SELECT Co_Mascara, No_Mascara FROM DIC_MASCARA"),
                                dicionario.mascaras))
        return false;

    const std::optional<LinhasEmBloco> fichas =
        LeEmBloco({QStringLiteral("SELECT a.*, b.No_Pasta FROM DIC_FICHAS a, DIC_PASTAS b "
                                  "WHERE a.Nu_Pasta = b.Nu_Pasta ORDER BY a.Nu_Ficha"),
                   {}});
    if (!fichas)
        return false;
    for (qsizetype i = 0; i < fichas->size(); ++i)
        dicionario.fichas.append(LeFicha(fichas->linha(i)));

    QSqlQuery grupos = Executa({QStringLiteral("SELECT In_Grupo_Tributo, Co_Grupo_Tributo "
                                               "FROM TRIBUTO_GRUPO ORDER BY rowid"),
                                {}});
    if (!grupos.isActive())
        return false;
    while (grupos.next()) {
        dicionario.gruposTributo.append(grupos.value(1).toString());
        bool numerico = false;
        const int codigo = grupos.value(0).toString().toInt(&numerico);
        if (numerico)
            dicionario.grupoPorCodigo.insert(codigo, grupos.value(1).toString());
    }

    g_dicionario = dicionario;
    return true;
}

std::optional<QList<FichaDicionario>> LeFichasDicionario(QSqlError* erro) {
    // Read as a block: the statement is prepared once for the connection.
    const std::optional<LinhasEmBloco> fichas =
        LeEmBloco({QStringLiteral("SELECT a.*, b.No_Pasta FROM DIC_FICHAS a "
                                  "LEFT JOIN DIC_PASTAS b ON a.Nu_Pasta = b.Nu_Pasta "
                                  "ORDER BY a.Nu_Ficha"),
                   {}},
                  erro);
    if (!fichas)
        return std::nullopt;
    QList<FichaDicionario> lista;
    for (qsizetype i = 0; i < fichas->size(); ++i)
        lista.append(LeFicha(fichas->linha(i)));
    return lista;
}
