#pragma once

#include "store/consulta_sql.h"

#include <QHash>
#include <QList>
#include <QSqlError>
#include <QString>
#include <optional>

// The field lines of one sheet as the writer and the import read them: DIC_LINHAS joined
// with its DIC_FICHAS row, lines of kinds 0, 1 and 3 with a field number, in line order
// (which is the field order of the record).
struct LinhaLeiaute {
    // From DIC_FICHAS
    QString nuPasta;         // Nu_Pasta
    QString nuFicha;         // Nu_Ficha
    int qtdColunas = 0;      // Nu_Qtd_Colunas
    int priCpoTabela = 0;    // Nu_Pri_Cpo_Tabela
    int ultCpoTabela = 0;    // Nu_Ult_Cpo_Tabela
    QString tabela;          // No_Tabela
    int priCpoLayout = 0;    // Nu_Pri_Cpo_Layout
    int ultCpoLayout = 0;    // Nu_Ult_Cpo_Layout
    int tamanhoRegistro = 0; // Nu_Tamanho_Registro
    // From DIC_LINHAS
    int linhaCorrida = 0;     // Nu_Linha_Corrida
    int ordemLayout = 0;      // Nu_Ordem_Layout
    int tipoApresentacao = 0; // In_Tipo_Apresentacao
    int posInicial = 0;       // Nu_Pos_Inicial
    int posFinal = 0;         // Nu_Pos_Final
    int tamanho = 0;          // Nu_Tamanho
    QString captacao[3];      // In_Captacao_Col1 .. 3
    QString valor[3];         // In_Valor_Col1 .. 3
    int formato[3] = {};      // Co_FormatoCol1 .. 3
    QString descricao;        // No_Descricao
};

// The statement of SQLDicFichasDicLinhas, the sheet number bound.
ConsultaSQL TextoSQLDicFichasDicLinhas(const QString& nuFicha);

// The field lines of a sheet; nothing when the dictionary cannot be read (the error in *erro
// when given).  An unknown sheet gives an empty list.
std::optional<QList<LinhaLeiaute>> SQLDicFichasDicLinhas(const QString& nuFicha,
                                                         QSqlError* erro = nullptr);

// The field lines of a sheet already in the memory below, without a copy; null when there is
// no memory or the sheet has not been read into it.
const QList<LinhaLeiaute>* LinhasLeiauteNaMemoria(const QString& nuFicha);

// While one exists, SQLDicFichasDicLinhas reads each sheet from the database once and
// answers from memory afterwards.  A whole file is written or read inside one: the
// dictionary does not change while it runs.
class MemoriaLeiaute {
public:
    MemoriaLeiaute();
    ~MemoriaLeiaute();
    MemoriaLeiaute(const MemoriaLeiaute&) = delete;
    MemoriaLeiaute& operator=(const MemoriaLeiaute&) = delete;

private:
    MemoriaLeiaute* m_anterior;
};

// Length of the record key of a sheet: 32 for sheets 1, 2, 3, 10 and 20, 69 for 30, else 70.
int TamanhoChave(const QString& nuFicha);
