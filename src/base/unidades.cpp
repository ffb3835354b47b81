/*
 * Lists the places in order: the given program folder, then the home folder when it differs and
 * exists, then each ready volume mounted under a removable-media root.
 */
#include "base/unidades.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QStringList UnidadesDoSistema(const QString& diretorioPrograma) {
    // cleanPath normalises both paths, so a trailing slash does not make the home folder look like
    // a second place.
    QStringList locais{QDir::cleanPath(diretorioPrograma)};
    const QString pessoal = QDir::cleanPath(QDir::homePath());
    if (!locais.contains(pessoal) && QFileInfo(pessoal).isDir())
        locais << pessoal;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString raiz = volume.rootPath();
        // Removable media are mounted under these folders by the desktop and by hand.
        if (raiz.startsWith(QLatin1String("/media/")) || raiz.startsWith(QLatin1String("/run/media/")) ||
            raiz.startsWith(QLatin1String("/mnt/")))
            locais << raiz;
    }
    return locais;
}
