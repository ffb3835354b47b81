#include "ambiente_fuzz.h"

#include "base/apresentador.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "store/consulta_sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Answers every question with its first button (Yes to the replacement) and shows nothing.
class ApresentadorMudo final : public Apresentador {
public:
    int mostra(const QString&, int botoes, const QString&) override {
        switch (botoes & 7) {
        case Botoes::SimNao:
        case Botoes::SimNaoCancelar:
            return Resposta::Sim;
        case Botoes::RepetirCancelar:
        case Botoes::OKCancelar:
            return Resposta::Cancelar;
        case Botoes::AbortarRepetirIgnorar:
            return Resposta::Abortar;
        default:
            return Resposta::OK;
        }
    }
};

// Both live until the process ends: the application object is never destroyed (Qt must not
// be torn down from an exit handler), the database is closed and the folder removed at exit.
QCoreApplication* g_aplicacao = nullptr;
QTemporaryDir* g_diretorio = nullptr;
ApresentadorMudo g_apresentador;

void Encerra() {
    FechaBanco();
    delete g_diretorio;
    g_diretorio = nullptr;
}

} // namespace

void IniciaAmbienteFuzz(const char* nome) {
    static int argcQt = 1;
    static QByteArray nomeQt(nome);
    static char* argvQt[] = {nomeQt.data(), nullptr};
    g_aplicacao = new QCoreApplication(argcQt, argvQt);
    g_diretorio = new QTemporaryDir;
    const QString banco = QDir(g_diretorio->path()).filePath(NomeBancoDados);
    if (!QFile::copy(QDir(QStringLiteral(BRAX_BUILD_PROGRAM_DIR)).filePath(NomeBancoModelo), banco))
        std::abort();
    QFile(banco).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Programa().diretorioPrograma = g_diretorio->path();
    InstalaCatalogoDoBanco();
    if (!AbreArquivoBanco(banco))
        std::abort();
    // Speed: the fuzzer does not need the file synced to the disk.
    Executa({QStringLiteral("PRAGMA synchronous = OFF"), {}});
    InstalaApresentador(&g_apresentador);
    // Registered after Qt SQL's own globals, so it runs before they are destroyed.
    std::atexit(Encerra);
}

