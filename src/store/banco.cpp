#include "store/banco.h"

#include "base/messages.h"
#include "base/programa.h"
#include "store/consulta_sql.h"
#include "store/grupo_trabalho.h"
#include "store/recuperacao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Conexao = QStringLiteral("NomeWRK");
const QString ConexaoReparo = QStringLiteral("BRAX_reparo");

// SQLite's primary result codes for a file that another process holds, a damaged file and
// a file that is not a database.
constexpr int SqliteOcupado = 5;
constexpr int SqliteBloqueado = 6;
constexpr int SqliteCorrompido = 11;

int CodigoPrimario(const QSqlError& erro) { return erro.nativeErrorCode().toInt() & 0xff; }

struct ResultadoVerificacao {
    int erro = 0;            // SQLite result code, 0 when the file is sound
    QString descricao;
};

// Checks a database file: takes and releases a write lock (fails at once when another
// process holds the file) and runs the quick integrity check.
ResultadoVerificacao VerificaArquivo(const QString& caminho) {
    ResultadoVerificacao resultado;
    {
        QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConexaoReparo);
        banco.setDatabaseName(caminho);
        banco.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=500"));
        if (!banco.open()) {
            resultado = {CodigoPrimario(banco.lastError()), banco.lastError().text()};
        } else {
            QSqlQuery consulta(banco);
            if (!consulta.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
                resultado = {CodigoPrimario(consulta.lastError()), consulta.lastError().text()};
            } else {
                consulta.exec(QStringLiteral("ROLLBACK"));
                if (!consulta.exec(QStringLiteral("PRAGMA quick_check"))) {
                    resultado = {CodigoPrimario(consulta.lastError()), consulta.lastError().text()};
                } else {
                    QStringList problemas;
                    while (consulta.next())
                        problemas << consulta.value(0).toString();
                    if (problemas != QStringList{QStringLiteral("ok")})
                        resultado = {SqliteCorrompido, problemas.join(QLatin1Char('\n'))};
                }
            }
            consulta.finish();
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(ConexaoReparo);
    return resultado;
}

QString NomeLivre(const QString& base) {
    if (!QFile::exists(base))
        return base;
    const QString carimbo = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString nome = base + QLatin1Char('-') + carimbo;
    for (int n = 2; QFile::exists(nome); ++n)
        nome = base + QLatin1Char('-') + carimbo + QLatin1Char('-') + QString::number(n);
    return nome;
}

// Replaces a damaged working database by a new one holding what could be read from it.
void SubstituiBancoDanificado(const QString& caminho) {
    const QString modelo = CaminhoPrograma(NomeBancoModelo);
    const QString novo = caminho + QStringLiteral(".recuperado");
    QFile::remove(novo);
    const ResultadoRecuperacao recuperacao = RecuperaBanco(caminho, modelo, novo);
    if (!recuperacao.concluida) {
        QFile::remove(novo);
        // The program goes on with the damaged file; a copy of it as it is now is kept, so
        // nothing the user may still need is lost to what happens next.
        const QString copia = NomeLivre(caminho + QStringLiteral(".danificado"));
        const QString guardada = QFile::copy(caminho, copia)
                                     ? QStringLiteral("\rUma cópia do arquivo danificado foi "
                                                      "guardada em ") +
                                           QDir::toNativeSeparators(copia) + QLatin1Char('.')
                                     : QString();
        MostraTexto(QStringLiteral("Não foi possível reparar o Banco de Dados!\rErro numero: ") +
                        QString::number(SqliteCorrompido) + QLatin1Char('\r') +
                        recuperacao.descricao + guardada,
                    Botoes::OK);
        return;
    }
    const QString guardado = NomeLivre(caminho + QStringLiteral(".danificado"));
    if (!QFile::rename(caminho, guardado)) {
        QFile::remove(novo);
        MostraTexto(QStringLiteral("Não foi possível reparar o Banco de Dados!\rErro numero: ") +
                        QString::number(SqliteCorrompido) + QLatin1Char('\r') + recuperacao.descricao,
                    Botoes::OK);
        return;
    }
    QFile::rename(novo, caminho);
    Mensagem(QStringLiteral("993357"), Botoes::Exclamacao,
             {QDir::toNativeSeparators(caminho), QDir::toNativeSeparators(guardado),
              QString::number(recuperacao.linhasPerdidas)},
             EstadoMenu);
}

} // namespace

QSqlDatabase Banco() { return QSqlDatabase::database(Conexao, false); }

bool BancoAberto() {
    return QSqlDatabase::contains(Conexao) && QSqlDatabase::database(Conexao, false).isOpen();
}

void FechaBanco() {
    EsqueceConsultasPreparadas();
    if (!QSqlDatabase::contains(Conexao))
        return;
    QSqlDatabase::database(Conexao, false).close();
    QSqlDatabase::removeDatabase(Conexao);
}

bool AbreArquivoBanco(const QString& caminho) {
    FechaBanco();
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Conexao);
    banco.setDatabaseName(caminho);
    if (!QFileInfo(caminho).isFile() || !banco.open())
        return false;
    // Must be set outside any transaction, or SQLite ignores it.
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The copies of pages a statement keeps to undo itself in a long transaction (an import
    // writes one statement a record) stay in memory instead of going to a temporary file, a
    // write per page.
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    return true;
}

namespace {

QString CaminhoGrupoTrabalho(const QString& diretorio, const QString& nomeGrupoTrabalho) {
    return QDir(QDir::cleanPath(diretorio)).filePath(nomeGrupoTrabalho);
}

} // namespace

int CriaWorkspace(const QString& diretorio, const QString& nomeGrupoTrabalho,
                  const QString& usuario, const QString& senha) {
    if (nomeGrupoTrabalho.isEmpty())
        return 0;
    const QString caminho = CaminhoGrupoTrabalho(diretorio, nomeGrupoTrabalho);
    if (!QFileInfo(caminho).isFile()) {
        Mensagem(QStringLiteral("999994"), Botoes::Critico, {QDir::toNativeSeparators(caminho)},
                 EstadoMenu);
        return 1;
    }
    switch (ConfereGrupoTrabalho(caminho, {usuario, senha})) {
    case ConferenciaGrupoTrabalho::Aceita: return 0;
    case ConferenciaGrupoTrabalho::Recusada: return ErroCredenciaisRecusadas;
    case ConferenciaGrupoTrabalho::Ilegivel: return ErroGrupoTrabalhoIlegivel;
    }
    return ErroGrupoTrabalhoIlegivel;
}

void AntecipaAberturaBanco() {
    AntecipaConferenciaGrupoTrabalho(CaminhoGrupoTrabalho(Programa().diretorioPrograma, NomeGrupoTrabalho),
                                     CredenciaisPrograma());
}

bool AbreBanco() {
    RegistraRotina(QStringLiteral("AbreBanco"));
    const Credenciais& credenciais = CredenciaisPrograma();
    const int situacao = CriaWorkspace(Programa().diretorioPrograma, NomeGrupoTrabalho,
                                       credenciais.usuario, credenciais.senha);
    if (situacao == 1)
        return false;
    if (situacao == ErroCredenciaisRecusadas) {
        TrataErro(situacao, QStringLiteral("Usuário ou senha do grupo de trabalho inválidos."));
        return false;
    }
    if (situacao != 0) {
        TrataErro(situacao, QStringLiteral("O arquivo de grupo de trabalho ") +
                                QDir::toNativeSeparators(CaminhoPrograma(NomeGrupoTrabalho)) +
                                QStringLiteral(" não pôde ser lido."));
        return false;
    }
    // A missing or unreadable database file is not an error of the workgroup: the version
    // check that follows reports it, and opening must never create an empty file.
    AbreArquivoBanco(CaminhoDados(NomeBancoDados));
    return true;
}

bool CriaBancoSeAusente() {
    const QString caminho = CaminhoDados(NomeBancoDados);
    if (QFile::exists(caminho))
        return true;
    const QString modelo = CaminhoPrograma(NomeBancoModelo);
    const QString temporario = caminho + QStringLiteral(".novo");
    QFile::remove(temporario);
    if (!QFile::copy(modelo, temporario))
        return false;
    QFile(temporario).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                     QFile::ReadOther);
    if (!QFile::rename(temporario, caminho)) {
        QFile::remove(temporario);
        return false;
    }
    return true;
}

void ReparaBanco() {
    RegistraRotina(QStringLiteral("ReparaBanco"));
    const QString caminho = CaminhoDados(NomeBancoDados);
    if (!QFileInfo(caminho).isFile())
        return;   // reported when the database is opened
    const ResultadoVerificacao verificacao = VerificaArquivo(caminho);
    switch (verificacao.erro) {
    case 0:
        return;
    case SqliteOcupado:
    case SqliteBloqueado:
        MostraTexto(MensagemTexto(QStringLiteral("993356"), {QDir::toNativeSeparators(caminho)}),
                    Botoes::Critico);
        return;
    case SqliteCorrompido:
        SubstituiBancoDanificado(caminho);
        return;
    default:
        MostraTexto(QStringLiteral("Não foi possível reparar o Banco de Dados!\rErro numero: ") +
                        QString::number(verificacao.erro) + QLatin1Char('\r') + verificacao.descricao,
                    Botoes::OK);
    }
}
