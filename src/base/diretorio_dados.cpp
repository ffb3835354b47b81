/*
 * Decides at start-up which folder holds the user's files. FixaDiretorios fixes the program
 * directory first and derives the data folder from it, so it must run before
 * PreparaDiretorioDados. Writability is tested with system calls so that the superuser's mode bits
 * can be read. PreparaDiretorioDados creates the folder and, only when it differs from the program
 * directory, makes the user's settings file from the installed one.
 */
#include "base/diretorio_dados.h"

#include "base/ambiente.h"
#include "base/configuracao.h"
#include "base/programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

QString DiretorioDadosUsuario() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(NomePastaDadosUsuario);
}

bool DiretorioGravavel(const QString& diretorio) {
    const QByteArray nome = QFile::encodeName(diretorio);
    struct stat informacao {};
    // stat follows links, so a link to a folder counts as that folder.
    if (::stat(nome.constData(), &informacao) != 0 || !S_ISDIR(informacao.st_mode))
        return false;
    // Permissions, and a filesystem mounted read-only.
    if (::access(nome.constData(), W_OK | X_OK) != 0)
        return false;
    // access always succeeds for the superuser, so for root the mode bits decide: a folder with
    // mode 0555 gives false.
    return ::geteuid() != 0 || (informacao.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

QString CalculaDiretorioDados(const QString& diretorioPrograma) {
    return DiretorioGravavel(diretorioPrograma) ? diretorioPrograma : DiretorioDadosUsuario();
}

void FixaDiretorios(const QString& diretorio) {
    EstadoPrograma& programa = Programa();
    programa.diretorioPrograma = CalculaDiretorioPrograma(QFileInfo(diretorio).absoluteFilePath());
    programa.diretorioDados = CalculaDiretorioDados(programa.diretorioPrograma);
}

bool PreparaDiretorioDados() {
    const QString dados = DiretorioDados();
    if (!QDir().mkpath(dados))
        return false;
    // When the data folder is the program directory itself, the installed settings file is the one
    // in use and nothing is made.
    if (QDir(dados) == QDir(Programa().diretorioPrograma))
        return true;
    return CriaConfiguracaoUsuario(CaminhoPrograma(NomeArquivoConfiguracao),
                                   CaminhoDados(NomeArquivoConfiguracao));
}

QString TextoDiretorioDadosIndisponivel(const QString& diretorio) {
    return QStringLiteral("A pasta de dados do programa BRAX Semestral 1.4, ") +
           QDir::toNativeSeparators(diretorio) +
           QStringLiteral(", não pôde ser criada ou gravada.\nVerifique as permissões da pasta "
                          "e o espaço livre no disco.");
}
