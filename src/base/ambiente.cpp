/*
 * Checks that the session suits the program before any work starts. The locale's separators,
 * grouping and short date format are read into a ConfiguracoesRegionais and tested group by group.
 * The screen fonts, or their metric twins, must be installed, and the help file must exist in the
 * program directory. VerificaAmbiente runs these checks in that order and shows a critical box
 * through the current presenter for each failure. It stops at the first failing stage, while a
 * narrow screen only draws a warning. Helpers also derive the program directory and tell whether a
 * directory sits on a network filesystem.
 */
#include "base/ambiente.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <sys/vfs.h>

namespace {

// Grouping of the integer part as the locale writes it, e.g. "3;0".
QString Agrupamento(const QLocale& local) {
    // A 13-digit number is formatted and split on the group separator; a text such as
    // "1.234.567.890.123" splits into five parts.
    const QString numero = local.toString(Q_INT64_C(1234567890123));
    const QStringList grupos = numero.split(local.groupSeparator());
    // Fewer than two parts means the locale does not group digits, reported as "0"; an empty
    // separator is treated the same way.
    if (grupos.size() < 2 || local.groupSeparator().isEmpty())
        return QStringLiteral("0");
    // Sizes from the right; the leftmost group may be short.
    QList<int> tamanhos;
    // Part 0 is skipped because the leftmost group may be short; the example above yields sizes 3,
    // 3, 3, 3.
    for (qsizetype i = grupos.size() - 1; i >= 1; --i)
        tamanhos.append(int(grupos.at(i).size()));
    const bool repetido = std::all_of(tamanhos.begin(), tamanhos.end(),
                                      [&](int t) { return t == tamanhos.first(); });
    // Equal sizes become "<size>;0", so the example gives "3;0". Unequal sizes are listed as
    // found: parts "12,34,56,78,90,123" give "3;2;2;2;2", with no trailing 0.
    if (repetido)
        return QString::number(tamanhos.first()) + QStringLiteral(";0");
    QStringList partes;
    for (int t : tamanhos)
        partes << QString::number(t);
    return partes.join(QLatin1Char(';'));
}

// Fraction digits of the locale's money format.
QString DigitosMoeda(const QLocale& local) {
    // For a money text like "R$ 1.234,50" the last ',' is found and the two digits after it give
    // "2"; a format without the decimal point gives "0".
    const QString texto = local.toCurrencyString(1234.5);
    const qsizetype decimal = texto.lastIndexOf(local.decimalPoint());
    if (decimal < 0)
        return QStringLiteral("0");
    int digitos = 0;
    for (qsizetype i = decimal + 1; i < texto.size() && texto.at(i).isDigit(); ++i)
        ++digitos;
    return QString::number(digitos);
}

// The first non-letter of the short date format is taken as the separator: "dd/MM/yyyy" gives "/",
// and a format made only of letters gives an empty string.
QString SeparadorData(const QString& formato) {
    for (QChar c : formato)
        if (!c.isLetter())
            return QString(c);
    return {};
}

// Decimal ',' and group '.' are required, but the grouping only has to begin with 3, so "3;0" and
// "3;2;2" both pass. Digits must equal "2" when digitosExatos is set, otherwise they need only
// start with '2'.
bool GrupoNumericoAprovado(const QString& decimal, const QString& milhar, const QString& agrupamento,
                           const QString& digitos, bool digitosExatos) {
    return decimal == QStringLiteral(",") && milhar == QStringLiteral(".") &&
           agrupamento.startsWith(QLatin1Char('3')) &&
           (digitosExatos ? digitos == QStringLiteral("2") : digitos.startsWith(QLatin1Char('2')));
}

void MostraCritico(const QString& texto) {
    ApresentadorAtual().mostra(texto, Botoes::Critico + Botoes::OK, TituloAplicacao);
}

} // namespace

ConfiguracoesRegionais LeConfiguracoesRegionais(const QLocale& local) {
    ConfiguracoesRegionais c;
    // Money and numbers share their separators in the locale data; the money digits come
    // from the currency format and stand for both.
    c.moedaDecimal = local.decimalPoint();
    c.moedaMilhar = local.groupSeparator();
    c.moedaAgrupamento = Agrupamento(local);
    c.moedaDigitos = DigitosMoeda(local);
    c.numeroDecimal = c.moedaDecimal;
    c.numeroMilhar = c.moedaMilhar;
    c.numeroAgrupamento = c.moedaAgrupamento;
    c.numeroDigitos = c.moedaDigitos;
    c.formatoDataCurta = local.dateFormat(QLocale::ShortFormat);
    c.separadorData = SeparadorData(c.formatoDataCurta);
    return c;
}

QList<GrupoRegional> GruposRegionaisReprovados(const ConfiguracoesRegionais& c) {
    QList<GrupoRegional> reprovados;
    // Money uses the looser digit test, so digits "20" fail only the number group even though both
    // groups share the same values.
    if (!GrupoNumericoAprovado(c.moedaDecimal, c.moedaMilhar, c.moedaAgrupamento, c.moedaDigitos, false))
        reprovados << GrupoRegional::Moeda;
    if (!GrupoNumericoAprovado(c.numeroDecimal, c.numeroMilhar, c.numeroAgrupamento, c.numeroDigitos, true))
        reprovados << GrupoRegional::Numero;
    // The format is compared upper-cased, so "dd/MM/yyyy" passes while "dd/MM/yy" or "yyyy-MM-dd"
    // fails.
    if (c.separadorData != QStringLiteral("/") || c.formatoDataCurta.toUpper() != QStringLiteral("DD/MM/YYYY"))
        reprovados << GrupoRegional::Data;
    return reprovados;
}

// On this platform the regional settings come from the session's locale, so the advice
// names the locale rather than a control panel.
QString TextoGrupoRegional(GrupoRegional grupo) {
    const QString conselho = QStringLiteral(
        " Use a localidade brasileira: inicie o programa com LANG=pt_BR.UTF-8 (ou pelo "
        "script scripts/run, que a escolhe), ou escolha Português (Brasil) como formato "
        "regional nas configurações de idioma e região da sua sessão.");
    switch (grupo) {
    case GrupoRegional::Moeda:
        return QStringLiteral(
                   "Para o sistema funcionar corretamente, a localidade da sessão deve usar, "
                   "para valores em moeda, o símbolo decimal ',' e o símbolo de agrupamento de "
                   "dígitos '.'.") +
               conselho;
    case GrupoRegional::Numero:
        return QStringLiteral(
                   "Para o sistema funcionar corretamente, a localidade da sessão deve usar, "
                   "para números, o símbolo decimal ',' , 2 dígitos decimais, o símbolo de "
                   "agrupamento de dígitos '.' e grupos de 3 dígitos.") +
               conselho;
    case GrupoRegional::Data:
        return QStringLiteral(
                   "Para o sistema funcionar corretamente, a localidade da sessão deve usar, "
                   "para datas, o separador '/' e o formato 'dd/mm/aaaa'.") +
               conselho;
    }
    // Reached only with a value outside the three enumerators.
    return {};
}

// The requested name always comes first and its twins follow; VerificaAmbiente registers
// everything after the first entry as substitutes.
QStringList FamiliasEquivalentes(const QString& fonte) {
    if (fonte == FonteArial)
        return {FonteArial, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    if (fonte == FonteMSSansSerif)
        return {FonteMSSansSerif, QStringLiteral("Microsoft Sans Serif"),
                QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
    return {fonte};
}

// True when the name itself or any of its twins is among the installed families.
bool FonteDisponivel(const QString& fonte, const QStringList& familiasInstaladas) {
    for (const QString& familia : FamiliasEquivalentes(fonte))
        if (familiasInstaladas.contains(familia))
            return true;
    return false;
}

QString TextoFonteAusente(const QString& fonte) {
    return QStringLiteral("Para o sistema funcionar corretamente, instale a fonte '%1' ou uma "
                          "equivalente de mesmas medidas (no Debian, o pacote fonts-liberation) "
                          "e inicie o programa novamente.")
        .arg(fonte);
}

// size > 1 keeps the root "/" intact while other trailing separators go, so "/opt/prog/" becomes
// "/opt/prog".
QString CalculaDiretorioPrograma(const QString& diretorioExecutavel) {
    QString diretorio = QDir::cleanPath(diretorioExecutavel);
    while (diretorio.size() > 1 && diretorio.endsWith(QLatin1Char('/')))
        diretorio.chop(1);
    return diretorio;
}

// A failing statfs, such as for a missing or unreadable directory, counts as not on the network,
// so no box is shown for it.
bool DiretorioEmRede(const QString& diretorio) {
    struct statfs informacao {};
    if (statfs(QFile::encodeName(diretorio).constData(), &informacao) != 0)
        return false;
    // The filesystem type from statfs is matched against the listed network filesystems; every
    // other type, local ones included, gives false.
    switch (static_cast<unsigned long>(informacao.f_type)) {
    case 0x6969UL:       // NFS
    case 0x517BUL:       // SMB
    case 0xFF534D42UL:   // CIFS
    case 0xFE534D42UL:   // SMB2
    case 0x564CUL:       // NCP
    case 0x5346414FUL:   // AFS
    case 0x6B414653UL:   // kAFS
    case 0x73757245UL:   // Coda
    case 0x00C36400UL:   // Ceph
    case 0x0BD00BD0UL:   // Lustre
    case 0x47504653UL:   // GPFS
        return true;
    default:
        return false;
    }
}

QString TextoDiretorioEmRede(const QString& diretorio) {
    return QStringLiteral("O programa BRAX Semestral 1.4 não pode ser executado a partir do "
                          "diretório ") +
           QDir::toNativeSeparators(diretorio) +
           QStringLiteral(" .\nInstale novamente o programa num diretório válido.");
}

// Breaks the line with \r\n, unlike the other texts here.
QString TextoResolucaoTela() {
    return QStringLiteral("É recomendável que o monitor de vídeo esteja configurado para: \r\n"
                          "    Resolução de 800 x 600 pixels (fontes pequenas) e, no mínimo, com "
                          "256 cores.");
}

// The order is regional settings, fonts, help file, screen; each of the first three stages returns
// false right after its box or boxes.
bool VerificaAmbiente(const QLocale& local) {
    Programa().mensagensAtivas = true;

    const QList<GrupoRegional> reprovados =
        GruposRegionaisReprovados(LeConfiguracoesRegionais(local));
    // Every failing regional group gets its own box before returning, so the user sees all of them
    // in one run.
    for (GrupoRegional grupo : reprovados)
        MostraCritico(TextoGrupoRegional(grupo));
    if (!reprovados.isEmpty())
        return false;

    const QStringList familias = QFontDatabase::families();
    // Fonts stop at the first missing one, and the next font is then not checked.
    for (const QString& fonte : {FonteArial, FonteMSSansSerif}) {
        if (!FonteDisponivel(fonte, familias)) {
            MostraCritico(TextoFonteAusente(fonte));
            return false;
        }
        // Screens ask for the name; the installed twin answers.
        QFont::insertSubstitutions(fonte, FamiliasEquivalentes(fonte).mid(1));
    }

    // A missing help file ends the program.
    if (!QFile::exists(CaminhoPrograma(NomeArquivoAjuda))) {
        MostraCritico(QStringLiteral("Arquivo do sistema, ") +
                      QDir::toNativeSeparators(CaminhoPrograma(NomeArquivoAjuda)) +
                      QStringLiteral(" não encontrado. Sistema corrompido.\nReinstale o Programa "
                                     "BRAX Semestral 1.4"));
        return false;
    }

    // Without a primary screen the check is skipped; a narrow screen warns but still lets the
    // function return true.
    if (const QScreen* tela = QGuiApplication::primaryScreen();
        tela && tela->geometry().width() < LarguraMinimaTela)
        MostraCritico(TextoResolucaoTela());

    return true;
}
