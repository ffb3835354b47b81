#pragma once

#include "base/moeda.h"
#include "ui/Ficha.h"
#include "ui/ModeloGrade.h"
#include "ui/estado_fichas.h"

#include <QSqlError>

#include <functional>

class QSqlRecord;

class QLabel;
class QPushButton;
class QTableView;

// A list sheet: the records of one owner (a debt, a quota, a declaration) in a grid, an
// entry panel above it bound to the current record, "&Incluir", "A&lterar", "E&xcluir" that
// give way to "&Ok" and "&Cancelar" while a record is entered, and a total line under the
// grid.  The boxes of the entry panel are checked as they are left; the record is written
// on "&Ok", after the sheet's record check, in one transaction with whatever the sheet
// stores beside it.
//
// A sheet puts its boxes into painelEntrada(), names its list with defineLista, its grid
// columns with mostraNaGrade and its total with defineTotal, then calls abre().
class FichaLista : public Ficha {
    Q_OBJECT
public:
    // `palavra` is the word of EstadoFichas this sheet keeps (debts, credits or quotas).
    FichaLista(const QString& tabela, QString EstadoFichas::*palavra, QWidget* parent = nullptr);

    QWidget* painelEntrada() const { return m_painelEntrada; }
    QTableView* grade() const { return m_grade; }

    // The records whose `colunaDono` holds `dono`, in `ordem`.  A table without a primary
    // key names the columns that identify a record; `colunaSequencia`, when given, numbers
    // each new record after the owner's highest.
    void defineLista(const QString& colunaDono, int dono, const QString& ordem,
                     const QStringList& chave = {}, const QString& colunaSequencia = {});
    // The grid shows the columns in the order they are named here, then the derived ones.
    void mostraNaGrade(const QString& coluna, const QString& titulo,
                       ModeloGrade::Formato formato = ModeloGrade::Formato::Texto);
    void mostraNaGrade(const QString& coluna, const QString& titulo,
                       ModeloGrade::Formatacao formatacao);
    // An amount the grid derives from a whole record.
    void acrescentaNaGrade(const QString& titulo, ModeloGrade::Calculo calculo);
    // The total line: the sum of an amount column over the list.
    void defineTotal(const QString& coluna, const QString& rotulo);

    // Narrows the list further: an SQL condition the sheet writes (never a typed value).
    void defineCondicao(const QString& condicao) { m_condicao = condicao; }
    // Records are entered and deleted, never altered ("A&lterar" hidden).
    void defineSemAlteracao();

    // Reads the list and shows its first record, browsing.
    void abre();

    QString estado() const { return m_estado; }

    // Makes the first record that meets a condition current, browsing; false when none does
    // (the current record stays).
    bool posicionaNoRegistro(const std::function<bool(const QSqlRecord&)>& condicao);
    Moeda total() const;

public slots:
    void inclui();
    void altera();
    bool confirma();
    void cancela();
    void exclui();

protected:
    bool selecionaLinha() override;

    // The record check run by "&Ok": false keeps the record pending.
    virtual bool criticaRegistro() { return true; }
    // Columns the confirmation completes from the boxes (inverted dates, orders).
    virtual void completaRegistro() {}
    // What is stored beside the record, in its transaction (the owner's totals).
    virtual QSqlError gravaJunto() { return {}; }
    // The state changed: the sheet enables its own panels.
    virtual void aposMudarEstado() {}
    // A new record is started: the sheet clears what it shows beside the bound boxes.
    virtual void aoIncluir() {}
    // The current record is shown (or none, with an empty list).
    virtual void aposMostrarLinha() {}
    // Asks before a record is deleted.
    virtual bool confirmaExclusao();
    // The row of the grid's current record, -1 with none.
    int linhaAtual() const;

private:
    void mudaEstado(const QString& estado);
    void mostraLinhaAtual();
    void vaiParaLinha(int linha);
    int linhaDaSequencia(const QVariant& sequencia) const;
    int linhaDoNovoRegistro() const;
    // The field of the entry panel that comes last in the focus chain.
    QWidget* ultimoCampoDaEntrada() const;
    QVariant proximaSequencia() const;
    void atualizaTotal();

    QString EstadoFichas::*m_palavra;
    QString m_estado = EdicaoGrid;
    QString m_colunaDono;
    int m_dono = 0;
    QString m_colunaSequencia;
    QString m_colunaTotal;
    int m_linhaAlterada = -1;
    bool m_alteravel = true;
    QList<int> m_ordemGrade;
    QString m_condicao;

    QWidget* m_painelEntrada;
    QWidget* m_panInclAltExc;
    QWidget* m_pancmdOkCancel;
    QWidget* m_picGrid;
    QTableView* m_grade;
    ModeloGrade* m_modeloGrade;
    QPushButton* m_incluir;
    QPushButton* m_alterar;
    QPushButton* m_excluir;
    QPushButton* m_ok;
    QPushButton* m_cancelar;
    QLabel* m_rotuloTotal;
    QLabel* m_valorTotal;
};
