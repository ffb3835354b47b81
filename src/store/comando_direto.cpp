/*
 * Runs SQL straight on the sqlite3 handle behind the program's Qt connection. ComandosDiretos
 * prepares each text once and finds it again, first by the address of its characters and then by
 * the whole text. ComandoDireto takes one kept statement, binds the consulta's values, steps it
 * row by row and resets it on destruction so that the next run can reuse it. ExecutaDireto runs a
 * statement to its end and hands back the error or the inserted key.
 */
#include "store/comando_direto.h"

#include "store/banco.h"

#include <QDateTime>
#include <QStringEncoder>
#include <QSqlDriver>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The native handle is used only when the driver is open and reports it under the type name
// sqlite3*; anything else gives nullptr, which prepara reports as a connection error.
sqlite3* ConexaoSqlite() {
    const QSqlDatabase banco = Banco();
    const QVariant handle = banco.driver() ? banco.driver()->handle() : QVariant();
    if (!banco.isOpen() || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// With no connection there is no SQLite message to read, so the error carries SQLITE_MISUSE;
// otherwise it carries SQLite's message and extended code.
QSqlError ErroDaConexao(sqlite3* conexao, const QString& contexto) {
    if (!conexao)
        return QSqlError(contexto, QStringLiteral("O banco de dados não está aberto."),
                         QSqlError::ConnectionError, QString::number(SQLITE_MISUSE));
    return QSqlError(contexto, QString::fromUtf8(sqlite3_errmsg(conexao)),
                     QSqlError::StatementError, QString::number(sqlite3_extended_errcode(conexao)));
}

// An empty variant or a null string, bytes or date binds as NULL, as it does through the
// connection's other statements.
bool ValorNulo(const QVariant& valor) {
    if (valor.isNull())
        return true;
    switch (valor.metaType().id()) {
    case QMetaType::QString:
        // The variant's own null test is not enough here, so the held string, bytes or date value
        // is asked too.
        return static_cast<const QString*>(valor.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(valor.constData())->isNull();
    case QMetaType::QDate:
        return static_cast<const QDate*>(valor.constData())->isNull();
    case QMetaType::QTime:
        return static_cast<const QTime*>(valor.constData())->isNull();
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(valor.constData())->isNull();
    default:
        return false;
    }
}

// The UTF-8 of a run's bound texts, one after the other in one buffer made big enough for
// all of them before the first is bound (so none moves while the statement is bound):
// handing the database its own encoding spares it a conversion of every text.
class TextosVinculados {
public:
    explicit TextosVinculados(QByteArray& buffer) : m_buffer(buffer) {}
    // Three UTF-8 bytes per UTF-16 unit is the most any unit needs (a pair needs four bytes for
    // two units). A 10-unit text reserves 30 bytes. Only QString values are counted, because they
    // are the only ones Vincula sends to acrescenta.
    static qsizetype espaco(const ConsultaSQL& consulta) {
        qsizetype bytes = 0;
        for (const auto& [nome, valor] : consulta.parametros)
            if (valor.metaType().id() == QMetaType::QString)
                bytes += static_cast<const QString*>(valor.constData())->size() * 3;
        return bytes;
    }
    // The text's UTF-8 where it was put; a unit of a pair standing alone becomes "?".
    QByteArrayView acrescenta(const QString& texto) {
        thread_local QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // Writes right after the texts already placed; espaco sized the buffer beforehand, so
        // there is room and earlier views stay where they are.
        char* inicio = m_buffer.data() + m_usado;
        char* fim = nullptr;
        if (std::any_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSurrogate(); })) {
            // The encoder would put U+FFFD for a unit alone; the conversion of a whole text
            // puts "?", as the texts stored so far have it.
            const QByteArray convertido = texto.toUtf8();
            fim = std::copy(convertido.cbegin(), convertido.cend(), inicio);
        } else {
            // appendToBuffer returns the end of what it wrote, so the difference from inicio is
            // the text's byte length.
            fim = utf8.appendToBuffer(inicio, texto);
        }
        m_usado += fim - inicio;
        return QByteArrayView(inicio, fim - inicio);
    }

private:
    QByteArray& m_buffer;
    qsizetype m_usado = 0;
};

// The place of a named value (":nome"); names are plain characters and short, so they are
// passed to the database without building a text for each.
int LugarDoNome(sqlite3_stmt* comando, const QString& nome) {
    // Names under 64 plain characters are copied into the stack buffer with a terminator:
    // ":codigo" fills bytes 0 to 6 and puts '\0' at 7. Longer names, or names with other
    // characters, take the full UTF-8 conversion.
    char nome8[64];
    if (nome.size() >= qsizetype(sizeof nome8))
        return sqlite3_bind_parameter_index(comando, nome.toUtf8().constData());
    for (qsizetype i = 0; i < nome.size(); ++i) {
        if (nome.at(i).unicode() >= 0x80)
            return sqlite3_bind_parameter_index(comando, nome.toUtf8().constData());
        nome8[i] = char(nome.at(i).unicode());
    }
    nome8[nome.size()] = '\0';
    return sqlite3_bind_parameter_index(comando, nome8);
}

// Returns SQLite's bind code. Whole-number types go in as 64-bit integers and reals as doubles. A
// byte array is copied by SQLite (SQLITE_TRANSIENT) because the local copy dies on return. A
// string is bound SQLITE_STATIC, since its bytes stay in the run's buffer until the statement is
// reset.
int Vincula(sqlite3_stmt* comando, int posicao, const QVariant& valor, TextosVinculados& textos) {
    if (ValorNulo(valor))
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
    case QMetaType::QString: {
        const QByteArrayView utf8 = textos.acrescenta(*static_cast<const QString*>(valor.constData()));
        return sqlite3_bind_text(comando, posicao, utf8.data(), int(utf8.size()), SQLITE_STATIC);
    }
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        // A time becomes hh:mm:ss.zzz, for example 13:05:09.007; a date-time becomes ISO text with
        // milliseconds. Both are bound as UTF-16, copied by SQLite.
        const QString texto = valor.metaType().id() == QMetaType::QTime
                                  ? valor.toTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                                  : valor.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(comando, posicao, texto.utf16(), int(texto.size() * 2),
                                   SQLITE_TRANSIENT);
    }
    // Any other type binds as the variant's text in UTF-16.
    default: {
        const QString texto = valor.toString();
        return sqlite3_bind_text16(comando, posicao, texto.utf16(), int(texto.size() * 2),
                                   SQLITE_TRANSIENT);
    }
    }
}

} // namespace

// Only m_comandos owns statements; the address and name tables point at the same ones and are not
// finalized again.
ComandosDiretos::~ComandosDiretos() {
    for (sqlite3_stmt* comando : std::as_const(m_comandos))
        sqlite3_finalize(comando);
}

sqlite3_stmt* ComandosDiretos::prepara(const QString& texto, QSqlError* erro) {
    // A hit by address counts only when the sizes agree too. The kept copy in Preparado holds the
    // characters alive, so their address cannot pass to another allocation while the entry exists.
    if (const auto achado = m_porEndereco.constFind(texto.constData());
        achado != m_porEndereco.constEnd() && achado->texto.size() == texto.size())
        return achado->comando;
    // The second lookup hashes the whole text; its address is then remembered so that the next run
    // of the same string takes the cheap path.
    if (sqlite3_stmt* pronto = m_comandos.value(texto)) {
        lembraEndereco(texto, pronto);
        return pronto;
    }
    // A connection given to the constructor comes first; otherwise the program's connection is
    // used.
    sqlite3* conexao = m_conexao ? m_conexao : ConexaoSqlite();
    sqlite3_stmt* comando = nullptr;
    if (!conexao || sqlite3_prepare16_v2(conexao, texto.utf16(), int(texto.size() * 2), &comando,
                                         nullptr) != SQLITE_OK) {
        *erro = ErroDaConexao(conexao, QStringLiteral("Não foi possível preparar a consulta."));
        // A failed prepare leaves comando null or partial, and finalizing null does nothing, so
        // this only clears up.
        sqlite3_finalize(comando);
        return nullptr;
    }
    if (comando) { // an empty text prepares to nothing
        m_comandos.insert(texto, comando);
        lembraEndereco(texto, comando);
    }
    else
        *erro = QSqlError(QStringLiteral("Consulta vazia."), QString(), QSqlError::StatementError,
                          QString::number(SQLITE_MISUSE));
    return comando;
}

std::shared_ptr<const QStringList> ComandosDiretos::nomesDasColunas(sqlite3_stmt* comando) {
    // A statement prepared again after a change of the schema has new names, kept elsewhere.
    const int colunas = sqlite3_column_count(comando);
    const char* primeiro = colunas > 0 ? sqlite3_column_name(comando, 0) : nullptr;
    // On first use operator[] creates an empty entry, which the test below fills.
    NomesLidos& lidos = m_nomes[comando];
    // The kept list is reused while the first name's pointer and the column count are unchanged;
    // any difference rebuilds it.
    if (!lidos.nomes || lidos.primeiro != primeiro || lidos.nomes->size() != colunas) {
        QStringList nomes;
        for (int i = 0; i < colunas; ++i)
            nomes.append(QString::fromUtf8(sqlite3_column_name(comando, i)));
        lidos = {primeiro, std::make_shared<const QStringList>(std::move(nomes))};
    }
    return lidos.nomes;
}

void ComandosDiretos::lembraEndereco(const QString& texto, sqlite3_stmt* comando) {
    // Texts built anew for every run have a new address each time: the list is kept short.
    if (m_porEndereco.size() >= 256)
        m_porEndereco.clear();
    m_porEndereco.insert(texto.constData(), {texto, comando});
}

ComandoDireto::ComandoDireto(const ConsultaSQL& consulta)
    : ComandoDireto(consulta, ComandosDiretosDaConexao()) {}

ComandoDireto::ComandoDireto(const ConsultaSQL& consulta, ComandosDiretos& comandos)
    : m_comandos(&comandos) {
    m_comando = comandos.prepara(consulta.texto, &m_erro);
    if (!m_comando) {
        m_falhou = true;
        return;
    }
    // Sized before the first bind so that no bound text moves while the statement holds pointers
    // into it.
    m_textos.resize(TextosVinculados::espaco(consulta));
    TextosVinculados textos(m_textos);
    int posicao = 0;
    for (const auto& [nome, valor] : consulta.parametros) {
        // Unnamed values take positions 1, 2, … in the order given, skipping over named ones. A
        // name with no placeholder gives 0, so the run stops with SQLITE_RANGE.
        const int lugar = nome.isEmpty() ? ++posicao : LugarDoNome(m_comando, nome);
        if (lugar <= 0) {
            m_falhou = true;
            m_erro = QSqlError(QStringLiteral("Parâmetro sem lugar na consulta: %1").arg(nome),
                               QString(), QSqlError::StatementError, QString::number(SQLITE_RANGE));
            return;
        }
        if (Vincula(m_comando, lugar, valor, textos) != SQLITE_OK) {
            // falha reads SQLite's message for this statement's connection.
            falha(QStringLiteral("Não foi possível vincular o valor %1.").arg(nome));
            return;
        }
    }
}

ComandoDireto::~ComandoDireto() {
    if (!m_comando)
        return;
    // The reset ends the run so the statement holds no lock. Clearing the bindings drops the
    // pointers into m_textos, which dies with this object.
    sqlite3_reset(m_comando);
    sqlite3_clear_bindings(m_comando);
}

void ComandoDireto::falha(const QString& contexto) {
    m_falhou = true;
    m_erro = ErroDaConexao(sqlite3_db_handle(m_comando), contexto);
}

bool ComandoDireto::proximo() {
    // After a failure the statement is not stepped again, and m_erro keeps the first error.
    if (m_falhou)
        return false;
    const int passo = sqlite3_step(m_comando);
    if (passo == SQLITE_ROW)
        return true;
    if (passo != SQLITE_DONE)
        falha(QStringLiteral("Não foi possível executar a consulta."));
    return false;
}

int ComandoDireto::colunas() const {
    return m_comando ? sqlite3_column_count(m_comando) : 0;
}

std::shared_ptr<const QStringList> ComandoDireto::nomesDasColunas() const {
    if (!m_comando)
        return std::make_shared<const QStringList>();
    return m_comandos->nomesDasColunas(m_comando);
}

QString ComandoDireto::nomeColuna(int coluna) const {
    return QString::fromUtf8(sqlite3_column_name(m_comando, coluna));
}

TipoValor ComandoDireto::tipo(int coluna) const {
    switch (sqlite3_column_type(m_comando, coluna)) {
    case SQLITE_INTEGER:
        return TipoValor::Inteiro;
    case SQLITE_FLOAT:
        return TipoValor::Real;
    case SQLITE_NULL:
        return TipoValor::Nulo;
    case SQLITE_BLOB:
        return TipoValor::Bytes;
    default:
        return TipoValor::Texto;
    }
}

qint64 ComandoDireto::inteiro(int coluna) const {
    return sqlite3_column_int64(m_comando, coluna);
}

double ComandoDireto::real(int coluna) const {
    return sqlite3_column_double(m_comando, coluna);
}

// A column that is not a blob is read as text, so a number comes back as its UTF-8 digits.
QByteArrayView ComandoDireto::bytes(int coluna) const {
    if (sqlite3_column_type(m_comando, coluna) != SQLITE_BLOB)
        return textoUtf8(coluna);
    const auto* dados = static_cast<const char*>(sqlite3_column_blob(m_comando, coluna));
    return QByteArrayView(dados, sqlite3_column_bytes(m_comando, coluna));
}

QByteArrayView ComandoDireto::textoUtf8(int coluna) const {
    // The pointer first, then the size: asking for the size after the text keeps it UTF-8.
    const auto* dados = reinterpret_cast<const char*>(sqlite3_column_text(m_comando, coluna));
    return QByteArrayView(dados, sqlite3_column_bytes(m_comando, coluna));
}

QVariant ComandoDireto::valor(int coluna) const {
    switch (tipo(coluna)) {
    case TipoValor::Inteiro:
        return QVariant(qlonglong(inteiro(coluna)));
    case TipoValor::Real:
        return QVariant(real(coluna));
    case TipoValor::Nulo:
        return QVariant(QMetaType::fromType<QString>());
    case TipoValor::Bytes:
        return QVariant(bytes(coluna).toByteArray());
    case TipoValor::Texto:
        break;
    }
    // Text reaches here and decodes bytes(), which reads it as text because it is not a blob.
    return QVariant(QString::fromUtf8(bytes(coluna)));
}

// Steps until the end, discarding any rows. The key is read from the program's connection, so it
// is the last insert made on that connection, even when this statement inserted nothing or ran
// through another connection's statements.
bool ExecutaDireto(const ConsultaSQL& consulta, QSqlError* erro, qint64* idInserido) {
    ComandoDireto comando(consulta);
    while (comando.proximo()) {
    }
    if (comando.falhou()) {
        if (erro)
            *erro = comando.erro();
        return false;
    }
    if (idInserido)
        *idInserido = sqlite3_last_insert_rowid(ConexaoSqlite());
    return true;
}
