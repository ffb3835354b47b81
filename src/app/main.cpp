// BRAX Semestral 1.4: preparation of the semiannual BRAX declaration.

#include "app/MDIBrax.h"
#include "app/inicializacao.h"
#include "base/apresentador.h"
#include "base/emblema.h"
#include "ui/TelaApresentador.h"
#include "ui/traducao_qt.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication aplicacao(argc, argv);
    // The desktop matches the windows with the program's menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(BRAX_ID_APLICATIVO));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(DesenhaEmblema(256))));
    CarregaTraducaoQt();
    ApresentadorCaixas caixas;
    InstalaApresentador(&caixas);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TravaDiretorio> bloqueio;
    if (!IniciaPrograma(QCoreApplication::applicationDirPath(), bloqueio))
        return 1;

    MDIBrax janela;
    if (!janela.carrega())
        return 1;
    // Without a window manager "maximised" means nothing; cover the screen anyway.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        janela.setGeometry(tela->availableGeometry());
    janela.showMaximized();
    QApplication::restoreOverrideCursor();
    return aplicacao.exec();
}
