#pragma once

#include <QDialog>

class CampoMascara;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// "Nova Declaração": CNPJ, semester and year, and for a special situation the event and its
// date.  Accepted once a declaration was created, or an existing one chosen, and made the
// current declaration.
class frmNova final : public QDialog {
    Q_OBJECT
public:
    explicit frmNova(QWidget* parent = nullptr);

    // "&OK": creates the declaration (or opens the existing one the user chooses).
    void confirma();

protected:
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cnpjAlterado();
    void periodoAlterado();
    void situacaoEspecialAlterada(bool marcada);
    void dataAlterada();
    void criticaCnpj();
    void criticaData();
    void recusaData(const QString& codigo);
    void atualizaOk();
    void defineMascaraData();
    QString digitosCnpj() const;
    QString digitosData() const;
    QString semestre() const;
    QString ano() const;

    CampoMascara* m_mskCNPJ = nullptr;
    QComboBox* m_cboSemestre = nullptr;
    QComboBox* m_cboAnoApuracao = nullptr;
    QCheckBox* m_chkSituacaoEspecial = nullptr;
    QGroupBox* m_fraEvento = nullptr;
    QLabel* m_lblDataEvento = nullptr;
    CampoMascara* m_dateEvento = nullptr;
    QLabel* m_lblEvento = nullptr;
    QComboBox* m_cboEvento = nullptr;
    QPushButton* m_cmdOK = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QPushButton* m_cmdAjuda = nullptr;

    bool m_cnpjValido = false;
    bool m_dataValida = false;
    bool m_dataNoSemestre = false;
};
