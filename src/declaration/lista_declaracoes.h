#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// One declaration as the lists of declarations show it.
struct ItemDeclaracao {
    int id = 0;
    QString cnpj;              // Nu_CNPJ
    QString semestreAno;       // In_sofg
    QString nomeEmpresarial;   // No_Nome_Empresarial
    QString situacaoEspecial;  // In_Situacao_Especial
    QString nomeSituacao;      // its name in CB_SITUACAO
    QString dataEvento;        // Da_Evento, aaaammdd
    bool retificadora = false; // In_Retificadora
};

// The existing declarations, by company name, newest semester first, originals first.
QList<ItemDeclaracao> LeDeclaracoes();

// The declaration list shared by the dialogs that choose declarations: CNPJ, semester and
// year, company name, situation, event date and type.  The identifier of a row is its
// Qt::UserRole.
class ModeloListaDeclaracoes final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Coluna { CNPJ, SemestreAno, NomeEmpresarial, Situacao, DataEvento, Tipo, Colunas };

    explicit ModeloListaDeclaracoes(QObject* parent = nullptr);

    void recarrega();
    const ItemDeclaracao& item(int linha) const { return m_itens.at(linha); }
    const QList<ItemDeclaracao>& itens() const { return m_itens; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    // A cell's text as the list shows it.
    static QString TextoCelula(const ItemDeclaracao& item, int coluna);
    // A column's title.
    static QString TituloColuna(int coluna);

private:
    QList<ItemDeclaracao> m_itens;
};

// A list of declarations read from files (written declarations, backup copies): the
// declaration list's columns, then columns of the file's own.  Subclasses hold the rows.
class ModeloDeclaracoesDeArquivos : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

protected:
    virtual int linhas() const = 0;
    virtual const ItemDeclaracao& declaracao(int linha) const = 0;
    // The file's own columns, after the declaration's: their titles, and a cell's text
    // (`coluna` counted from the first of them).
    virtual QStringList titulosProprios() const = 0;
    virtual QString textoProprio(int linha, int coluna) const = 0;
    // A tip for a cell of the file's own columns (the whole path, say); none by default.
    virtual QString dicaPropria(int linha, int coluna) const;
};
