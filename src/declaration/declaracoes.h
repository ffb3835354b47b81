#pragma once

#include <QString>
#include <QStringList>

// Creating, finding, opening and deleting declarations.

// What identifies a declaration: CNPJ, semester and year, special situation and event date.
struct IdentidadeDeclaracao {
    QString cnpj;                                    // Nu_CNPJ, 14 digits
    QString semestreAno;                             // In_sofg, aaaass
    QString situacaoEspecial = QStringLiteral("0");  // In_Situacao_Especial
    QString dataEvento = QStringLiteral("00000000"); // Da_Evento, aaaammdd
};

// Choices of the new-declaration dialog.
const QStringList& SemestresDeclaracao(); // "1", "2"
const QStringList& AnosDeclaracao();      // "2006" … "2012"
// Special-situation events; the 1-based position is stored in In_Situacao_Especial.
const QStringList& EventosSituacaoEspecial();

// First and last month of a semester "1" or "2" ("01"/"06", "07"/"12") and its last day.
struct MesesSemestre {
    QString primeiroMes;
    QString ultimoMes;
    QString ultimoDia;
};
MesesSemestre MesesDoSemestre(const QString& semestre);
// True when the month ("01" … "12") lies within the semester.
bool MesNoSemestre(const QString& mes, const QString& semestre);

// The identity of a new declaration.  evento is 0 for a normal declaration, else 1 to 6;
// dataEvento is the typed date as ddmmaaaa (ignored for a normal declaration).
IdentidadeDeclaracao MontaIdentidade(const QString& cnpj, const QString& semestre,
                                     const QString& ano, int evento, const QString& dataEvento);

// Da_Periodo_Inicial of a semester: "01" and its first month.
QString PeriodoInicialDeclaracao(const QString& semestre);
// Da_Periodo_Final, ddmm: the semester's last day and month, or the event's day and month.
QString PeriodoFinalDeclaracao(const QString& semestre, const IdentidadeDeclaracao& identidade);

// True when a period ending on ddmm lies within the first quarter of its semester: for the
// first semester up to 31 March, for the second up to 30 September.
bool PeriodoTerminaNoPrimeiroTrimestre(const QString& semestreAno, const QString& periodoFinal);

// Columns of DECLARACAO that a new declaration copies from an earlier one of the company:
// qualification, inactivity, forms of taxation, legal nature, address and contacts.
const QStringList& ColunasCopiadasDeclaracao();
// Copied too, but "9" (the quarter does not apply) when the period ends in the first quarter.
inline const QString ColunaFormaTributacaoT2 = QStringLiteral("In_Forma_Tributacao_T2");

// The existing declaration (normal state) with this identity; 0 when there is none.
int ProcuraDeclaracao(const IdentidadeDeclaracao& identidade);
// The company's newest declaration (semester, situation and event date descending); 0 when
// it has none.
int DeclaracaoMaisRecenteDoCNPJ(const QString& cnpj);
// How the question about copying describes a declaration, one item per line: name, CNPJ,
// semester and year, type, situation and event date.
QString DescreveDeclaracaoParaCopia(int idDeclaracao);

// Adds a declaration with its representative row.  With resposta Sim the registration data
// and the representative row are copied from idOrigem.  The new declaration becomes the
// current one.  Returns its identifier, or 0 when it could not be stored (erro says why).
int CriaNovaDeclaracao(const IdentidadeDeclaracao& identidade, int idOrigem, int resposta,
                       QString* erro = nullptr);

// True when a declaration with this identifier exists in normal state.
bool ExisteDeclaracao(int idDeclaracao);

// Loads a declaration into the current record; false when it does not exist.
bool CarregaDeclaracao(int idDeclaracao);

// Deletes a declaration and, through the database's cascade, everything below it.  When it
// is the open one, the current records are cleared.  False when it could not be deleted
// (erro says why).
bool ExcluiDeclaracao(int idDeclaracao, QString* erro = nullptr);
