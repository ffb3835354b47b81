#include "app/inicializacao.h"

#include "base/ambiente.h"
#include "base/apresentador.h"
#include "base/diretorio_dados.h"
#include "base/messages.h"
#include "base/programa.h"
#include "base/trava_diretorio.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "store/grupo_trabalho.h"
#include "store/records.h"

#include <QDir>

bool IniciaPrograma(const QString& diretorioExecutavel, std::unique_ptr<TravaDiretorio>& bloqueio) {
    FixaDiretorios(diretorioExecutavel);
    InstalaCatalogoDoBanco();

    // The checks and the lock are on the folder that holds the database: the program
    // directory itself, or the user's data folder of an installed program.
    const QString dados = DiretorioDados();
    if (!PreparaDiretorioDados()) {
        ApresentadorAtual().mostra(TextoDiretorioDadosIndisponivel(dados), Botoes::Critico,
                                   TituloAplicacao);
        return false;
    }
    if (DiretorioEmRede(dados)) {
        ApresentadorAtual().mostra(TextoDiretorioEmRede(dados), Botoes::Critico, TituloAplicacao);
        return false;
    }
    QDir::setCurrent(dados);

    std::unique_ptr<TravaDiretorio> trava;
    for (;;) {
        const TravaDiretorio::Resultado resultado =
            TravaDiretorio::obtem(CaminhoDados(NomeArquivoBloqueio), trava);
        if (resultado == TravaDiretorio::Resultado::Obtida)
            break;
        if (resultado == TravaDiretorio::Resultado::Ocupada) {
            ApresentadorAtual().mostra(QStringLiteral("Já existe uma seção aberta para o aplicativo. "),
                                       Botoes::Informacao + Botoes::ModalSistema,
                                       QStringLiteral("BRAX Semestral 1.4 - Declaração BRAX."));
            return false;
        }
        // Not another instance: the folder cannot be written.
        RegistraRotina(QDir::toNativeSeparators(dados));
        if (TrataErro(70, QString()) != Resposta::Repetir)
            return false;
    }
    bloqueio = std::move(trava);

    if (!VerificaAmbiente())
        return false;
    CriaBancoSeAusente();
    MontaCredenciais();
    AntecipaAberturaBanco();
    ReparaBanco();

    LimpaRegistrosCorrentes();
    return true;
}
