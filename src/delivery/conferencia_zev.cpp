#include "delivery/conferencia_zev.h"

#include "delivery/controle_zev.h"
#include "delivery/leiaute_fixo.h"
#include "delivery/valores_header.h"

#include <QHash>

namespace {

constexpr int TamanhoControle = 10;

// Sheets of the receipt block, in the order of its four lines, and how each line begins.
const char* const InicioRecibo[] = {"BRAXS   ", "REC001", "REC002", "R9"};
const char* const FichaRecibo[] = {"90", "91", "92", "93"};

QString Texto(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

// Positions are 1-based, as the layout counts them.
QByteArray Campo(const QByteArray& linha, int posicao, int tamanho) {
    return linha.mid(posicao - 1, tamanho);
}

// The first character outside the file's set (codes 32 to 122 except " # $ % [ \ ]), 0 when
// there is none.
int PosicaoCaractereInvalido(const QByteArray& linha) {
    static const QByteArray proibidos = QByteArrayLiteral("\"#$%[\\]");
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const auto c = static_cast<unsigned char>(linha.at(i));
        if (c < 32 || c > 122 || proibidos.contains(char(c)))
            return int(i) + 1;
    }
    return 0;
}

// The sheet number of a record line between "R01" and the trailer, -1 when it has none.
int FichaDoRegistro(const QByteArray& linha) {
    if (linha.size() < 3 || linha.at(0) != 'R')
        return -1;
    bool ok = false;
    const int numero = linha.mid(1, 2).toInt(&ok);
    return ok && linha.at(1) >= '0' && linha.at(2) >= '0' ? numero : -1;
}

// Whether a sheet record may follow the one before it: registration first, then each debt
// followed by its credits in sheet order and its quotas, each quota by its own credits.
bool SequenciaValida(int anterior, int atual) {
    if (atual == 2)
        return anterior == 1;
    if (atual == 3)
        return anterior == 1 || anterior == 2;
    if (atual == 10)
        return anterior >= 1;
    if (atual >= 11 && atual <= 16)
        return anterior >= 10 && anterior <= atual;
    if (atual == 30)
        return (anterior >= 10 && anterior <= 16) || (anterior >= 30 && anterior <= 33);
    if (atual >= 31 && atual <= 33)
        return anterior >= 30 && anterior <= atual;
    return false;
}

class Conferencia {
public:
    Conferencia(const QList<FichaDicionario>& fichas, ResultadoConferencia& resultado)
        : m_resultado(resultado) {
        for (const FichaDicionario& ficha : fichas)
            m_tamanhos.insert(ficha.numero.toInt(), ficha.tamanhoRegistro - 2);
    }

    void acha(int linha, const QString& texto) { m_resultado.achados.append({linha, texto}); }

    void confereTamanho(int numero, const QByteArray& linha, int esperado, const QString& nome) {
        if (esperado > 0 && linha.size() != esperado)
            acha(numero, QStringLiteral("%1 com %2 caracteres; o leiaute pede %3.")
                             .arg(nome)
                             .arg(linha.size())
                             .arg(esperado));
    }

    int tamanhoFicha(int ficha) const { return m_tamanhos.value(ficha, -1); }

    // The line's own check value, and the chain carried on over it.
    void confereControle(int numero, const QByteArray& linha, CadeiaControle& cadeia) {
        if (linha.size() < TamanhoControle) {
            acha(numero, QStringLiteral("Linha curta demais para ter valor de controle."));
            return;
        }
        const QByteArray conteudo = linha.left(linha.size() - TamanhoControle);
        const QString gravado = Texto(linha.right(TamanhoControle));
        const QString calculado = CalcHash10(conteudo, cadeia);
        if (gravado != calculado)
            acha(numero, QStringLiteral("Valor de controle da linha %1; o calculado é %2.")
                             .arg(gravado, calculado));
    }

private:
    ResultadoConferencia& m_resultado;
    QHash<int, int> m_tamanhos;
};

} // namespace

ResultadoConferencia ConfereArquivoZEV(const QByteArray& conteudo,
                                       const QList<FichaDicionario>& fichas) {
    ResultadoConferencia resultado;
    Conferencia conferencia(fichas, resultado);

    // Lines end with CR LF; a lone CR or LF is a fault of the line it is in.
    QList<QByteArray> linhas = conteudo.split('\n');
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    else if (!conteudo.isEmpty())
        conferencia.acha(int(linhas.size()),
                         QStringLiteral("A última linha não termina com CR LF."));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray& linha = linhas[i];
        if (linha.endsWith('\r'))
            linha.chop(1);
        else if (i + 1 < linhas.size() || conteudo.endsWith('\n'))
            conferencia.acha(int(i) + 1, QStringLiteral("A linha não termina com CR LF."));
    }
    resultado.linhas = int(linhas.size());
    if (linhas.isEmpty()) {
        conferencia.acha(0, QStringLiteral("O arquivo está vazio."));
        return resultado;
    }
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (const int posicao = PosicaoCaractereInvalido(linhas.at(i)))
            conferencia.acha(int(i) + 1,
                             QStringLiteral("Caractere inválido na posição %1.").arg(posicao));
    }

    // The header.
    const QByteArray& header = linhas.first();
    if (!header.startsWith("BRAXS"))
        conferencia.acha(1, QStringLiteral("A primeira linha não é o header (\"BRAXS\")."));
    conferencia.confereTamanho(1, header, TamanhoLinhaFixa(CamposHeader()) - 2,
                               QStringLiteral("Header"));

    // The sheet records up to the trailer.
    qsizetype trailler = -1;
    for (qsizetype i = 1; i < linhas.size() && trailler < 0; ++i)
        if (linhas.at(i).startsWith("T9"))
            trailler = i;
    const qsizetype fimRegistros = trailler < 0 ? linhas.size() : trailler;
    CadeiaControle cadeia;
    int anterior = 0;
    for (qsizetype i = 1; i < fimRegistros; ++i) {
        const QByteArray& linha = linhas.at(i);
        const int numero = int(i) + 1;
        const int ficha = FichaDoRegistro(linha);
        const int tamanho = ficha < 0 ? -1 : conferencia.tamanhoFicha(ficha);
        if (i == 1 && ficha != 1) {
            conferencia.acha(numero, QStringLiteral("A segunda linha não é o registro R01."));
        } else if (tamanho < 0 || (i > 1 && ficha == 1)) {
            conferencia.acha(
                numero,
                QStringLiteral("Tipo de registro desconhecido: \"%1\".").arg(Texto(linha.left(3))));
        } else {
            if (i > 1 && !SequenciaValida(anterior, ficha))
                conferencia.acha(numero,
                                 QStringLiteral("Registro %1 fora de ordem (depois de R%2).")
                                     .arg(Texto(linha.left(3)))
                                     .arg(anterior, 2, 10, QLatin1Char('0')));
            conferencia.confereTamanho(numero, linha, tamanho,
                                       QStringLiteral("Registro ") + Texto(linha.left(3)));
            anterior = ficha;
        }
        conferencia.confereControle(numero, linha, cadeia);
    }

    if (trailler < 0) {
        conferencia.acha(0, QStringLiteral("O arquivo não tem trailler (T9)."));
        return resultado;
    }
    const QByteArray& linhaTrailler = linhas.at(trailler);
    const int numeroTrailler = int(trailler) + 1;
    conferencia.confereTamanho(numeroTrailler, linhaTrailler,
                               TamanhoLinhaFixa(CamposTrailler()) - 2, QStringLiteral("Trailler"));
    conferencia.confereControle(numeroTrailler, linhaTrailler, cadeia);
    resultado.valorArquivo = cadeia.texto();
    const QString contagem = Texto(Campo(linhaTrailler, 32, 5));
    if (contagem != QString::number(numeroTrailler).rightJustified(5, QLatin1Char('0')))
        conferencia.acha(numeroTrailler,
                         QStringLiteral("O trailler conta %1 linhas; do header ao trailler há %2.")
                             .arg(contagem)
                             .arg(numeroTrailler));
    if (linhas.size() > 1 && Campo(linhaTrailler, 3, 29) != Campo(linhas.at(1), 4, 29))
        conferencia.acha(numeroTrailler,
                         QStringLiteral("A identificação do trailler difere da do registro R01."));

    // What the header carries of the rest of the file.
    if (Texto(Campo(header, 102, 10)) != resultado.valorArquivo)
        conferencia.acha(1, QStringLiteral("Valor de controle do arquivo no header: %1; o "
                                           "calculado é %2.")
                                .arg(Texto(Campo(header, 102, 10)), resultado.valorArquivo));
    const QByteArray cnpj = Campo(header, 22, 14);
    const QString numeroControle = NumeroControle(resultado.valorArquivo, Texto(cnpj));
    if (Texto(Campo(header, 185, 14)) != numeroControle)
        conferencia.acha(1, QStringLiteral("Número de controle no header: %1; o calculado é %2.")
                                .arg(Texto(Campo(header, 185, 14)), numeroControle));
    if (header.size() >= TamanhoControle) {
        const QString calculado = ControleHeader(header.left(header.size() - TamanhoControle));
        if (Texto(header.right(TamanhoControle)) != calculado)
            conferencia.acha(1, QStringLiteral("Valor de controle do header: %1; o calculado é %2.")
                                    .arg(Texto(header.right(TamanhoControle)), calculado));
    }

    // The receipt block: four lines, and nothing after them.
    const qsizetype inicioRecibo = trailler + 1;
    const qsizetype linhasRecibo = linhas.size() - inicioRecibo;
    if (linhasRecibo != 4)
        conferencia.acha(
            0, QStringLiteral("O bloco do recibo tem %1 linhas; devem ser 4.").arg(linhasRecibo));
    for (qsizetype k = 0; k < qMin<qsizetype>(linhasRecibo, 4); ++k) {
        const QByteArray& linha = linhas.at(inicioRecibo + k);
        const int numero = int(inicioRecibo + k) + 1;
        if (!linha.startsWith(InicioRecibo[k]))
            conferencia.acha(numero, QStringLiteral("Linha do recibo fora de ordem: esperava "
                                                    "\"%1\".")
                                         .arg(QString::fromLatin1(InicioRecibo[k]).trimmed()));
        conferencia.confereTamanho(numero, linha,
                                   conferencia.tamanhoFicha(QByteArray(FichaRecibo[k]).toInt()),
                                   QStringLiteral("Linha do recibo"));
        if (k == 3 && Texto(Campo(linha, 123, 10)) != cadeia.texto())
            conferencia.acha(numero, QStringLiteral("Valor acumulado no R9: %1; o calculado é %2.")
                                         .arg(Texto(Campo(linha, 123, 10)), cadeia.texto()));
        conferencia.confereControle(numero, linha, cadeia);
        if (k == 0 && (Campo(linha, 166, 14) != Campo(header, 171, 14) ||
                       Campo(linha, 180, 14) != Campo(header, 185, 14)))
            conferencia.acha(numero, QStringLiteral("Total ou número de controle do recibo "
                                                    "difere do header."));
    }
    return resultado;
}
