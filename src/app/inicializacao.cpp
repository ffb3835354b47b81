#include "app/inicializacao.h"

#include "base/ambiente.h"
#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"
#include "store/grupo_trabalho.h"
#include "store/records.h"

#include <QDir>

bool IniciaPrograma(const QString& diretorioExecutavel, std::unique_ptr<QLockFile>& bloqueio) {
    EstadoPrograma& programa = Programa();
    programa.diretorioPrograma = CalculaDiretorioPrograma(diretorioExecutavel);
    InstalaCatalogoDoBanco();

    if (DiretorioEmRede(programa.diretorioPrograma)) {
        ApresentadorAtual().mostra(TextoDiretorioEmRede(programa.diretorioPrograma),
                                   Botoes::Critico, TituloAplicacao);
        return false;
    }
    QDir::setCurrent(programa.diretorioPrograma);

    auto trava = std::make_unique<QLockFile>(CaminhoPrograma(NomeArquivoBloqueio));
    trava->setStaleLockTime(0);   // a lock whose process is gone is taken over at once
    while (!trava->tryLock(0)) {
        if (trava->error() == QLockFile::LockFailedError) {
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
