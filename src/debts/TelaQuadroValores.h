#pragma once

#include "debts/saldos_debito.h"

#include <QHash>
#include <QWidget>

class CampoValor;
class QGridLayout;
class QLabel;

// A column of amounts that are only shown, each with its caption, in sections: the boxes of
// the balance statements.  A box takes the keyboard (so a screen reader reads it) but is
// never typed into.
class QuadroValores final : public QWidget {
    Q_OBJECT
public:
    explicit QuadroValores(QWidget* pai);

    // A heading over the rows that follow ("Créditos Vinculados ao Débito").
    void secao(const QString& titulo);
    // A row: its caption and its box; `recuo` indents a part of a sum.
    CampoValor* linha(const char* nome, const QString& legenda, bool recuo = false);

    // A row of another box (one the user types in), aligned with the amounts.
    void acrescenta(QWidget* legenda, QWidget* caixa);

    // A sum beyond what can be shown appears as 0.
    static void mostra(CampoValor* caixa, const SomaExibida& soma);
    // A caption marked "(*)" in place of its dash: a credit of that kind has value zero.
    void marca(CampoValor* caixa, bool zerado);
    void legenda(CampoValor* caixa, const QString& texto);
    // The row shown or hidden, caption and box.
    void mostraLinha(CampoValor* caixa, bool visivel);

private:
    QGridLayout* m_grade;
    int m_linhas = 0;
    QHash<CampoValor*, QLabel*> m_legendas;
    QHash<CampoValor*, QString> m_textos;
};
