#pragma once

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

// The data dictionary, loaded into memory at start-up: what the writer, the reader and the
// sheet descriptions share.

// One sheet of DIC_FICHAS with the name of its folder.
struct FichaDicionario {
    QString numero;                  // Nu_Ficha
    QString numeroPasta;             // Nu_Pasta
    QString periodicidade;           // In_Mensal_Trimestral_Anual
    QString descricao;               // No_Descricao
    QString descricaoImpressao;      // No_Descricao_Impressao
    QString pasta;                   // No_Pasta
    int maxColunas = 0;              // Nu_Max_Colunas
    int maxLinhas = 0;               // Nu_Max_Linhas
    struct Coluna {
        int primeiraColunaCaptacao = 0;   // Nu_Pri_Col_Captacaocoln
        int ultimaColunaCaptacao = 0;     // Nu_Ult_Col_Captacaocoln
        int primeiraLinhaUtil = 0;        // Nu_Pri_Lin_Util_coln
        int ultimaLinhaUtil = 0;          // Nu_Ult_Lin_Util_coln
        int primeiraLinhaFoco = 0;        // Nu_Pri_Lin_Foco_coln
        QString cabecalho;                // Ds_Cabec_Coln
    } colunas[3];
    QString tabela;                  // No_Tabela
    int tamanhoRegistro = 0;         // Nu_Tamanho_Registro
    int primeiroCampoTabela = 0;     // Nu_Pri_Cpo_Tabela
    int ultimoCampoTabela = 0;       // nu_ult_cpo_tabela
    int primeiroCampoLayout = 0;     // Nu_Pri_Cpo_Layout
    int ultimoCampoLayout = 0;       // Nu_Ult_Cpo_Layout
    int seqApresentacao = 0;         // Nu_Seq_Apresentacao
    int qtdColunas = 0;              // Nu_Qtd_Colunas
};

struct Dicionario {
    QHash<int, QString> simbolos;          // DIC_SIMBOLO: No_Simbolo by Co_Simbolo
    QHash<int, QString> mascaras;          // DIC_MASCARA: No_Mascara by Co_Mascara
    QList<FichaDicionario> fichas;         // DIC_FICHAS with DIC_PASTAS
    QStringList gruposTributo;             // Co_Grupo_Tributo in table order; entry n-1 is group n
    QHash<int, QString> grupoPorCodigo;    // Co_Grupo_Tributo by the number of In_Grupo_Tributo

    const FichaDicionario* ficha(const QString& numero) const;
};

const Dicionario& DicionarioCarregado();

// Loads the four tables from the working database; false when one cannot be read.
bool CarregaDicionario();

// Every row of DIC_FICHAS in Nu_Ficha order, read now from the working database (the
// writer walks them so; a sheet whose folder is missing from DIC_PASTAS is kept, with an
// empty folder name).  Nothing when the table cannot be read (the error in *erro).
std::optional<QList<FichaDicionario>> LeFichasDicionario(QSqlError* erro = nullptr);
