/*
 * Reads a backup copy into checked records and writes them into the database as a new declaration.
 * LeCopiaSeguranca validates the header, trailer, table order and each line's columns against the
 * layout. DeclaracaoDaCopia finds an active declaration with the copy's identification.
 * RestauraCopia, given the id of a declaration to replace or 0, works in steps with their own
 * transactions: insert all rows with the declaration marked as being restored, then finish or
 * advance that mark, then delete the replaced one. A failure after the first step is left to
 * LimpaOperacoesPendentes.
 */
#include "backup/restauracao_copia.h"

#include "base/programa.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/limpeza.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString VersaoAtual = VersoesCopia.at(0);
// The version whose declaration lines keep In_Qualificacao in one character.
const QString Versao12 = VersoesCopia.at(2);

RecusaCopia Corrompida() {
    // No message code or arguments, only the corrupted-copy text.
    return {{}, {}, TextoCopiaCorrompida};
}

// The columns of a table as a copy of this version wrote them.
QList<ColunaCopia> ColunasDaVersao(const TabelaCopia& tabela, const QString& versao) {
    QList<ColunaCopia> colunas = tabela.colunas;
    if (versao == Versao12 && tabela.numero == 1) {
        for (ColunaCopia& coluna : colunas) {
            if (coluna.nome == u"In_Qualificacao")
                coluna.largura = 1;
        }
    }
    return colunas;
}

// Values come out one per layout column, in layout order, which RestauraCopia relies on when it
// indexes them by column position.
std::optional<RegistroCopia> LeRegistro(const TabelaCopia& tabela, const QByteArray& linha, const QString& versao) {
    RegistroCopia registro;
    registro.tabela = tabela.numero;
    int posicao = 2;
    for (const ColunaCopia& coluna : ColunasDaVersao(tabela, versao)) {
        // Trailing columns can be omitted only when the line ends exactly at a column boundary.
        if (posicao == linha.size()) {
            // An earlier version did not know the columns added since: they stay empty, as
            // long as they may.
            if (coluna.obrigatoria)
                return std::nullopt;
            registro.valores.append(QVariant());
            continue;
        }
        std::optional<QVariant> valor = DecodificaColuna(coluna, linha.mid(posicao, coluna.largura));
        if (!valor)
            return std::nullopt;
        // A one-character qualification is widened to two with a leading zero: "5" becomes "05".
        if (versao == Versao12 && coluna.nome == u"In_Qualificacao")
            valor = valor->toString().rightJustified(2, QLatin1Char('0'));
        registro.valores.append(*valor);
        posicao += coluna.largura;
    }
    // Leftover bytes, or a last column that ran past the end, make the line corrupt.
    if (posicao != linha.size())
        return std::nullopt;
    return registro;
}

// Each table may follow only those that lead to it: the declaration, its representative,
// then debts with their credits and quotas, the revenue codes last.
bool SegueEmOrdem(int anterior, int atual) {
    // The sequence 1,2,3,5,10,12,11,3,14,14 is accepted; 1,3 is not, since a debt needs the
    // representative before it. Table 1 can come only first, so a copy holds exactly one
    // declaration line, and tables 11 to 13 may follow one another in any order.
    switch (atual) {
    case 1:
        return anterior == 0;
    case 2:
        return anterior == 1;
    case 3:
        return anterior >= 2 && anterior <= 13;
    case 10:
        return anterior >= 3 && anterior <= 13;
    case 11:
    case 12:
    case 13:
        return anterior >= 10 && anterior <= 13;
    case 14:
        return anterior >= 2;
    default: // 4 to 9: credits of the last debt
        return anterior >= 3 && anterior <= 9;
    }
}

bool ExecutaInsercao(QSqlQuery& consulta, QString* erro) {
    if (consulta.exec())
        return true;
    *erro = consulta.lastError().text();
    return false;
}

} // namespace

std::optional<CopiaLida> LeCopiaSeguranca(const QByteArray& bytes, const QList<TabelaCopia>& tabelas,
                                          RecusaCopia* recusa) {
    RecusaCopia motivo;
    auto recusada = [&](RecusaCopia r) -> std::optional<CopiaLida> {
        if (recusa)
            *recusa = std::move(r);
        return std::nullopt;
    };
    // Integrity is checked before any parsing. Lines keep their two-byte line end until it is
    // chopped below.
    if (!CopiaIntegra(bytes))
        return recusada({{}, {}, TextoCopiaAlterada});
    const QList<QByteArray> linhas = LinhasDaCopia(bytes);
    CopiaLida copia;
    copia.versao = QString::fromLatin1(linhas.first().mid(17, 11));
    // An unknown version or header start is refused with code 999997 and no text.
    if (!VersoesCopia.contains(copia.versao) || !linhas.first().startsWith(InicioCabecalhoCopia.left(2)))
        return recusada({QStringLiteral("999997"), {}, {}});
    if (linhas.constLast() != TrailerCopia)
        return recusada(Corrompida());

    int anterior = 0;
    // Every line between the header and the trailer is a record.
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        QByteArray linha = linhas.at(i);
        linha.chop(2);
        bool ok = false;
        const int numero = linha.left(2).toInt(&ok);
        // The range test also keeps tabelas.at below within bounds.
        if (!ok || numero < 1 || numero > tabelas.size() || !SegueEmOrdem(anterior, numero))
            return recusada(Corrompida());
        std::optional<RegistroCopia> registro = LeRegistro(tabelas.at(numero - 1), linha, copia.versao);
        if (!registro)
            return recusada(Corrompida());
        // The declaration line also gives the identification that DeclaracaoDaCopia matches
        // against the database.
        if (numero == 1) {
            const std::optional<IdentificacaoCopia> identificacao =
                IdentificacaoDaLinha(tabelas.first(), linha, copia.versao);
            if (!identificacao)
                return recusada(Corrompida());
            copia.identificacao = *identificacao;
        }
        copia.registros.append(*registro);
        anterior = numero;
    }
    // Since the order rule puts the declaration first, this requires the representative right
    // after it.
    if (copia.registros.size() < 2 || copia.registros.at(1).tabela != 2)
        return recusada(Corrompida());
    return copia;
}

// Only declarations with In_Operacao 0 and In_Decla_Excluida 0 count. The rectifying flag is not
// compared, and 0 means none was found.
int DeclaracaoDaCopia(const IdentificacaoCopia& id) {
    ConsultaSQL consulta{QStringLiteral("SELECT id_declaracao FROM DECLARACAO WHERE Nu_CNPJ = :cnpj AND In_sofg = :sofg "
                                        "AND In_Situacao_Especial = :situacao AND Da_Evento = :evento AND "
                                        "In_Operacao = 0 AND In_Decla_Excluida = 0"),
                         {}};
    consulta.vincula(QStringLiteral(":cnpj"), id.cnpj)
        .vincula(QStringLiteral(":sofg"), id.sofg)
        .vincula(QStringLiteral(":situacao"), id.situacao)
        .vincula(QStringLiteral(":evento"), id.evento);
    QSqlQuery resultado = Executa(consulta);
    return resultado.next() ? resultado.value(0).toInt() : 0;
}

ResultadoRestauracao RestauraCopia(const CopiaLida& copia, const QList<TabelaCopia>& tabelas, int idSubstituida,
                                   const std::function<bool(int tabela)>& progresso) {
    // Without a callback the restore never cancels.
    auto avanca = [&progresso](int tabela) { return !progresso || progresso(tabela); };
    RegistraRotina(QStringLiteral("RestauraCopiaSeguranca"));
    ResultadoRestauracao resultado;
    const TabelaCopia& tributo = tabelas.at(13);
    // Finds the positions of the code and group columns in TRIBUTO. A missing one gives -1, for
    // which QList::value returns an empty value.
    const qsizetype colunaCodigo = [&] {
        for (qsizetype i = 0; i < tributo.colunas.size(); ++i)
            if (tributo.colunas.at(i).nome == u"Co_Receita")
                return i;
        return qsizetype(-1);
    }();
    const qsizetype colunaGrupo = [&] {
        for (qsizetype i = 0; i < tributo.colunas.size(); ++i)
            if (tributo.colunas.at(i).nome == u"In_Grupo_Tributo")
                return i;
        return qsizetype(-1);
    }();

    // The revenue codes first: one the database has in another group stops the restore
    // before any row goes in.
    QSet<QString> codigosNovos;
    // Codes absent from the database are remembered for insertion. One present with the same group
    // is skipped.
    for (const RegistroCopia& registro : copia.registros) {
        if (registro.tabela != 14)
            continue;
        const QString codigo = registro.valores.value(colunaCodigo).toString();
        const QString grupo = registro.valores.value(colunaGrupo).toString();
        ConsultaSQL existente{QStringLiteral("SELECT In_Grupo_Tributo FROM TRIBUTO WHERE Co_Receita = :codigo"), {}};
        existente.vincula(QStringLiteral(":codigo"), codigo);
        QSqlQuery achado = Executa(existente);
        if (!achado.next()) {
            codigosNovos.insert(codigo);
            continue;
        }
        const QString grupoExistente = achado.value(0).toString();
        if (grupoExistente != grupo) {
            // Refused with the code's first four characters and the names of both groups, before
            // any transaction starts.
            resultado.recusa = {QStringLiteral("000330"),
                                {codigo.left(4), GrupoTributo(3, grupo), GrupoTributo(3, grupoExistente)},
                                {}};
            return resultado;
        }
    }

    QSqlDatabase banco = Banco();
    if (!banco.transaction()) {
        resultado.recusa.texto = banco.lastError().text();
        return resultado;
    }
    QString erro;
    auto falha = [&]() {
        banco.rollback();
        resultado.recusa.texto = erro;
        return resultado;
    };
    // One prepared INSERT per table, built on first use and rebound for each of its rows.
    QHash<int, QSqlQuery> insercoes;
    int idDeclaracao = 0;
    int idDebito = 0;
    // Hold the last inserted declaration, debt and quota. The order LeCopiaSeguranca enforces puts
    // each credit line after its debt and each quota credit after its quota, so these are their
    // parents.
    int idQuota = 0;
    for (const RegistroCopia& registro : copia.registros) {
        const TabelaCopia& tabela = tabelas.at(registro.tabela - 1);
        // A code comes once for every debt that uses it: it goes in once, when it is new.
        if (registro.tabela == 14 && !codigosNovos.remove(registro.valores.value(colunaCodigo).toString()))
            continue;
        if (!insercoes.contains(registro.tabela)) {
            QStringList nomes;
            QStringList marcas;
            for (const ColunaCopia& coluna : tabela.colunas) {
                // Columns marked chavePropria are left to the database; the new key comes back
                // through lastInsertId.
                if (coluna.chavePropria)
                    continue;
                nomes << coluna.nome;
                marcas << QStringLiteral("?");
            }
            QSqlQuery insercao(banco);
            if (!insercao.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(tabela.nome, nomes.join(u','), marcas.join(u',')))) {
                erro = insercao.lastError().text();
                return falha();
            }
            insercoes.insert(registro.tabela, insercao);
        }
        // Progress is asked before each row; a refusal rolls back every row inserted so far.
        if (!avanca(registro.tabela)) {
            resultado.cancelada = true;
            return falha();
        }
        QSqlQuery& insercao = insercoes[registro.tabela];
        int indice = 0;
        // i indexes all columns, since the record holds one value per column. indice counts only
        // the bound ones, matching the placeholders.
        for (qsizetype i = 0; i < tabela.colunas.size(); ++i) {
            const ColunaCopia& coluna = tabela.colunas.at(i);
            if (coluna.chavePropria)
                continue;
            QVariant valor = registro.valores.at(i);
            // Parent keys are replaced by the new ids. When replacing declaration 42, every row
            // with In_Decla_Excluida gets 42, and the declaration row is marked as created by
            // restore.
            if (coluna.nome == u"id_declaracao")
                valor = idDeclaracao;
            else if (coluna.nome == u"id_debito")
                valor = idDebito;
            else if (coluna.nome == u"id_quota")
                valor = idQuota;
            else if (coluna.nome == u"In_Decla_Excluida")
                valor = idSubstituida;
            else if (coluna.nome == u"In_Operacao" && registro.tabela == 1)
                valor = EstadoOperacao::CriadaPorRestauracao;
            insercao.bindValue(indice++, valor);
        }
        if (!ExecutaInsercao(insercao, &erro))
            return falha();
        const int chave = insercao.lastInsertId().toInt();
        if (registro.tabela == 1)
            idDeclaracao = chave;
        else if (registro.tabela == 3)
            idDebito = chave;
        else if (registro.tabela == 10)
            idQuota = chave;
    }
    if (!banco.commit()) {
        erro = banco.lastError().text();
        return falha();
    }
    resultado.idNova = idDeclaracao;

    // The new declaration is whole: from here an interruption is finished at the next start.
    auto comando = [&](const QString& texto, int id) {
        ConsultaSQL c{texto, {}};
        c.vincula(QStringLiteral(":id"), id);
        return Executa(c).isActive();
    };
    // Second step: a plain restore clears both marks at once. A replacement only moves the new
    // declaration to state 2, so the old one is still present.
    banco.transaction();
    const bool concluida =
        idSubstituida == 0
            ? comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE id_declaracao = :id"),
                      idDeclaracao)
            : comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 2 WHERE id_declaracao = :id"), idDeclaracao);
    if (!concluida || !banco.commit()) {
        banco.rollback();
        // Still "being restored": the cleanup removes it and the old declaration stays.
        LimpaOperacoesPendentes();
        resultado.idNova = 0;
        resultado.recusa.texto = banco.lastError().text();
        return resultado;
    }
    // Progress step 15 signals each finished phase. Its answer is ignored, so the restore can no
    // longer be cancelled.
    avanca(15);
    // Third step: the old declaration is deleted and the new one's marks are cleared together, or
    // neither happens.
    if (idSubstituida != 0) {
        banco.transaction();
        if (comando(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id"), idSubstituida) &&
            comando(QStringLiteral("UPDATE DECLARACAO SET In_Operacao = 0, In_Decla_Excluida = 0 WHERE id_declaracao = :id"),
                    idDeclaracao) &&
            banco.commit()) {
        } else {
            banco.rollback();
            // The new declaration stands; the cleanup finishes the replacement.
            LimpaOperacoesPendentes();
        }
    }
    avanca(15);
    resultado.restaurada = true;
    return resultado;
}
