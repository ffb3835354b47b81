/*
 * Presents a source table model to a grid, adds derived columns after the source's own, and
 * formats the columns the sheet names. Derived columns get indexes of this model's own, with no
 * parent and no source index, so each method that would map them to the source tests derivada
 * first and answers itself. Named columns are kept by their source number in m_colunas, and
 * derived ones by their position past the source's columns in m_derivadas.
 */
#include "ui/ModeloGrade.h"

#include "base/formatacao.h"
#include "base/moeda.h"

void ModeloGrade::mostraColuna(int coluna, const QString& titulo, Formato formato) {
    m_colunas.insert(coluna, {titulo, formato});
}

void ModeloGrade::mostraColuna(int coluna, const QString& titulo, Formatacao formatacao) {
    m_colunas.insert(coluna, {titulo, Formato::Texto, {}, std::move(formatacao)});
}

void ModeloGrade::acrescentaColuna(const QString& titulo, Formato formato, Calculo calculo) {
    // The reset is needed because the column count grows, and attached views must learn the new
    // count.
    beginResetModel();
    m_derivadas.append({titulo, formato, std::move(calculo)});
    endResetModel();
}

int ModeloGrade::colunasDaFonte() const {
    return sourceModel() ? sourceModel()->columnCount() : 0;
}

int ModeloGrade::columnCount(const QModelIndex& pai) const {
    // For example, a source of 5 columns and one derived column give 6, and column 5 reads
    // m_derivadas[0].
    return pai.isValid() ? 0 : colunasDaFonte() + int(m_derivadas.size());
}

QModelIndex ModeloGrade::index(int linha, int coluna, const QModelIndex& pai) const {
    if (pai.isValid() || linha < 0 || coluna < 0 || coluna >= columnCount() ||
        linha >= rowCount())
        return {};
    if (derivada(coluna))
        return createIndex(linha, coluna);
    return QIdentityProxyModel::index(linha, coluna, pai);
}

QModelIndex ModeloGrade::parent(const QModelIndex& filho) const {
    if (filho.isValid() && derivada(filho.column()))
        return {};
    return QIdentityProxyModel::parent(filho);
}

QModelIndex ModeloGrade::sibling(int linha, int coluna, const QModelIndex& indice) const {
    // Going through index keeps sibling valid for derived columns; the identity proxy's own
    // sibling would ask the source, which has no such column.
    return index(linha, coluna, parent(indice));
}

QModelIndex ModeloGrade::mapToSource(const QModelIndex& indice) const {
    if (indice.isValid() && derivada(indice.column()))
        return {};
    return QIdentityProxyModel::mapToSource(indice);
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& indice) const {
    // Derived cells can be selected with their row but never edited.
    if (indice.isValid() && derivada(indice.column()))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return QIdentityProxyModel::flags(indice);
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    const bool calculada = indice.isValid() && derivada(indice.column());
    const Coluna* coluna = nullptr;
    if (calculada) {
        coluna = &m_derivadas.at(indice.column() - colunasDaFonte());
    } else if (const auto mostrada = m_colunas.constFind(indice.column());
               mostrada != m_colunas.cend()) {
        coluna = &*mostrada;
    }
    // Only display text and alignment are formatted. Other roles of a source column come from the
    // source, and derived cells have nothing else to give.
    if (!coluna || (papel != Qt::DisplayRole && papel != Qt::TextAlignmentRole))
        return calculada ? QVariant() : QIdentityProxyModel::data(indice, papel);
    if (papel == Qt::TextAlignmentRole)
        return coluna->formato == Formato::Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    const QVariant valor = calculada ? coluna->calculo(indice.row())
                                     : QIdentityProxyModel::data(indice, Qt::EditRole);
    if (coluna->formatacao)
        return coluna->formatacao(valor);
    const QString texto = valor.toString().trimmed();
    switch (coluna->formato) {
    case Formato::Valor:
        return FormataValor(Moeda::deVariant(valor));
    case Formato::Data:
        return FormataMascara(texto, Mascara::Data);
    case Formato::CPFouCNPJ:
        return texto.isEmpty() ? QString() : FormataCPFouCNPJ(texto, QString());
    case Formato::Receita:
        return texto.isEmpty() ? QString() : FormataReceita(texto);
    case Formato::Texto:
        break;
    }
    return texto;
}

QVariant ModeloGrade::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole) {
        // The bound check keeps a section past the last derived column from indexing m_derivadas;
        // such a section falls through to the source.
        if (derivada(secao) && secao < columnCount())
            return m_derivadas.at(secao - colunasDaFonte()).titulo;
        const auto coluna = m_colunas.constFind(secao);
        if (coluna != m_colunas.cend())
            return coluna->titulo;
    }
    return QIdentityProxyModel::headerData(secao, orientacao, papel);
}
