// libFuzzer target of the declaration-file import: any bytes go through the whole reader,
// its checks and, for a file that passes, the storing of the declaration, in a working
// database made from the program's template.
#include "ambiente_fuzz.h"
#include "import/importacao.h"
#include "store/consulta_sql.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    IniciaAmbienteFuzz("fuzz_importacao");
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
