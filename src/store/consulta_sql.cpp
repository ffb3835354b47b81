#include "store/consulta_sql.h"

#include "store/banco.h"
#include "store/comando_direto.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

QSqlQuery Executa(const ConsultaSQL& consulta) {
    QSqlQuery query(Banco());
    query.setForwardOnly(true);
    if (consulta.vazia() || !query.prepare(consulta.texto))
        return query;
    for (const auto& [nome, valor] : consulta.parametros)
        query.bindValue(nome, valor);
    query.exec();
    return query;
}

QSqlQuery& ConsultasPreparadas::executa(const ConsultaSQL& consulta) {
    std::shared_ptr<QSqlQuery>& query = m_consultas[consulta.texto];
    if (!query) {
        query = std::make_shared<QSqlQuery>(Banco());
        query->setForwardOnly(true);
        // A text that does not prepare fails every exec below, with its error kept.
        query->prepare(consulta.texto);
    }
    // Values without a name go to the "?" placeholders in order: no name to resolve per run.
    int posicao = 0;
    for (const auto& [nome, valor] : consulta.parametros) {
        if (nome.isEmpty())
            query->bindValue(posicao++, valor);
        else
            query->bindValue(nome, valor);
    }
    query->exec();
    return *query;
}

namespace {

struct CachesDaConexao {
    ConsultasPreparadas consultas;
    ComandosDiretos diretos;
    QHash<QString, QStringList> colunas;
    QHash<QString, QString> textos;
};

std::unique_ptr<CachesDaConexao>& Caches() {
    static std::unique_ptr<CachesDaConexao> caches;
    if (!caches)
        caches = std::make_unique<CachesDaConexao>();
    return caches;
}

} // namespace

QSqlQuery& ExecutaPreparada(const ConsultaSQL& consulta) {
    return Caches()->consultas.executa(consulta);
}

std::optional<QSqlRecord> PrimeiraLinhaPreparada(const ConsultaSQL& consulta) {
    // Runs straight on the connection: lookups like these run once per record of a file.
    ComandoDireto comando(consulta);
    if (!comando.proximo())
        return std::nullopt;
    QSqlRecord linha;
    for (int i = 0; i < comando.colunas(); ++i) {
        const QVariant valor = comando.valor(i);
        QSqlField campo(comando.nomeColuna(i), valor.metaType());
        campo.setValue(valor);
        linha.append(campo);
    }
    return linha;
}

ComandosDiretos& ComandosDiretosDaConexao() {
    return Caches()->diretos;
}

void EsqueceConsultasPreparadas() {
    // The prepared queries go before the connection they belong to.
    Caches().reset();
}

QString& TextoDaConexao(const QString& chave) {
    return Caches()->textos[chave];
}

QStringList ColunasDaTabela(const QString& tabela) {
    QHash<QString, QStringList>& colunas = Caches()->colunas;
    const auto achada = colunas.constFind(tabela);
    if (achada != colunas.constEnd())
        return *achada;
    QStringList nomes;
    if (IdentificadorValido(tabela)) {
        const QSqlRecord registro = Banco().record(tabela);
        for (int i = 0; i < registro.count(); ++i)
            nomes.append(registro.fieldName(i));
    }
    colunas.insert(tabela, nomes);
    return nomes;
}

namespace {

// An exact match first: callers mostly spell a column as the table does.  Names of another
// length are passed over at once: even without regard to case, characters compare one for
// one.
template <typename Nome>
int Posicao(const QStringList& colunas, Nome coluna) {
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).size() == coluna.size() && colunas.at(i) == coluna)
            return int(i);
    for (qsizetype i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).size() == coluna.size() &&
            coluna.compare(colunas.at(i), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

} // namespace

int PosicaoDaColuna(const QStringList& colunas, QStringView coluna) {
    return Posicao(colunas, coluna);
}

int PosicaoDaColuna(const QStringList& colunas, QLatin1StringView coluna) {
    return Posicao(colunas, coluna);
}

bool IdentificadorValido(const QString& nome) {
    static const QRegularExpression padrao(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return padrao.match(nome).hasMatch();
}
