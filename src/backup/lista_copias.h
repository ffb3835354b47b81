#pragma once

#include "backup/formato_copia.h"
#include "declaration/lista_declaracoes.h"

#include <QList>
#include <QString>

// The backup copies found under a folder: each company's subfolder (eight digits) holds its
// copies "BRAXS14COPSEG00", "BRAXS14COPSEG01"... (and those of the two versions before).

struct CopiaEncontrada {
    ItemDeclaracao declaracao; // from the copy's declaration line
    QString caminho;
    QString versao;            // the header's version tag
};

// The whole, unchanged copies under the folder, by company name, newest semester first,
// originals before rectifying ones.
QList<CopiaEncontrada> ListaCopias(const QString& pasta, const QList<TabelaCopia>& tabelas);

// The free space of a volume as the backup dialogs show it: bytes, KBytes, MBytes or GBytes.
QString FormataEspaco(qint64 bytes);

// The list's grid: the declaration list's columns and the copy's file.
class ModeloCopias final : public ModeloDeclaracoesDeArquivos {
    Q_OBJECT
public:
    using ModeloDeclaracoesDeArquivos::ModeloDeclaracoesDeArquivos;

    void defineItens(QList<CopiaEncontrada> itens);
    const QList<CopiaEncontrada>& itens() const { return m_itens; }

protected:
    int linhas() const override { return int(m_itens.size()); }
    const ItemDeclaracao& declaracao(int linha) const override { return m_itens.at(linha).declaracao; }
    QStringList titulosProprios() const override { return {QStringLiteral("Arquivo Texto")}; }
    QString textoProprio(int linha, int) const override;
    QString dicaPropria(int linha, int coluna) const override { return textoProprio(linha, coluna); }

private:
    QList<CopiaEncontrada> m_itens;
};
