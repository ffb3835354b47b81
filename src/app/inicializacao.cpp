#include "app/inicializacao.h"

#include "app/ambiente.h"
#include "app/apresentador.h"
#include "app/messages.h"
#include "app/programa.h"
#include "store/banco.h"
#include "store/dicionario.h"
#include "store/grupo_trabalho.h"
#include "store/limpeza.h"
#include "store/records.h"

#include <QDir>
#include <QSqlQuery>

namespace {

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

bool IniciaPrograma(const QString& diretorioExecutavel, std::unique_ptr<QLockFile>& bloqueio) {
    EstadoPrograma& programa = Programa();
    programa.diretorioPrograma = CalculaDiretorioPrograma(diretorioExecutavel);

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

bool CarregaBancoDeTrabalho() {
    EstadoPrograma& programa = Programa();
    programa.estadoTela = EstadoEdicao;

    if (!AbreBanco())
        return false;
    if (!VersaoDoBancoConfere()) {
        Mensagem(QStringLiteral("998007"), Botoes::Critico, {}, EstadoMenu);
        return false;
    }
    LimpaOperacoesPendentes();
    QDir(programa.diretorioPrograma).mkpath(NomePastaDeclaracoesGravadas);
    CarregaDicionario();
    return true;
}
