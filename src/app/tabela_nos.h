#pragma once

#include <QList>
#include <QString>

struct DadosDebito;

// The navigation panel's folders and the fixed table of nodes behind each folder's tree.
// The tree shows the table's visible rows; which rows are visible depends on the debts of
// the open declaration, not on a list of them.

namespace Pasta {
inline constexpr int Cadastro = 0;
inline constexpr int Debitos = 1;
inline constexpr int Resumo = 2;
inline constexpr int Reserva = 3; // its button exists and stays hidden
inline constexpr int Quantidade = 4;
} // namespace Pasta

// Button caption of a folder; empty for the hidden one.
QString LegendaPasta(int pasta);

inline const QString LegendaDebitoCorrente = QStringLiteral("Débito Corrente");
inline const QString LegendaQuotas = QStringLiteral("Quotas");
inline const QString LegendaQuotaCorrente = QStringLiteral("Quota Corrente");
inline const QString LegendaDemaisDebitos = QStringLiteral("Demais Débitos");

// One row of a folder's table, numbered from 1 in table order.
struct LinhaNo {
    int numero = 0;
    int pai = 0;            // number of the parent row; 0 for a top-level row
    QString legenda;        // node text as defined
    bool container = false; // only groups other rows and opens its first child
    QString ficha;          // sheet number the row opens; empty for a container
    bool visivel = true;
    int indiceNo = 0;     // index of the row's node in its tree; 0 while it has none
    QString textoExibido; // the text shown (the caption, or the relabelled text)

    bool temPai() const { return pai != 0; }
};

struct TabelaNos {
    int pasta = Pasta::Cadastro;
    QList<LinhaNo> linhas;

    LinhaNo* linha(int numero);
    const LinhaNo* linha(int numero) const;
};

// The fresh table of a folder: every row visible, showing its caption.  The hidden folder
// has an empty table.
TabelaNos MontaTabelaNos(int pasta);

// Tree key of a row's node: "n" followed by the row's number.
QString ChaveNo(int numero);
// The row number of a key; 0 when the key is not one.
int NumeroDaChave(const QString& chave);

// Tax groups of the debt folder: "01" … "12", in the order of the group rows.
inline constexpr int QuantidadeGrupos = 12;
QString CodigoGrupo(int indice);        // 1 → "01"
int IndiceGrupo(const QString& codigo); // "01" → 1; 0 for anything else

// The group row above a row (the row itself for a group row); 0 outside the debt folder.
int LinhaDoGrupo(const TabelaNos& tabela, int numero);
// The group row of a tax group code; 0 when there is none.
int LinhaGrupoPorCodigo(const TabelaNos& tabela, const QString& codigo);
// The tax group of a row of the debt folder; empty for other folders.
QString GrupoDaLinha(const TabelaNos& tabela, int numero);
// The group's name as the tree shows it ("IRPJ", … "COSIRF").
QString NomeGrupoArvore(const QString& codigo);

// The child of a row with a given caption; 0 when there is none.
int LinhaFilha(const TabelaNos& tabela, int pai, const QString& legenda);
// Every row below a row (children, their children, …), in table order.
QList<int> LinhasAbaixo(const TabelaNos& tabela, int numero);

// Whether a visible row gets a node: "Demais Débitos" never does in the debt folder, nor a
// row whose parent is hidden.
bool LinhaTemNo(const TabelaNos& tabela, const LinhaNo& linha);

// Visibility of a group's branch: every row below the group row follows whether the group
// has debts, except the rows below "Quotas", which also need the current debt to have
// quotas.
void AplicaVisibilidadeGrupo(TabelaNos& tabela, const QString& grupo, bool comDebitos,
                             bool comQuotas);
// Visibility of the rows below a group's "Quotas" row.  Does nothing for groups without one.
void AplicaVisibilidadeQuotas(TabelaNos& tabela, const QString& grupo, bool comQuotas);

// Text of a group's "Débito Corrente" node for a debt: the revenue code "@@@@-@@", " / " and
// the period; for IPI and CIDE the establishment digits "@@@@-@@" and " / " come first and
// " /" stands before the period; for RET the incorporation CNPJ and " / " come first.
QString TextoDebitoCorrente(const DadosDebito& debito);
// Text of "Quota Corrente" for a quota number: "2ª Quota".
QString TextoQuotaCorrente(const QString& numeroQuota);
