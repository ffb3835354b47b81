// Local reception: a stand-in for the authority's transmission program, for trying the whole
// road (write, transmit, print the receipt) on one machine.  It checks a delivery file as a
// reception would and writes its receipt file beside it.  It sends nothing anywhere.
//
//   recepcao_local [opções] "LEGENDA&CAMINHO&BRAX21  "   (the program's own argument line)
//   recepcao_local [opções] CAMINHO.dec
//   recepcao_local --registrar                           (writes tarvex.ini for this user)

#include "base/arquivo_salvo.h"
#include "base/configuracao.h"
#include "base/diretorio_dados.h"
#include "base/programa.h"
#include "printing/recibo_entrega.h"
#include "transmission/arquivo_recibo.h"
#include "transmission/autenticidade_recibo.h"
#include "transmission/envio_declaracao.h"
#include "transmission/leitura_recibo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Title of the help text and of the result window. Aviso is appended to each result shown, both on
// the terminal and in the window.
const QString Titulo = QStringLiteral("Recepção local de BRAX Semestral 1.4 (simulação)");
const QString Aviso = QStringLiteral(
    "Esta é uma recepção local, uma simulação para testes: a declaração NÃO é enviada a "
    "lugar nenhum e o recibo gravado não tem valor perante a Secretaria da Orval do Brasil.");
// Versions the program takes as usable run up to 2010.
const QString VersaoRegistrada = QStringLiteral("201001");

// The options of one reception, filled and checked in main, so a model outside 1 to 3 or a month
// count outside 1 to 99 never reaches MontaNotificacao.
struct Opcoes {
    QString modeloNotificacao; // "1" to "3", empty for a delivery on time
    int mesesAtraso = 1;
    QString certificado;
    bool soTexto = false;
};

// The minimum fine, in cents.
constexpr qint64 MultaMinima = 50000;

// Builds a late-delivery notice from the receipt's total debits. The full fine is 2% per month
// late, capped at 20%, then reduced by the model and raised to the minimum. Example: debits of
// 1,000,000 cents, 3 months and model 1 give 6%, a full fine of 60,000 and half of it 30,000. That
// is below MultaMinima, so 50,000 is charged and indicadorMulta becomes "1".
NotificacaoLancamento MontaNotificacao(const Opcoes& opcoes, const ReciboEntrega& recibo, const QDateTime& agora) {
    NotificacaoLancamento n;
    n.modelo = opcoes.modeloNotificacao;
    // Two digits, so 3 months becomes "03"; main keeps the count within 1 to 99.
    n.mesesAtraso = QString::number(opcoes.mesesAtraso).rightJustified(2, QLatin1Char('0'));
    n.percentual = qMin(2 * opcoes.mesesAtraso, 20);
    // Model 1 halves the fine, model 2 takes a quarter off, model 3 keeps it whole.
    const int parte = n.modelo == u"1" ? 50 : n.modelo == u"2" ? 75 : 100;
    // Adding 50 before dividing by 100 rounds half up to whole cents: debits of 12,345 at 6% give
    // 74,070, and (74,070 + 50) / 100 = 741.
    const qint64 multaCheia = (recibo.totalDebitos * n.percentual + 50) / 100;
    qint64 multa = (multaCheia * parte + 50) / 100;
    n.indicadorMulta = QStringLiteral("0");
    if (multa < MultaMinima) {
        multa = MultaMinima;
        n.indicadorMulta = QStringLiteral("1");
    }
    n.multa = Moeda::deCentavos(multa);
    n.valorAPagar = n.multa;
    // valorVC keeps the full fine, taken before the model's reduction and before the minimum,
    // while multa and valorAPagar carry the amount actually charged.
    n.valorVC = Moeda::deCentavos(multaCheia);
    // The dates are relative to the reception. Payment falls due 30 days later, and the delivery
    // deadline is placed mesesAtraso months before today.
    n.vencimento = agora.date().addDays(30);
    n.periodoApuracao = agora.date();
    n.prazoFinalEntrega = agora.date().addMonths(-opcoes.mesesAtraso);
    n.matriculaAuditor = QStringLiteral("00000000");
    n.local = QStringLiteral("RECEPÇÃO LOCAL (SIMULAÇÃO)");
    n.nomeAuditor = QStringLiteral("AUDITOR FICTÍCIO DA RECEPÇÃO LOCAL");
    n.cargoAuditor = QStringLiteral("SIMULAÇÃO - SEM VALOR LEGAL");
    n.codigoLocal = QStringLiteral("0000000");
    n.codigoMunicipio = QStringLiteral("0000");
    n.textoMC = QStringLiteral("Notificação simulada pela recepção local.");
    return n;
}

struct Resultado {
    bool aceita = false;
    QString texto;
};

// Checks one delivery file and writes its receipt. Every refusal returns aceita false with the
// text to show, and nothing is written unless the file passed every check and the key is present.
Resultado Recebe(const QString& caminho, const Opcoes& opcoes) {
    const QFileInfo entrega(caminho);
    QFile arquivo(caminho);
    if (!entrega.isFile() || !arquivo.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Declaração recusada: o arquivo %1 não pode ser lido.").arg(caminho)};
    const QByteArray bytes = arquivo.readAll();
    ReciboEntrega recibo;
    // The suffix check ignores case, so X.DEC passes; ConfereArquivoEntrega then checks the bytes
    // and fills the receipt data used below.
    if (entrega.suffix().compare(QStringLiteral("dec"), Qt::CaseInsensitive) != 0 ||
        !ConfereArquivoEntrega(bytes, entrega.fileName(), &recibo))
        return {false, QStringLiteral("Declaração recusada: o arquivo %1 não é um arquivo de declaração "
                                      "íntegro (a estrutura ou os valores de controle não conferem; ele "
                                      "pode ter sido alterado depois de gravado).")
                           .arg(caminho)};

    const QByteArray chave = ChaveAutenticacaoRecibo();
    // Without the receipt key no authenticated number can be made, so the reception refuses rather
    // than writing a receipt.
    if (chave.isEmpty())
        return {false, QStringLiteral("A chave dos recibos falta em %1.").arg(CaminhoDados(NomeArquivoConfiguracao))};
    QDateTime agora = QDateTime::currentDateTime();
    // Milliseconds are dropped, and the same truncated time goes both into the receipt number and
    // into dados.recepcao.
    agora.setTime(QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));

    DadosArquivoRecibo dados;
    dados.cnpj = recibo.cnpj;
    dados.valorArquivo = recibo.valorArquivo;
    dados.recepcao = agora;
    dados.numeroRecibo = NumeroReciboAutenticado(chave, {recibo.cnpj, recibo.valorArquivo, agora});
    dados.certificado = opcoes.certificado;
    // A notice is built only when --notificacao was given; otherwise the receipt is for a delivery
    // on time.
    if (!opcoes.modeloNotificacao.isEmpty())
        dados.notificacao = MontaNotificacao(opcoes, recibo, agora);

    // The receipt sits beside the delivery under the same complete base name, so /d/empresa.v1.dec
    // gives /d/empresa.v1.rec.
    const QString caminhoRecibo = entrega.absolutePath() + u'/' + entrega.completeBaseName() + QStringLiteral(".rec");
    QSaveFile saida(caminhoRecibo);
    // With QSaveFile the receipt path changes only when the save is committed, so a failed write
    // leaves any earlier receipt in place.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(MontaArquivoRecibo(dados)) < 0 || !ConcluiArquivoSalvo(saida))
        return {false, QStringLiteral("O recibo não pôde ser gravado em %1: %2").arg(caminhoRecibo, saida.errorString())};
    QString texto = QStringLiteral("Declaração recebida.\nRecibo nº %1 gravado em %2.")
                        .arg(dados.numeroRecibo, QDir::toNativeSeparators(caminhoRecibo));
    if (dados.notificacao.existe())
        texto += QStringLiteral("\nEntrega fora do prazo: notificação de lançamento modelo %1.").arg(opcoes.modeloNotificacao);
    return {true, texto};
}

// Registers this reception for the current user, so the program starts it to transmit.
Resultado Registra() {
    const QString pastaConfiguracao = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString pastaPrograma = QCoreApplication::applicationDirPath();
    if (!QDir().mkpath(pastaConfiguracao))
        return {false, QStringLiteral("A pasta %1 não pôde ser criada.").arg(pastaConfiguracao)};
    // Goes into the user's general configuration folder, created above if needed, and names this
    // executable, its folder and the fixed version under one section.
    QSaveFile ini(pastaConfiguracao + u'/' + ArquivoConfiguracaoTransmissor);
    if (ini.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QTextStream saida(&ini);
        saida << "; Written by recepcao_local --registrar: the program transmits to the local\n"
                 "; reception, a simulation that sends nothing anywhere.\n"
                 "[Tarvex]\n"
              << "Programa=" << QCoreApplication::applicationFilePath() << '\n'
              << "Path=" << pastaPrograma << '\n'
              << "Versao=" << VersaoRegistrada << '\n';
    }
    // A failed open writes nothing, and the outcome is then judged only by ConcluiArquivoSalvo.
    if (!ConcluiArquivoSalvo(ini))
        return {false, QStringLiteral("%1 não pôde ser gravado: %2").arg(ini.fileName(), ini.errorString())};
    return {true, QStringLiteral("Recepção local registrada em %1.").arg(ini.fileName())};
}

} // namespace

int main(int argc, char** argv) {
    // The window is only for a run started by the program; a terminal run needs no display.
    bool janela = true;
    // The arguments are scanned before QApplication exists because the platform plugin must be
    // chosen before it is constructed. Only exact matches of the three options count.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argumento(argv[i]);
        if (argumento == "--texto" || argumento == "--ajuda" || argumento == "--registrar")
            janela = false;
    }
    // A value the user already gave QT_QPA_PLATFORM is kept as it is.
    if (!janela && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recepcao_local"));

    QCommandLineParser parser;
    parser.setApplicationDescription(Titulo + u'\n' + Aviso);
    parser.addOption({QStringLiteral("ajuda"), QStringLiteral("Mostra esta ajuda.")});
    parser.addOption({QStringLiteral("notificacao"),
                      QStringLiteral("Simula entrega fora do prazo com a notificação de lançamento do modelo 1, 2 ou 3."),
                      QStringLiteral("modelo")});
    parser.addOption({QStringLiteral("meses"), QStringLiteral("Meses de atraso da notificação (1 a 99; 1 se omitido)."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("certificado"),
                      QStringLiteral("CPF ou CNPJ do certificado digital que assinou a declaração."),
                      QStringLiteral("ni")});
    parser.addOption({QStringLiteral("dir"),
                      QStringLiteral("Pasta com BRAXSemestral14.ini (a chave dos recibos); a desta recepção se omitida."),
                      QStringLiteral("pasta")});
    parser.addOption({QStringLiteral("texto"), QStringLiteral("Só escreve o resultado no terminal, sem janela.")});
    parser.addOption({QStringLiteral("registrar"),
                      QStringLiteral("Grava tarvex.ini na configuração do usuário, apontando para esta recepção.")});
    parser.addPositionalArgument(QStringLiteral("declaracao"),
                                 QStringLiteral("\"LEGENDA&CAMINHO&BRAX21\" como o programa a chama, ou o caminho do .dec."));
    QTextStream saida(stdout);
    QTextStream erro(stderr);
    // Unknown options end with the parser's message and exit status 2, the same status as a bad
    // option value below.
    if (!parser.parse(QCoreApplication::arguments())) {
        erro << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(QStringLiteral("ajuda"))) {
        saida << parser.helpText();
        return 0;
    }

    // The settings as the program reads them: the user's file of an installed program first.
    FixaDiretorios(parser.isSet(QStringLiteral("dir")) ? parser.value(QStringLiteral("dir"))
                                                       : QCoreApplication::applicationDirPath());
    Resultado resultado;
    if (parser.isSet(QStringLiteral("registrar"))) {
        resultado = Registra();
    } else {
        Opcoes opcoes;
        opcoes.modeloNotificacao = parser.value(QStringLiteral("notificacao"));
        opcoes.certificado = parser.value(QStringLiteral("certificado"));
        // A non-numeric --meses converts to 0 and so fails the range check below.
        opcoes.mesesAtraso = parser.isSet(QStringLiteral("meses")) ? parser.value(QStringLiteral("meses")).toInt() : 1;
        const QStringList posicionais = parser.positionalArguments();
        const bool modeloValido = opcoes.modeloNotificacao.isEmpty() ||
                                  QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}.contains(opcoes.modeloNotificacao);
        // Any bad combination prints the help to standard error, for example --notificacao 4,
        // --meses 100 or two declaration arguments.
        if (posicionais.size() != 1 || !modeloValido || opcoes.mesesAtraso < 1 || opcoes.mesesAtraso > 99) {
            erro << parser.helpText();
            return 2;
        }
        // The argument may be the program's own request line; when it does not parse as one, it is
        // taken as a plain path to the .dec.
        const PedidoEnvio pedido = InterpretaPedidoEnvio(posicionais.first());
        resultado = Recebe(pedido.valido ? pedido.caminho : posicionais.first(), opcoes);
    }

    (resultado.aceita ? saida : erro) << resultado.texto << '\n' << Aviso << '\n';
    // Flushed before the window opens, so the terminal already shows the result while the modal
    // box waits.
    saida.flush();
    // Without a real display (a headless run) nobody could close the window.
    const QString plataforma = QGuiApplication::platformName();
    // A run with --texto, --ajuda or --registrar, or one on the offscreen or minimal platform,
    // shows no window.
    if (janela && plataforma != u"offscreen" && plataforma != u"minimal") {
        QMessageBox caixa(resultado.aceita ? QMessageBox::Information : QMessageBox::Critical, Titulo,
                          resultado.texto + QStringLiteral("\n\n") + Aviso);
        caixa.exec();
    }
    // Exit 0 for an accepted delivery or a completed registration, and 1 for any refusal or failed
    // write.
    return resultado.aceita ? 0 : 1;
}
