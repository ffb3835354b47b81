/*
 * Scans the eight-digit company subfolders of a folder for copy files under the current and two
 * earlier name prefixes. It keeps those that pass the integrity check and carry a readable
 * declaration line, and turns each into a grid row. ModeloCopias holds these rows and adds the
 * file column; FormataEspaco formats sizes for the backup windows.
 */
#include "backup/lista_copias.h"

#include "backup/gravacao_copia.h"
#include "store/consultas.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

QList<CopiaEncontrada> ListaCopias(const QString& pasta, const QList<TabelaCopia>& tabelas) {
    // "12345678" is a company folder; "1234567" and "12345678a" are not.
    static const QRegularExpression empresa(QStringLiteral("^\\d{8}$"));
    static const QStringList padroes = {QStringLiteral("BRAXS14COPSEG??"), QStringLiteral("BRAXS13COPSEG??"),
                                        QStringLiteral("BRAXS12COPSEG??")};
    QList<CopiaEncontrada> copias;
    const QDir base(pasta);
    for (const QString& subpasta : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!empresa.match(subpasta).hasMatch())
            continue;
        const QDir dir(base.filePath(subpasta));
        for (const QString& nome : dir.entryList(padroes, QDir::Files)) {
            QFile arquivo(dir.filePath(nome));
            if (!arquivo.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = arquivo.readAll();
            // Altered or truncated files are left out without a message.
            if (!CopiaIntegra(bytes))
                continue;
            const QList<QByteArray> linhas = LinhasDaCopia(bytes);
            // The version in the header, at bytes 17 to 27, decides the column widths used on the
            // declaration line.
            const QString versao = QString::fromLatin1(linhas.first().mid(17, 11));
            const std::optional<IdentificacaoCopia> id = IdentificacaoDaLinha(tabelas.first(), linhas.at(1), versao);
            if (!id)
                continue;
            CopiaEncontrada copia;
            copia.declaracao.cnpj = id->cnpj;
            copia.declaracao.semestreAno = id->sofg;
            copia.declaracao.nomeEmpresarial = id->nomeEmpresarial;
            copia.declaracao.situacaoEspecial = id->situacao;
            copia.declaracao.nomeSituacao = NomeSituacao(id->situacao);
            copia.declaracao.dataEvento = id->evento;
            // A copy whose flag is unknown is shown as an original.
            copia.declaracao.retificadora = id->retificadora.value_or(false);
            copia.caminho = dir.filePath(nome);
            copia.versao = versao;
            copias.append(copia);
        }
    }
    // Sorts by name ignoring case, then by semestreAno compared as text in descending order, then
    // originals first. The sort is stable, so copies equal on all three keys keep the order in
    // which folders and files were listed.
    std::stable_sort(copias.begin(), copias.end(), [](const CopiaEncontrada& a, const CopiaEncontrada& b) {
        const int nome = a.declaracao.nomeEmpresarial.compare(b.declaracao.nomeEmpresarial, Qt::CaseInsensitive);
        if (nome != 0)
            return nome < 0;
        if (a.declaracao.semestreAno != b.declaracao.semestreAno)
            return a.declaracao.semestreAno > b.declaracao.semestreAno;
        return !a.declaracao.retificadora && b.declaracao.retificadora;
    });
    return copias;
}

// Uses powers of 1024 with Brazilian Portuguese separators: 1536 gives "1,5 KByte(s)" and 3 × 1024
// × 1024 gives "3,00 MByte(s)".
QString FormataEspaco(qint64 bytes) {
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    constexpr qint64 K = 1024;
    if (bytes < K)
        return local.toString(bytes) + QStringLiteral(" Byte(s)");
    if (bytes < K * K)
        return local.toString(double(bytes) / K, 'f', 1) + QStringLiteral(" KByte(s)");
    if (bytes < K * K * K)
        return local.toString(double(bytes) / (K * K), 'f', 2) + QStringLiteral(" MByte(s)");
    return local.toString(double(bytes) / (K * K * K), 'f', 3) + QStringLiteral(" GByte(s)");
}

void ModeloCopias::defineItens(QList<CopiaEncontrada> itens) {
    // A model reset, so attached views drop every old row before showing the new list.
    beginResetModel();
    m_itens = std::move(itens);
    endResetModel();
}

// The column is ignored; the path is shown with the platform's separators.
QString ModeloCopias::textoProprio(int linha, int) const {
    return QDir::toNativeSeparators(m_itens.at(linha).caminho);
}
