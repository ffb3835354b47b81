#pragma once

#include <QList>
#include <QString>

class QSqlRecord;

// What the pending-issue list shows: the rows of ERRO in the list's order and the texts of
// its cells and labels.

// A row of ERRO with the columns the list uses.
struct PendenciaLista {
    QString botao;           // Nu_Botao
    QString pasta;           // No_Pasta
    QString ficha;           // Nu_Ficha
    QString nomeFicha;       // NO_FICHA
    QString codigo;          // Nu_Mensagem
    QString classe;          // In_Mensagem
    QString mensagem;        // No_Mensagem
    QString periodo;         // No_Pa
    QString grupo;           // In_Grupo_Tributo
    QString nomeGrupo;       // co_grupo_tributo
    QString receita;         // Co_Receita
    QString estabelecimento; // Nu_CNPJ_Estabelecimento
    QString incorporacao;    // Nu_CNPJ_Incorporacao
    QString credito;         // NO_CREDITO
    QString formato;         // In_Tipo_Formato_Mensagem
    QString quota;           // Nu_Quota
};

// A row of ERRO read by column name.
PendenciaLista PendenciaDoRegistro(const QSqlRecord& registro);

// What tells a row apart from the others of a run and finds it again after another run:
// its place, credit and message.
QString ChavePendencia(const PendenciaLista& pendencia);

// The rows of ERRO ordered by folder, group, establishment, revenue code, sheet, period, quota
// and message.
QList<PendenciaLista> CarregaPendenciasLista();
// The same rows in the printed report's order, where the incorporation's CNPJ also counts.
QList<PendenciaLista> CarregaPendenciasRelatorio();

// "Nome da Ficha": folder, sheet and what identifies the debt, by display format.  Lines are
// separated by "\n".
QString TextoNomeFicha(const PendenciaLista& pendencia);
// A credit sheet (11 to 16, 21 to 25, 31 to 33): its rows carry the credit's description.
bool FichaDeCredito(const QString& ficha);
// "Definição": "ERRO" for classes "2" and "3", "AVISO" for "1", "4" and "5".
QString PalavraGravidade(const QString& classe);
// "Descrição ": the message, after the credit's description on the credit sheets.
QString TextoDescricao(const PendenciaLista& pendencia);

// A revenue code as "@@@@-@@" when it has six characters, else as stored.
QString ReceitaMostrada(const QString& receita);

// The labels above the list: the declarant's CNPJ, year and semester, and the special
// situation with its event date or "Normal".
struct CabecalhoPendencias {
    QString cnpj;
    QString semestreAno;
    QString situacao;
};
CabecalhoPendencias CabecalhoDaDeclaracao(int idDeclaracao);

// The legend of the list.
QString LegendaPendencias();
