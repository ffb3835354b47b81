// libFuzzer target of the backup restore: any bytes, with the check value the header then
// needs put in place (else nearly every input would stop at the integrity check), go
// through the reader's checks and, for a copy that passes, the restore itself.
#include "ambiente_fuzz.h"
#include "backup/formato_copia.h"
#include "backup/restauracao_copia.h"
#include "store/consulta_sql.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    IniciaAmbienteFuzz("fuzz_copia");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const std::optional<QList<TabelaCopia>> tabelas = TabelasDaCopia();
    if (!tabelas)
        std::abort();
    QList<QByteArray> linhas = LinhasDaCopia(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)));
    if (!linhas.isEmpty() && linhas.first().size() == TamanhoCabecalhoCopia + 2)
        linhas.first().replace(28, 10, ControleCopia(linhas).toLatin1());
    if (const std::optional<CopiaLida> copia = LeCopiaSeguranca(linhas.join(), *tabelas))
        RestauraCopia(*copia, *tabelas, DeclaracaoDaCopia(copia->identificacao));
    // Nothing may be left half done.
    if (Executa({QStringLiteral("SELECT 1 FROM DECLARACAO WHERE In_Operacao <> 0 OR In_Decla_Excluida <> 0"), {}}).next())
        std::abort();
    Executa({QStringLiteral("DELETE FROM DECLARACAO"), {}});
    return 0;
}
