#pragma once

#include <QMainWindow>

class QMdiArea;

// The main window.  It holds the sheets of the open declaration as child windows.
class MDIBrax : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIBrax(QWidget* parent = nullptr);

    // The load step: opens the working database and prepares the window.  False when the
    // program must end (the user has been told why).
    bool carrega();

    QMdiArea* areaFichas() const { return m_area; }
    int quantidadeDeclaracoes() const { return m_quantidadeDeclaracoes; }

private:
    void criaMenus();
    void mostraAbertura();
    void mostraSobre();

    QMdiArea* m_area = nullptr;
    int m_quantidadeDeclaracoes = 0;
};
