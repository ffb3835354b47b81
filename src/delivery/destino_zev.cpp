/*
 * Decides the names and folder of a declaration's delivery file, inspects what that folder already
 * holds, and drives the write with its questions and retries. GravarDisqueteZEV reads the
 * DECLARACAO row, builds the names with MontaNomesGravacao, then loops: it makes the folder,
 * removes leftovers of killed writes, classifies the folder with ClassificaDestino, and either
 * asks, stops or goes on to AbreArquivoZEV, EscreveDeclaracaoZEV and Fecha_Arquivo_ZEV. Each
 * "repeat" answer restarts the loop from the folder check, so whatever the user changed on disk
 * meanwhile is seen again.
 */
#include "delivery/destino_zev.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "delivery/arquivo_zev.h"
#include "delivery/erros_zev.h"
#include "store/consultas.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// Line breaks of the message texts built here.
const QString QuebraLinha = QStringLiteral("\r\n");

// A column of the row, read by name, as text.
QString Texto(const QSqlRecord& linha, const char* coluna) {
    return linha.value(QLatin1String(coluna)).toString();
}

// File names are compared without case throughout, so "X.DEC" and "x.dec" count as the same entry.
bool MesmoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The temporary file of an earlier write of this file that never finished ("NAME.dec.a1B2c3",
// the name the file takes while it is written): our own leftover, not a file of the user.
bool SobraDeGravacao(const QString& entrada, const QString& arquivo) {
    static const QRegularExpression sufixo(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    // Example: arquivo "N.dec" (5 characters), entrada "N.dec.a1B2c3" (12 = 5 + 7): the first five
    // match without case and ".a1B2c3" matches the suffix, so it is a leftover.
    return entrada.size() == arquivo.size() + 7 && MesmoNome(entrada.left(arquivo.size()), arquivo) &&
           sufixo.match(QStringView(entrada).mid(arquivo.size())).hasMatch();
}

QStringList Entradas(const QString& pasta) {
    // AllEntries includes folders; without the dot entries an empty folder gives an empty list.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
}

// What the folder holds besides the leftovers of earlier writes of arquivo.
QStringList EntradasSemSobras(const QString& pasta, const QString& arquivo) {
    QStringList entradas = Entradas(pasta);
    // The classification counts only what the user put there, not temporary files of this same
    // name.
    entradas.removeIf([&](const QString& entrada) { return SobraDeGravacao(entrada, arquivo); });
    return entradas;
}

// A write that was killed leaves its temporary file behind; the next write clears it.
void RemoveSobrasDeGravacao(const QString& pasta, const QString& arquivo) {
    for (const QString& entrada : Entradas(pasta))
        if (SobraDeGravacao(entrada, arquivo))
            QFile::remove(QDir(pasta).filePath(entrada));
}

bool Repetir(std::optional<int> resposta) {
    // No answer (an empty optional) is never a repeat.
    return resposta == Resposta::Repetir;
}

// The label of the write dialog: where the file goes.
QString RotuloDestino(const NomesGravacao& nomes) {
    QString lugar;
    // Own location: base folder, declaration folder and file name on separate lines; a chosen
    // folder shows only its path. The whole text is uppercased for the message.
    if (nomes.localPrograma) {
        const QString separador = QDir::separator();
        lugar = QuebraLinha + QDir::toNativeSeparators(nomes.pastaBase) + QuebraLinha + separador +
                QFileInfo(nomes.pastaDeclaracao).fileName() + QuebraLinha + separador +
                nomes.arquivo;
    } else {
        lugar = QDir::toNativeSeparators(nomes.destino) + QuebraLinha;
    }
    return MensagemTexto(QStringLiteral("002450"), {lugar.toUpper()});
}

// Every file of the declaration's name with a three-letter extension (its receipt, a copy in
// other case).  The file itself is replaced only when the new one is complete.
bool ApagaArquivosDaDeclaracao(const NomesGravacao& nomes) {
    // Base name without the last extension: "N.dec" gives "N".
    const QString base = QFileInfo(nomes.arquivo).completeBaseName();
    for (const QString& entrada : Entradas(nomes.pastaDeclaracao)) {
        const QFileInfo info(entrada);
        // Skipped: the file itself (exact name), other base names, and suffixes not three
        // characters long. So "N.rec" and "N.DEC" go; "N.dec.a1B2c3" has base "N.dec" and stays.
        if (entrada == nomes.arquivo || !MesmoNome(info.completeBaseName(), base) ||
            info.suffix().size() != 3)
            continue;
        QFile arquivo(QDir(nomes.pastaDeclaracao).filePath(entrada));
        // Stops at the first failure; files removed before it stay removed.
        if (!arquivo.remove())
            return false;
    }
    return true;
}

} // namespace

QString NomeArquivoZEV(const QString& cnpj, const QString& sofg, bool retificadora,
                       const QString& situacaoEspecial) {
    const QString situacao = situacaoEspecial.trimmed();
    // Example: CNPJ, period "aaaass" and an original give "<CNPJ>-BRAXS14-<aaaass>-ORIGI",
    // followed by the situation's short name and ".dec".
    QString nome = cnpj.trimmed() + QStringLiteral("-BRAXS14-") + sofg.trimmed() +
                   QLatin1Char('-') +
                   (retificadora ? QStringLiteral("RETIF") : QStringLiteral("ORIGI"));
    // Only a situation other than "0" gets the dash; " 0" is trimmed first and gets none.
    if (situacao != QLatin1String("0"))
        nome += QLatin1Char('-');
    return nome + NomeSituacao(situacao, 2) + QStringLiteral(".dec");
}

NomesGravacao MontaNomesGravacao(const QSqlRecord& declaracao, const QString& unidade) {
    NomesGravacao nomes;
    nomes.arquivo = NomeArquivoZEV(Texto(declaracao, "Nu_CNPJ"), Texto(declaracao, "In_sofg"),
                                   declaracao.value(QStringLiteral("In_Retificadora")).toInt() != 0,
                                   Texto(declaracao, "In_Situacao_Especial"));
    // Replaces the last three characters, "dec", with "rec".
    nomes.recibo = nomes.arquivo.left(nomes.arquivo.size() - 3) + QStringLiteral("rec");
    nomes.localPrograma = unidade.isEmpty();
    if (nomes.localPrograma) {
        nomes.pastaBase = QDir(DiretorioDados()).filePath(NomePastaDeclaracoesGravadas);
        // The folder takes the file name up to its first dot; a non-blank event other than
        // "00000000" is appended after a dash, so one declaration can have one folder per event.
        QString pasta = nomes.arquivo.left(nomes.arquivo.indexOf(QLatin1Char('.')));
        const QString evento = Texto(declaracao, "Da_Evento").trimmed();
        if (!evento.isEmpty() && evento != QLatin1String("00000000"))
            pasta += QLatin1Char('-') + evento;
        nomes.pastaDeclaracao = QDir(nomes.pastaBase).filePath(pasta);
    } else {
        // A chosen folder is written into as it is, with no folder of its own.
        nomes.pastaDeclaracao = unidade;
    }
    nomes.destino = QDir(nomes.pastaDeclaracao).filePath(nomes.arquivo);
    return nomes;
}

AchadoDestino ClassificaDestino(const QString& pasta, const QString& arquivo) {
    const QFileInfo info(pasta);
    // Not a folder, or not readable: nothing else is looked at.
    if (!info.isDir() || !info.isReadable())
        return AchadoDestino::Ilegivel;
    const QStringList entradas = EntradasSemSobras(pasta, arquivo);
    const QString recibo = arquivo.left(arquivo.size() - 3) + QStringLiteral("rec");
    bool temDestino = false;
    bool temRecibo = false;
    for (const QString& entrada : entradas) {
        temDestino = temDestino || MesmoNome(entrada, arquivo);
        temRecibo = temRecibo || MesmoNome(entrada, recibo);
    }
    // Decided on the count of entries left after the leftovers: none is Vazio; one that is the
    // file is SoODestino; two with the file split on whether the other is the receipt; anything
    // else, such as the receipt alone or three entries, is Ocupado.
    if (entradas.isEmpty())
        return AchadoDestino::Vazio;
    if (entradas.size() == 1 && temDestino)
        return AchadoDestino::SoODestino;
    if (entradas.size() == 2 && temDestino)
        return temRecibo ? AchadoDestino::DestinoERecibo : AchadoDestino::DestinoEOutro;
    return AchadoDestino::Ocupado;
}

bool ExisteArquivo(const QString& caminho) {
    // An empty path is false without asking the file system.
    return !caminho.isEmpty() && QFileInfo::exists(caminho);
}

ResultadoGravacao GravarDisqueteZEV(int idDeclaracao, const QString& unidade,
                                    ObservadorGravacao* observador, QString* caminho,
                                    LinhasDaDeclaracao* lidas) {
    RegistraRotina(QStringLiteral("GravarDisqueteZEV"));
    ConsultaSQL consulta = MontaSQLFicha(QStringLiteral("DECLARACAO"), idDeclaracao);
    QSqlRecord declaracao;
    // The query is run again while RepeteAposErroBanco says so; a query that runs but finds no row
    // ends the write.
    for (;;) {
        QSqlQuery resultado = Executa(consulta);
        if (resultado.isActive()) {
            if (!resultado.next())
                return ResultadoGravacao::NaoGravada;
            declaracao = resultado.record();
            break;
        }
        if (!RepeteAposErroBanco(resultado.lastError()))
            return ResultadoGravacao::NaoGravada;
    }

    const NomesGravacao nomes = MontaNomesGravacao(declaracao, unidade);
    // The path is handed back before anything is written, so the caller has it whatever the
    // result.
    if (caminho)
        *caminho = nomes.destino;

    for (;;) {
        RegistraRotina(QStringLiteral("GravarDisqueteZEV"));
        if (nomes.localPrograma)
            QDir().mkpath(nomes.pastaDeclaracao); // created again when it went away
        if (observador)
            observador->rotulo(RotuloDestino(nomes));

        const int repetirCancelar = Botoes::RepetirCancelar + Botoes::Exclamacao;
        const QStringList comPasta = {nomes.pastaDeclaracao + QuebraLinha};
        // Leftovers are removed before the folder is classified, on every pass.
        RemoveSobrasDeGravacao(nomes.pastaDeclaracao, nomes.arquivo);
        switch (ClassificaDestino(nomes.pastaDeclaracao, nomes.arquivo)) {
        case AchadoDestino::Ilegivel: {
            const auto resposta =
                nomes.localPrograma ? Mensagem(QStringLiteral("000160"), repetirCancelar, comPasta)
                                    : Mensagem(QStringLiteral("000120"), repetirCancelar);
            if (Repetir(resposta))
                continue;
            return ResultadoGravacao::Cancelada;
        }
        case AchadoDestino::Vazio:
            break;
        case AchadoDestino::SoODestino:
            // Only an explicit yes replaces the file; the other files of its name are removed
            // first, while the file itself is left for the new write to replace.
            if (Mensagem(QStringLiteral("000130"), Botoes::SimNao + Botoes::Pergunta) !=
                Resposta::Sim)
                return ResultadoGravacao::NaoGravada;
            if (!ApagaArquivosDaDeclaracao(nomes)) {
                // If the removal fails, the error dialog may restart the pass from the folder
                // check.
                if (TrataErro(75, nomes.destino) == Resposta::Repetir)
                    continue;
                return ResultadoGravacao::NaoGravada;
            }
            break;
        case AchadoDestino::DestinoEOutro:
            // The file with one other entry ends the write without a retry.
            Mensagem(QStringLiteral("000150"), Botoes::OK + Botoes::Critico);
            return ResultadoGravacao::NaoGravada;
        case AchadoDestino::DestinoERecibo:
        case AchadoDestino::Ocupado: {
            const auto resposta =
                nomes.localPrograma ? Mensagem(QStringLiteral("000160"), repetirCancelar, comPasta)
                                    : Mensagem(QStringLiteral("000170"), repetirCancelar);
            if (Repetir(resposta))
                continue;
            return ResultadoGravacao::NaoGravada;
        }
        }

        if (!AbreArquivoZEV(nomes.destino)) {
            // Failing to open may be retried from the folder check; otherwise the write ends as a
            // file failure.
            if (RepeteAposErroArquivo(ArquivoZEVComErro()))
                continue;
            return ResultadoGravacao::FalhaArquivo;
        }
        const SituacaoEscrita situacao = EscreveDeclaracaoZEV(ArquivoZEV(), idDeclaracao, observador, lidas);
        // Any failed write discards the open file; a faulty record is passed on as such and every
        // other failure as a file failure.
        if (situacao != SituacaoEscrita::Ok) {
            DescartaArquivoZEV();
            return situacao == SituacaoEscrita::RegistroInvalido
                       ? ResultadoGravacao::RegistroInvalido
                       : ResultadoGravacao::FalhaArquivo;
        }
        // Closing can still fail, and a retry restarts the whole pass, file included.
        if (!Fecha_Arquivo_ZEV()) {
            if (RepeteAposErroArquivo(ArquivoZEVComErro()))
                continue;
            return ResultadoGravacao::FalhaArquivo;
        }
        // Success: the closing message, then the observer's title moves on to the pending-item
        // check.
        Mensagem(QStringLiteral("000140"), Botoes::OK + Botoes::Informacao);
        if (observador)
            observador->titulo(QStringLiteral("Verificando pendências da declaração"));
        return ResultadoGravacao::Gravada;
    }
}
