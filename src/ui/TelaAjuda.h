#pragma once

#include <QWidget>

class QTextBrowser;

// The program's help window: the help document of the program directory, shown on one
// topic (the anchor named by its number).  One window serves the whole program.
class TelaAjuda final : public QWidget {
    Q_OBJECT
public:
    explicit TelaAjuda(QWidget* parent = nullptr);

    void mostraTopico(int topico);
    QTextBrowser* navegador() const { return m_navegador; }

private:
    QTextBrowser* m_navegador = nullptr;
};

// Opens the help on a topic number (0: the contents) over the given window.
void ChamaAjuda(QWidget* janela, int topico);
