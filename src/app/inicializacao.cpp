#include "app/inicializacao.h"

#include "base/ambiente.h"
#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "base/trava_diretorio.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "store/grupo_trabalho.h"
#include "store/records.h"

#include <QDir>

bool IniciaPrograma(const QString& diretorioExecutavel, std::unique_ptr<TravaDiretorio>& bloqueio) {
    EstadoPrograma& programa = Programa();
    programa.diretorioPrograma = CalculaDiretorioPrograma(diretorioExecutavel);
    InstalaCatalogoDoBanco();

    if (DiretorioEmRede(programa.diretorioPrograma)) {
        ApresentadorAtual().mostra(TextoDiretorioEmRede(programa.diretorioPrograma),
                                   Botoes::Critico, TituloAplicacao);
        return false;
    }
    QDir::setCurrent(programa.diretorioPrograma);

    std::unique_ptr<TravaDiretorio> trava;
    for (;;) {
        const TravaDiretorio::Resultado resultado =
            TravaDiretorio::obtem(CaminhoPrograma(NomeArquivoBloqueio), trava);
        if (resultado == TravaDiretorio::Resultado::Obtida)
            break;
        if (resultado == TravaDiretorio::Resultado::Ocupada) {
            ApresentadorAtual().mostra(QStringLiteral("Já existe uma seção aberta para o aplicativo. "),
                                       Botoes::Informacao + Botoes::ModalSistema,
                                       QStringLiteral("BRAX Semestral 1.4 - Declaração BRAX."));
            return false;
        }
        // Not another instance: the program directory cannot be written.
        RegistraRotina(QDir::toNativeSeparators(programa.diretorioPrograma));
        if (TrataErro(70, QString()) != Resposta::Repetir)
            return false;
    }
    bloqueio = std::move(trava);

    if (!VerificaAmbiente())
        return false;
    CriaBancoSeAusente();
    ReparaBanco();

    MontaCredenciais();
    LimpaRegistrosCorrentes();
    return true;
}
