#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class CampoMascara;
class ConvencoesFicha;
class QLabel;
class VinculoLinha;

// The name of a control of an array of controls: "chkBSMes(1)".
inline QString NomeIndexado(const QString& nome, int indice) {
    return QStringLiteral("%1(%2)").arg(nome).arg(indice);
}

// What every sheet shares.  A sheet declares its boxes ("this box is column X, captioned
// so"), and this piece loads them from the bound row, checks a box when the user leaves it
// (or changes a check box or a choice list), writes the accepted value to the row and puts
// the stored value back when the check refuses it.
//
// Focus rule of a refused value: the box gets the focus back, unless a message is already on
// screen or the verification runs.  Focus lost to a message box or a pop-up is not leaving
// the box, so a box never checks itself again while its own message is shown.
class Ficha : public QWidget {
    Q_OBJECT
public:
    // A check of a box: true when the value it shows may be stored.
    using Critica = std::function<bool()>;

    explicit Ficha(const QString& tabela, QWidget* parent = nullptr);

    VinculoLinha* vinculo() const { return m_vinculo; }
    ConvencoesFicha* convencoes() const { return m_convencoes; }

    // Binds a box to a column.  Its caption becomes its accessible name; a text box takes
    // at most the width its column has in the delivery file.
    template <typename Caixa>
    Caixa* declara(Caixa* caixa, const QString& coluna, const QString& rotulo) {
        declaraCaixa(caixa, coluna, rotulo);
        return caixa;
    }
    // A caption for a box (its buddy, so Alt with the marked letter reaches the box).
    QLabel* rotulo(const QString& texto, QWidget* caixa);
    // A box of a state code: a value other than a state of CB_UF is refused with the
    // message `recusa` and the last valid state put back.
    CampoMascara* declaraUF(const QString& nome, const QString& coluna, const QString& legenda,
                            QWidget* pai, const QString& recusa = QStringLiteral("999992"));

    void defineCritica(QWidget* caixa, Critica critica);
    // Runs after the box's value was written.
    void defineAposGravar(QWidget* caixa, std::function<void()> acao);

    // Loads the row with the messages silenced, then lets the sheet apply its rules.
    void carrega();
    // Checks and writes the box that has the focus (before a command or Alt+F4); false
    // when its check refused the value.
    bool confirmaCampoAtual();

    // The box is left: check it, then write or restore.  True when the value stands.
    bool saiDoCampo(QWidget* caixa);

    // The declared boxes, in the order they were declared (the visual order).
    QList<QWidget*> caixas() const;

    // The box gets the focus back after a refusal (unless a message is on screen or the
    // verification runs); for a check that puts a value of its own in the box instead of
    // the stored one.
    void devolveFoco(QWidget* caixa);

signals:
    // The declaration's identity or name changed: the main window's panels follow.
    void declaracaoAlterada();
    // The current debt or quota of a group changed, or the group's debts or quotas did: the
    // navigation follows.
    void debitoCorrenteMudou(const QString& grupo);

protected:
    // Rules that follow the loaded values (enabling, derived texts).
    virtual void aposCarregar() {}
    // The row to bind, read again (Ctrl+V and the main window's shortcuts).
    virtual bool selecionaLinha() = 0;

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The title of the sheet, placeholder #1 of its messages.
    QString titulo() const;

    // A list sheet keeps what the boxes show until the record is confirmed; a registration
    // sheet writes every value as its box is left.
    void defineGravaAoSair(bool grava) { m_gravaAoSair = grava; }

private:
    void declaraCaixa(QWidget* caixa, const QString& coluna, const QString& rotulo);
    QWidget* caixaDe(QObject* objeto) const;

    QString m_tabela;
    VinculoLinha* m_vinculo;
    ConvencoesFicha* m_convencoes;
    QList<QPointer<QWidget>> m_caixas;
    QHash<QWidget*, Critica> m_criticas;
    QHash<QWidget*, std::function<void()>> m_aposGravar;
    bool m_ocupada = false;
    bool m_gravaAoSair = true;
};
