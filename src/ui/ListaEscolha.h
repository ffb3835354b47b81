#pragma once

#include <QComboBox>
#include <functional>

// A choice list bound to a code table (CB_*): shows the names, in the table's order, and
// holds the code of the chosen one.  A code the list does not offer shows no choice.
class ListaEscolha : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString codigo READ codigo WRITE defineCodigo USER true)
public:
    // Reads the rows of `tabela` now: `colunaCodigo` and `colunaNome`, in `ordem` (a column
    // list for ORDER BY).  The names come from the program, never from the user.
    ListaEscolha(const QString& nome, const QString& tabela, const QString& colunaCodigo,
                 const QString& colunaNome, const QString& ordem, QWidget* parent = nullptr);
    // A list whose codes and names the sheet gives (defineLinhas).
    explicit ListaEscolha(const QString& nome, QWidget* parent = nullptr);

    // The codes and names offered, in order; the chosen code stays chosen when offered.
    void defineLinhas(const QList<QPair<QString, QString>>& linhas);

    QString codigo() const;
    void defineCodigo(const QString& codigo);
    // The name of a code of the table, offered or not.
    QString nomeDe(const QString& codigo) const;

    // Offers only the codes the filter lets through (all when it is empty); the chosen code
    // stays chosen when it is still offered.
    void defineFiltro(std::function<bool(const QString& codigo)> filtro);

private:
    void preenche();
    void limitaLargura();

    QList<QPair<QString, QString>> m_linhas; // code and name, in the table's order
    std::function<bool(const QString&)> m_filtro;
};
