// libFuzzer target of the declaration-file import: any bytes go through the whole reader,
// its checks and, for a file that passes, the storing of the declaration, in a working
// database made from the program's template.
#include "base/apresentador.h"
#include "base/programa.h"
#include "import/importacao.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "store/consulta_sql.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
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

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int argcQt = 1;
    static char nome[] = "fuzz_importacao";
    static char* argvQt[] = {nome, nullptr};
    Q_UNUSED(argc)
    Q_UNUSED(argv)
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
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(dados), qsizetype(tamanho));
    buffer.open(QIODevice::ReadOnly);
    ImportaDeclaracao(&buffer);
    // Every run starts from a database without declarations; nothing may be left half done.
    if (Executa({QStringLiteral("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR "
                                "In_Decla_Excluida <> 0"),
                 {}})
            .next())
        std::abort();
    Executa({QStringLiteral("DELETE FROM DECLARACAO"), {}});
    return 0;
}
