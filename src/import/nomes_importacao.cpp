/*
 * Decides from the file name alone whether the import screen lists a file, and collects the
 * matching files of a folder. ArquivosImportaveis lists the folder's plain, hidden and system
 * files sorted by name and keeps the ones that ArquivoImportavel accepts, so the tests below run
 * once for each file.
 */
#include "import/nomes_importacao.h"

#include "import/auxiliares_importacao.h"

#include <QDir>
#include <QFileInfo>

bool ArquivoImportavel(const QString& nome, const QString& anoExercicio) {
    // Twenty characters: fourteen digits, then one character that is not checked, then exactly
    // "BRAX-" in the last five places.
    if (nome.size() == 20 && SoDigitos(nome.left(14)) && nome.mid(15) == u"BRAX-")
        return true;
    // Twelve digits, with '9' at index 9 and '0', '1' or '2' at index 11.
    if (nome.size() == 12 && SoDigitos(nome) && nome.at(9) == u'9' && nome.at(11) >= u'0' &&
        nome.at(11) <= u'2')
        return true;
    // The extension is uppercased before the test, so "x.dec" is accepted too.
    const QString extensao = QFileInfo(nome).suffix().toUpper();
    if (extensao == u"DEC" || extensao == u"ZEV")
        return true;
    const QString aparado = nome.trimmed().toUpper();
    // The name is trimmed and uppercased, so the year passed in must sit between "BRAX" and ".TXT"
    // exactly as the caller wrote it.
    return aparado == QStringLiteral("BRAX") + anoExercicio + QStringLiteral(".TXT") ||
           aparado == u"BRAXSEMESTRAL.TXT" || aparado == u"BRAXSEMESTRAL14.TXT";
}

QStringList ArquivosImportaveis(const QString& pasta, const QString& anoExercicio) {
    QStringList nomes;
    const QStringList arquivos =
        QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nome : arquivos)
        if (ArquivoImportavel(nome, anoExercicio))
            nomes << nome;
    return nomes;
}

