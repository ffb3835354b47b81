#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;

// Where backup copies go or come from: a unit (the program's own location, the home folder,
// the mounted removable volumes), a folder on it that can be typed or browsed for, and the
// free space of its volume.
class TelaPastaCopias final : public QGroupBox {
    Q_OBJECT
public:
    explicit TelaPastaCopias(QWidget* parent = nullptr);

    QString pasta() const;
    void definePasta(const QString& pasta);

signals:
    void pastaMudou(const QString& pasta);

private:
    void unidadeEscolhida();
    void procura();
    void atualizaEspaco();

    QComboBox* m_unidade = nullptr;
    QLineEdit* m_pasta = nullptr;
    QLabel* m_espaco = nullptr;
};
