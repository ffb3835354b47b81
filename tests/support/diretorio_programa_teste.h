#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh program directory for one test: the build's settings, workgroup file, help file
// and a working database copied from the template.  It becomes the program directory of
// the run; the database is opened on request.
class DiretorioProgramaTeste {
public:
    explicit DiretorioProgramaTeste(bool comBanco = true);
    ~DiretorioProgramaTeste();

    QString caminho() const { return m_dir.path(); }
    QString arquivo(const QString& nome) const;

    // Opens the working database as the program's connection (fails the test otherwise).
    bool abreBanco();

private:
    QTemporaryDir m_dir;
};

// The build's program directory, where the template files lie.
QString DiretorioProgramaDaCompilacao();

// Runs a statement on the program's connection; false, with a warning naming it, when it fails.
bool ExecutaNoBanco(const QString& sql);
// The first column of every row a query on the program's connection gives, as text, in order.
QStringList PrimeiraColuna(const QString& sql);
