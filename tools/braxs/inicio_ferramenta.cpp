#include "inicio_ferramenta.h"

#include "base/ambiente.h"
#include "base/apresentador.h"
#include "base/diretorio_dados.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/banco_trabalho.h"
#include "store/catalogo_banco.h"
#include "store/grupo_trabalho.h"
#include "store/records.h"

#include <QDir>
#include <QFileInfo>

namespace {

void Informa(const QString& texto) {
    ApresentadorAtual().mostra(texto, Botoes::Critico, TituloAplicacao);
}

} // namespace

InicioFerramenta IniciaFerramenta(const QString& diretorio, std::unique_ptr<TravaDiretorio>& bloqueio) {
    if (!QFileInfo(diretorio).isDir()) {
        Informa(QStringLiteral("A pasta do programa não existe: ") +
                QDir::toNativeSeparators(diretorio));
        return InicioFerramenta::Falhou;
    }
    // The program's own rule: the database lies in this folder when it can be written, else
    // in the user's data folder.
    FixaDiretorios(diretorio);
    InstalaCatalogoDoBanco();
    const QString dados = DiretorioDados();
    if (!PreparaDiretorioDados()) {
        Informa(TextoDiretorioDadosIndisponivel(dados));
        return InicioFerramenta::Falhou;
    }
    if (DiretorioEmRede(dados)) {
        Informa(TextoDiretorioEmRede(dados));
        return InicioFerramenta::Falhou;
    }

    // The same lock file as the program's, so neither runs while the other works here.
    std::unique_ptr<TravaDiretorio> trava;
    switch (TravaDiretorio::obtem(CaminhoDados(NomeArquivoBloqueio), trava)) {
    case TravaDiretorio::Resultado::Obtida:
        break;
    case TravaDiretorio::Resultado::Ocupada:
        return InicioFerramenta::Ocupada;
    case TravaDiretorio::Resultado::Falhou:
        Informa(QStringLiteral("A pasta do programa não pode ser gravada: ") +
                QDir::toNativeSeparators(dados));
        return InicioFerramenta::Falhou;
    }

    if (!CriaBancoSeAusente()) {
        Informa(QStringLiteral("O banco de dados não pôde ser criado a partir do modelo ") +
                QDir::toNativeSeparators(CaminhoPrograma(NomeBancoModelo)) + QLatin1Char('.'));
        return InicioFerramenta::Falhou;
    }
    MontaCredenciais();
    AntecipaAberturaBanco();
    ReparaBanco();
    LimpaRegistrosCorrentes();
    if (!CarregaBancoDeTrabalho()) {
        FechaBanco();
        return InicioFerramenta::Falhou;
    }
    bloqueio = std::move(trava);
    return InicioFerramenta::Pronta;
}
