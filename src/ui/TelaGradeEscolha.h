#pragma once

#include <QList>
#include <QString>
#include <QTableView>

class QHBoxLayout;
class QPushButton;

// The buttons of a dialog that chooses rows: "&Ok", "&Todas", "&Cancelar" and the help
// button, in a row to the right.
struct BotoesEscolha {
    QPushButton* ok = nullptr;
    QPushButton* todas = nullptr;
    QPushButton* cancelar = nullptr;
    QPushButton* ajuda = nullptr;
    QHBoxLayout* linha = nullptr;
};
// `textoAjuda` lets a dialog move the help button's Alt letter off one its boxes use.
BotoesEscolha CriaBotoesEscolha(QWidget* pai, const QString& textoAjuda = QStringLiteral("&Ajuda"));

// The grid of a dialog that chooses rows: whole rows selected, no editing, alternate
// colours; a double-click or Enter chooses, Escape asks the dialog to cancel.
class TelaGradeEscolha : public QTableView {
    Q_OBJECT
public:
    explicit TelaGradeEscolha(QWidget* parent = nullptr);

    // The selected rows, in list order.
    QList<int> linhasSelecionadas() const;
    // Selects every row, or none when every row is selected already.
    void alternaTodas();
    // The usual buttons of a dialog that chooses rows: the choice (double-click, Enter)
    // presses "&Ok" when it is enabled, "&Todas" toggles the selection, Esc presses
    // "&Cancelar".  `todas` may be null.
    void ligaBotoes(QPushButton* ok, QPushButton* todas, QPushButton* cancelar);

signals:
    void escolhida();
    void cancelamento();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};
