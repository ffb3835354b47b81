/*
 * Finds the delivery files written under a base folder, keeps only those whose name and check
 * chain pass, and turns each header into a row of the list. TestaDeclaracaoGravada checks the name
 * pattern and the ".DEC" ending first, then reads the file and checks its chain through
 * ConfereCadeiaZEV and the header's length. ListaDeclaracoesGravadas walks the subfolders whose
 * names match the same pattern, removes empty ones, reads each accepted file again for its header
 * and sorts the rows. ModeloDeclaracoesGravadas holds the rows and supplies its two own columns
 * after those of its base model.
 */
#include "delivery/declaracoes_gravadas.h"

#include "base/formatacao.h"
#include "delivery/cadeia_zev.h"
#include "store/consultas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The length the first line of a file must have for TestaDeclaracaoGravada to accept it.
constexpr int TamanhoHeader = 374;

// "<CNPJ>-BRAXS14-<aaaass>-" and at least five more characters; the previous version's
// files ("BRAXS13") are listed too.
const QRegularExpression& PadraoNome() {
    // Static, so the expression is built once and shared by every call. It is anchored only at the
    // start, so it serves both file names (with ".dec" after) and folder names (which may carry an
    // event suffix).
    static const QRegularExpression padrao(QStringLiteral("^\\d{14}-BRAXS1[34]-\\d{6}-.{5}"));
    return padrao;
}

// Positions are 1-based, as in the layout: Campo(header, 22, 14) takes the bytes at indices 21 to
// 34, positions 22 to 35. A line shorter than that gives a shorter text.
QString Campo(const QByteArray& linha, int posicao, int tamanho) {
    return QString::fromLatin1(linha.mid(posicao - 1, tamanho));
}

// An empty optional when the file cannot be opened; otherwise all of its bytes.
std::optional<QByteArray> LeConteudo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    return arquivo.readAll();
}

// The row is built from the header alone, with no database access.
DeclaracaoGravada LinhaDaLista(const QString& caminho, const QByteArray& header) {
    DeclaracaoGravada item;
    ItemDeclaracao& d = item.declaracao;
    d.cnpj = Campo(header, 22, 14);
    d.semestreAno = Campo(header, 115, 6);
    d.nomeEmpresarial = Campo(header, 40, 60).trimmed();
    // Going through toInt drops leading zeros: "05" becomes "5", and a blank field becomes "0".
    d.situacaoEspecial = QString::number(Campo(header, 113, 2).toInt());
    d.nomeSituacao = NomeSituacao(d.situacaoEspecial);
    d.dataEvento = InverteData(Campo(header, 148, 8), 0);
    // Any character other than "0" at position 21 counts as rectifying.
    d.retificadora = Campo(header, 21, 1) != u"0";
    item.arquivo = caminho;
    item.versaoBanco = Campo(header, 108, 3);
    const QFileInfo arquivo(caminho);
    // completeBaseName drops only the last suffix, so "X.dec" looks for "X.rec" or "X.REC"; both
    // spellings are tried for file systems that tell case apart.
    item.transmitida = QFileInfo::exists(arquivo.absolutePath() + u'/' + arquivo.completeBaseName() + QStringLiteral(".rec")) ||
                       QFileInfo::exists(arquivo.absolutePath() + u'/' + arquivo.completeBaseName() + QStringLiteral(".REC"));
    return item;
}

} // namespace

bool TestaDeclaracaoGravada(const QString& caminho) {
    const QString nome = QFileInfo(caminho).fileName();
    // The cheap name tests come first, so a file with a foreign name is never read.
    if (!PadraoNome().match(nome).hasMatch() || !nome.toUpper().endsWith(QStringLiteral(".DEC")))
        return false;
    const std::optional<QByteArray> bytes = LeConteudo(caminho);
    if (!bytes)
        return false;
    const CadeiaArquivoZEV cadeia = ConfereCadeiaZEV(*bytes, nome);
    // The chain must hold, and then the first of the lines it returns must have the header's
    // length.
    return cadeia.integro && cadeia.linhas.first().size() == TamanhoHeader;
}

QList<DeclaracaoGravada> ListaDeclaracoesGravadas(const QString& pastaBase, FinalidadeLista finalidade) {
    QList<DeclaracaoGravada> lista;
    QDir base(pastaBase);
    const QDir::Filters todas = QDir::Files | QDir::Hidden | QDir::System;
    // Hidden folders are listed too; a folder whose name doesn't match the pattern is left
    // untouched.
    for (const QString& subpasta : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!PadraoNome().match(subpasta).hasMatch())
            continue;
        const QDir pasta(base.filePath(subpasta));
        const QStringList arquivos = pasta.entryList(todas);
        if (arquivos.isEmpty()) {
            // Only an empty folder goes (rmdir refuses anything else).
            base.rmdir(subpasta);
            continue;
        }
        for (const QString& arquivo : arquivos) {
            const QString caminho = pasta.filePath(arquivo);
            if (!TestaDeclaracaoGravada(caminho))
                continue;
            // A file whose second line is missing or empty is left out even though it passed its
            // checks.
            const QList<QByteArray> linhas = LinhasArquivo(*LeConteudo(caminho));
            if (linhas.size() > 1 && !linhas.at(1).isEmpty())
                lista.append(LinhaDaLista(caminho, linhas.first()));
        }
    }
    const bool transmitidasPrimeiro = finalidade == FinalidadeLista::Recibo;
    // stable_sort keeps the folder order among equal rows. Order: the transmission group
    // (transmitted first for Recibo, untransmitted first otherwise), then company name ascending
    // without case, then semestreAno descending, since "aaaass" text sorts like the period.
    // Example with Recibo: a transmitted, b not: returns true, so a goes first.
    std::stable_sort(lista.begin(), lista.end(), [transmitidasPrimeiro](const DeclaracaoGravada& a, const DeclaracaoGravada& b) {
        if (a.transmitida != b.transmitida)
            return transmitidasPrimeiro ? a.transmitida : b.transmitida;
        const int nome = a.declaracao.nomeEmpresarial.compare(b.declaracao.nomeEmpresarial, Qt::CaseInsensitive);
        if (nome != 0)
            return nome < 0;
        if (a.declaracao.semestreAno != b.declaracao.semestreAno)
            return a.declaracao.semestreAno > b.declaracao.semestreAno;
        // "Tipo" descending: rectifying ones before originals.
        return a.declaracao.retificadora && !b.declaracao.retificadora;
    });
    return lista;
}

void ModeloDeclaracoesGravadas::defineItens(QList<DeclaracaoGravada> itens) {
    // The reset tells every attached view that the whole list changed.
    beginResetModel();
    m_itens = std::move(itens);
    endResetModel();
}

QStringList ModeloDeclaracoesGravadas::titulosProprios() const {
    return {QStringLiteral("Arquivo Texto"), QStringLiteral("Transmitida")};
}

QString ModeloDeclaracoesGravadas::textoProprio(int linha, int coluna) const {
    const DeclaracaoGravada& item = m_itens.at(linha);
    // Column 0 is the first of this model's own columns (the file); any other is the transmitted
    // flag.
    if (coluna == 0)
        return QDir::toNativeSeparators(item.arquivo);
    return item.transmitida ? QStringLiteral("Sim") : QStringLiteral("Não");
}

QString ModeloDeclaracoesGravadas::dicaPropria(int linha, int coluna) const {
    // Only the file column has a tooltip, the full path, since the cell may be too narrow for it.
    return coluna == 0 ? QDir::toNativeSeparators(m_itens.at(linha).arquivo) : QString();
}
