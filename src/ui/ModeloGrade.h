#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <functional>

// What a grid shows of a table model: the columns a sheet names, with their titles, each
// value formatted as the sheet shows it (amounts "###.###.###.##0,00", dates dd/mm/aaaa,
// CPF or CNPJ and revenue codes with their masks).  The other columns stay in the model for
// the entry panel and are hidden by the grid.
class ModeloGrade final : public QIdentityProxyModel {
    Q_OBJECT
public:
    enum class Formato { Texto, Valor, Data, CPFouCNPJ, Receita };
    // A text of the sheet's own from a stored value.
    using Formatacao = std::function<QString(const QVariant& valor)>;

    using QIdentityProxyModel::QIdentityProxyModel;

    // A value the grid derives from a whole row of the model (a sum of columns).
    using Calculo = std::function<QVariant(int linha)>;

    void mostraColuna(int coluna, const QString& titulo, Formato formato);
    void mostraColuna(int coluna, const QString& titulo, Formatacao formatacao);
    // A derived column, after the model's own.
    void acrescentaColuna(const QString& titulo, Formato formato, Calculo calculo);
    bool mostrada(int coluna) const { return m_colunas.contains(coluna); }

    int columnCount(const QModelIndex& pai = {}) const override;
    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& filho) const override;
    QModelIndex sibling(int linha, int coluna, const QModelIndex& indice) const override;
    QModelIndex mapToSource(const QModelIndex& indice) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    struct Coluna {
        QString titulo;
        Formato formato = Formato::Texto;
        Calculo calculo;
        Formatacao formatacao;
    };
    int colunasDaFonte() const;
    bool derivada(int coluna) const { return coluna >= colunasDaFonte(); }

    QHash<int, Coluna> m_colunas;
    QList<Coluna> m_derivadas;
};
