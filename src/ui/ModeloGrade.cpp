#include "ui/ModeloGrade.h"

#include "base/formatacao.h"
#include "base/moeda.h"

void ModeloGrade::mostraColuna(int coluna, const QString& titulo, Formato formato) {
    m_colunas.insert(coluna, {titulo, formato});
}

QVariant ModeloGrade::data(const QModelIndex& indice, int papel) const {
    const auto coluna = m_colunas.constFind(indice.column());
    if (coluna == m_colunas.cend() || (papel != Qt::DisplayRole && papel != Qt::TextAlignmentRole))
        return QIdentityProxyModel::data(indice, papel);
    if (papel == Qt::TextAlignmentRole)
        return coluna->formato == Formato::Valor ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    const QVariant valor = QIdentityProxyModel::data(indice, Qt::EditRole);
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
        const auto coluna = m_colunas.constFind(secao);
        if (coluna != m_colunas.cend())
            return coluna->titulo;
    }
    return QIdentityProxyModel::headerData(secao, orientacao, papel);
}
