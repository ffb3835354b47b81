#pragma once

#include "codetable/regras_codigos.h"

#include <QDialog>

class ListaEscolha;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class QTreeWidget;
class QWidget;

// "Manutenção da Tabela de Códigos": the revenue codes group by group, with the codes the
// user may add, change or delete as each code's kind allows.
class frmUtil_ManutCodigo final : public QDialog {
    Q_OBJECT
public:
    explicit frmUtil_ManutCodigo(QWidget* parent = nullptr);

    enum class Estado { Grade, Incluir, Alterar };
    Estado estado() const { return m_estado; }

    void selecionaGrupo(const QString& grupo);
    // The current row by its code ("CO_RECEITA"); false when the group does not list it.
    bool posicionaEm(const QString& coReceita);
    QString receitaCorrente() const;

    void inclui();
    void altera();
    void exclui();
    void confirma();
    void cancela();

protected:
    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void reject() override;

private:
    void recarrega();
    void linhaMudou();
    void acertaBotoes();
    void editando(bool sim);
    static void abreCampo(QLineEdit* caixa, bool aberta);
    void finaliza();
    bool trataRecusa(const std::optional<RecusaCodigo>& recusa);
    QString valorCorrente(const char* coluna) const;

    Estado m_estado = Estado::Grade;
    QString m_grupo = QStringLiteral("01");
    QTreeWidget* m_arvore = nullptr;
    QLabel* m_titulo = nullptr;
    QTableView* m_grade = nullptr;
    QSqlQueryModel* m_modelo = nullptr;
    QWidget* m_edicao = nullptr;
    QLineEdit* m_codigo = nullptr;
    QLineEdit* m_variacao = nullptr;
    ListaEscolha* m_periodicidade = nullptr;
    QLineEdit* m_denominacao = nullptr;
    QWidget* m_botoesGrade = nullptr;
    QWidget* m_botoesEdicao = nullptr;
    QPushButton* m_incluir = nullptr;
    QPushButton* m_alterar = nullptr;
    QPushButton* m_excluir = nullptr;
    bool m_iniciado = false;
};
