#pragma once

#include "backup/formato_copia.h"

#include <QDialog>

class ModeloCopias;
class QPushButton;
class TelaGradeEscolha;
class TelaPastaCopias;

// "Restaurar Cópia de Segurança": the copies found under a folder, to restore.
class frmUtil_Restaurar final : public QDialog {
    Q_OBJECT
public:
    explicit frmUtil_Restaurar(QWidget* parent = nullptr);

    TelaPastaCopias* pasta() const { return m_pasta; }
    // Lists the copies under the chosen folder again.
    void preenche();
    int copias() const;
    // "&Ok": the chosen copies (the current row when none is) restored.
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QList<TabelaCopia> m_tabelas;
    TelaPastaCopias* m_pasta = nullptr;
    ModeloCopias* m_modelo = nullptr;
    TelaGradeEscolha* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
};
