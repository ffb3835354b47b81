#include "app/MDIBrax.h"

#include "app/frmAbertura.h"
#include "app/frmSobre.h"
#include "app/inicializacao.h"
#include "app/programa.h"
#include "store/consultas.h"
#include "store/records.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QTimer>

MDIBrax::MDIBrax(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MDIBrax"));
    setWindowTitle(TituloAplicacao);
    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("areaFichas"));
    setCentralWidget(m_area);
    criaMenus();
}

bool MDIBrax::carrega() {
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(TituloAplicacao);
    setWindowTitle(TituloAplicacao);

    if (!CarregaBancoDeTrabalho())
        return false;

    // The splash is shown once the window has been painted.
    QTimer::singleShot(200, this, &MDIBrax::mostraAbertura);

    m_quantidadeDeclaracoes = ContaDeclaracoes();
    return true;
}

void MDIBrax::criaMenus() {
    QMenu* declaracao = menuBar()->addMenu(QStringLiteral("&Declaração"));
    declaracao->setObjectName(QStringLiteral("mnuDeclaracao"));
    QAction* sair = declaracao->addAction(QStringLiteral("Sai&r"));
    sair->setObjectName(QStringLiteral("mnuSair"));
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(sair, &QAction::triggered, this, [this] {
        Programa().estadoTela = EstadoMenu;
        close();
    });

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    ajuda->setObjectName(QStringLiteral("mnuAjuda"));
    QAction* sobre = ajuda->addAction(QStringLiteral("&Sobre a BRAX Semestral 1.4"));
    sobre->setObjectName(QStringLiteral("mnuSobre"));
    connect(sobre, &QAction::triggered, this, &MDIBrax::mostraSobre);
}

void MDIBrax::mostraAbertura() {
    frmAbertura abertura(this);
    abertura.exec();
}

void MDIBrax::mostraSobre() {
    Programa().estadoTela = EstadoMenu;
    RegDeclaracao().guardaCopia();
    frmSobre sobre(this);
    sobre.exec();
    RegDeclaracao().restauraCopia();
    Programa().estadoTela = EstadoEdicao;
}
