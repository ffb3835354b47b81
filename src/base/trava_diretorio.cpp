#include "base/trava_diretorio.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool MesmoArquivo(int descritor, const QByteArray& caminho) {
    struct stat aberto {};
    struct stat noCaminho {};
    return fstat(descritor, &aberto) == 0 && stat(caminho.constData(), &noCaminho) == 0 &&
           aberto.st_dev == noCaminho.st_dev && aberto.st_ino == noCaminho.st_ino;
}

} // namespace

TravaDiretorio::TravaDiretorio(const QString& caminho, int descritor)
    : m_caminho(caminho), m_descritor(descritor) {}

TravaDiretorio::Resultado TravaDiretorio::obtem(const QString& caminho,
                                                 std::unique_ptr<TravaDiretorio>& trava) {
    const QByteArray nome = QFile::encodeName(caminho);
    for (;;) {
        const int descritor = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (descritor < 0)
            return Resultado::Falhou;
        if (::flock(descritor, LOCK_EX | LOCK_NB) != 0) {
            const int erro = errno;
            ::close(descritor);
            return erro == EWOULDBLOCK ? Resultado::Ocupada : Resultado::Falhou;
        }
        // A holder that was ending removed the file between our open and our lock: the lock
        // we got is on a file nobody else will see.  Start again on the file of that name.
        if (!MesmoArquivo(descritor, nome)) {
            ::close(descritor);
            continue;
        }
        const QByteArray dono = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
        if (::ftruncate(descritor, 0) == 0)
            (void)!::write(descritor, dono.constData(), size_t(dono.size()));
        trava.reset(new TravaDiretorio(caminho, descritor));
        return Resultado::Obtida;
    }
}

TravaDiretorio::~TravaDiretorio() {
    // Removed while still held, so nobody can take the old file in between.
    ::unlink(QFile::encodeName(m_caminho).constData());
    ::close(m_descritor);
}
