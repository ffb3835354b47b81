#include "validation/modelo_pendencias.h"

ModeloPendencias::ModeloPendencias(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloPendencias::carrega() {
    beginResetModel();
    m_linhas = CarregaPendenciasLista();
    endResetModel();
}

int ModeloPendencias::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloPendencias::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant ModeloPendencias::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_linhas.size())
        return {};
    const PendenciaLista& p = m_linhas.at(index.row());
    switch (index.column()) {
    case 0:
        return TextoNomeFicha(p);
    case 1:
        return PalavraGravidade(p.classe);
    case 2:
        // Messages keep the catalogue's CR LF; a cell breaks lines on LF alone.
        return TextoDescricao(p).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    default:
        return {};
    }
}

QVariant ModeloPendencias::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return QStringLiteral("Nome da Ficha");
    case 1:
        return QStringLiteral("Definição");
    case 2:
        return QStringLiteral("Descrição ");
    default:
        return {};
    }
}
