#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class QSqlError;
class QSqlTableModel;
class QWidget;

// Binds the boxes of a sheet to the columns of one row of a table: "this box is column X".
// The row is a row of a table model, so a list sheet binds its entry panel to the grid's
// current row with the same piece a registration sheet uses for its single row.
//
// A box shows and gives its value through its user property (the code of a choice list, the
// digits of a masked box, the amount of a money box, the state of a check box).
class VinculoLinha final : public QObject {
    Q_OBJECT
public:
    VinculoLinha(const QString& tabela, QObject* pai);

    QSqlTableModel* modelo() const { return m_modelo; }

    // Reads the row whose key column holds the identifier and makes it the bound row.
    // False when the table cannot be read or has no such row.
    bool selecionaPorChave(const QString& colunaChave, int identificador);
    // Reads every row whose column holds the identifier (a list sheet's records of one
    // owner).  False when the table cannot be read.
    // `condicao`, when given, narrows them further (a condition the program writes).
    bool selecionaTodas(const QString& coluna, int identificador, const QString& condicao = {});
    // The order of the rows: an ORDER BY list of the table's columns.
    void defineOrdem(const QString& ordem);
    // The columns that identify a row, for a table without a primary key of its own.
    void defineChave(const QStringList& colunas);
    // Binds to another row of the model (a list sheet's current row).
    void defineLinha(int linha) { m_linha = linha; }
    int linha() const { return m_linha; }

    void liga(QWidget* caixa, const QString& coluna);
    QString colunaDe(const QWidget* caixa) const { return m_colunas.value(caixa); }
    QWidget* caixaDe(const QString& coluna) const;
    bool ligada(const QWidget* caixa) const { return m_colunas.contains(caixa); }

    // The value the row holds now.
    QVariant valorGravado(const QString& coluna) const;
    // The value a box shows, as its column takes it.
    static QVariant valorDaCaixa(const QWidget* caixa);
    static void mostraNaCaixa(QWidget* caixa, const QVariant& valor);

    // Every box shows its column, without signals.
    void carrega();
    // The box shows its stored value again.
    void restaura(QWidget* caixa);
    // The box shows something other than its stored value.
    bool alterada(const QWidget* caixa) const;

    // Writes the value the box shows to its column.  A database failure goes through the
    // shared error dialog with retry; giving up puts the stored value back in the box and
    // returns false.  Other columns are never touched.
    bool grava(QWidget* caixa);
    // Writes a value the sheet decided (a rule, not a box) and shows it in the bound box.
    bool gravaColuna(const QString& coluna, const QVariant& valor);

    // Puts what the boxes show into the row, and a value into a column, without writing:
    // a list sheet writes its pending record on confirmation.
    void poeCaixasNaLinha();
    void poeColuna(const QString& coluna, const QVariant& valor);
    // Writes the changes `prepara` puts into the model (rows added, changed or removed) in
    // one transaction, with `junto` run inside it (stored totals that must never disagree
    // with the rows; it returns its failure, or no error).  A database failure goes through the shared error dialog with retry:
    // the transaction is rolled back, the model reads the table again and a retry prepares
    // the changes anew, so nothing is written twice or half.  False when the user gives up.
    bool gravaEmTransacao(const std::function<void()>& prepara,
                          const std::function<QSqlError()>& junto = {});

signals:
    // A column of the row was written.
    void gravada(const QString& coluna);

private:
    bool escreve(const QString& coluna, const QVariant& valor);

    QSqlTableModel* m_modelo;
    int m_linha = 0;
    QHash<const QWidget*, QString> m_colunas;
    QList<QPointer<QWidget>> m_caixas;
};
