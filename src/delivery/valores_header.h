#pragma once

#include "base/moeda.h"

#include <QSqlError>
#include <QString>
#include <future>
#include <optional>

class ComandosDiretos;

// Values of the delivery file's header that come from the declaration's debts.

// An amount in cents in 14 characters: zero-filled, or "-" and 13 digits when negative.
QString TextoCentavos14(Moeda valor);

// The reads below go through the program's connection, or through another connection's
// statements when given.

// Total of the declaration's debts of type "1": 14 characters as TextoCentavos14, 14 zeros
// when it has none.  Nothing when the database cannot be read (the error in *erro).
std::optional<QString> TotalDebitosApurados(int idDeclaracao, QSqlError* erro = nullptr,
                                            ComandosDiretos* comandos = nullptr);

// The control number, a fixed scheme of the program that binds the header to the file's
// check values: the digit "8", the ten digits d0..d9 of the file value in the order
// d7 d2 d9 d4 d0 d5 d1 d8 d3 d6, the 13th digit of the CNPJ, and two modulo-11 check digits
// (weights up to 9), the first over those 12 characters, the second over the 13.
QString NumeroControle(const QString& valorArquivo, const QString& cnpj);

// "1" when in some month of the declared period the type-"1" debts whose period of apuração
// ends in that month add up to more than 10 000,00, else "0".  The months are those of the
// semester (In_sofg "aaaass"); with a special situation they run up to the event's month
// (Da_Evento "aaaammdd"), and in that month the debts of the two-, three-, four- and
// six-month periods that hold it count as ending there.  Nothing on a database error.
std::optional<QString> IndicadorLimiteMensal(int idDeclaracao, const QString& sofg,
                                             const QString& situacaoEspecial,
                                             const QString& dataEvento, QSqlError* erro = nullptr,
                                             ComandosDiretos* comandos = nullptr);

// The two values above, read on a connection of their own and a thread of their own from
// the moment this is made, while the write lists and makes the records; a value that could
// not be read there is read on the program's connection when asked for, with its errors.
// The other connection sees what is stored: the declaration's debts must not be changed in
// the program's connection's open transaction.
class ValoresHeaderAoLado {
public:
    ValoresHeaderAoLado(int idDeclaracao, const QString& sofg, const QString& situacaoEspecial,
                        const QString& dataEvento);
    ~ValoresHeaderAoLado();
    ValoresHeaderAoLado(const ValoresHeaderAoLado&) = delete;
    ValoresHeaderAoLado& operator=(const ValoresHeaderAoLado&) = delete;

    std::optional<QString> totalDebitosApurados(QSqlError* erro);
    std::optional<QString> indicadorLimiteMensal(QSqlError* erro);

private:
    struct Lidos {
        std::optional<QString> total;
        std::optional<QString> indicador;
    };
    void espera();

    int m_idDeclaracao;
    QString m_sofg;
    QString m_situacaoEspecial;
    QString m_dataEvento;
    std::future<Lidos> m_leitura;
    Lidos m_lidos;
};
