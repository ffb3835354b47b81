/*
 * Commits a QSaveFile only after an explicit flush succeeds without error.
 */
#include "base/arquivo_salvo.h"

#include <QSaveFile>

bool ConcluiArquivoSalvo(QSaveFile& arquivo) {
    if (!arquivo.isOpen())
        return false;
    if (!arquivo.flush() || arquivo.error() != QFileDevice::NoError)
        return false;
    return arquivo.commit();
}
