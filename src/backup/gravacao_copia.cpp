/*
 * Turns one stored declaration into the fixed-width text of a backup copy and writes it to disk,
 * and reads back the identification a copy carries. MontaCopiaSeguranca queries the declaration
 * and the tables below it and encodes each row with Linha. PastaDaEmpresa, CopiaDaMesmaDeclaracao
 * and ProximoNomeCopia tell where the bytes go, and GravaArquivoCopia checks the volume's free
 * space and writes them. IdentificacaoDaLinha also serves the listing and the restore, which pass
 * the copy's version.
 */
#include "backup/gravacao_copia.h"

#include "base/arquivo_salvo.h"
#include "base/programa.h"
#include "store/consulta_sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>

namespace {

const QString PrefixoCopia = QStringLiteral("BRAXS14COPSEG");

// The rows of a table below an owner, in the order they were stored.
std::optional<QList<QSqlRecord>> LinhasDe(const TabelaCopia& tabela, const QString& coluna, const QVariant& chave) {
    // Table and column names are spliced into the text and only the key is bound. Ordering by
    // rowid gives the rows in insertion order, and the restore inserts them in copy order, so the
    // order survives a round trip.
    ConsultaSQL consulta{QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave ORDER BY rowid").arg(tabela.nome, coluna), {}};
    consulta.vincula(QStringLiteral(":chave"), chave);
    QSqlQuery resultado = Executa(consulta);
    if (!resultado.isActive())
        return std::nullopt;
    QList<QSqlRecord> linhas;
    while (resultado.next())
        linhas.append(resultado.record());
    return linhas;
}

std::optional<QByteArray> Linha(const TabelaCopia& tabela, const QSqlRecord& registro, QString* erro) {
    // Each line starts with the table number in two digits (table 3 gives "03", table 14 gives
    // "14"), then each column's fixed-width encoding in layout order, then CRLF.
    QByteArray linha = QByteArray::number(tabela.numero).rightJustified(2, '0');
    for (const ColunaCopia& coluna : tabela.colunas) {
        const std::optional<QByteArray> valor = CodificaColuna(coluna, registro.value(coluna.nome));
        if (!valor) {
            if (erro)
                *erro = QStringLiteral("%1.%2: valor que não cabe na cópia").arg(tabela.nome, coluna.nome);
            return std::nullopt;
        }
        linha += *valor;
    }
    return linha + QByteArrayLiteral("\r\n");
}

} // namespace

std::optional<IdentificacaoCopia> IdentificacaoDaDeclaracao(int idDeclaracao) {
    ConsultaSQL consulta{QStringLiteral("SELECT Nu_CNPJ, In_sofg, In_Situacao_Especial, Da_Evento, In_Retificadora, "
                                        "No_Nome_Empresarial FROM DECLARACAO WHERE id_declaracao = :id"),
                         {}};
    consulta.vincula(QStringLiteral(":id"), idDeclaracao);
    QSqlQuery resultado = Executa(consulta);
    if (!resultado.next())
        return std::nullopt;
    // Columns are taken by position in the SELECT. The rectifying flag is true for any nonzero
    // value, and the company name loses its padding.
    return IdentificacaoCopia{resultado.value(0).toString(), resultado.value(1).toString(),
                              resultado.value(2).toString(), resultado.value(3).toString(),
                              resultado.value(4).toInt() != 0, resultado.value(5).toString().trimmed()};
}

std::optional<IdentificacaoCopia> IdentificacaoDaLinha(const TabelaCopia& declaracao, const QByteArray& linha,
                                                       const QString& versao) {
    if (!linha.startsWith("01"))
        return std::nullopt;
    IdentificacaoCopia id;
    int posicao = 2;
    for (const ColunaCopia& coluna : declaracao.colunas) {
        // Copies of 1.2 kept the qualification in one character.
        const int largura = versao == VersoesCopia.at(2) && coluna.nome == u"In_Qualificacao" ? 1 : coluna.largura;
        const QByteArray texto = linha.mid(posicao, largura);
        posicao += largura;
        // A line that ends before a column stops the walk. Values already read are kept, and a
        // line too short to reach the CNPJ is refused below.
        if (texto.size() < largura)
            break;
        const QString valor = QString::fromLatin1(texto).trimmed();
        // The rectifying flag is set only when its untrimmed text is exactly "0" or "1"; any other
        // text leaves it unknown.
        if (coluna.nome == u"Nu_CNPJ")
            id.cnpj = valor;
        else if (coluna.nome == u"In_sofg")
            id.sofg = valor;
        else if (coluna.nome == u"In_Situacao_Especial")
            id.situacao = valor;
        else if (coluna.nome == u"Da_Evento")
            id.evento = valor;
        else if (coluna.nome == u"In_Retificadora" && (texto == "0" || texto == "1"))
            id.retificadora = texto == "1";
        else if (coluna.nome == u"No_Nome_Empresarial")
            id.nomeEmpresarial = valor;
    }
    if (id.cnpj.isEmpty())
        return std::nullopt;
    return id;
}

std::optional<QByteArray> MontaCopiaSeguranca(int idDeclaracao, const QList<TabelaCopia>& tabelas, QString* erro) {
    RegistraRotina(QStringLiteral("GravaCopiaSeguranca"));
    QList<QByteArray> linhas;
    linhas.append(InicioCabecalhoCopia + VersaoBanco().toLatin1() + QByteArray(10, '0') + QByteArrayLiteral("\r\n"));
    // The rows of a table below an owner; with `escreve` their lines follow at once.
    auto le = [&](int numero, const QString& coluna, const QVariant& chave,
                  bool escreve) -> std::optional<QList<QSqlRecord>> {
        // numero is the 1-based table number, so the layout must hold at least 14 tables; the
        // revenue codes use the fourteenth.
        const TabelaCopia& tabela = tabelas.at(numero - 1);
        std::optional<QList<QSqlRecord>> registros = LinhasDe(tabela, coluna, chave);
        if (!registros) {
            if (erro)
                *erro = QStringLiteral("%1 não pôde ser lida").arg(tabela.nome);
            return std::nullopt;
        }
        for (const QSqlRecord& registro : *registros) {
            // Without escreve the loop stops at once and only the records come back, so the caller
            // can write each parent's line directly followed by its children.
            if (!escreve)
                break;
            const std::optional<QByteArray> linha = Linha(tabela, registro, erro);
            if (!linha)
                return std::nullopt;
            linhas.append(*linha);
        }
        return registros;
    };
    auto acrescenta = [&](int numero, const QString& coluna, const QVariant& chave) {
        return le(numero, coluna, chave, true);
    };

    const std::optional<QList<QSqlRecord>> declaracao = acrescenta(1, QStringLiteral("id_declaracao"), idDeclaracao);
    // An id without a declaration row gives nothing. The representative table follows the
    // declaration line directly.
    if (!declaracao || declaracao->isEmpty() || !acrescenta(2, QStringLiteral("id_declaracao"), idDeclaracao))
        return std::nullopt;
    // Each debt is followed by its credits and its quotas, each quota by its credits.
    const std::optional<QList<QSqlRecord>> debitos = le(3, QStringLiteral("id_declaracao"), idDeclaracao, false);
    if (!debitos)
        return std::nullopt;
    for (const QSqlRecord& debito : *debitos) {
        const std::optional<QByteArray> linhaDebito = Linha(tabelas.at(2), debito, erro);
        if (!linhaDebito)
            return std::nullopt;
        linhas.append(*linhaDebito);
        const QVariant idDebito = debito.value(QStringLiteral("id_debito"));
        // Tables 4 to 9 hang from the debt by id_debito and are written in table-number order, the
        // order the restore accepts.
        for (int numero = 4; numero <= 9; ++numero) {
            if (!acrescenta(numero, QStringLiteral("id_debito"), idDebito))
                return std::nullopt;
        }
        // Quotas are read without writing; then each quota line is followed by its tables 11 to
        // 13, keyed by id_quota.
        const std::optional<QList<QSqlRecord>> quotas = le(10, QStringLiteral("id_debito"), idDebito, false);
        if (!quotas)
            return std::nullopt;
        for (const QSqlRecord& quota : *quotas) {
            const std::optional<QByteArray> linhaQuota = Linha(tabelas.at(9), quota, erro);
            if (!linhaQuota)
                return std::nullopt;
            linhas.append(*linhaQuota);
            for (int numero = 11; numero <= 13; ++numero) {
                if (!acrescenta(numero, QStringLiteral("id_quota"), quota.value(QStringLiteral("id_quota"))))
                    return std::nullopt;
            }
        }
    }
    // The revenue codes the user added that these debts use: the copy may go to a machine
    // that lacks them.
    const TabelaCopia& tributo = tabelas.at(13);
    // Only codes marked In_VYR = '1' are copied, found through the debts. A code used by two debts
    // comes twice, and the restore inserts it once.
    ConsultaSQL codigos{QStringLiteral("SELECT TRIBUTO.* FROM TRIBUTO INNER JOIN DEBITO ON TRIBUTO.Co_Receita = "
                                       "DEBITO.Co_Receita WHERE TRIBUTO.In_VYR = '1' AND DEBITO.id_declaracao = :id "
                                       "ORDER BY DEBITO.rowid"),
                        {}};
    codigos.vincula(QStringLiteral(":id"), idDeclaracao);
    QSqlQuery resultado = Executa(codigos);
    if (!resultado.isActive()) {
        if (erro)
            *erro = QStringLiteral("TRIBUTO não pôde ser lida");
        return std::nullopt;
    }
    while (resultado.next()) {
        const std::optional<QByteArray> linha = Linha(tributo, resultado.record(), erro);
        if (!linha)
            return std::nullopt;
        linhas.append(*linha);
    }
    linhas.append(TrailerCopia);

    // The check value is computed while the header still holds the zeros, then overwrites bytes 28
    // to 37. That is the placeholder's position when the version fills offsets 17 to 27, as the
    // listing reads it.
    linhas.first().replace(28, 10, ControleCopia(linhas).toLatin1());
    QByteArray conteudo;
    for (const QByteArray& linha : linhas)
        conteudo += linha;
    return conteudo;
}

QString PastaDaEmpresa(const QString& pastaEscolhida, const QString& cnpj) {
    // Only the first eight characters of the CNPJ name the subfolder: "12345678000195" under
    // D:/copias gives D:/copias/12345678, so every CNPJ with those eight digits shares it.
    return QDir(pastaEscolhida).filePath(cnpj.left(8));
}

QString CopiaDaMesmaDeclaracao(const QString& pastaEmpresa, const IdentificacaoCopia& declaracao,
                               const TabelaCopia& tabelaDeclaracao) {
    const QDir pasta(pastaEmpresa);
    // Files are scanned in name order, so when several match, the lowest-numbered one is returned.
    for (const QString& nome : pasta.entryList({PrefixoCopia + QStringLiteral("??")}, QDir::Files, QDir::Name)) {
        QFile arquivo(pasta.filePath(nome));
        if (!arquivo.open(QIODevice::ReadOnly))
            continue;
        // The header line is skipped; the second line is the declaration line. It is read without
        // a version, so with the current column widths.
        arquivo.readLine();
        const std::optional<IdentificacaoCopia> copia = IdentificacaoDaLinha(tabelaDeclaracao, arquivo.readLine());
        if (!copia)
            continue;
        // The match needs the same CNPJ, semester, special situation and event. The rectifying
        // flag is compared only when both sides know it.
        if (copia->cnpj == declaracao.cnpj && copia->sofg == declaracao.sofg && copia->situacao == declaracao.situacao &&
            copia->evento == declaracao.evento &&
            (!copia->retificadora || !declaracao.retificadora || *copia->retificadora == *declaracao.retificadora))
            return pasta.filePath(nome);
    }
    return {};
}

QString ProximoNomeCopia(const QString& pastaEmpresa) {
    for (int contador = 0; contador < 100; ++contador) {
        const QString nome = PrefixoCopia + QString::number(contador).rightJustified(2, QLatin1Char('0'));
        if (!QFileInfo::exists(QDir(pastaEmpresa).filePath(nome)))
            return nome;
    }
    return {};
}

QString PastaExistenteMaisProxima(const QString& pasta) {
    QString existente = pasta;
    // Climbs one parent at a time until a folder exists. The absolutePath of a root is the root
    // itself, which ends the loop when even the root is missing. D:/copias/12345678 with only
    // D:/copias present gives D:/copias.
    while (!existente.isEmpty() && !QFileInfo(existente).isDir()) {
        const QString acima = QFileInfo(existente).absolutePath();
        if (acima == existente)
            break;
        existente = acima;
    }
    return existente;
}

ResultadoGravacaoCopia GravaArquivoCopia(const QString& caminho, const QByteArray& conteudo, QString* erro) {
    const QFileInfo destino(caminho);
    const QString pasta = destino.absolutePath();
    const QStorageInfo volume(PastaExistenteMaisProxima(pasta));
    // The bytes of the file being replaced count as free, and 512 bytes are set aside when the
    // folder still has to be made. With 10,000 bytes free and a 2,000-byte old copy in an existing
    // folder, up to 12,000 bytes fit.
    const qint64 livre = volume.bytesAvailable() + (destino.exists() ? destino.size() : 0) -
                         (QFileInfo(pasta).isDir() ? 0 : 512);
    if (volume.isValid() && livre < conteudo.size())
        return ResultadoGravacaoCopia::SemEspaco;
    if (!QDir().mkpath(pasta)) {
        if (erro)
            *erro = QStringLiteral("A pasta %1 não pôde ser criada.").arg(QDir::toNativeSeparators(pasta));
        return ResultadoGravacaoCopia::Falhou;
    }
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size() ||
        !ConcluiArquivoSalvo(arquivo)) {
        if (erro)
            *erro = arquivo.errorString();
        // A short write counts as failure, like an open or commit error. A resource error is
        // reported as lack of space, the same result as the check above.
        return arquivo.error() == QFileDevice::ResourceError ? ResultadoGravacaoCopia::SemEspaco
                                                             : ResultadoGravacaoCopia::Falhou;
    }
    return ResultadoGravacaoCopia::Gravada;
}
