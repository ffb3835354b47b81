#pragma once

#include <QList>
#include <QString>

// The findings an import left in ERRO, as its pending list and printout show them.
struct ErroImportacao {
    QString registro;  // Co_Sequencia: the record's number in the file
    QString tipo;      // No_Pasta: the record type
    QString descricao; // NO_FICHA: what the record is
    QString campo;     // NO_CREDITO: the field's text
    QString codigo;    // Nu_Mensagem
    QString classe;    // In_Mensagem
    QString mensagem;  // No_Mensagem
};

// In the order of the field numbers, so that a record's findings come in field order.
QList<ErroImportacao> CarregaErrosImportacao();

// "ERRO" or "AVISO" for classes 1 to 5, as the list writes them.
QString GravidadeImportacao(const QString& classe);

// Errors (class "2") and warnings (class "4") among them.
struct ContagemErrosImportacao {
    int erros = 0;
    int avisos = 0;
};
ContagemErrosImportacao ContaErrosImportacao(const QList<ErroImportacao>& erros);

// Closing the list forgets the findings.
void EsqueceErrosImportacao();
