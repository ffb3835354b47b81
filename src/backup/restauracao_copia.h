#pragma once

#include "backup/gravacao_copia.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// Restoring a declaration from its backup copy.  The whole copy is read and checked before
// any row is inserted; the rows then go in under new keys, in one transaction, as a
// declaration "being restored" that replaces the existing one only once it is complete, so
// that an interruption at any point leaves the old declaration or the new one, never
// neither (the start-up cleanup finishes or undoes what was left).

struct RegistroCopia {
    int tabela = 0;          // 1 to 14
    QList<QVariant> valores; // one per column of the table; a null for a column the copy lacks
};

struct CopiaLida {
    QString versao;
    IdentificacaoCopia identificacao;
    QList<RegistroCopia> registros;
};

// Why a copy cannot be restored: a message code with its values, or a text of its own.
struct RecusaCopia {
    QString mensagem;
    QStringList valores;
    QString texto;
};

// The text shown for a copy whose check value fails.
inline const QString TextoCopiaAlterada =
    QStringLiteral("A restauração desta declaração não será\npossível pois foi alterada.");
// The text shown for a copy whose lines do not decode.
inline const QString TextoCopiaCorrompida = QStringLiteral("Arquivo corrompido.");

// Reads a copy through every check: integrity, version tag (message "999997"), the table
// number of every line, each column's value, the order of the records.
std::optional<CopiaLida> LeCopiaSeguranca(const QByteArray& bytes, const QList<TabelaCopia>& tabelas,
                                          RecusaCopia* recusa = nullptr);

// The declaration of the database with the copy's identification (in normal state), 0 when
// there is none.
int DeclaracaoDaCopia(const IdentificacaoCopia& identificacao);

struct ResultadoRestauracao {
    bool restaurada = false;
    bool cancelada = false; // stopped through `progresso`: nothing of it stays
    int idNova = 0;
    RecusaCopia recusa; // why not
};

// Inserts the copy; with idSubstituida, the new declaration replaces that one.  A user-added
// revenue code that the database has in another group stops it before anything is inserted
// ("000330").  `progresso` hears the table number of each row before it goes in (false
// stops the restore there, and nothing of it stays), and 15 once the new declaration is
// complete and again when the old one is gone (too late to stop).
ResultadoRestauracao RestauraCopia(const CopiaLida& copia, const QList<TabelaCopia>& tabelas, int idSubstituida,
                                   const std::function<bool(int tabela)>& progresso = {});
