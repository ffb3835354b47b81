#pragma once

#include "store/linhas_leiaute.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The state of one import, from the first byte of the file to its finish.  The reader and
// the checks share it; nothing of it outlives the import.

// One finding, ready to become an ERRO row.
struct AchadoImportacao {
    QString sequencia;       // Co_Sequencia: record number, five digits
    QString pasta;           // No_Pasta: "BRAXS" or the record type as read
    QString ficha;           // NO_FICHA: the record's description
    QString campo;           // Nu_Ficha: field number, "0" for the whole record
    QString credito;         // NO_CREDITO: "Campo nn" and the field's description
    QString codigo;          // Nu_Mensagem
    QString classe;          // In_Mensagem
    QString texto;           // No_Mensagem
    QString pa;              // No_Pa
    QString receita;         // Co_Receita
    QString estabelecimento; // Nu_CNPJ_Estabelecimento
    QString grupo;           // In_Grupo_Tributo
    QString nomeGrupo;       // co_grupo_tributo
    QString formato;         // In_Tipo_Formato_Mensagem
    QString quota;           // Nu_Quota
};

// Code of the header in the record sequence: differs from every sheet number.
inline const QString CodigoHeaderSequencia = QStringLiteral("HH");

struct ReferenciasVerificacao;

struct EstadoImportacao {
    int registro = 0;             // lines consumed so far, empty lines included
    // The reference rows the verification's conditions read, loaded at the first record
    // that needs them.
    std::shared_ptr<const ReferenciasVerificacao> referencias;
    int total = 0;                // lines up to the trailer, for the progress
    QString tipoRegistro;         // record type reported in findings ("R10", "BRAXS", ...)
    bool statusRegistro = true;   // the record being read has no finding
    bool statusImportacao = true; // the import as a whole can still succeed
    bool headerLido = false;
    bool headerRejeitado = false; // refused for its length: nothing else is reported
    bool r01Lido = false;
    bool descarte = false; // the temporary row must go
    bool parada = false;   // ended quietly (replacement declined, run-time error)

    // Record sequence: one code per record read, and how often each counted code occurs.
    QStringList sequencia;
    int qtdHeader = 0, qtd01 = 0, qtd02 = 0, qtd03 = 0;

    int idTemporaria = 0;
    int idNova = 0;
    int idSubstituida = 0;

    QString header; // the header as read, padded to 374 characters
    QString versao; // positions 37-39 of the header
    QString r01;    // the "R01" fields in the current layout (69 characters)

    // The layout of the sheet being read.
    QList<LinhaLeiaute> leiaute;

    // Next In_Seq_Reg of a credit table for a debt or quota.
    QHash<QString, int> proximaSequencia;

    QList<AchadoImportacao> achados;
    QString mensagem; // the last box shown, for callers without a screen

    QString numeroRegistro() const {
        return QString::number(registro).rightJustified(5, QLatin1Char('0'));
    }
    QString anoDeclaracao() const; // from the "R01" buffer
    QString semestreDeclaracao() const;
};

// The reference rows (revenue codes, states, months...) the import's checks read in memory,
// loaded at the first record that needs them and kept for the run.
const ReferenciasVerificacao& ReferenciasDaImportacao(EstadoImportacao& estado);

// Shows a catalogue message in a box and keeps its text as the import's message.
void MostraMensagemImportacao(EstadoImportacao& estado, const QString& codigo, int botoes,
                              const QStringList& valores = {});
