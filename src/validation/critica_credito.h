#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct DebitoVerificado;
struct QuotaVerificada;
struct ReferenciasVerificacao;

// The rules of one credit record stand apart from where the record comes from: the
// verification runs them on the stored rows, the import on each row it reads before storing
// it.  Both hand them the record and its owner and read back what they found.

// What a credit record belongs to and what its rules compare it with.
struct DonoDoCredito {
    const DebitoVerificado& debito;
    // The quota the credit pays, null for a credit of the debt itself.
    const QuotaVerificada* quota;
    // The declarant's CNPJ (14 digits).
    const QString& cnpjDeclarante;
    const ReferenciasVerificacao& referencias;
};

// One finding: a catalogue code and the values its text takes.
struct Achado {
    QString codigo;
    QStringList valores;
};

// What the rules of one record found, with the record's description (the credit a pending
// issue names; empty for the kinds without one).
struct CriticaCredito {
    QString descricao;
    QList<Achado> achados;

    void acha(const QString& codigo, const QStringList& valores = {}) {
        achados.append(Achado{codigo, valores});
    }
    // The finding carrying the record's description as its value.
    void achaDescrito(const QString& codigo) { acha(codigo, {descricao}); }
};
