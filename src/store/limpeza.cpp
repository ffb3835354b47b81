#include "store/limpeza.h"

#include "base/programa.h"
#include "store/banco.h"
#include "store/consulta_sql.h"

#include <QList>
#include <QSqlQuery>

namespace {

struct LinhaPendente {
    int id = 0;
    int excluida = 0;
};

QList<LinhaPendente> LinhasNoEstado(const QString& condicao) {
    QList<LinhaPendente> linhas;
    QSqlQuery consulta = Executa({QStringLiteral("SELECT id_declaracao, In_Decla_Excluida FROM "
                                                 "DECLARACAO WHERE ") + condicao, {}});
    while (consulta.next())
        linhas.append({consulta.value(0).toInt(), consulta.value(1).toInt()});
    return linhas;
}

bool ExecutaComando(const QString& texto, int id) {
    ConsultaSQL comando{texto, {}};
    comando.vincula(QStringLiteral(":id"), id);
    return Executa(comando).isActive();
}

bool ExisteDeclaracao(int id) {
    ConsultaSQL consulta{QStringLiteral("SELECT 1 FROM DECLARACAO WHERE id_declaracao = :id"), {}};
    consulta.vincula(QStringLiteral(":id"), id);
    QSqlQuery resultado = Executa(consulta);
    return resultado.next();
}

bool ApagaDeclaracao(int id) {
    return ExecutaComando(QStringLiteral("DELETE FROM Chaves_TXT WHERE Id_Declaracao = :id"), id) &&
           ExecutaComando(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id"), id);
}

// Runs the steps of one row in a transaction, so that a row is either wholly handled or
// left for the next start-up.
template <typename Passos>
void EmTransacao(Passos passos) {
    QSqlDatabase banco = Banco();
    banco.transaction();
    if (passos())
        banco.commit();
    else
        banco.rollback();
}

bool Desmarca(int idSubstituta) {
    ConsultaSQL comando{QStringLiteral(
        "UPDATE DECLARACAO SET In_Decla_Excluida = 0, In_Operacao = 0 WHERE id_declaracao = "
        "(SELECT id_declaracao FROM DECLARACAO WHERE In_Decla_Excluida = :id "
        "ORDER BY id_declaracao LIMIT 1)"), {}};
    comando.vincula(QStringLiteral(":id"), idSubstituta);
    return Executa(comando).isActive();
}

} // namespace

void LimpaOperacoesPendentes() {
    RegistraRotina(QStringLiteral("LimpaOperacoesPendentes"));
    if (!BancoAberto())
        return;

    // 1. A declaration marked for replacement whose replacement no longer exists.
    for (const LinhaPendente& linha : LinhasNoEstado(QStringLiteral("In_Operacao = 999"))) {
        if (!ExisteDeclaracao(linha.excluida))
            EmTransacao([&] { return ApagaDeclaracao(linha.id); });
    }

    // 2. A declaration whose creation never finished: it goes, and the one it was to
    //    replace becomes normal again.  Both in one transaction, or an interruption between
    //    them would leave the old declaration marked with no replacement, to be deleted.
    for (const LinhaPendente& linha : LinhasNoEstado(QStringLiteral(
             "In_Operacao = 1 OR In_Operacao = 3 OR In_Operacao = 7 OR In_Operacao = 9"))) {
        EmTransacao([&] { return ApagaDeclaracao(linha.id) && Desmarca(linha.id); });
    }

    // 3. A complete replacement: the replaced declaration goes, the new one becomes normal.
    for (const LinhaPendente& linha : LinhasNoEstado(QStringLiteral("In_Operacao = 2"))) {
        EmTransacao([&] {
            return ExecutaComando(QStringLiteral("DELETE FROM DECLARACAO WHERE id_declaracao = :id"),
                                  linha.excluida) &&
                   ExecutaComando(QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = 0, "
                                                 "In_Operacao = 0 WHERE id_declaracao = :id"),
                                  linha.id);
        });
    }
}

void MarcaDeclaracaoExistente(int idDeclaracao, int idSubstituta) {
    RegistraRotina(QStringLiteral("MarcaDeclaracaoExistente"));
    ConsultaSQL comando{QStringLiteral("UPDATE DECLARACAO SET In_Decla_Excluida = :substituta, "
                                       "In_Operacao = 999 WHERE id_declaracao = :id"), {}};
    comando.vincula(QStringLiteral(":substituta"), idSubstituta);
    comando.vincula(QStringLiteral(":id"), idDeclaracao);
    Executa(comando);
}

void DesmarcaDeclaracaoExistente(int idSubstituta) {
    RegistraRotina(QStringLiteral("DesmarcaDeclaracaoExistente"));
    Desmarca(idSubstituta);
}
