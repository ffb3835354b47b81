#include "transmission/arquivo_recibo.h"

#include "delivery/cadeia_zev.h"
#include "delivery/controle_zev.h"
#include "store/caracteres_zev.h"

#include <QList>
#include <QStringDecoder>

namespace {

constexpr int TamanhoControle = 10;
constexpr int TamanhoLinha1 = 26;
constexpr int TamanhoLinha2 = 131;
constexpr int TamanhoNC = 262;
constexpr int TamanhoVC = 28;
constexpr int TamanhoMC = 262;
constexpr int TamanhoTC = 58;

const QString MalFormado = QStringLiteral("990095");
const QString NaoConfere = QStringLiteral("990020");

QString Decodifica(const QByteArray& bytes) {
    QStringDecoder decodificador("windows-1252", QStringConverter::Flag::Stateless);
    return decodificador.isValid() ? QString(decodificador(bytes)) : QString::fromLatin1(bytes);
}

// A field by its 1-based position, as the layout counts.
QString Campo(const QString& linha, int posicao, int tamanho) {
    return linha.mid(posicao - 1, tamanho);
}

// A text cut or blank-padded to its width.
QString Alinhado(const QString& texto, int largura) {
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

QString Centavos(Moeda valor, int largura) {
    return QString::number(qAbs(valor.centavos())).rightJustified(largura, QLatin1Char('0'));
}

Moeda LeCentavos(const QString& texto) {
    bool ok = false;
    const qint64 centavos = texto.trimmed().toLongLong(&ok);
    return ok ? Moeda::deCentavos(centavos) : Moeda{};
}

QString DataAMD(const QDate& data) {
    return data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, QLatin1Char('0'));
}

QDate LeDataAMD(const QString& texto) {
    return QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
}

// Appends a line with its check value, moving the chain on.
void Acrescenta(QByteArray& arquivo, const QString& conteudo, quint32& estado) {
    const QByteArray bytes = TextoWindows1252(conteudo);
    arquivo += bytes + CalcHash10Recibo(bytes, estado).toLatin1() + QByteArrayLiteral("\r\n");
}

// Checks a line's check value against its content, moving the chain on.
bool Confere(const QByteArray& linha, quint32& estado) {
    if (linha.size() < TamanhoControle)
        return false;
    const QByteArray conteudo = linha.left(linha.size() - TamanhoControle);
    return CalcHash10Recibo(conteudo, estado).toLatin1() == linha.right(TamanhoControle);
}

QString LinhaNotificacao(const NotificacaoLancamento& n) {
    QString linha = QStringLiteral("NC") + Alinhado(n.modelo, 1) +
                    Alinhado(n.mesesAtraso.rightJustified(2, QLatin1Char('0')), 2) +
                    Centavos(n.multa, 14) + Alinhado(n.indicadorMulta, 1) + DataAMD(n.vencimento) +
                    Centavos(n.valorAPagar, 14) + DataAMD(n.periodoApuracao) +
                    DataAMD(n.prazoFinalEntrega) + Alinhado(n.matriculaAuditor, 8) +
                    Alinhado(n.local, 50) + Alinhado(n.nomeAuditor, 60) + Alinhado(n.cargoAuditor, 50) +
                    QString(8, QLatin1Char(' ')) + Alinhado(n.codigoLocal, 7) +
                    Alinhado(n.codigoMunicipio, 4);
    return Alinhado(linha, TamanhoNC - TamanhoControle);
}

NotificacaoLancamento LeNotificacao(const QString& linha) {
    NotificacaoLancamento n;
    if (linha.trimmed().isEmpty())
        return n;
    n.modelo = Campo(linha, 3, 1);
    n.mesesAtraso = Campo(linha, 4, 2);
    n.multa = LeCentavos(Campo(linha, 6, 14));
    n.indicadorMulta = Campo(linha, 20, 1);
    n.vencimento = LeDataAMD(Campo(linha, 21, 8));
    n.valorAPagar = LeCentavos(Campo(linha, 29, 14));
    n.periodoApuracao = LeDataAMD(Campo(linha, 43, 8));
    n.prazoFinalEntrega = LeDataAMD(Campo(linha, 51, 8));
    n.matriculaAuditor = Campo(linha, 59, 8).trimmed();
    n.local = Campo(linha, 67, 50).trimmed();
    n.nomeAuditor = Campo(linha, 117, 60).trimmed();
    n.cargoAuditor = Campo(linha, 177, 50).trimmed();
    n.codigoLocal = Campo(linha, 235, 7).trimmed();
    n.codigoMunicipio = Campo(linha, 242, 4).trimmed();
    return n;
}

} // namespace

QString CalcHash10Recibo(const QByteArray& conteudo, quint32& estado) {
    estado = Crc32(conteudo, estado);
    return TextoControle(estado);
}

QByteArray MontaArquivoRecibo(const DadosArquivoRecibo& dados) {
    QByteArray arquivo;
    quint32 estado = 0;
    Acrescenta(arquivo, Alinhado(QStringLiteral("RECIBO BRAXS14"), TamanhoLinha1 - TamanhoControle), estado);

    const QString recepcao = QStringLiteral("RC") + Alinhado(dados.cnpj, 14) +
                             dados.recepcao.toString(QStringLiteral("ddMMyyyyHHmmss")) +
                             Alinhado(dados.valorArquivo, 10) + QString(19, QLatin1Char(' ')) +
                             Alinhado(dados.numeroRecibo, 10) + QString(8, QLatin1Char(' ')) +
                             Alinhado(dados.certificado, 14);
    Acrescenta(arquivo, Alinhado(recepcao, TamanhoLinha2 - TamanhoControle), estado);

    int linhas = 3;
    if (dados.notificacao.existe()) {
        const NotificacaoLancamento& n = dados.notificacao;
        Acrescenta(arquivo, LinhaNotificacao(n), estado);
        Acrescenta(arquivo,
                   QStringLiteral("VC") + QString::number(n.percentual).rightJustified(2, QLatin1Char('0')) +
                       Centavos(n.valorVC, 14),
                   estado);
        Acrescenta(arquivo, Alinhado(QStringLiteral("MC") + QString(5, QLatin1Char(' ')) + n.textoMC,
                                     TamanhoMC - TamanhoControle),
                   estado);
        linhas += 3;
    }
    Acrescenta(arquivo,
               Alinhado(QStringLiteral("TC") + QString::number(linhas).rightJustified(4, QLatin1Char('0')),
                        TamanhoTC - TamanhoControle),
               estado);
    return arquivo;
}

bool LeArquivoRecibo(const QByteArray& bytes, ConteudoRecibo* conteudo, QString* mensagem) {
    *conteudo = {};
    const QList<QByteArray> linhas = LinhasArquivo(bytes);
    if (linhas.isEmpty() || linhas.first().isEmpty())
        return true;

    auto recusa = [mensagem](const QString& codigo) {
        *mensagem = codigo;
        return false;
    };
    quint32 estado = 0;
    if (linhas.at(0).size() != TamanhoLinha1 || !Confere(linhas.at(0), estado))
        return recusa(MalFormado);
    if (linhas.size() < 2 || linhas.at(1).size() != TamanhoLinha2)
        return recusa(MalFormado);
    if (!Confere(linhas.at(1), estado))
        return recusa(NaoConfere);

    // The trailer is the first "TC" line after the reception data, or else the last line.
    qsizetype trailer = -1;
    for (qsizetype i = 2; i < linhas.size() && trailer < 0; ++i) {
        if (linhas.at(i).startsWith("TC"))
            trailer = i;
    }
    if (trailer < 0)
        trailer = linhas.size() - 1;
    if (trailer < 2)
        return recusa(MalFormado);

    NotificacaoLancamento notificacao;
    int percentual = 0;
    Moeda valorVC;
    QString textoMC;
    for (qsizetype i = 2; i < trailer; ++i) {
        const QByteArray& linha = linhas.at(i);
        int tamanho = 0;
        if (linha.startsWith("NC"))
            tamanho = TamanhoNC;
        else if (linha.startsWith("VC"))
            tamanho = TamanhoVC;
        else if (linha.startsWith("MC"))
            tamanho = TamanhoMC;
        else
            continue;
        if (linha.size() != tamanho || !Confere(linha, estado))
            return recusa(NaoConfere);
        const QString texto = Decodifica(linha.left(linha.size() - TamanhoControle));
        if (linha.startsWith("NC")) {
            notificacao = LeNotificacao(texto);
        } else if (linha.startsWith("VC")) {
            percentual = Campo(texto, 3, 2).toInt();
            valorVC = LeCentavos(Campo(texto, 5, 14));
        } else {
            textoMC = Campo(texto, 8, 245).trimmed();
        }
    }
    const QByteArray& fim = linhas.at(trailer);
    if (fim.size() != TamanhoTC)
        return recusa(trailer == 2 ? MalFormado : NaoConfere);
    if (!Confere(fim, estado))
        return recusa(NaoConfere);

    ConteudoRecibo lido;
    lido.notificacao = notificacao;
    lido.notificacao.percentual = percentual;
    lido.notificacao.valorVC = valorVC;
    lido.notificacao.textoMC = textoMC;
    const QString recepcao = Decodifica(linhas.at(1));
    lido.dataRecepcao = QDate::fromString(Campo(recepcao, 17, 8), QStringLiteral("ddMMyyyy"));
    lido.horaRecepcao = QTime::fromString(Campo(recepcao, 25, 6), QStringLiteral("HHmmss"));
    lido.numeroRecibo = Campo(recepcao, 60, 10);
    lido.certificado = Campo(recepcao, 78, 14).trimmed();
    if (!lido.dataRecepcao.isValid() || !lido.horaRecepcao.isValid())
        return recusa(NaoConfere);
    *conteudo = lido;
    return true;
}
