/*
 * Prepares the working database for use in a fixed order: open it through the workgroup check,
 * require HEADER's version to match the program's, upgrade its schema from the template, then
 * finish pending operations, make the declarations folder and load the dictionary. Each early
 * failure stops the later steps.
 */
#include "store/banco_trabalho.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "store/atualizacao_esquema.h"
#include "store/banco.h"
#include "store/dicionario.h"
#include "store/limpeza.h"

#include <QDir>
#include <QSqlQuery>

namespace {

// False when the connection is closed, HEADER cannot be read or has no row, or its Versao differs
// from VersaoBanco(). Only on a match is the exercise year copied into the program state.
bool VersaoDoBancoConfere() {
    if (!BancoAberto())
        return false;
    QSqlQuery consulta(Banco());
    if (!consulta.exec(QStringLiteral("SELECT Versao, AnoExercicio FROM HEADER")) || !consulta.next())
        return false;
    if (consulta.value(0).toString() != VersaoBanco())
        return false;
    Programa().anoExercicio = consulta.value(1).toString();
    return true;
}

} // namespace

bool CarregaBancoDeTrabalho() {
    EstadoPrograma& programa = Programa();
    programa.estadoTela = EstadoEdicao;

    if (!AbreBanco())
        return false;
    if (!VersaoDoBancoConfere()) {
        Mensagem(QStringLiteral("998007"), Botoes::Critico, {}, EstadoMenu);
        return false;
    }
    // A database of an earlier build gains what the program now keeps, nothing lost.
    QString erro;
    // Runs only after the version matched, so the upgrade never touches a file the check refused.
    if (!AtualizaEsquema(CaminhoPrograma(NomeBancoModelo), &erro)) {
        MostraTexto(QStringLiteral("Não foi possível atualizar o Banco de Dados para esta versão "
                                   "do programa; nada foi alterado nele.\r") + erro,
                    Botoes::OK + Botoes::Critico);
        return false;
    }
    LimpaOperacoesPendentes();
    QDir(DiretorioDados()).mkpath(NomePastaDeclaracoesGravadas);
    CarregaDicionario();
    return true;
}
