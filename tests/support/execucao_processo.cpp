#include "execucao_processo.h"

#include <QProcess>

Execucao Executa(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(300000) || processo.exitStatus() != QProcess::NormalExit)
        return {};
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}
