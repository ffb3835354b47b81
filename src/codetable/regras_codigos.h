#pragma once

#include <QString>
#include <optional>

// The rules of the revenue-code table's maintenance: which codes the user may add, what each
// kind of code lets be changed or deleted, and the checks of the fields.  The codes come in
// three kinds (In_VYR): "1" added by the user (periodicity and name may change, deleted
// while no debt uses it), "2" supplied (periodicity only), "3" supplied and closed.

// The box a refusal concerns: it is emptied (with the others for CodigoEVariacaoJaExistem)
// and gets the focus.
enum class CampoCodigo { Codigo, Variacao, Periodicidade, Denominacao };

struct RecusaCodigo {
    QString mensagem; // a catalogue code, or empty when `texto` is the text
    QString texto;
    CampoCodigo campo = CampoCodigo::Codigo;
    bool limpaTudo = false; // the code and variation exist: every box is emptied
};

// What a kind allows; nothing for an unknown kind (the buttons stay as they were).
struct PermissoesCodigo {
    bool incluir = true;
    bool alterar = false;
    bool excluir = false;
    bool alteraDenominacao = false;
};
std::optional<PermissoesCodigo> PermissoesDoTipo(const QString& inVYR);

// The check of a code being added, in the selected group (`variacao` may be empty).
std::optional<RecusaCodigo> ConfereCodigoNovo(const QString& codigo, const QString& variacao, const QString& grupo);

// Every field filled, and the codes that can never be added.
std::optional<RecusaCodigo> ConfereCamposAusentes(const QString& codigo, const QString& variacao,
                                                  const QString& periodicidade, const QString& denominacao,
                                                  bool incluindo);

// A name of at least three characters besides blanks, and not of digits alone.
std::optional<RecusaCodigo> ConfereDenominacao(const QString& denominacao);

// Some debt of some declaration uses the code (then it cannot be deleted).
bool CodigoEmUso(const QString& coReceita);
// What is said when a code in use is to be deleted.
QString TextoExclusaoNegada();

// Storing.  Each runs in one transaction; false with the reason in *erro.
bool IncluiCodigo(const QString& coReceita, const QString& denominacao, const QString& grupo,
                  const QString& periodicidade, QString* erro);
bool AlteraCodigo(const QString& coReceita, const QString& periodicidade, const std::optional<QString>& denominacao,
                  QString* erro);
// Refuses (false, *emUso set) a code some debt uses, checked inside the transaction.
bool ExcluiCodigo(const QString& coReceita, bool* emUso, QString* erro);
