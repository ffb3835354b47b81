#include "store/linhas_em_bloco.h"

#include "store/banco.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace {

const QVariant Invalido;

// The SQLite connection under the program's database connection.  Bulk reads step through
// it directly: the generic result layer copies every value twice and re-reads the column
// descriptions on each row, which costs more than the read itself for a whole declaration.
sqlite3* ConexaoSqlite() {
    const QVariant handle = Banco().driver() ? Banco().driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError ErroDaConexao(sqlite3* conexao, const QString& contexto) {
    const int codigo = conexao ? sqlite3_extended_errcode(conexao) : SQLITE_MISUSE;
    const QString texto = conexao ? QString::fromUtf8(sqlite3_errmsg(conexao))
                                  : QStringLiteral("sem conexão com o banco");
    return QSqlError(contexto, texto, QSqlError::StatementError, QString::number(codigo));
}

// Binds a value as the connection's own statements bind it.
int Vincula(sqlite3_stmt* comando, int posicao, const QVariant& valor) {
    if (valor.isNull())
        return sqlite3_bind_null(comando, posicao);
    switch (valor.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(comando, posicao, valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(comando, posicao, valor.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = valor.toByteArray();
        return sqlite3_bind_blob(comando, posicao, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray texto = valor.toString().toUtf8();
        return sqlite3_bind_text(comando, posicao, texto.constData(), int(texto.size()),
                                 SQLITE_TRANSIENT);
    }
    }
}

QVariant ValorDaColuna(sqlite3_stmt* comando, int coluna) {
    switch (sqlite3_column_type(comando, coluna)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(comando, coluna)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(comando, coluna));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(comando, coluna)),
                                   sqlite3_column_bytes(comando, coluna)));
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(comando, coluna)),
            sqlite3_column_bytes(comando, coluna)));
    }
}

struct ComandoFinalizado {
    void operator()(sqlite3_stmt* comando) const { sqlite3_finalize(comando); }
};

} // namespace

int LinhasEmBloco::indice(QStringView coluna) const {
    for (int i = 0; i < colunas(); ++i)
        if (coluna.compare(m_nomes->at(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const QVariant& LinhasEmBloco::valor(qsizetype linha, int coluna) const {
    if (coluna < 0 || coluna >= colunas() || linha < 0 || linha >= size())
        return Invalido;
    return m_valores[linha * colunas() + coluna];
}

std::optional<LinhasEmBloco> LeEmBloco(const ConsultaSQL& consulta, QSqlError* erro) {
    sqlite3* conexao = ConexaoSqlite();
    const auto falha = [&](const QString& contexto) -> std::optional<LinhasEmBloco> {
        if (erro)
            *erro = ErroDaConexao(conexao, contexto);
        return std::nullopt;
    };
    if (!conexao)
        return falha(QStringLiteral("O banco de dados não está aberto."));

    sqlite3_stmt* preparado = nullptr;
    const QByteArray texto = consulta.texto.toUtf8();
    if (sqlite3_prepare_v2(conexao, texto.constData(), int(texto.size()), &preparado, nullptr) !=
            SQLITE_OK ||
        !preparado)
        return falha(QStringLiteral("Não foi possível preparar a consulta."));
    const std::unique_ptr<sqlite3_stmt, ComandoFinalizado> comando(preparado);

    // Named values go to their names; values without a name to the "?" placeholders in order.
    int posicao = 0;
    for (const auto& [nome, valor] : consulta.parametros) {
        const int lugar = nome.isEmpty()
                              ? ++posicao
                              : sqlite3_bind_parameter_index(comando.get(), nome.toUtf8().constData());
        if (lugar <= 0 || Vincula(comando.get(), lugar, valor) != SQLITE_OK)
            return falha(QStringLiteral("Parâmetro sem lugar na consulta: %1").arg(nome));
    }

    LinhasEmBloco bloco;
    const int colunas = sqlite3_column_count(comando.get());
    for (int i = 0; i < colunas; ++i)
        bloco.m_nomes->append(QString::fromUtf8(sqlite3_column_name(comando.get(), i)));
    for (;;) {
        const int passo = sqlite3_step(comando.get());
        if (passo == SQLITE_DONE)
            break;
        if (passo != SQLITE_ROW)
            return falha(QStringLiteral("Não foi possível ler as linhas."));
        for (int i = 0; i < colunas; ++i)
            bloco.m_valores.append(ValorDaColuna(comando.get(), i));
    }
    return bloco;
}

LinhasPorDono::LinhasPorDono(LinhasEmBloco linhas, QStringView colunaDono)
    : m_linhas(std::move(linhas)) {
    const int coluna = m_linhas.indice(colunaDono);
    if (coluna < 0)
        return;
    for (qsizetype i = 0; i < m_linhas.size(); ++i)
        m_porDono[m_linhas.valor(i, coluna).toInt()].append(i);
}

LinhasPorDono::DoDono LinhasPorDono::doDono(int dono) const {
    const auto achadas = m_porDono.constFind(dono);
    return DoDono(&m_linhas, achadas == m_porDono.constEnd() ? nullptr : &*achadas);
}
