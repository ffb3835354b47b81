#include "store/erros_banco.h"

#include "base/messages.h"
#include "base/programa.h"

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum CodigoSqlite {
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteFull = 13,
    SqliteCantOpen = 14,
};

} // namespace

int NumeroErroBanco(const QSqlError& erro) {
    switch (erro.nativeErrorCode().toInt() & 0xff) {
    case SqliteFull:
        return 61;
    case SqliteIoErr:
        return 57;
    case SqliteBusy:
    case SqliteLocked:
        return 3045;
    case SqliteReadOnly:
    case SqliteCantOpen:
        return 70;
    default:
        return 3000;
    }
}

QString DescricaoErroBanco(const QSqlError& erro) {
    const int numero = NumeroErroBanco(erro);
    if (numero != 3000)
        return MensagemTexto(QStringLiteral("99%1").arg(numero, 4, 10, QLatin1Char('0')),
                             {Programa().rotinaAtual})
            .replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const QString texto = erro.text().trimmed();
    return texto.isEmpty() ? QStringLiteral("Erro do banco de dados %1.").arg(erro.nativeErrorCode())
                           : texto;
}
