#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The arguments of one verb: options "--nome" (flags, or "--nome VALOR" / "--nome=VALOR")
// and positional values.  Every verb knows "--ajuda".

struct OpcaoVerbo {
    QString nome;  // without the dashes
    QString valor; // name of its value in the help; empty for a flag
    QString descricao;
};

struct UsoVerbo {
    QString nome;
    QString sintaxe;   // what follows the verb in the usage line
    QString descricao; // what the verb does, for the help
    QList<OpcaoVerbo> opcoes;
    int minimoPosicionais = 0;
    int maximoPosicionais = 0;
};

class Argumentos {
public:
    // False when an option is unknown or lacks its value, or the positional values are too
    // few or too many; erro() says which.
    bool analisa(const QStringList& argumentos, const UsoVerbo& uso);

    bool tem(const QString& nome) const { return m_valores.contains(nome); }
    QString valor(const QString& nome) const { return m_valores.value(nome); }
    const QStringList& posicionais() const { return m_posicionais; }
    bool pediuAjuda() const { return tem(QStringLiteral("ajuda")); }
    const QString& erro() const { return m_erro; }

private:
    QHash<QString, QString> m_valores;
    QStringList m_posicionais;
    QString m_erro;
};

// The help of a verb: usage line, description and options.
QString TextoAjuda(const UsoVerbo& uso);
