#include "declaration/lista_declaracoes.h"

#include "base/formatacao.h"
#include "store/consulta_sql.h"
#include "store/valores.h"

#include <QHash>
#include <QSqlQuery>

namespace {

QHash<QString, QString> NomesSituacao() {
    QHash<QString, QString> nomes;
    QSqlQuery consulta =
        Executa({QStringLiteral("SELECT In_Situacao, No_Situacao FROM CB_SITUACAO"), {}});
    while (consulta.next())
        nomes.insert(consulta.value(0).toString().trimmed(),
                     consulta.value(1).toString().trimmed());
    return nomes;
}

} // namespace

QList<ItemDeclaracao> LeDeclaracoes() {
    const QHash<QString, QString> situacoes = NomesSituacao();
    QList<ItemDeclaracao> itens;
    // Rows of an import or restore still in progress are not declarations yet.
    QSqlQuery consulta =
        Executa({QStringLiteral("SELECT id_declaracao, Nu_CNPJ, In_sofg, No_Nome_Empresarial, "
                                "In_Situacao_Especial, Da_Evento, In_Retificadora FROM DECLARACAO "
                                "WHERE In_Operacao = 0 AND In_Decla_Excluida = 0 "
                                "ORDER BY No_Nome_Empresarial, In_sofg DESC, In_Retificadora"),
                 {}});
    while (consulta.next()) {
        ItemDeclaracao item;
        item.id = consulta.value(0).toInt();
        item.cnpj = consulta.value(1).toString().trimmed();
        item.semestreAno = consulta.value(2).toString().trimmed();
        item.nomeEmpresarial = consulta.value(3).toString().trimmed();
        item.situacaoEspecial = consulta.value(4).toString().trimmed();
        item.nomeSituacao = situacoes.value(item.situacaoEspecial);
        item.dataEvento = consulta.value(5).toString().trimmed();
        item.retificadora = consulta.value(6).toInt() != 0;
        itens.append(item);
    }
    return itens;
}

ModeloListaDeclaracoes::ModeloListaDeclaracoes(QObject* parent) : QAbstractTableModel(parent) {}

void ModeloListaDeclaracoes::recarrega() {
    beginResetModel();
    m_itens = LeDeclaracoes();
    endResetModel();
}

int ModeloListaDeclaracoes::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_itens.size());
}

int ModeloListaDeclaracoes::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Colunas;
}

QString ModeloListaDeclaracoes::TextoCelula(const ItemDeclaracao& item, int coluna) {
    switch (coluna) {
    case CNPJ:
        return FormataCelulaDeclaracao(0, item.cnpj);
    case SemestreAno:
        return FormataCelulaDeclaracao(1, item.semestreAno);
    case NomeEmpresarial:
        return item.nomeEmpresarial;
    case Situacao:
        return item.nomeSituacao;
    case DataEvento:
        return FormataCelulaDeclaracao(4, item.dataEvento);
    case Tipo:
        return OriginalOuRetificadora(item.retificadora, 1);
    default:
        return {};
    }
}

QVariant ModeloListaDeclaracoes::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= m_itens.size())
        return {};
    const ItemDeclaracao& linha = m_itens.at(indice.row());
    if (papel == Qt::DisplayRole)
        return TextoCelula(linha, indice.column());
    if (papel == Qt::UserRole)
        return linha.id;
    return {};
}

QString ModeloListaDeclaracoes::TituloColuna(int coluna) {
    switch (coluna) {
    case CNPJ:
        return QStringLiteral("CNPJ");
    case SemestreAno:
        return QStringLiteral("Semestre/Ano");
    case NomeEmpresarial:
        return QStringLiteral("Nome Empresarial");
    case Situacao:
        return QStringLiteral("Situação");
    case DataEvento:
        return QStringLiteral("Data do Evento");
    case Tipo:
        return QStringLiteral("Tipo");
    default:
        return {};
    }
}

QVariant ModeloListaDeclaracoes::headerData(int secao, Qt::Orientation orientacao,
                                            int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return TituloColuna(secao);
}

int ModeloDeclaracoesDeArquivos::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : linhas();
}

int ModeloDeclaracoesDeArquivos::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ModeloListaDeclaracoes::Colunas + int(titulosProprios().size());
}

QVariant ModeloDeclaracoesDeArquivos::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= linhas())
        return {};
    const int propria = indice.column() - ModeloListaDeclaracoes::Colunas;
    if (papel == Qt::ToolTipRole && propria >= 0) {
        const QString dica = dicaPropria(indice.row(), propria);
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    if (papel != Qt::DisplayRole)
        return {};
    return propria >= 0 ? textoProprio(indice.row(), propria)
                        : ModeloListaDeclaracoes::TextoCelula(declaracao(indice.row()), indice.column());
}

QVariant ModeloDeclaracoesDeArquivos::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    const int propria = secao - ModeloListaDeclaracoes::Colunas;
    return propria >= 0 ? titulosProprios().value(propria) : ModeloListaDeclaracoes::TituloColuna(secao);
}

QString ModeloDeclaracoesDeArquivos::dicaPropria(int, int) const {
    return {};
}
