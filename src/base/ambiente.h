#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// Checks that the desktop suits the program before anything else runs.

// The regional settings the program depends on, read from the user's locale.  Groupings
// are written as "3;0" (every group of 3) or "3;2;0"; digits as a number in text.
struct ConfiguracoesRegionais {
    QString moedaDecimal;
    QString moedaMilhar;
    QString moedaAgrupamento;
    QString moedaDigitos;
    QString numeroDecimal;
    QString numeroMilhar;
    QString numeroAgrupamento;
    QString numeroDigitos;
    QString separadorData;
    QString formatoDataCurta;
};

enum class GrupoRegional { Moeda, Numero, Data };

ConfiguracoesRegionais LeConfiguracoesRegionais(const QLocale& local);
// The failing groups, in the order currency, number, date.
QList<GrupoRegional> GruposRegionaisReprovados(const ConfiguracoesRegionais& configuracoes);
QString TextoGrupoRegional(GrupoRegional grupo);

// Fonts the screens ask for and the installed families that stand in for them (their
// metric twins).
inline const QString FonteArial = QStringLiteral("Arial");
inline const QString FonteMSSansSerif = QStringLiteral("MS Sans Serif");
QStringList FamiliasEquivalentes(const QString& fonte);
bool FonteDisponivel(const QString& fonte, const QStringList& familiasInstaladas);
QString TextoFonteAusente(const QString& fonte);

// The program directory from the executable's directory: no trailing separator.
QString CalculaDiretorioPrograma(const QString& diretorioExecutavel);
// True when the directory lies on a network filesystem (NFS, SMB/CIFS, AFS, ...).
bool DiretorioEmRede(const QString& diretorio);
QString TextoDiretorioEmRede(const QString& diretorio);

// Screens narrower than this only get a warning.
inline constexpr int LarguraMinimaTela = 800;
QString TextoResolucaoTela();

// Runs the regional, font, help-file and screen checks with their boxes.  Returns false
// when the program must end.
bool VerificaAmbiente(const QLocale& local = QLocale::system());
