#pragma once

#include "backup/formato_copia.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
struct IdentificacaoCopia;

// The window that writes or restores backup copies one declaration at a time, showing which
// one, the progress and the copy's size; "&Cancelar" stops the current declaration (nothing
// of it is written or restored).  It starts its work once shown and closes when done.
class frmUtil_Conf_Backup_Restaura final : public QDialog {
    Q_OBJECT
public:
    // Backup of these declarations into the chosen folder.
    frmUtil_Conf_Backup_Restaura(const QList<int>& declaracoes, const QString& pasta, QWidget* parent = nullptr);
    // Restore of these copies.
    frmUtil_Conf_Backup_Restaura(const QStringList& copias, QWidget* parent = nullptr);

    void cancela() { m_cancelada = true; }
    // Copies written or declarations restored.
    int concluidas() const { return m_concluidas; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void monta();
    void executa();
    void gravaCopias();
    void restauraCopias();
    // One declaration; false stops the whole run.
    bool gravaCopia(int id, bool ultima);
    bool restauraCopia(const QString& caminho, bool ultima);
    void mostra(const IdentificacaoCopia& declaracao);
    // Lets the window breathe; true when "&Cancelar" was pressed.
    bool cancelada();

    QList<int> m_declaracoes;
    QString m_pasta;
    QStringList m_copias;
    QList<TabelaCopia> m_tabelas;
    bool m_cancelada = false;
    bool m_iniciada = false;
    int m_concluidas = 0;
    QLabel* m_nome = nullptr;
    QLabel* m_cnpj = nullptr;
    QLabel* m_semestre = nullptr;
    QLabel* m_tipo = nullptr;
    QLabel* m_situacao = nullptr;
    QLabel* m_evento = nullptr;
    QLabel* m_tamanho = nullptr;
    QProgressBar* m_progresso = nullptr;
};
