#pragma once

#include "validation/lista_pendencias.h"

#include <QAbstractTableModel>

// The rows of ERRO as the pending-issue list's grid shows them: "Nome da Ficha",
// "Definição" and "Descrição ", read-only.
class ModeloPendencias final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPendencias(QObject* parent = nullptr);

    // Reads ERRO again, in the list's order.
    void carrega();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const PendenciaLista& pendencia(int linha) const { return m_linhas.at(linha); }

private:
    QList<PendenciaLista> m_linhas;
};
