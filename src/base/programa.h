#pragma once

#include <QString>
#include <QStringList>

// Fixed names and program-wide values of BRAX Semestral 1.4.

inline const QString TituloAplicacao = QStringLiteral("BRAX Semestral 1.4");
inline const QString NomeBancoDados = QStringLiteral("BRAXSemestral14.mdb");
inline const QString NomeBancoModelo = QStringLiteral("BRAXSemestral14_modelo.mdb");
inline const QString NomeGrupoTrabalho = QStringLiteral("BRAXSemestral14.mdw");
inline const QString NomeArquivoAjuda = QStringLiteral("BRAXSemestral14.html");
inline const QString NomeArquivoConfiguracao = QStringLiteral("BRAXSemestral14.ini");
inline const QString NomeArquivoBloqueio = QStringLiteral("BRAXSemestral14.lck");
inline const QString NomePastaDeclaracoesGravadas = QStringLiteral("Declaracoes Gravadas");
inline const QString DataVersao = QStringLiteral("20/02/2009");

// The version code is the last three characters of major, minor and revision written one
// after the other: "140" for 1.4.0.
QString CodigoVersao();
// "BRAXS1.4" followed by the version code; compared with HEADER.Versao.
QString VersaoBanco();
// "Versão: 1.40" as printouts show it.
QString VersaoImpressa();

// Screen states of EstadoTela.
inline const QString EstadoEdicao = QStringLiteral("Edicao");
inline const QString EstadoMenu = QStringLiteral("Menu");

// The values that every part of the program shares.  One instance, for the whole run.
struct EstadoPrograma {
    QString diretorioPrograma;        // the program's own files (read-only when installed)
    QString diretorioDados;           // the user's files; empty: the program directory
    QString estadoTela = EstadoEdicao;
    bool mensagensAtivas = true;      // cleared while a sheet loads, so its checks stay silent
    bool mensagemNaTela = false;      // a message box is being shown
    QString rotinaAtual;              // "(NomeDaRotina)" of the data routine running now
    QString anoExercicio;             // HEADER.AnoExercicio
    int qtdErros = 0;                 // counts of the last verification
    int qtdAvisos = 0;
};

EstadoPrograma& Programa();

// Makes the given routine name the current one, written as "(name)".
void RegistraRotina(const QString& nomeRotina);

// Path of a file of the program directory: the template database, the workgroup file, the
// installed settings, the help file, the libraries.
QString CaminhoPrograma(const QString& nomeArquivo);

// The folder of the user's files: the working database, the lock file, the settings the user
// may change and "Declaracoes Gravadas".  It is the program directory itself unless another
// was fixed (an installed program, whose directory cannot be written).
QString DiretorioDados();
QString CaminhoDados(const QString& nomeArquivo);

// Month names right-aligned in 9 characters; index 0 and 13 let callers step one month
// before January and after December.
const QStringList& TabelaMeses();
