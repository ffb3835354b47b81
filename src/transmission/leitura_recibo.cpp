/*
 * Reads the folder of one delivered declaration and its optional receipt. LeRecibo lists the
 * folder's entries and picks the delivery and receipt files. It checks their names, reads the
 * delivery file, and checks its chain with ConfereArquivoEntrega, which fills the receipt data
 * from fixed-position records. If a receipt file is present, LeRecibo then reads it with
 * LeArquivoRecibo and checks its number with VA5. Each refusal returns a message code and its
 * values, and a file read that is given up returns as cancelled.
 */
#include "transmission/leitura_recibo.h"

#include "base/configuracao.h"
#include "base/programa.h"
#include "delivery/cadeia_zev.h"
#include "delivery/erros_zev.h"
#include "transmission/arquivo_recibo.h"
#include "transmission/autenticidade_recibo.h"
#include "validation/criticas_campos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString SemDeclaracao = QStringLiteral("000220");
const QString LocalOcupado = QStringLiteral("700030");
const QString EntregaNaoConfere = QStringLiteral("990010");
const QString ReciboNaoConfere = QStringLiteral("990020");

// Positions are 1-based: Campo(linha, 9, 14) takes bytes 8 to 21. A short line gives a shorter or
// empty field.
QString Campo(const QByteArray& linha, int posicao, int tamanho) {
    return QString::fromLatin1(linha.mid(posicao - 1, tamanho));
}

qint64 Centavos(const QByteArray& linha, int posicao) {
    // A blank or non-numeric amount reads as 0.
    return Campo(linha, posicao, 14).trimmed().toLongLong();
}

void LeIdentificacao(const QByteArray& linha, ReciboEntrega& r) {
    r.cnpj = Campo(linha, 9, 14);
    r.nomeEmpresarial = Campo(linha, 23, 115).trimmed();
    r.sofg = Campo(linha, 138, 6);
    r.retificadora = Campo(linha, 144, 1) == u"1";
    r.reciboRetificado = Campo(linha, 145, 12);
    r.situacaoEspecial = Campo(linha, 157, 1);
    r.dataEvento = Campo(linha, 158, 8);
    r.totalDebitos = Centavos(linha, 166);
    r.numeroControle = Campo(linha, 180, 14);
}

void LeTotais(const QByteArray& linha, ReciboEntrega& r) {
    for (int g = 0; g < 12; ++g) {
        // There are 12 groups of three 14-character amounts, 42 characters apart. Group 0 starts
        // at 7, 21 and 35. Group 11 starts at 469, 483 and 497.
        const int inicio = 7 + 42 * g;
        r.grupos[g] = {Centavos(linha, inicio), Centavos(linha, inicio + 14), Centavos(linha, inicio + 28)};
    }
}

void LeRepresentante(const QByteArray& linha, ReciboEntrega& r) {
    r.nomeRepresentante = Campo(linha, 7, 60).trimmed();
    r.cpfRepresentante = Campo(linha, 67, 11).trimmed();
    r.dddTelefone = Campo(linha, 78, 4).trimmed();
    r.telefone = Campo(linha, 82, 8).trimmed();
    r.ramal = Campo(linha, 90, 5).trimmed();
    r.dddFax = Campo(linha, 95, 4).trimmed();
    r.fax = Campo(linha, 99, 8).trimmed();
    r.email = Campo(linha, 107, 40).trimmed();
}

// Reads a whole file; a failure goes to the shared error dialog, whose retry reads again.
std::optional<QByteArray> LeArquivo(const QString& caminho) {
    // The loop ends when the whole file has been read, or with nullopt once the dialog declines a
    // retry.
    for (;;) {
        QFile arquivo(caminho);
        if (arquivo.open(QIODevice::ReadOnly)) {
            QByteArray bytes = arquivo.readAll();
            // A read error after the file opened also leads to the dialog.
            if (arquivo.error() == QFileDevice::NoError)
                return bytes;
        }
        if (!RepeteAposErroArquivo(&arquivo))
            return std::nullopt;
    }
}

bool SoDigitos(const QString& texto) {
    for (QChar c : texto) {
        if (!c.isDigit())
            return false;
    }
    // An empty text does not count as digits.
    return !texto.isEmpty();
}

// A declaration's folder under "Declaracoes Gravadas" bears the file's name; a volume or any
// other chosen folder holds the file at its top.
bool PastaDeDeclaracao(const QDir& local) {
    QDir acima = local;
    // The check works on a copy. At the root, cdUp fails and the result is false.
    return acima.cdUp() && acima.dirName().compare(NomePastaDeclaracoesGravadas, Qt::CaseInsensitive) == 0;
}

} // namespace

QString NumeroReciboParaRetificar(const QString& valorArquivo) {
    QString numero = valorArquivo;
    // Each digit is computed over the number built so far, so the second digit also covers the
    // first.
    numero += CalculaDigitoMod11(numero, 11, 9);
    numero += CalculaDigitoMod11(numero, 12, 9);
    return numero;
}

bool ConfereArquivoEntrega(const QByteArray& bytes, const QString& nomeArquivo, ReciboEntrega* recibo,
                           const std::function<bool()>& cancelada, bool* foiCancelada) {
    const CadeiaArquivoZEV cadeia = ConfereCadeiaZEV(bytes, nomeArquivo, cancelada);
    if (foiCancelada)
        *foiCancelada = cadeia.cancelada;
    if (!cadeia.integro)
        return false;
    ReciboEntrega lido;
    lido.valorArquivo = cadeia.valorArquivo;
    // The first line of the receipt part is the identification record. After it, only REC001 and
    // REC002 lines are read, and a repeated record overwrites the earlier one.
    LeIdentificacao(cadeia.linhas.at(cadeia.inicioRecibo), lido);
    for (qsizetype i = cadeia.inicioRecibo + 1; i < cadeia.linhas.size(); ++i) {
        const QByteArray& linha = cadeia.linhas.at(i);
        if (linha.startsWith("REC001"))
            LeTotais(linha, lido);
        else if (linha.startsWith("REC002"))
            LeRepresentante(linha, lido);
    }
    lido.reciboParaRetificar = NumeroReciboParaRetificar(lido.valorArquivo);
    // The receipt is written out only when the check succeeds.
    if (recibo)
        *recibo = lido;
    return true;
}

LeituraRecibo LeRecibo(const QString& local, const std::function<bool()>& cancelada) {
    RegistraRotina(QStringLiteral("LerRecibo"));
    LeituraRecibo leitura;
    // Sets the code and values and returns a copy, keeping whatever was already filled in.
    auto recusa = [&leitura](const QString& codigo, const QStringList& valores = {}) {
        leitura.mensagem = codigo;
        leitura.valores = valores;
        return leitura;
    };

    const QDir pasta(local);
    const QDir::Filters todas = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Sorting by name decides which file is taken when several share an extension.
    const QFileInfoList entradas = pasta.entryInfoList(todas, QDir::Name);
    if (entradas.isEmpty())
        return recusa(SemDeclaracao);
    // More than two entries means the folder holds something other than a delivery and its
    // receipt.
    if (entradas.size() > 2)
        return recusa(LocalOcupado, {QDir::toNativeSeparators(local)});

    QFileInfo entrega;
    QFileInfo recibo;
    for (const QFileInfo& entrada : entradas) {
        const QString extensao = entrada.suffix().toLower();
        // Extensions are compared ignoring case. Only the first .dec and the first .rec are kept.
        if (extensao == u"dec" && !entrega.exists())
            entrega = entrada;
        else if (extensao == u"rec" && !recibo.exists())
            recibo = entrada;
    }
    if (!entrega.exists())
        return recusa(SemDeclaracao, {QDir::toNativeSeparators(local)});
    // Two entries where the second is not a receipt, such as two declarations, is refused.
    if (entradas.size() == 2 && !recibo.exists())
        return recusa(LocalOcupado, {QDir::toNativeSeparators(local)});
    const QString base = entrega.completeBaseName();
    // The name must start with 14 digits. Inside the written-declarations folder, the folder's own
    // name must also start with the file's base name. For example, "12345678000190.dec" inside
    // "12345678000190-x" passes.
    if (!SoDigitos(entrega.fileName().left(14)) ||
        (PastaDeDeclaracao(pasta) && !pasta.dirName().startsWith(base, Qt::CaseInsensitive)))
        return recusa(SemDeclaracao, {QDir::toNativeSeparators(local)});
    // The receipt must bear the delivery file's base name, ignoring case.
    if (entradas.size() == 2 && recibo.completeBaseName().compare(base, Qt::CaseInsensitive) != 0)
        return recusa(EntregaNaoConfere, {QDir::toNativeSeparators(local)});

    // The delivery path is set before reading, so it is present even in a cancelled or refused
    // result.
    leitura.arquivoEntrega = entrega.absoluteFilePath();
    const std::optional<QByteArray> bytesEntrega = LeArquivo(entrega.absoluteFilePath());
    if (!bytesEntrega) {
        leitura.cancelada = true;
        return leitura;
    }
    if (!ConfereArquivoEntrega(*bytesEntrega, entrega.fileName(), &leitura.recibo, cancelada,
                               &leitura.cancelada)) {
        // A cancellation during the chain check returns with no message.
        if (leitura.cancelada)
            return leitura;
        return recusa(EntregaNaoConfere, {QDir::toNativeSeparators(local)});
    }
    leitura.recibo.agenteReceptor = AgenteReceptor();

    // Without a receipt file, the result holds only the delivery file's data.
    if (!recibo.exists())
        return leitura;
    const std::optional<QByteArray> bytesRecibo = LeArquivo(recibo.absoluteFilePath());
    if (!bytesRecibo) {
        leitura.cancelada = true;
        return leitura;
    }
    ConteudoRecibo conteudo;
    QString mensagem;
    if (!LeArquivoRecibo(*bytesRecibo, &conteudo, &mensagem))
        return recusa(mensagem);
    // An empty receipt file, or one whose first line is empty, counts as no receipt.
    if (conteudo.numeroRecibo.isEmpty())
        return leitura;

    const QDate& dia = conteudo.dataRecepcao;
    const QTime& hora = conteudo.horaRecepcao;
    // The CNPJ and check value come from the delivery file, so a receipt issued for another
    // delivery fails here.
    if (VA5(conteudo.numeroRecibo, leitura.recibo.cnpj, leitura.recibo.valorArquivo, dia.day(), dia.month(),
            dia.year(), hora.hour(), hora.minute(), hora.second()) != 1)
        return recusa(ReciboNaoConfere);
    ReciboEntrega& r = leitura.recibo;
    r.numeroRecibo = conteudo.numeroRecibo;
    // The receipt fields are filled in only after the number has been authenticated.
    r.marcaRecibo = QStringLiteral("REC");
    r.dataRecepcao = dia;
    r.horaRecepcao = hora;
    r.certificado = conteudo.certificado;
    r.notificacao = conteudo.notificacao;
    return leitura;
}
