#include "diretorio_programa_teste.h"

#include "base/programa.h"
#include "store/banco.h"
#include "store/catalogo_banco.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

QString DiretorioProgramaDaCompilacao() { return QStringLiteral(BRAX_BUILD_PROGRAM_DIR); }

DiretorioProgramaTeste::DiretorioProgramaTeste(bool comBanco) {
    const QDir origem(DiretorioProgramaDaCompilacao());
    for (const QString& nome : {NomeArquivoConfiguracao, NomeGrupoTrabalho, NomeArquivoAjuda,
                                NomeBancoModelo})
        QFile::copy(origem.filePath(nome), arquivo(nome));
    if (comBanco)
        QFile::copy(origem.filePath(NomeBancoModelo), arquivo(NomeBancoDados));
    for (const QString& nome : QDir(m_dir.path()).entryList(QDir::Files))
        QFile(arquivo(nome)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    EstadoPrograma& programa = Programa();
    programa = EstadoPrograma{};
    programa.diretorioPrograma = m_dir.path();
    InstalaCatalogoDoBanco();
}

DiretorioProgramaTeste::~DiretorioProgramaTeste() {
    FechaBanco();
    Programa() = EstadoPrograma{};
}

QString DiretorioProgramaTeste::arquivo(const QString& nome) const {
    return QDir(m_dir.path()).filePath(nome);
}

bool DiretorioProgramaTeste::abreBanco() { return AbreArquivoBanco(arquivo(NomeBancoDados)); }

bool ExecutaNoBanco(const QString& sql) {
    QSqlQuery consulta(Banco());
    if (consulta.exec(sql))
        return true;
    qWarning() << sql << consulta.lastError().text();
    return false;
}

QStringList PrimeiraColuna(const QString& sql) {
    QSqlQuery consulta(Banco());
    consulta.setForwardOnly(true);
    if (!consulta.exec(sql))
        qWarning() << sql << consulta.lastError().text();
    QStringList valores;
    while (consulta.next())
        valores << consulta.value(0).toString();
    return valores;
}
