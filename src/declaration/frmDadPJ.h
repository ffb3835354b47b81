#pragma once

#include "ui/FichaCadastro.h"

class CampoMascara;
class CampoTexto;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Dados Cadastrais do Estabelecimento Matriz": name, legal nature, address and contacts.
class frmDadPJ final : public FichaCadastro {
    Q_OBJECT
public:
    explicit frmDadPJ(QWidget* parent = nullptr);

protected:
    void aposCarregar() override;
    void mousePressEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CampoTexto* texto(const QString& nome, const QString& tag, const QString& coluna,
                      const QString& rotulo);
    CampoMascara* uf(const QString& nome, const QString& coluna, const QString& rotulo);
    void criaArvoreNaturezas();
    void mostraArvore();
    // A nature node chosen in the tree: code and name go to the row; `esconde` closes the
    // tree (double-click and Enter).
    void escolheNatureza(QTreeWidgetItem* no, bool esconde);
    bool criticaNatureza();
    void mostraNomeNatureza();

    CampoTexto* m_nome = nullptr;
    CampoTexto* m_natureza = nullptr;
    QPushButton* m_escolheNatureza = nullptr;
    QLabel* m_nomeNatureza = nullptr;
    QTreeWidget* m_arvore = nullptr;
};
