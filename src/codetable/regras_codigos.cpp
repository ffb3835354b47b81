/*
 * Implements the revenue-code table's rules over the TRIBUTO table. The checks return the first
 * refusal they find, and std::nullopt means the input is accepted, so callers test the optional
 * before storing. A lookup of DEBITO tells whether a code is in use. Each store goes through
 * EmTransacao, which opens a transaction on Banco(), runs the given steps, commits when they
 * succeed and otherwise rolls back with the reason in *erro. ExcluiCodigo repeats the in-use check
 * inside its own transaction, and its DELETE only matches kind-1 codes.
 */
#include "codetable/regras_codigos.h"

#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "validation/criticas_campos.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace {

// Builds a refusal by catalogue code. texto stays empty, limpaTudo is false, and the box defaults
// to the code box.
RecusaCodigo Recusa(const QString& mensagem, CampoCodigo campo = CampoCodigo::Codigo) {
    return {mensagem, {}, campo, false};
}

// The two codes tested here are refused both when a code is checked as new and when the fields are
// confirmed.
bool ProibidoSempre(const QString& codigo) {
    return codigo == u"1070" || codigo == u"2050";
}

// Runs a statement in a transaction of its own.
bool EmTransacao(const std::function<bool(QString*)>& passos, QString* erro) {
    QSqlDatabase banco = Banco();
    // If the transaction cannot begin, the steps never run.
    if (!banco.transaction()) {
        *erro = banco.lastError().text();
        return false;
    }
    // Because && short-circuits, commit is only attempted after the steps succeed.
    if (passos(erro) && banco.commit())
        return true;
    // A reason the steps already wrote is kept. Only an empty *erro is filled from the database's
    // last error, for example after a failed commit.
    if (erro->isEmpty())
        *erro = banco.lastError().text();
    banco.rollback();
    return false;
}

// Overload with an error out-parameter. A query that is not active after running counts as failed,
// and its error text goes to *erro.
bool Executa(const ConsultaSQL& comando, QString* erro) {
    QSqlQuery consulta = Executa(comando);
    if (consulta.isActive())
        return true;
    *erro = consulta.lastError().text();
    return false;
}

} // namespace

// Trims In_VYR and reads it as an integer. Kind 1 allows everything, 2 allows adding and changing,
// and 3 allows adding only. Any other text, including text that is not a number (toInt gives 0),
// yields nothing.
std::optional<PermissoesCodigo> PermissoesDoTipo(const QString& inVYR) {
    switch (inVYR.trimmed().toInt()) {
    case 1:
        return PermissoesCodigo{true, true, true, true};
    case 2:
        return PermissoesCodigo{true, true, false, false};
    case 3:
        return PermissoesCodigo{true, false, false, false};
    default:
        return std::nullopt;
    }
}

std::optional<RecusaCodigo> ConfereCodigoNovo(const QString& codigoInformado, const QString& variacao,
                                              const QString& grupo) {
    const QString codigo = codigoInformado.trimmed();
    // An empty code is not refused here; ConfereCamposAusentes reports it as missing.
    if (codigo.isEmpty())
        return std::nullopt;
    // The rules are tested in order, so the first failure decides. For example, "12" is refused on
    // length before CriticaDigitoReceita is ever called.
    if (codigo == u"0000" || codigo.size() < 4 || !CriticaDigitoReceita(codigo))
        return Recusa(QStringLiteral("000470"));
    // A variation is optional here, but one that is given needs at least two characters after
    // trimming. A lone "5" is refused on the variation box.
    if (!variacao.trimmed().isEmpty() && variacao.trimmed().size() < 2)
        return Recusa(QStringLiteral("000445"), CampoCodigo::Variacao);
    if (ProibidoSempre(codigo))
        return Recusa(QStringLiteral("000440"));

    // Fetches the lowest stored code whose first four characters equal the given code. If no row
    // matches, the code starts a new family and is accepted.
    ConsultaSQL consulta{QStringLiteral("SELECT Co_Receita, In_Grupo_Tributo, In_VYR FROM TRIBUTO WHERE "
                                        "substr(trim(Co_Receita), 1, 4) = :codigo ORDER BY Co_Receita LIMIT 1"),
                         {}};
    consulta.vincula(QStringLiteral(":codigo"), codigo);
    QSqlQuery primeira = Executa(consulta);
    if (!primeira.next())
        return std::nullopt;
    // Column 2 is In_VYR. A family whose first member is of kind 3 cannot take new codes.
    if (primeira.value(2).toString().trimmed() == u"3") {
        const QString existente = primeira.value(0).toString().trimmed();
        return Recusa(existente == u"8205" || existente == u"8002" ? QStringLiteral("000420") : QStringLiteral("000500"));
    }
    // Column 1 is In_Grupo_Tributo, compared untrimmed with the selected group. A family that
    // belongs to another group is refused.
    if (primeira.value(1).toString() != grupo)
        return Recusa(QStringLiteral("000520"));
    // Without a variation only the family can be checked; the exact-code lookup waits until one is
    // typed.
    if (variacao.trimmed().isEmpty())
        return std::nullopt;
    ConsultaSQL existe{QStringLiteral("SELECT 1 FROM TRIBUTO WHERE Co_Receita = :receita"), {}};
    // The stored code is the four-character code followed directly by the trimmed variation.
    existe.vincula(QStringLiteral(":receita"), codigo + variacao.trimmed());
    if (Executa(existe).next())
        return RecusaCodigo{QStringLiteral("000510"), {}, CampoCodigo::Codigo, true};
    return std::nullopt;
}

std::optional<RecusaCodigo> ConfereCamposAusentes(const QString& codigo, const QString& variacao,
                                                  const QString& periodicidade, const QString& denominacao,
                                                  bool incluindo) {
    // Missing-field refusals carry their own text and leave mensagem empty.
    auto ausente = [](const QString& nome, CampoCodigo campo) {
        return RecusaCodigo{{}, nome + QStringLiteral(" ausente"), campo, false};
    };
    if (codigo.trimmed().isEmpty())
        return ausente(QStringLiteral("Código de Receita"), CampoCodigo::Codigo);
    if (variacao.trimmed().isEmpty())
        return ausente(QStringLiteral("Variação"), CampoCodigo::Variacao);
    // Periodicidade is tested without trimming, unlike the other three fields.
    if (periodicidade.isEmpty())
        return ausente(QStringLiteral("Periodicidade"), CampoCodigo::Periodicidade);
    if (denominacao.trimmed().isEmpty())
        return ausente(QStringLiteral("Denominação"), CampoCodigo::Denominacao);
    // This test only applies when adding. The trimmed code is looked for inside the text that
    // holds the two codes.
    if (incluindo && QStringLiteral("8002 8205").contains(codigo.trimmed()))
        return Recusa(QStringLiteral("000420"));
    if (ProibidoSempre(codigo.trimmed()))
        return Recusa(QStringLiteral("000440"));
    return std::nullopt;
}

std::optional<RecusaCodigo> ConfereDenominacao(const QString& denominacao) {
    // An empty name is left to ConfereCamposAusentes.
    if (denominacao.isEmpty())
        return std::nullopt;
    // Blanks do not count, wherever they are.
    if (QString(denominacao).remove(u' ').size() < 3)
        return Recusa(QStringLiteral("000530"), CampoCodigo::Denominacao);
    // A name that TipoConteudo classes as digits alone is refused.
    if (TipoConteudo(denominacao) == ClasseConteudo::Digitos)
        return Recusa(QStringLiteral("000540"), CampoCodigo::Denominacao);
    return std::nullopt;
}

bool CodigoEmUso(const QString& coReceita) {
    // Any matching DEBITO row is enough; LIMIT 1 stops at the first.
    ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM DEBITO WHERE Co_Receita = :receita LIMIT 1"), {}};
    consulta.vincula(QStringLiteral(":receita"), coReceita);
    return Executa(consulta).next();
}

QString TextoExclusaoNegada() {
    return QStringLiteral("Exclusão não permitida.\nJá consta Débito/Quota com este código em pelo menos uma declaração.");
}

bool IncluiCodigo(const QString& coReceita, const QString& denominacao, const QString& grupo,
                  const QString& periodicidade, QString* erro) {
    return EmTransacao(
        [&](QString* e) {
            // New codes are always stored as kind '1', the only kind ExcluiCodigo deletes. The
            // sigla column gets GrupoTributo(4, grupo), trimmed.
            ConsultaSQL comando{QStringLiteral("INSERT INTO TRIBUTO (Co_Receita, No_Receita, In_Grupo_Tributo, "
                                               "In_Periodicidade, In_VYR, co_grupo_tributo) VALUES (:receita, :nome, "
                                               ":grupo, :periodicidade, '1', :sigla)"),
                                {}};
            comando.vincula(QStringLiteral(":receita"), coReceita)
                .vincula(QStringLiteral(":nome"), denominacao.trimmed())
                .vincula(QStringLiteral(":grupo"), grupo)
                .vincula(QStringLiteral(":periodicidade"), periodicidade)
                .vincula(QStringLiteral(":sigla"), GrupoTributo(4, grupo).trimmed());
            return Executa(comando, e);
        },
        erro);
}

bool AlteraCodigo(const QString& coReceita, const QString& periodicidade, const std::optional<QString>& denominacao,
                  QString* erro) {
    return EmTransacao(
        [&](QString* e) {
            // With a name, the UPDATE also refreshes co_grupo_tributo from TRIBUTO_GRUPO for the
            // row's own group. Without one, only the periodicity changes.
            ConsultaSQL comando{denominacao ? QStringLiteral("UPDATE TRIBUTO SET In_Periodicidade = :periodicidade, "
                                                             "No_Receita = :nome, co_grupo_tributo = (SELECT "
                                                             "trim(Co_Grupo_Tributo) FROM TRIBUTO_GRUPO g WHERE "
                                                             "g.In_Grupo_Tributo = TRIBUTO.In_Grupo_Tributo) WHERE "
                                                             "Co_Receita = :receita")
                                            : QStringLiteral("UPDATE TRIBUTO SET In_Periodicidade = :periodicidade "
                                                             "WHERE Co_Receita = :receita"),
                                {}};
            comando.vincula(QStringLiteral(":periodicidade"), periodicidade).vincula(QStringLiteral(":receita"), coReceita);
            // :nome is bound only when the chosen statement contains that placeholder.
            if (denominacao)
                comando.vincula(QStringLiteral(":nome"), denominacao->trimmed());
            return Executa(comando, e);
        },
        erro);
}

bool ExcluiCodigo(const QString& coReceita, bool* emUso, QString* erro) {
    *emUso = false;
    return EmTransacao(
        [&](QString*) {
            // Checked again here: a debt may have taken the code since the screen looked.
            if (CodigoEmUso(coReceita)) {
                *emUso = true;
                // Returning false with *erro still empty makes EmTransacao fill it from the
                // database's last error and roll back.
                return false;
            }
            // The In_VYR = '1' condition leaves supplied codes untouched. A statement that matches
            // no row still leaves the query active, so it counts as success.
            ConsultaSQL comando{QStringLiteral("DELETE FROM TRIBUTO WHERE Co_Receita = :receita AND In_VYR = '1'"), {}};
            comando.vincula(QStringLiteral(":receita"), coReceita);
            return Executa(comando, erro);
        },
        erro);
}
