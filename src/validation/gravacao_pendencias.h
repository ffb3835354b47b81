#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

struct ReferenciasVerificacao;

// Display formats of a pending issue (In_Tipo_Formato_Mensagem): "04" rows about a debt
// and its credits; "09" the same with the debt's establishment or incorporation.
inline const QString FormatoDebito = QStringLiteral("04");
inline const QString FormatoIdentificado = QStringLiteral("09");

// Where a pending issue is recorded and what it says about the debt it belongs to.
struct DestinoPendencia {
    QString pasta;         // Nu_Botao: "00" declaration record, "01" registration, "02" debts
    QString ficha;         // Nu_Ficha
    QString grupo;         // the tax group; "999" finds it by the revenue code
    QString receita;       // Co_Receita
    QString periodo;       // No_Pa: the debt's period, the quota label or a month number
    QString identificador; // establishment suffix (6 characters) or incorporation CNPJ (14)
    QString formato;       // In_Tipo_Formato_Mensagem
};

// Appends the rows of ERRO for one declaration with one prepared statement, reading the
// catalogue and the dictionary names once per code and number.
class EscritorPendencias {
public:
    EscritorPendencias(int idDeclaracao, const ReferenciasVerificacao& referencias);

    // One row: the message's class and text from the catalogue, the folder's and sheet's
    // names from the dictionary, the group's short name and the sortable period.
    void grava(const DestinoPendencia& destino, const QString& codigo, const QStringList& valores,
               const QString& descricaoCredito);

    // The first failure of the database while writing, empty while there is none.
    const QString& erro() const { return m_erro; }
    int numeroErro() const { return m_numeroErro; }

private:
    struct Catalogo {
        QString texto;
        QString classe;
    };
    const Catalogo& mensagem(const QString& codigo);
    QString nome(QHash<QString, QString>& cache, QSqlQuery& consulta, const QString& numero);

    int m_idDeclaracao;
    const ReferenciasVerificacao& m_referencias;
    QSqlQuery m_insercao;
    QSqlQuery m_pasta;
    QSqlQuery m_ficha;
    QHash<QString, Catalogo> m_catalogo;
    QHash<QString, QString> m_pastas;
    QHash<QString, QString> m_fichas;
    QString m_erro;
    int m_numeroErro = 0;
};

// Empties ERRO before a run.
bool LimpaPendencias();

// Rows of ERRO: all, errors (classes "2" and "3") and warnings (classes "1", "4" and "5").
int QtdPendencias();
int QtdErros();
int QtdAvisos();

// Whether a message class counts as an error.
bool ClasseDeErro(const QString& classe);
