/*
 * Builds and runs the SQL that sheets and screens read: counters, one-value lookups in code
 * tables, column sums, and ConsultaSQL builders for record sources. Single values come through
 * PrimeiraLinhaPreparada, multi-row reads through Executa, and builders only return text with
 * bound values for a caller to run, for example through VinculaModelo. Table and column names are
 * pasted into the text, so callers' names are checked with IdentificadorValido or matched against
 * fixed names first, and values are bound as named parameters. Several functions read the current
 * declaration, debt or quota through RegDeclaracao, RegDebito and RegQuota, so those must be set
 * before the call.
 */
#include "store/consultas.h"

#include "store/banco.h"
#include "store/records.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// A text with no values yet; callers add them with vincula, which returns the same ConsultaSQL so
// calls chain.
ConsultaSQL Consulta(const QString& texto) { return {texto, {}}; }

// First value of a one-column query, or the empty text.
QString PrimeiroValor(const ConsultaSQL& consulta) {
    // Both a query with no row and one that fails give the empty text, so callers cannot tell them
    // apart.
    const std::optional<QSqlRecord> linha = PrimeiraLinhaPreparada(consulta);
    return linha ? linha->value(0).toString() : QString();
}

int Conta(const ConsultaSQL& consulta) {
    // COUNT(*) returns a row whenever the query runs, so 0 here means either no matching rows or a
    // failed query.
    const std::optional<QSqlRecord> linha = PrimeiraLinhaPreparada(consulta);
    return linha ? linha->value(0).toInt() : 0;
}

QString NomePorCodigo(const QString& tabela, const QString& colunaNome, const QString& colunaCodigo,
                      const QString& codigo) {
    // The table and the two column names are pasted into the text without a check; every caller in
    // this file passes fixed literals, and only the code is bound.
    return PrimeiroValor(Consulta(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :codigo")
                                      .arg(colunaNome, tabela, colunaCodigo))
                             .vincula(QStringLiteral(":codigo"), codigo));
}

// Debts are listed in this column order. It is used bare when DEBITO is read alone, and prefixed
// when it is joined with TRIBUTO_GRUPO, which also has In_Grupo_Tributo.
const QString OrdemDebitos = QStringLiteral(
    "In_Tipo, In_Grupo_Tributo, nu_CNPJ_Estabelecimento, Nu_CNPJ_Incorporacao, Co_Receita, "
    "In_Ano_Apuracao, In_Trimestre_Apuracao, In_Mes_Apuracao, In_Dia_Apuracao, Nu_Qtd_Quotas");

QString OrdemDebitosComPrefixo() {
    // Relies on the list being separated by exactly ", ", so "In_Tipo, In_Grupo_Tributo" becomes
    // "debito.In_Tipo, debito.In_Grupo_Tributo". SQLite matches the lower-case prefix to DEBITO
    // because table names are case-insensitive.
    QStringList colunas = OrdemDebitos.split(QStringLiteral(", "));
    for (QString& coluna : colunas)
        coluna.prepend(QStringLiteral("debito."));
    return colunas.join(QStringLiteral(", "));
}

// Listing order of the credit tables and of QUOTA; the quota-level credit tables use the
// order of their debt-level counterpart.
const QHash<QString, QString>& OrdensCredito() {
    // Keys are upper case because MontaSQLFicha looks them up with the upper-cased table name; the
    // QUOTA_ tables borrow three of these entries through their counterpart's name.
    static const QHash<QString, QString> ordens = {
        {QStringLiteral("PAGAMENTO_COM_DARF"),
         QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, DV_Invertida, Nu_Referencia, "
                        "Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, In_Seq_Reg")},
        {QStringLiteral("COMPENSACAO_COM_DARF"),
         QStringLiteral("In_Tipo_processo DESC, Va_Compensado_Debito DESC, Nu_CPF_CNPJ_DARF, "
                        "PA_Invertido, Co_Receita, Nu_Processo, In_Seq_Reg")},
        {QStringLiteral("COMPENSACAO_SEM_DARF"),
         QStringLiteral("In_Origem_Credito_Ordem, Va_Compensado_Debito DESC, "
                        "In_Tipo_processo DESC, Nu_Processo, In_Seq_Reg")},
        {QStringLiteral("DEDUCAO_COM_DARF"),
         QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, Da_Vencimento, Nu_Referencia, "
                        "Va_Principal, Va_Deducao_Debito, In_Seq_Reg")},
        {QStringLiteral("SUSPENSAO"),
         QStringLiteral("Va_Suspenso_Debito DESC, In_Motivo_Suspensao_Ordem, In_Tipo_Suspensao, "
                        "Nu_Processo, In_Seq_Reg")},
        {QStringLiteral("PARCELAMENTO_FORMALIZADO"), QStringLiteral("Nu_Processo, Va_Parcelado_Debito")},
        {QStringLiteral("QUOTA"), QStringLiteral("Nu_Quota")},
    };
    return ordens;
}

ConsultaSQL PorIdentificador(const QString& tabela, const QString& coluna, int identificador,
                             const QString& ordem = {}) {
    // The table, the column and any ordem are pasted as given, and only the identifier is bound;
    // the callers either check the table first or pass names from fixed sets.
    QString texto = QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(tabela, coluna);
    if (!ordem.isEmpty())
        texto += QStringLiteral(" ORDER BY ") + ordem;
    return Consulta(texto).vincula(QStringLiteral(":id"), identificador);
}

} // namespace

// Counters ------------------------------------------------------------------------------

int ContaDeclaracoes() {
    return Conta(Consulta(QStringLiteral(
        "SELECT COUNT(*) FROM DECLARACAO WHERE In_Operacao = 0 AND In_Decla_Excluida = 0")));
}

int ContaQuotas() {
    // The debt id is read at call time, so the count follows whichever debt is current then.
    return Conta(Consulta(QStringLiteral("SELECT COUNT(*) FROM QUOTA WHERE id_debito = :id"))
                     .vincula(QStringLiteral(":id"), RegDebito()->idDebito));
}

std::array<int, 12>& DebitosPorGrupo() {
    // A single array, zeroed once and shared through the returned reference; it keeps the last
    // counts until ContaDebitosPorGrupo runs again.
    static std::array<int, 12> contadores{};
    return contadores;
}

void ContaDebitosPorGrupo() {
    std::array<int, 12>& contadores = DebitosPorGrupo();
    // Clearing first means a group with no debts in this declaration reads 0 instead of keeping
    // the previous declaration's count.
    contadores.fill(0);
    QSqlQuery resultado = Executa(
        Consulta(QStringLiteral("SELECT In_Grupo_Tributo, COUNT(*) FROM DEBITO "
                                "WHERE id_declaracao = :id AND In_Tipo = '1' "
                                "GROUP BY In_Grupo_Tributo"))
            .vincula(QStringLiteral(":id"), RegDeclaracao()->id));
    while (resultado.next()) {
        bool ok = false;
        // Only two-character codes from 1 to 12 are kept: "03" gives 3 and goes to index 2, while
        // "3" (length 1), "13" (out of range) and non-numeric text are skipped.
        const int grupo = resultado.value(0).toString().toInt(&ok);
        if (ok && grupo >= 1 && grupo <= 12 && resultado.value(0).toString().size() == 2)
            contadores[grupo - 1] = resultado.value(1).toInt();
    }
}

// Lookups -------------------------------------------------------------------------------

QString NomeQualificacao(const QString& codigo) {
    // Each of these lookups is NomePorCodigo with a fixed table and columns, returning the name of
    // the first matching row or the empty text.
    return NomePorCodigo(QStringLiteral("CB_QUALIFICACAO"), QStringLiteral("No_Qualificacao"),
                         QStringLiteral("In_Qualificacao"), codigo);
}

QString NomeFormaTributacao(const QString& codigo) {
    return NomePorCodigo(QStringLiteral("CB_FORMA_TRIBUTACAO"), QStringLiteral("No_Tributacao"),
                         QStringLiteral("In_Tributacao"), codigo);
}

QString NomeTipoProcesso(const QString& codigo) {
    return NomePorCodigo(QStringLiteral("CB_TIPO_PROCESSO"), QStringLiteral("No_Tipo"),
                         QStringLiteral("In_Tipo"), codigo);
}

QString NomeMotivoSuspensao(const QString& codigo) {
    return NomePorCodigo(QStringLiteral("CB_MOTIVO_SUSPENSAO"), QStringLiteral("No_Tipo"),
                         QStringLiteral("In_Tipo"), codigo);
}

QString NomeOrigemCredito(const QString& codigo) {
    return NomePorCodigo(QStringLiteral("CB_ORIGEM_CREDITO"), QStringLiteral("No_Origem"),
                         QStringLiteral("In_Origem"), codigo);
}

QString NomeMedidaJudicial(const QString& codigo) {
    return NomePorCodigo(QStringLiteral("CB_MEDIDA_JUDICIAL"), QStringLiteral("No_Medida"),
                         QStringLiteral("In_Medida"), codigo);
}

QString NomePasta(const QString& numero) {
    return NomePorCodigo(QStringLiteral("DIC_PASTAS"), QStringLiteral("No_Pasta"),
                         QStringLiteral("Nu_Pasta"), numero);
}

QString TituloImpressaoFicha(const QString& numero) {
    return NomePorCodigo(QStringLiteral("DIC_FICHAS"), QStringLiteral("No_Descricao_Impressao"),
                         QStringLiteral("Nu_Ficha"), numero);
}

QString PeriodicidadeReceita(const QString& receita) {
    // The stored value is trimmed, so surrounding spaces never reach the caller.
    return NomePorCodigo(QStringLiteral("TRIBUTO"), QStringLiteral("In_Periodicidade"),
                         QStringLiteral("Co_Receita"), receita)
        .trimmed();
}

QString TrimestreDoMes(const QString& mes) {
    // The one value bound under :mes is compared with both the month number and the month name,
    // and the first matching row is returned.
    return PrimeiroValor(Consulta(QStringLiteral("SELECT In_Trimestre FROM CB_PAMES "
                                                 "WHERE In_Mes = :mes OR No_NoMes = :mes"))
                             .vincula(QStringLiteral(":mes"), mes));
}

QString PrimeiraQuota() {
    // The ORDER BY makes the first row the lowest Nu_Quota of the current debt; a debt with no
    // quotas gives the empty text.
    return PrimeiroValor(Consulta(QStringLiteral("SELECT Nu_Quota FROM QUOTA WHERE id_debito = :id "
                                                 "ORDER BY Nu_Quota"))
                             .vincula(QStringLiteral(":id"), RegDebito()->idDebito));
}

QString NomeSituacao(const QString& codigo, int variante) {
    static const QStringList codigos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                        QStringLiteral("6")};
    // Only "0" to "6", after trimming, reach the database: " 3 " is looked up as "3", while "7" or
    // an empty code returns empty without a query.
    if (!codigos.contains(codigo.trimmed()))
        return {};
    // Any variant other than 2, including 0 or 3, reads No_Situacao.
    const QString coluna = variante == 2 ? QStringLiteral("No_Situacao_ArqGer")
                                         : QStringLiteral("No_Situacao");
    return NomePorCodigo(QStringLiteral("CB_SITUACAO"), coluna, QStringLiteral("In_Situacao"),
                         codigo.trimmed())
        .trimmed();
}

QString GrupoTributo(int variante, const QString& inGrupo, const QString& coGrupo,
                     const QString& noGrupo) {
    // Each variant picks the column to return and the condition to test. The query is skipped when
    // every identification that variant tests is blank after trimming, although the values are
    // bound untrimmed.
    QString resultado;
    QString condicao;
    switch (variante) {
    case 1:
        if (inGrupo.trimmed().isEmpty() && noGrupo.trimmed().isEmpty())
            return {};
        resultado = QStringLiteral("Co_Grupo_Tributo");
        condicao = QStringLiteral("In_Grupo_Tributo = :in OR No_Grupo_Tributo = :no");
        break;
    case 2:
        if (coGrupo.trimmed().isEmpty() && noGrupo.trimmed().isEmpty())
            return {};
        resultado = QStringLiteral("In_Grupo_Tributo");
        condicao = QStringLiteral("Co_Grupo_Tributo = :co OR No_Grupo_Tributo = :no");
        break;
    case 3:
        if (coGrupo.trimmed().isEmpty() && inGrupo.trimmed().isEmpty())
            return {};
        resultado = QStringLiteral("No_Grupo_Tributo");
        condicao = QStringLiteral("Co_Grupo_Tributo = :co OR In_Grupo_Tributo = :in");
        break;
    case 4:
        if (inGrupo.trimmed().isEmpty())
            return {};
        resultado = QStringLiteral("Co_Grupo_Tributo");
        condicao = QStringLiteral("In_Grupo_Tributo = :in");
        break;
    default:
        return {};
    }
    // Both pieces pasted here come from the fixed strings above; the caller's values only go in as
    // bound parameters.
    ConsultaSQL consulta = Consulta(
        QStringLiteral("SELECT %1 FROM TRIBUTO_GRUPO WHERE %2").arg(resultado, condicao));
    // Only the placeholders that the chosen condition names are bound; variant 4, for example,
    // binds just :in.
    if (condicao.contains(QStringLiteral(":in")))
        consulta.vincula(QStringLiteral(":in"), inGrupo);
    if (condicao.contains(QStringLiteral(":co")))
        consulta.vincula(QStringLiteral(":co"), coGrupo);
    if (condicao.contains(QStringLiteral(":no")))
        consulta.vincula(QStringLiteral(":no"), noGrupo);
    return PrimeiroValor(consulta);
}

QString ValorColuna(const QString& tabela, const QString& coluna, const ConsultaSQL& condicao,
                    bool aparado) {
    // The names are checked because they are pasted; the caller's condition text goes after WHERE
    // as written.
    if (!IdentificadorValido(tabela) || !IdentificadorValido(coluna))
        return {};
    // Copying the condition keeps its parameters, so only the text is replaced before the query
    // runs.
    ConsultaSQL consulta = condicao;
    consulta.texto = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(coluna, tabela, condicao.texto);
    const QString valor = PrimeiroValor(consulta);
    return aparado ? valor.trimmed() : valor;
}

// Sums ----------------------------------------------------------------------------------

Moeda SomaColunas(const QString& tabela, const QStringList& colunas, int idDebito,
                  const QString& tipo) {
    // An empty column list or any invalid name returns Moeda{} without a query.
    if (!IdentificadorValido(tabela) || colunas.isEmpty())
        return {};
    QStringList termos;
    for (const QString& coluna : colunas) {
        if (!IdentificadorValido(coluna))
            return {};
        // COALESCE makes a NULL column count as 0 in its row, so Va_Principal 10 with Va_Multa
        // NULL adds 10 instead of making the row's term NULL.
        termos << QStringLiteral("COALESCE(%1, 0)").arg(coluna);
    }
    QString texto = QStringLiteral("SELECT SUM(%1) FROM %2 WHERE id_debito = :id")
                        .arg(termos.join(QStringLiteral(" + ")), tabela);
    ConsultaSQL consulta = Consulta(texto).vincula(QStringLiteral(":id"), idDebito);
    // The type filter is appended after the id condition, so it joins with AND.
    if (!tipo.isEmpty()) {
        consulta.texto += QStringLiteral(" AND In_Tipo = :tipo");
        consulta.vincula(QStringLiteral(":tipo"), tipo);
    }
    QSqlQuery resultado = Executa(consulta);
    // A failed query has no row and gives Moeda{}; otherwise the SUM value, which may be NULL when
    // no rows match, is passed to Moeda::deVariant.
    return resultado.next() ? Moeda::deVariant(resultado.value(0)) : Moeda{};
}

// Query builders ------------------------------------------------------------------------

ConsultaSQL SQLDebitosDaDeclaracao(int idDeclaracao) {
    return Consulta(QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id ORDER BY ") + OrdemDebitos)
        .vincula(QStringLiteral(":id"), idDeclaracao);
}

ConsultaSQL MontaSQLFicha(const QString& tabela, int identificador, const QString& tipoDebito,
                          const QString& opcao, const QString& chave) {
    // Names are compared upper-cased, so "debito" and "DEBITO" pick the same case; where the name
    // is pasted, it is this upper-cased form.
    const QString nome = tabela.toUpper();

    if (nome == QStringLiteral("DECLARACAO")) {
        // The declaration with its representative row: one row per declaration.
        return Consulta(QStringLiteral(
                            "SELECT DECLARACAO.*, REPRESENTANTE_RESPONSAVEL_1.* FROM DECLARACAO "
                            "INNER JOIN REPRESENTANTE_RESPONSAVEL AS REPRESENTANTE_RESPONSAVEL_1 "
                            "ON DECLARACAO.id_declaracao = REPRESENTANTE_RESPONSAVEL_1.id_declaracao "
                            "WHERE DECLARACAO.id_declaracao = :id"))
            .vincula(QStringLiteral(":id"), identificador);
    }
    // TRIBUTO is selected by chave, and identificador is not used.
    if (nome == QStringLiteral("TRIBUTO"))
        return Consulta(QStringLiteral("SELECT * FROM TRIBUTO WHERE Co_Receita = :chave"))
            .vincula(QStringLiteral(":chave"), chave);
    if (nome == QStringLiteral("REPRESENTANTE_RESPONSAVEL"))
        return PorIdentificador(nome, QStringLiteral("id_declaracao"), identificador);

    if (nome == QStringLiteral("DEBITO")) {
        const QString tipo = tipoDebito.trimmed();
        // With no opcao, the inner join adds the group's code and name; a debt whose
        // In_Grupo_tributo has no row in TRIBUTO_GRUPO is left out.
        if (opcao.isEmpty()) {
            ConsultaSQL consulta = Consulta(QStringLiteral(
                "SELECT DEBITO.*, TRIBUTO_GRUPO.Co_Grupo_Tributo, TRIBUTO_GRUPO.No_Grupo_Tributo "
                "FROM DEBITO INNER JOIN TRIBUTO_GRUPO "
                "ON DEBITO.In_Grupo_tributo = TRIBUTO_GRUPO.In_Grupo_Tributo "
                "WHERE id_declaracao = :id"));
            consulta.vincula(QStringLiteral(":id"), identificador);
            // The type filter is added only when the trimmed type is non-empty, so a blank type
            // lists every type.
            if (!tipo.isEmpty()) {
                consulta.texto += QStringLiteral(" AND In_Tipo = :tipo");
                consulta.vincula(QStringLiteral(":tipo"), tipo);
            }
            // The prefixed order is needed here because In_Grupo_Tributo exists in both joined
            // tables.
            consulta.texto += QStringLiteral(" ORDER BY ") + OrdemDebitosComPrefixo();
            return consulta;
        }
        // VP and CVQ always filter on In_Tipo and bind tipoDebito as passed, without trimming; an
        // empty type then matches only rows whose In_Tipo equals the empty text.
        if (opcao == QStringLiteral("VP") || opcao == QStringLiteral("CVQ")) {
            ConsultaSQL consulta = Consulta(QStringLiteral("SELECT * FROM DEBITO WHERE id_declaracao = :id"));
            consulta.vincula(QStringLiteral(":id"), identificador);
            if (opcao == QStringLiteral("CVQ")) {
                consulta.texto += QStringLiteral(" AND id_debito = :debito");
                // CVQ narrows the result to the current debt, so RegDebito must be set.
                consulta.vincula(QStringLiteral(":debito"), RegDebito()->idDebito);
            }
            consulta.texto += QStringLiteral(" AND In_Tipo = :tipo ORDER BY ") + OrdemDebitos;
            consulta.vincula(QStringLiteral(":tipo"), tipoDebito);
            return consulta;
        }
        // Any other opcao for DEBITO gives an empty ConsultaSQL, which Executa and VinculaModelo
        // do not run.
        return {};
    }

    // Credit tables and QUOTA are read by id_debito in their listing order from OrdensCredito.
    if (OrdensCredito().contains(nome))
        return PorIdentificador(nome, QStringLiteral("id_debito"), identificador,
                                OrdensCredito().value(nome));
    // A QUOTA_ table is read by id_quota in its counterpart's order: QUOTA_PAGAMENTO_COM_DARF uses
    // the order of PAGAMENTO_COM_DARF. mid(6) drops the "QUOTA_" prefix, and any other counterpart
    // gives the empty result.
    if (nome.startsWith(QStringLiteral("QUOTA_"))) {
        const QString contraparte = nome.mid(6);
        if (contraparte == QStringLiteral("PAGAMENTO_COM_DARF") ||
            contraparte == QStringLiteral("COMPENSACAO_COM_DARF") ||
            contraparte == QStringLiteral("COMPENSACAO_SEM_DARF"))
            return PorIdentificador(nome, QStringLiteral("id_quota"), identificador,
                                    OrdensCredito().value(contraparte));
        return {};
    }

    if (nome == QStringLiteral("DIC_FICHAS"))
        return Consulta(QStringLiteral("SELECT * FROM DIC_FICHAS ORDER BY Nu_Ficha"));

    static const QHash<QString, QString> colunasChave = {
        {QStringLiteral("CB_NATUREZA_JURIDICA"), QStringLiteral("Co_Natureza_Juridica")},
        {QStringLiteral("CB_ATIVIDADE_ECONOMICA"), QStringLiteral("Co_Atividade")},
        {QStringLiteral("CB_UF"), QStringLiteral("Co_Uf")},
    };
    // For these three tables, no opcao lists every row and "IMP" selects by the key column; any
    // other opcao falls through to the empty result.
    if (colunasChave.contains(nome)) {
        if (opcao.isEmpty())
            return Consulta(QStringLiteral("SELECT * FROM ") + nome);
        if (opcao == QStringLiteral("IMP"))
            return Consulta(QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave")
                                .arg(nome, colunasChave.value(nome)))
                .vincula(QStringLiteral(":chave"), chave);
    }
    return {};
}

ConsultaSQL SQLRegistrosDebitoCorrente(const QString& tabela) {
    // Each of these three builders checks the name, then filters by the id of the current debt,
    // quota or declaration at call time.
    if (!IdentificadorValido(tabela))
        return {};
    return PorIdentificador(tabela, QStringLiteral("id_debito"), RegDebito()->idDebito);
}

ConsultaSQL SQLRegistrosQuotaCorrente(const QString& tabela) {
    if (!IdentificadorValido(tabela))
        return {};
    return PorIdentificador(tabela, QStringLiteral("id_quota"), RegQuota()->idQuota);
}

ConsultaSQL SQLRegistrosDeclaracaoCorrente(const QString& tabela) {
    if (!IdentificadorValido(tabela))
        return {};
    return PorIdentificador(tabela, QStringLiteral("id_declaracao"), RegDeclaracao()->id);
}

ConsultaSQL SQLReceitasDoGrupo(const QString& tabela, const QString& grupo) {
    if (!IdentificadorValido(tabela))
        return {};
    // The group is bound, and the rows are ordered by Co_Receita.
    return Consulta(QStringLiteral("SELECT * FROM %1 WHERE In_Grupo_Tributo = :grupo ORDER BY Co_Receita")
                        .arg(tabela))
        .vincula(QStringLiteral(":grupo"), grupo);
}

ConsultaSQL SQLTabelaEscolha(const QString& tabela, const QString& opcao, const QString& clausula) {
    if (!IdentificadorValido(tabela))
        return {};
    const QString nome = tabela.toUpper();
    // Four tables have fixed orders and ignore clausula; CB_PAMES with "NOVA" leaves out month
    // "00".
    if (nome == QStringLiteral("CB_UF"))
        return Consulta(QStringLiteral("SELECT * FROM CB_UF ORDER BY Co_Uf"));
    if (nome == QStringLiteral("CB_ORIGEM_CREDITO") || nome == QStringLiteral("CB_QUALIFICACAO") ||
        nome == QStringLiteral("CB_MOTIVO_SUSPENSAO"))
        return Consulta(QStringLiteral("SELECT * FROM %1 ORDER BY In_Ordem").arg(nome));
    if (nome == QStringLiteral("CB_PAMES"))
        return Consulta(opcao == QStringLiteral("NOVA")
                            ? QStringLiteral("SELECT * FROM CB_PAMES WHERE In_Mes <> '00'")
                            : QStringLiteral("SELECT * FROM CB_PAMES"));
    // Any other table keeps the caller's spelling, and clausula is appended verbatim, so it must
    // start with its own leading space.
    return Consulta(QStringLiteral("SELECT * FROM ") + tabela + clausula);
}

ConsultaSQL SQLTiposProcesso(const QString& tabela, int filtro) {
    if (!IdentificadorValido(tabela))
        return {};
    // Filters 1 to 4 exclude fixed In_Tipo codes; any other value, 0 included, lists every row by
    // In_Ordem.
    static const QHash<int, QString> filtros = {
        {1, QStringLiteral(" WHERE In_Tipo <> '0'")},
        {2, QStringLiteral(" WHERE In_Tipo <> '0' AND In_Tipo <> '4'")},
        {3, QStringLiteral(" WHERE In_Tipo <> '2' ORDER BY In_Ordem")},
        {4, QStringLiteral(" WHERE In_Tipo <> '0' AND In_Tipo <> '2' AND In_Tipo <> '4'")},
    };
    return Consulta(QStringLiteral("SELECT * FROM ") + tabela +
                    filtros.value(filtro, QStringLiteral(" ORDER BY In_Ordem")));
}

bool VinculaModelo(QSqlQueryModel& modelo, const ConsultaSQL& consulta) {
    QSqlQuery query(Banco());
    if (consulta.vazia() || !query.prepare(consulta.texto))
        return false;
    // Every parameter is bound by its name, positional ones included.
    for (const auto& [nome, valor] : consulta.parametros)
        query.bindValue(nome, valor);
    if (!query.exec())
        return false;
    // The executed query is moved into the model, which owns it from here on.
    modelo.setQuery(std::move(query));
    // Every row is fetched now, because the model otherwise loads rows in batches and reports only
    // the rows it has loaded so far.
    while (modelo.canFetchMore())
        modelo.fetchMore();
    // A fetch can fail after exec succeeded, so the model's last error decides the result.
    return !modelo.lastError().isValid();
}
