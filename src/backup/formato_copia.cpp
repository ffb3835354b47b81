#include "backup/formato_copia.h"

#include "base/moeda.h"
#include "delivery/controle_zev.h"
#include "store/banco.h"
#include "store/caracteres_zev.h"
#include "store/consulta_sql.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringDecoder>

namespace {

const char* const NomesTabelas[] = {
    "DECLARACAO",           "REPRESENTANTE_RESPONSAVEL",  "DEBITO",
    "PAGAMENTO_COM_DARF",   "COMPENSACAO_COM_DARF",       "COMPENSACAO_SEM_DARF",
    "SUSPENSAO",            "PARCELAMENTO_FORMALIZADO",   "DEDUCAO_COM_DARF",
    "QUOTA",                "QUOTA_PAGAMENTO_COM_DARF",   "QUOTA_COMPENSACAO_COM_DARF",
    "QUOTA_COMPENSACAO_SEM_DARF", "TRIBUTO"};

constexpr int LarguraTextoLongo = 300;

std::optional<ColunaCopia> ColunaDoTipo(const QString& nome, const QString& tipoDeclarado) {
    const QString tipo = tipoDeclarado.trimmed().toUpper();
    static const QRegularExpression texto(QStringLiteral("^VARCHAR\\((\\d+)\\)$"));
    ColunaCopia coluna;
    coluna.nome = nome;
    if (tipo == u"BOOLEAN") {
        coluna.tipo = TipoColunaCopia::Logico;
        coluna.largura = 1;
    } else if (tipo == u"SMALLINT") {
        coluna.tipo = TipoColunaCopia::Inteiro16;
        coluna.largura = 2;
    } else if (tipo == u"INTEGER") {
        coluna.tipo = TipoColunaCopia::Inteiro32;
        coluna.largura = 10;
    } else if (tipo == u"CURRENCY") {
        coluna.tipo = TipoColunaCopia::Valor;
        coluna.largura = 18;
    } else if (tipo == u"LONGTEXT") {
        coluna.tipo = TipoColunaCopia::TextoLongo;
        coluna.largura = LarguraTextoLongo;
    } else if (const QRegularExpressionMatch m = texto.match(tipo); m.hasMatch()) {
        coluna.tipo = TipoColunaCopia::Texto;
        coluna.largura = m.captured(1).toInt();
    } else {
        return std::nullopt;
    }
    return coluna;
}

QByteArray Zeros(int largura) {
    return QByteArray(largura, '0');
}

std::optional<QByteArray> Numero(qint64 valor, int largura) {
    QByteArray texto = QByteArray::number(qAbs(valor)).rightJustified(largura - (valor < 0 ? 1 : 0), '0');
    if (valor < 0)
        texto.prepend('-');
    if (texto.size() > largura)
        return std::nullopt;
    return texto;
}

std::optional<qint64> LeNumero(const QByteArray& texto) {
    const QByteArray aparado = texto.trimmed();
    if (aparado.isEmpty())
        return 0;
    for (qsizetype i = 0; i < aparado.size(); ++i) {
        const char c = aparado.at(i);
        if (!(c >= '0' && c <= '9') && !(i == 0 && c == '-'))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 valor = aparado.toLongLong(&ok);
    return ok ? std::optional<qint64>(valor) : std::nullopt;
}

} // namespace

int TabelaCopia::largura() const {
    int total = 2;
    for (const ColunaCopia& coluna : colunas)
        total += coluna.largura;
    return total;
}

std::optional<QList<TabelaCopia>> TabelasDaCopia(QString* erro) {
    QList<TabelaCopia> tabelas;
    int numero = 0;
    for (const char* nome : NomesTabelas) {
        TabelaCopia tabela;
        tabela.numero = ++numero;
        tabela.nome = QString::fromLatin1(nome);
        ConsultaSQL definicao{QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = :nome"), {}};
        definicao.vincula(QStringLiteral(":nome"), tabela.nome);
        QSqlQuery sql = Executa(definicao);
        const bool autoincremento = sql.next() && sql.value(0).toString().contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
        // The name is one of ours, never the user's.
        QSqlQuery colunas = Executa({QStringLiteral("PRAGMA table_info(%1)").arg(tabela.nome), {}});
        while (colunas.next()) {
            const QString nomeColuna = colunas.value(1).toString();
            std::optional<ColunaCopia> coluna = ColunaDoTipo(nomeColuna, colunas.value(2).toString());
            if (!coluna) {
                if (erro)
                    *erro = QStringLiteral("%1.%2: tipo %3").arg(tabela.nome, nomeColuna, colunas.value(2).toString());
                return std::nullopt;
            }
            coluna->obrigatoria = colunas.value(3).toInt() != 0;
            coluna->chavePropria = autoincremento && colunas.value(5).toInt() == 1;
            tabela.colunas.append(*coluna);
        }
        if (tabela.colunas.isEmpty()) {
            if (erro)
                *erro = QStringLiteral("tabela %1 ausente").arg(tabela.nome);
            return std::nullopt;
        }
        tabelas.append(tabela);
    }
    return tabelas;
}

std::optional<QByteArray> CodificaColuna(const ColunaCopia& coluna, const QVariant& valor) {
    const bool vazio = valor.isNull() || valor.toString().isEmpty();
    switch (coluna.tipo) {
    case TipoColunaCopia::Logico:
        return QByteArray(!vazio && valor.toInt() != 0 ? "1" : "0");
    case TipoColunaCopia::Inteiro16:
    case TipoColunaCopia::Inteiro32:
        return vazio ? Zeros(coluna.largura) : Numero(valor.toLongLong(), coluna.largura);
    case TipoColunaCopia::Valor:
        return vazio ? Zeros(coluna.largura)
                     : Numero(Moeda::deVariant(valor).decimosMilesimos(), coluna.largura);
    case TipoColunaCopia::Texto:
    case TipoColunaCopia::TextoLongo: {
        bool ok = true;
        const QByteArray bytes = TextoWindows1252(valor.toString(), &ok);
        if (!ok || bytes.size() > coluna.largura)
            return std::nullopt;
        return bytes.leftJustified(coluna.largura, ' ');
    }
    }
    return std::nullopt;
}

std::optional<QVariant> DecodificaColuna(const ColunaCopia& coluna, const QByteArray& texto) {
    if (texto.size() != coluna.largura)
        return std::nullopt;
    switch (coluna.tipo) {
    case TipoColunaCopia::Logico:
        return QVariant(texto == "1" ? 1 : 0);
    case TipoColunaCopia::Inteiro16:
    case TipoColunaCopia::Inteiro32: {
        const std::optional<qint64> numero = LeNumero(texto);
        return numero ? std::optional<QVariant>(QVariant(*numero)) : std::nullopt;
    }
    case TipoColunaCopia::Valor: {
        const std::optional<qint64> numero = LeNumero(texto);
        if (!numero)
            return std::nullopt;
        return Moeda::deDecimosMilesimos(*numero).toVariant();
    }
    case TipoColunaCopia::Texto:
    case TipoColunaCopia::TextoLongo: {
        QStringDecoder decodificador("windows-1252", QStringConverter::Flag::Stateless);
        const QString decodificado = decodificador.isValid() ? QString(decodificador(texto)) : QString::fromLatin1(texto);
        return QVariant(decodificado.trimmed());
    }
    }
    return std::nullopt;
}

QString ControleCopia(const QList<QByteArray>& linhas) {
    CadeiaControle cadeia;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QByteArray linha = linhas.at(i);
        if (i == 0 && linha.size() >= TamanhoCabecalhoCopia)
            linha.replace(28, 10, Zeros(10));
        CalcHash10(linha, cadeia);
    }
    return cadeia.texto();
}

QList<QByteArray> LinhasDaCopia(const QByteArray& bytes) {
    QList<QByteArray> linhas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        const qsizetype fim = bytes.indexOf("\r\n", inicio);
        if (fim < 0) {
            linhas.append(bytes.mid(inicio));
            break;
        }
        linhas.append(bytes.mid(inicio, fim + 2 - inicio));
        inicio = fim + 2;
    }
    return linhas;
}

bool CopiaIntegra(const QByteArray& bytes) {
    const QList<QByteArray> linhas = LinhasDaCopia(bytes);
    if (linhas.size() < 2 || linhas.first().size() != TamanhoCabecalhoCopia + 2)
        return false;
    for (const QByteArray& linha : linhas) {
        if (linha.size() < 2)
            return false;
    }
    // The last line is the trailer: it has no line end.
    if (linhas.constLast().endsWith("\r\n"))
        return false;
    return ControleCopia(linhas).toLatin1() == linhas.first().mid(28, 10).trimmed();
}
