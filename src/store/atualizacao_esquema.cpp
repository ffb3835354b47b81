/*
 * Brings the open working database to the shape of a template file attached beside it, all inside
 * one write transaction. Passos wraps one shared query and keeps the first failed statement's
 * error, after which every later statement is skipped. So AtualizaTabelas and AtualizaIndices
 * simply run their steps, and AtualizaEsquema decides afterwards between COMMIT and ROLLBACK.
 * Tables are handled before indexes, so the indexes meet tables already in their new shape. The
 * template stays attached only for the length of the call.
 */
#include "store/atualizacao_esquema.h"

#include "store/banco.h"
#include "store/consulta_sql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const QString Modelo = QStringLiteral("modelo_atualizacao");

QString Aspas(const QString& nome) {
    // Quotes an identifier by doubling any inner double quote, e.g. a"b becomes "a""b", so table
    // and column names reach the SQL as names.
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The statements of one upgrade; the first failure is kept and stops the rest.
class Passos {
public:
    // Every statement runs on this one query, and each exec drops the previous result, so coluna
    // and pares read their rows in full before returning.
    explicit Passos(QSqlDatabase banco) : m_consulta(banco) {}

    // Once an error is kept, nothing more runs: the remaining steps of a rebuild are skipped
    // rather than run against a half-changed table.
    bool executa(const QString& texto) {
        if (falhou())
            return false;
        if (m_consulta.exec(texto))
            return true;
        m_erro = m_consulta.lastError().text();
        return false;
    }
    // A statement whose failure is answered by the caller, not by stopping.
    bool tenta(const QString& texto) { return !falhou() && m_consulta.exec(texto); }

    // An empty list means either no rows or a failure; callers must ask falhou() to tell them
    // apart.
    QStringList coluna(const QString& texto, int indice = 0) {
        QStringList valores;
        if (!executa(texto))
            return valores;
        while (m_consulta.next())
            valores << m_consulta.value(indice).toString();
        return valores;
    }
    QList<std::pair<QString, QString>> pares(const QString& texto) {
        QList<std::pair<QString, QString>> valores;
        if (!executa(texto))
            return valores;
        while (m_consulta.next())
            valores.append({m_consulta.value(0).toString(), m_consulta.value(1).toString()});
        return valores;
    }

    bool falhou() const { return !m_erro.isEmpty(); }
    const QString& erro() const { return m_erro; }

private:
    QSqlQuery m_consulta;
    QString m_erro;
};

QStringList Colunas(Passos& passos, const QString& esquema, const QString& tabela) {
    // Column 1 of table_info's rows is the column name; a table missing from that schema yields no
    // rows.
    return passos.coluna(QStringLiteral("PRAGMA %1.table_info(%2)").arg(esquema, Aspas(tabela)), 1);
}

// A table rebuilt on the template's definition, its rows copied by the columns both have.
void Reconstroi(Passos& passos, const QString& tabela, const QString& definicao,
                const QStringList& comuns) {
    // The old table is first renamed to tabela__anterior, so the template's CREATE can reuse the
    // original name before the rows are copied back.
    const QString anterior = tabela + QStringLiteral("__anterior");
    QStringList lista;
    for (const QString& coluna : comuns)
        lista << Aspas(coluna);
    passos.executa(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(Aspas(tabela), Aspas(anterior)));
    passos.executa(definicao);
    passos.executa(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3")
                       .arg(Aspas(tabela), lista.join(QStringLiteral(", ")), Aspas(anterior)));
    passos.executa(QStringLiteral("DROP TABLE main.%1").arg(Aspas(anterior)));
}

void AtualizaTabelas(Passos& passos) {
    const auto tabelas = passos.pares(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'table' AND "
                       "name NOT LIKE 'sqlite_%' ORDER BY rowid").arg(Modelo));
    for (const auto& [tabela, definicao] : tabelas) {
        const QStringList doModelo = Colunas(passos, Modelo, tabela);
        const QStringList doBanco = Colunas(passos, QStringLiteral("main"), tabela);
        if (passos.falhou())
            return;
        // An empty column list means the database lacks the table, so the template's stored CREATE
        // statement is run as it is.
        if (doBanco.isEmpty()) {
            passos.executa(definicao);
            continue;
        }
        // Example: template (a, b, c) against database (a, b) gives comuns [a, b] and falta, so
        // the table is rebuilt. Database (a, b, x) also gives two common columns but has three, so
        // it is left alone. Names match case-insensitively.
        QStringList comuns;
        bool falta = false;
        for (const QString& coluna : doModelo) {
            if (doBanco.contains(coluna, Qt::CaseInsensitive))
                comuns << coluna;
            else
                falta = true;
        }
        // A column only the database has would be lost by the rebuild: the table stays.
        if (falta && comuns.size() == doBanco.size())
            Reconstroi(passos, tabela, definicao, comuns);
    }
}

void AtualizaIndices(Passos& passos) {
    // Indexes SQLite makes for constraints have no sql and are skipped; they come with the table
    // definitions.
    const auto indices = passos.pares(
        QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' AND "
                       "sql IS NOT NULL").arg(Modelo));
    const QStringList existentes =
        passos.coluna(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'index'"));
    for (const auto& [indice, definicao] : indices) {
        if (existentes.contains(indice, Qt::CaseInsensitive))
            continue;
        // A unique index the rows already break is left out; the screens keep the rule.
        if (!passos.tenta(definicao) && !definicao.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive))
            passos.executa(definicao);
    }
}

} // namespace

bool AtualizaEsquema(const QString& caminhoModelo, QString* erro) {
    // Statements prepared on the tables before they change would hold their old shape.
    EsqueceConsultasPreparadas();
    QSqlDatabase banco = Banco();
    QSqlQuery ligacao(banco);
    // The path is bound rather than formatted in, so any character in it is taken literally.
    ligacao.prepare(QStringLiteral("ATTACH DATABASE :caminho AS %1").arg(Modelo));
    ligacao.bindValue(QStringLiteral(":caminho"), caminhoModelo);
    if (!ligacao.exec()) {
        if (erro)
            *erro = ligacao.lastError().text();
        return false;
    }
    // Tables are renamed while rebuilt: the keys between them must not follow the rename.
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // With the legacy rename, references in other tables keep the old name, which the rebuilt
    // table takes back.
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));

    Passos passos(banco);
    // IMMEDIATE takes the write lock at once, so another writer makes this fail before anything
    // changes.
    passos.executa(QStringLiteral("BEGIN IMMEDIATE"));
    AtualizaTabelas(passos);
    AtualizaIndices(passos);
    // COMMIT is tried only when every step succeeded; a failed COMMIT also leads to ROLLBACK.
    const bool feito = !passos.falhou() && QSqlQuery(banco).exec(QStringLiteral("COMMIT"));
    if (!feito)
        QSqlQuery(banco).exec(QStringLiteral("ROLLBACK"));

    QSqlQuery(banco).exec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    QSqlQuery(banco).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    QSqlQuery(banco).exec(QStringLiteral("DETACH DATABASE %1").arg(Modelo));
    if (!feito && erro)
        *erro = passos.falhou() ? passos.erro() : banco.lastError().text();
    return feito;
}
