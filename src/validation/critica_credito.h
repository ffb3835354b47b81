#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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

// The description of a credit record (the credit a pending issue names), made the first time
// it is asked for: most records have no finding, and making it formats dates and amounts.
class DescricaoCredito {
public:
    DescricaoCredito() = default;
    DescricaoCredito(const QString& texto) : m_texto(texto) {} // NOLINT: a text is a description
    explicit DescricaoCredito(std::function<QString()> monta) : m_monta(std::move(monta)) {}

    const QString& texto() const {
        if (!m_texto)
            m_texto = m_monta ? m_monta() : QString();
        return *m_texto;
    }
    void clear() { *this = DescricaoCredito(); }

private:
    std::function<QString()> m_monta;
    mutable std::optional<QString> m_texto;
};

// What the rules of one record found, with the record's description (empty for the kinds
// without one).
struct CriticaCredito {
    DescricaoCredito descricao;
    QList<Achado> achados;

    void acha(const QString& codigo, const QStringList& valores = {}) {
        achados.append(Achado{codigo, valores});
    }
    // The finding carrying the record's description as its value.
    void achaDescrito(const QString& codigo) { acha(codigo, {descricao.texto()}); }
};
