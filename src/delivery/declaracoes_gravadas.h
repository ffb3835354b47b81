#pragma once

#include "declaration/lista_declaracoes.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The declarations written for delivery under "Declaracoes Gravadas": one folder per
// declaration, named after its file.  Only files that pass their own checks are listed: a
// file edited by hand, or cut short, is left out.

struct DeclaracaoGravada {
    ItemDeclaracao declaracao; // from the file's header (no database identifier)
    QString arquivo;           // full path of the file
    QString versaoBanco;       // header positions 108 to 110
    bool transmitida = false;  // its receipt file ("*.rec") lies beside it
};

// Which list the user sees: for printing receipts (transmitted ones first, several may be
// chosen) or for transmitting (those not yet transmitted first, one at a time).
enum class FinalidadeLista { Recibo, Transmissao };

// A file's name and contents are those of a written declaration: the name pattern, the
// header's length, tag and check value, every line's check value and the chain the header
// carries.
bool TestaDeclaracaoGravada(const QString& caminho);

// The declarations of the folders under `pastaBase` whose names are those of declaration
// folders (this version's and the previous one's), sorted for the list.  A declaration
// folder left without files is removed on the way.
QList<DeclaracaoGravada> ListaDeclaracoesGravadas(const QString& pastaBase, FinalidadeLista finalidade);

// The list's grid: the declaration list's columns, then the file, and whether it was
// transmitted.
class ModeloDeclaracoesGravadas final : public ModeloDeclaracoesDeArquivos {
    Q_OBJECT
public:
    enum Coluna { Arquivo = ModeloListaDeclaracoes::Colunas, Transmitida, Colunas };

    using ModeloDeclaracoesDeArquivos::ModeloDeclaracoesDeArquivos;

    void defineItens(QList<DeclaracaoGravada> itens);
    const QList<DeclaracaoGravada>& itens() const { return m_itens; }

protected:
    int linhas() const override { return int(m_itens.size()); }
    const ItemDeclaracao& declaracao(int linha) const override { return m_itens.at(linha).declaracao; }
    QStringList titulosProprios() const override;
    QString textoProprio(int linha, int coluna) const override;
    QString dicaPropria(int linha, int coluna) const override;

private:
    QList<DeclaracaoGravada> m_itens;
};
