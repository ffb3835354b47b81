/*
 * Builds the version strings from the build's major, minor and patch numbers, keeps the single
 * shared EstadoPrograma, and resolves file names against the program and data folders. The data
 * folder falls back to the program folder while diretorioDados is empty, so CaminhoDados follows
 * any later change to it.
 */
#include "base/programa.h"

#include <QDir>

QString CodigoVersao() {
    // The digits are joined and then cut to the last three: 1, 4, 0 gives "140", while 1, 12, 3
    // gives "1123" and keeps "123".
    const QString digitos = QString::number(BRAX_VERSION_MAJOR) +
                            QString::number(BRAX_VERSION_MINOR) +
                            QString::number(BRAX_VERSION_PATCH);
    return digitos.right(3);
}

QString VersaoBanco() { return QStringLiteral("BRAXS1.4") + CodigoVersao(); }

QString VersaoImpressa() {
    const QString codigo = CodigoVersao();
    // The code is read as one digit and then two, so "140" prints as "Versão: 1.40".
    return QStringLiteral("Versão: ") + codigo.left(1) + QLatin1Char('.') + codigo.mid(1, 2);
}

EstadoPrograma& Programa() {
    static EstadoPrograma estado;
    return estado;
}

void RegistraRotina(const QString& nomeRotina) {
    // The stored text is "(name)", so a repeat is recognised by length plus two and by the name at
    // offset 1; "Soma" matches "(Soma)".
    QString& atual = Programa().rotinaAtual;
    // Called for every record of a file: the same routine again changes nothing.
    if (atual.size() == nomeRotina.size() + 2 && QStringView(atual).mid(1, nomeRotina.size()) == nomeRotina)
        return;
    // Rewritten in place: the routines of a file's records take turns tens of thousands of times.
    atual.resize(0);
    atual += QLatin1Char('(');
    atual += nomeRotina;
    atual += QLatin1Char(')');
}

QString CaminhoPrograma(const QString& nomeArquivo) {
    return QDir(Programa().diretorioPrograma).filePath(nomeArquivo);
}

QString DiretorioDados() {
    const EstadoPrograma& programa = Programa();
    return programa.diretorioDados.isEmpty() ? programa.diretorioPrograma : programa.diretorioDados;
}

QString CaminhoDados(const QString& nomeArquivo) {
    return QDir(DiretorioDados()).filePath(nomeArquivo);
}

const QStringList& TabelaMeses() {
    // Index 1 is January and 12 is December, so a month number indexes the list directly.
    static const QStringList meses = {
        QStringLiteral(" Dezembro"), QStringLiteral("  Janeiro"), QStringLiteral("Fevereiro"),
        QStringLiteral("    Março"), QStringLiteral("    Abril"), QStringLiteral("     Maio"),
        QStringLiteral("    Junho"), QStringLiteral("    Julho"), QStringLiteral("   Agosto"),
        QStringLiteral(" Setembro"), QStringLiteral("  Outubro"), QStringLiteral(" Novembro"),
        QStringLiteral(" Dezembro"), QStringLiteral("  Janeiro")};
    return meses;
}
