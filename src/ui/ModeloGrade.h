#pragma once

#include <QHash>
#include <QIdentityProxyModel>

// What a grid shows of a table model: the columns a sheet names, with their titles, each
// value formatted as the sheet shows it (amounts "###.###.###.##0,00", dates dd/mm/aaaa,
// CPF or CNPJ and revenue codes with their masks).  The other columns stay in the model for
// the entry panel and are hidden by the grid.
class ModeloGrade final : public QIdentityProxyModel {
    Q_OBJECT
public:
    enum class Formato { Texto, Valor, Data, CPFouCNPJ, Receita };

    using QIdentityProxyModel::QIdentityProxyModel;

    void mostraColuna(int coluna, const QString& titulo, Formato formato);
    bool mostrada(int coluna) const { return m_colunas.contains(coluna); }

    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;

private:
    struct Coluna {
        QString titulo;
        Formato formato = Formato::Texto;
    };
    QHash<int, Coluna> m_colunas;
};
