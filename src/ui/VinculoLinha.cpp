#include "ui/VinculoLinha.h"

#include "base/messages.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/erros_banco.h"

#include <QMetaProperty>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QWidget>

namespace {

QMetaProperty PropriedadeValor(const QWidget* caixa) {
    return caixa->metaObject()->userProperty();
}

// Two values of a column are the same when their texts agree (a BOOLEAN column gives 1 or
// "1", a check box true).
QString Normaliza(const QVariant& valor) {
    if (valor.isNull())
        return {};
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return valor.toString().trimmed();
}

// A table model in the order the sheet asks for (several columns, as a list sheet sorts).
class ModeloOrdenado final : public QSqlTableModel {
public:
    using QSqlTableModel::QSqlTableModel;
    QString ordem;
    void defineChave(const QStringList& colunas) {
        QSqlIndex chave(tableName(), QStringLiteral("chave"));
        const QSqlRecord campos = database().record(tableName());
        for (const QString& coluna : colunas)
            chave.append(campos.field(coluna));
        setPrimaryKey(chave);
    }

protected:
    QString orderByClause() const override {
        return ordem.isEmpty() ? QSqlTableModel::orderByClause()
                               : QStringLiteral("ORDER BY ") + ordem;
    }
};

bool Confirmado(int resposta) {
    return resposta == Resposta::Repetir || resposta == Resposta::Sim;
}

} // namespace

VinculoLinha::VinculoLinha(const QString& tabela, QObject* pai)
    : QObject(pai), m_modelo(new ModeloOrdenado(this, Banco())) {
    m_modelo->setTable(tabela);
    m_modelo->setEditStrategy(QSqlTableModel::OnManualSubmit);
}

bool VinculoLinha::selecionaPorChave(const QString& colunaChave, int identificador) {
    m_modelo->setFilter(QStringLiteral("%1 = %2").arg(colunaChave).arg(identificador));
    m_linha = 0;
    return m_modelo->select() && m_modelo->rowCount() > 0;
}

bool VinculoLinha::selecionaTodas(const QString& coluna, int identificador,
                                  const QString& condicao) {
    QString filtro = QStringLiteral("%1 = %2").arg(coluna).arg(identificador);
    if (!condicao.isEmpty())
        filtro += QStringLiteral(" AND (") + condicao + u')';
    m_modelo->setFilter(filtro);
    m_linha = -1;
    return m_modelo->select();
}

void VinculoLinha::defineOrdem(const QString& ordem) {
    static_cast<ModeloOrdenado*>(m_modelo)->ordem = ordem;
}

void VinculoLinha::defineChave(const QStringList& colunas) {
    static_cast<ModeloOrdenado*>(m_modelo)->defineChave(colunas);
}

void VinculoLinha::liga(QWidget* caixa, const QString& coluna) {
    m_colunas.insert(caixa, coluna);
    m_caixas.append(caixa);
    connect(caixa, &QObject::destroyed, this, [this, caixa] { m_colunas.remove(caixa); });
}

QWidget* VinculoLinha::caixaDe(const QString& coluna) const {
    for (const QPointer<QWidget>& caixa : m_caixas)
        if (caixa && m_colunas.value(caixa) == coluna)
            return caixa;
    return nullptr;
}

QVariant VinculoLinha::valorGravado(const QString& coluna) const {
    const int indice = m_modelo->record().indexOf(coluna);
    if (indice < 0 || m_linha < 0 || m_linha >= m_modelo->rowCount())
        return {};
    return m_modelo->data(m_modelo->index(m_linha, indice), Qt::EditRole);
}

QVariant VinculoLinha::valorDaCaixa(const QWidget* caixa) {
    const QVariant valor = PropriedadeValor(caixa).read(caixa);
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? 1 : 0;
    return valor;
}

void VinculoLinha::mostraNaCaixa(QWidget* caixa, const QVariant& valor) {
    const QMetaProperty propriedade = PropriedadeValor(caixa);
    const QSignalBlocker silencio(caixa);
    if (propriedade.typeId() == QMetaType::Bool)
        propriedade.write(caixa, Normaliza(valor) == u"1");
    else if (propriedade.typeId() == QMetaType::QString)
        propriedade.write(caixa, valor.isNull() ? QString() : valor.toString().trimmed());
    else
        propriedade.write(caixa, valor);
}

void VinculoLinha::carrega() {
    for (const QPointer<QWidget>& caixa : m_caixas)
        if (caixa)
            restaura(caixa);
}

void VinculoLinha::restaura(QWidget* caixa) {
    mostraNaCaixa(caixa, valorGravado(m_colunas.value(caixa)));
}

bool VinculoLinha::alterada(const QWidget* caixa) const {
    return Normaliza(valorDaCaixa(caixa)) != Normaliza(valorGravado(m_colunas.value(caixa)));
}

bool VinculoLinha::grava(QWidget* caixa) {
    if (escreve(m_colunas.value(caixa), valorDaCaixa(caixa)))
        return true;
    restaura(caixa);
    return false;
}

bool VinculoLinha::gravaColuna(const QString& coluna, const QVariant& valor) {
    const bool gravou = escreve(coluna, valor);
    if (QWidget* caixa = caixaDe(coluna))
        restaura(caixa);
    return gravou;
}

bool VinculoLinha::escreve(const QString& coluna, const QVariant& valor) {
    const int indice = m_modelo->record().indexOf(coluna);
    if (indice < 0 || m_linha < 0 || m_linha >= m_modelo->rowCount())
        return false;
    if (Normaliza(valor) == Normaliza(valorGravado(coluna)))
        return true;
    // An empty text box leaves its column empty (NULL), as a row created without it.
    const QVariant gravado =
        valor.typeId() == QMetaType::QString && valor.toString().isEmpty() ? QVariant() : valor;
    RegistraRotina(QStringLiteral("GravaCampo"));
    for (;;) {
        m_modelo->setData(m_modelo->index(m_linha, indice), gravado, Qt::EditRole);
        if (m_modelo->submitAll()) {
            emit gravada(coluna);
            return true;
        }
        const QSqlError erro = m_modelo->lastError();
        m_modelo->revertAll();
        const int resposta = TrataErro(NumeroErroBanco(erro), DescricaoErroBanco(erro));
        if (!Confirmado(resposta))
            return false;
    }
}

void VinculoLinha::poeCaixasNaLinha() {
    for (const QPointer<QWidget>& caixa : m_caixas)
        if (caixa)
            poeColuna(m_colunas.value(caixa), valorDaCaixa(caixa));
}

void VinculoLinha::poeColuna(const QString& coluna, const QVariant& valor) {
    const int indice = m_modelo->record().indexOf(coluna);
    if (indice < 0 || m_linha < 0 || m_linha >= m_modelo->rowCount())
        return;
    const QVariant gravado =
        valor.typeId() == QMetaType::QString && valor.toString().isEmpty() ? QVariant() : valor;
    m_modelo->setData(m_modelo->index(m_linha, indice), gravado, Qt::EditRole);
}

bool VinculoLinha::gravaEmTransacao(const std::function<void()>& prepara,
                                    const std::function<QSqlError()>& junto) {
    QSqlDatabase banco = m_modelo->database();
    RegistraRotina(QStringLiteral("GravaRegistro"));
    for (;;) {
        prepara();
        QSqlError erro;
        if (!banco.transaction()) {
            erro = banco.lastError();
        } else if (!m_modelo->submitAll()) {
            erro = m_modelo->lastError();
        } else if (junto && (erro = junto()).isValid()) {
            // the rows were stored, the totals not: undone together below
        } else if (banco.commit()) {
            return true;
        } else {
            erro = banco.lastError();
        }
        banco.rollback();
        m_modelo->revertAll();
        m_modelo->select();
        if (!Confirmado(TrataErro(NumeroErroBanco(erro), DescricaoErroBanco(erro))))
            return false;
    }
}
