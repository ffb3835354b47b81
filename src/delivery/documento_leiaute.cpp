/*
 * Generates a Markdown description of the delivery file's layout: a fixed introduction with
 * placeholders for line sizes, then a table for the header, for each dictionary record, for the
 * trailer and for the receipt block. The record tables come from the data dictionary through
 * LeFichasDicionario and SQLDicFichasDicLinhas; the header and trailer tables come from
 * CamposHeader and CamposTrailler. Any failure to read the dictionary yields an empty optional,
 * never a partial document. The receipt block is taken as the four records just before the last
 * one in the dictionary's list.
 */
#include "delivery/documento_leiaute.h"

#include "delivery/leiaute_fixo.h"
#include "store/dicionario.h"
#include "store/linhas_leiaute.h"

#include <QStringList>

namespace {

// Maps a field's format code to the label the introduction defines. Code 2 is split by the field's
// description, so a record-type field reads as fixed text. An unknown code is shown as "código N",
// so a new code stands out in the document.
QString Formato(int codigo, const QString& descricao) {
    switch (codigo) {
    case 0:
        return QStringLiteral("controle");
    case 1:
        return QStringLiteral("brancos");
    case 2:
        return descricao.startsWith(QLatin1String("Tipo do registro"))
                   ? QStringLiteral("texto fixo")
                   : QStringLiteral("texto");
    case 3:
        return QStringLiteral("dígitos, à esquerda");
    case 4:
    case 5:
    case 14:
    case 23:
        return QStringLiteral("número");
    case 9:
        return QStringLiteral("fora do arquivo");
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 17:
    case 32:
        return QStringLiteral("valor");
    case 20:
        return QStringLiteral("zeros");
    case 22:
        return QStringLiteral("indicador");
    default:
        return QStringLiteral("código %1").arg(codigo);
    }
}

QString Celula(QString texto) {
    // A "|" in a description would split the Markdown row; it is escaped.
    return texto.replace(QLatin1Char('|'), QStringLiteral("\\|"));
}

QString TabelaDeLinhas(const QList<LinhaLeiaute>& linhas) {
    QString texto = QStringLiteral("| Campo | Posição | Tamanho | Formato | Conteúdo |\n"
                                   "|---:|---|---:|---|---|\n");
    for (const LinhaLeiaute& linha : linhas) {
        const QString posicao =
            linha.tamanho == 0 ? QStringLiteral("—")
                               : QStringLiteral("%1–%2").arg(linha.posInicial).arg(linha.posFinal);
        texto += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                     .arg(linha.ordemLayout)
                     .arg(posicao)
                     .arg(linha.tamanho)
                     .arg(Formato(linha.formato[0], linha.descricao), Celula(linha.descricao));
    }
    return texto;
}

// Fixed fields are numbered from 1 in list order; the end position is posicao + tamanho - 1, so
// posicao 22 and tamanho 14 show "22–35". campos must not be empty, since the check value row is
// placed after its last field.
QString TabelaFixa(const QList<CampoFixo>& campos) {
    QString texto = QStringLiteral("| Campo | Posição | Tamanho | Conteúdo |\n"
                                   "|---:|---|---:|---|\n");
    int numero = 0;
    for (const CampoFixo& campo : campos)
        texto += QStringLiteral("| %1 | %2–%3 | %4 | %5 |\n")
                     .arg(++numero)
                     .arg(campo.posicao)
                     .arg(campo.posicao + campo.tamanho - 1)
                     .arg(campo.tamanho)
                     .arg(Celula(campo.descricao));
    // The check value starts right after the last field: a last field at 360 with size 5 gives fim
    // 365 and the row "365–374".
    const int fim = campos.last().posicao + campos.last().tamanho;
    texto += QStringLiteral("| %1 | %2–%3 | 10 | Valor de controle da linha |\n")
                 .arg(++numero)
                 .arg(fim)
                 .arg(fim + 9);
    return texto;
}

// The four placeholders %HEADER%, %R01%, %T9% and %RECIBO% are filled by GeraDocumentoLeiaute; the
// rest of the text is used as it is.
const QString Introducao = QStringLiteral(R"(# Leiaute do arquivo da declaração — BRAX Semestral 1.4

Este documento descreve o arquivo que o BRAX Semestral 1.4 grava para entrega da declaração
("*.dec") e que a importação do programa lê. Ele é gerado pelo próprio programa a partir do
dicionário de dados que conduz a gravação e a leitura (tabelas `DIC_FICHAS` e `DIC_LINHAS`) e
das tabelas do programa para o header e o trailler; não o edite à mão. Para gerá-lo de novo:
`cmake --build <pasta de compilação> --target leiaute_documento`.

## Convenções

- Texto de um byte por caractere (Windows-1252). Cada linha termina com CR LF.
- Posições contadas a partir de 1, dentro da linha. Todas as linhas de um mesmo tipo têm o
  mesmo tamanho; o tamanho indicado conta o valor de controle e o CR LF.
- Caracteres aceitos: códigos 32 a 122, exceto `"` `#` `$` `%` `[` `\` `]`. As letras
  acentuadas são gravadas sem acento e todo o texto em maiúsculas.
- Formatos: *texto* — alinhado à esquerda e completado com brancos; *dígitos, à esquerda* —
  só algarismos, alinhados à esquerda e completados com brancos (brancos quando não
  informado); *número* — algarismos alinhados à direita e completados com zeros (zeros
  quando não informado); *valor* — quantia em centavos, sem separadores, alinhada à direita
  com zeros, e quando negativa o sinal `-` seguido dos algarismos, no mesmo tamanho;
  *indicador* — `1` para sim e `0` para não; *zeros* e *brancos* — posições preenchidas só
  com zeros ou só com brancos; *fora do arquivo* — campo do dicionário que não ocupa posição
  na linha (a importação o preenche por conta própria); *controle* — o valor de controle da
  linha. Datas sem separadores.
- O número do campo é o que a importação informa na relação de pendências ("Campo").

## Ordem das linhas

| Linha | Registro | Tamanho |
|---|---|---:|
| 1 | Header | %HEADER% |
| 2 | Dados iniciais (R01) | %R01% |
| 3 … | Dados cadastrais (R02) e responsáveis (R03); depois, para cada débito apurado, o débito (R10) seguido dos seus créditos (R11 a R16) e das suas quotas, cada quota (R30) seguida dos seus créditos (R31 a R33) | conforme o registro |
| seguinte | Trailler (T9) | %T9% |
| últimas quatro | Bloco do recibo: identificação, REC001, REC002, R9 | %RECIBO% |

Os débitos seguem a ordem: grupo do tributo, estabelecimento, incorporação, código da
receita, ano, trimestre, mês e dia do período de apuração, quantidade de quotas. Dentro de cada
débito, os créditos seguem a ordem das fichas (R11, R12, … R16) e, dentro de cada ficha, a ordem
em que a ficha os lista; as quotas seguem o seu número. A parcela de parcelamento (R15) só é
gravada quando tem processo e valor.

## Valores de controle

Cada linha termina com um valor de controle de 10 algarismos, calculado sobre o conteúdo da
linha (os caracteres antes do valor, sem o CR LF). A função é o CRC-32 da zlib (polinômio
0xEDB88320, o do ZIP e do PNG), continuado a partir de um estado: `crc32(estado, bytes,
tamanho)`, escrito em decimal com zeros à esquerda.

- Valor da linha: `crc32(0, conteúdo)`.
- Cadeia do arquivo: começa em 0 e, a cada linha a partir da R01 (o header fica de fora),
  passa a ser `crc32(cadeia, conteúdo seguido do valor da linha)`. Assim a cadeia percorre a
  R01, as fichas, o trailler e o bloco do recibo, nesta ordem.
- Valor do arquivo: a cadeia logo após o trailler, gravada nas posições 102–111 do header.
- O R9 leva, nas posições 123–132, a cadeia logo após a linha REC002.
- Valor do header: `crc32(0, texto)`, em que o texto são os oito primeiros algarismos do CNPJ,
  seguidos de `.DEC` e do conteúdo do header; o header não entra na cadeia.

## Número de controle

Catorze algarismos: o algarismo `8`; os dez algarismos d0…d9 do valor do arquivo (posições
102–111 do header), na ordem d7 d2 d9 d4 d0 d5 d1 d8 d3 d6; o 13º algarismo do CNPJ; e dois
dígitos verificadores de módulo 11, o primeiro calculado sobre os 12 algarismos anteriores e o
segundo sobre os 13. Cada dígito: soma dos algarismos com pesos 2, 3, …, 9, 2, 3, … da direita
para a esquerda; o dígito é 11 menos o resto da soma por 11, e 0 quando isso dá 10 ou 11.

## Nome do arquivo

`<CNPJ>-BRAXS14-<aaaass>-<ORIGI ou RETIF>[-]<situação>.dec`, em que a situação é o nome curto
da situação especial (`NORMAL`, `EXTINCAO`, `FUSAO`, `INCORPORADA`, `INCORPORADORA`,
`CISAOTOTAL`, `CISAOPARCIAL`), precedido de `-` quando a declaração é de situação especial. O
recibo da transmissão tem o mesmo nome terminado em `rec`.
)");

} // namespace

std::optional<QString> GeraDocumentoLeiaute() {
    const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
    // At least six records: the first is R01, and the receipt block takes indices size-5 to
    // size-2, which then start after index 0. With 6 records that is indices 1 to 4; with 10
    // records, 5 to 8.
    if (!fichas || fichas->size() < 6)
        return std::nullopt;

    QString documento = Introducao;
    // Header and trailer sizes come from their fixed field lists, including the check value, as
    // TamanhoLinhaFixa computes them.
    documento.replace(QStringLiteral("%HEADER%"),
                      QString::number(TamanhoLinhaFixa(CamposHeader())));
    documento.replace(QStringLiteral("%T9%"), QString::number(TamanhoLinhaFixa(CamposTrailler())));
    documento.replace(QStringLiteral("%R01%"), QString::number(fichas->first().tamanhoRegistro));
    QStringList recibo;
    // The four receipt line sizes, in file order, joined by commas.
    for (qsizetype i = fichas->size() - 5; i < fichas->size() - 1; ++i)
        recibo << QString::number(fichas->at(i).tamanhoRegistro);
    documento.replace(QStringLiteral("%RECIBO%"), recibo.join(QStringLiteral(", ")));

    documento += QStringLiteral("\n## Header\n\nLinha 1, %1 caracteres com o CR LF. Escrito por "
                                "último, depois do trailler, porque leva o valor do arquivo.\n\n")
                     .arg(TamanhoLinhaFixa(CamposHeader()));
    documento += TabelaFixa(CamposHeader());

    // Appends one record section; false when the record's lines can't be read, which makes the
    // whole result empty.
    auto secao = [&documento](const FichaDicionario& ficha, const QString& titulo,
                              const QString& nota) -> bool {
        const std::optional<QList<LinhaLeiaute>> linhas = SQLDicFichasDicLinhas(ficha.numero);
        if (!linhas)
            return false;
        documento += QStringLiteral("\n## %1\n\n").arg(titulo);
        documento += QStringLiteral("%1 caracteres com o CR LF.").arg(ficha.tamanhoRegistro);
        if (!nota.isEmpty())
            documento += QLatin1Char(' ') + nota;
        documento += QStringLiteral("\n\n") + TabelaDeLinhas(*linhas);
        return true;
    };

    for (const FichaDicionario& ficha : *fichas) {
        // Records without a size or without a presentation sequence get no section here.
        if (ficha.tamanhoRegistro == 0 || ficha.seqApresentacao == 0)
            continue;
        // The type is "R" followed by the first two characters of the number: "10" gives "R10".
        const QString tipo = QLatin1Char('R') + ficha.numero.left(2);
        QString nota;
        // The note is chosen by record number first ("01" and "10" have their own), then by key
        // length: 32, 69, and any other length takes the 70-position note.
        const int chave = TamanhoChave(ficha.numero);
        if (ficha.numero == QLatin1String("01"))
            nota = QStringLiteral("Linha 2, escrita pelo programa.");
        else if (ficha.numero == QLatin1String("10"))
            nota = QStringLiteral("Chave: posições 1–32 (campos 1 a 5). Os campos 6 a 13 "
                                  "identificam o débito; a chave dos seus créditos e quotas os "
                                  "repete nas mesmas posições.");
        else if (chave == 32)
            nota = QStringLiteral("Chave: posições 1–32 (campos 1 a 5).");
        else if (chave == 69)
            nota = QStringLiteral("Chave: posições 1–69, a do débito a que a quota pertence; a "
                                  "posição 70 é o número da quota.");
        else
            nota = QStringLiteral("Chave: posições 1–70, a do débito a que o crédito pertence, "
                                  "seguida do número da quota (0 nos créditos do débito).");
        // A failure in any one record stops the whole document.
        if (!secao(ficha, tipo + QStringLiteral(" — ") + ficha.descricao, nota))
            return std::nullopt;
    }

    documento += QStringLiteral("\n## T9 — Trailler\n\n%1 caracteres com o CR LF.\n\n")
                     .arg(TamanhoLinhaFixa(CamposTrailler()));
    // The trailer's table, with its check value row last, as for the header.
    documento += TabelaFixa(CamposTrailler());

    documento += QStringLiteral("\n## Bloco do recibo\n\nQuatro linhas depois do trailler, "
                                "com o que o recibo de entrega mostra; a importação não as lê.\n");
    // The receipt sections use the record's description as their title, with no key note.
    for (qsizetype i = fichas->size() - 5; i < fichas->size() - 1; ++i)
        if (!secao(fichas->at(i), fichas->at(i).descricao, {}))
            return std::nullopt;
    return documento;
}
