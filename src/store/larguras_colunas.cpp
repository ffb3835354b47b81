#include "store/larguras_colunas.h"

#include "store/banco.h"
#include "store/campos_leiaute.h"
#include "store/dicionario.h"
#include "store/linhas_leiaute.h"

#include <QSqlRecord>

std::optional<int> LarguraNoArquivo(const QString& tabela, const QString& coluna) {
    const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
    if (!fichas)
        return std::nullopt;
    const QSqlRecord colunas = Banco().record(tabela);
    const int indice = colunas.indexOf(coluna);
    if (indice < 0)
        return std::nullopt;

    std::optional<int> largura;
    for (const FichaDicionario& ficha : *fichas) {
        if (ficha.tabela.compare(tabela, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(ficha.numero);
        if (!linhas)
            continue;
        // The first field that reads the column carries it; fields past the table's last
        // column (reserved blanks, the check value) read nothing of their own.
        for (const CampoLeiaute& campo : CamposDaFicha(ficha.numero, *linhas)) {
            if (campo.coluna != indice)
                continue;
            if (!largura || campo.linha->tamanho < *largura)
                largura = campo.linha->tamanho;
            break;
        }
    }
    return largura;
}
