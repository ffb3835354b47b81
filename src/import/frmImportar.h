#pragma once

#include "import/leitura_declaracao.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

// "Importar Declaração": the user picks a place, a folder and a file of the lists, and "&Ok"
// imports it, with the progress and the identification of the declaration read shown while
// it runs.
class frmImportar final : public QDialog, private ObservadorLeitura {
    Q_OBJECT
public:
    explicit frmImportar(QWidget* parent = nullptr);

    // The folder whose files are listed.
    QString pasta() const { return m_pasta; }
    void mudaPasta(const QString& pasta);
    // "&Ok": imports the file named in Text1.  The result of the last import.
    void confirma();
    const ResultadoImportacao& resultado() const { return m_resultado; }

protected:
    void showEvent(QShowEvent* evento) override;
    void done(int resultado) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void progresso(int registro, int total) override;
    void identificacao(const IdentificacaoImportada& dados) override;

    void preencheListas();
    // The findings of the import just run, when it left any.
    void mostraAchados();
    void unidadeEscolhida(int indice);
    void arquivoEscolhido(QListWidgetItem* item);
    void nomeAlterado(const QString& texto);
    void mostraProgresso(bool visivel);

    QString m_pasta;
    ResultadoImportacao m_resultado;
    QGroupBox* m_fraOrigem = nullptr;
    QLabel* m_lblOrigem = nullptr;
    QComboBox* m_DrvDrive = nullptr;
    QListWidget* m_DirDiretorio = nullptr;
    QLabel* m_lblDiretorio = nullptr; // the folder the lists show
    QLineEdit* m_Text1 = nullptr;
    QListWidget* m_lstArquivos = nullptr;
    QPushButton* m_cmdOk = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
    QGroupBox* m_fraDeclaracao = nullptr;
    QProgressBar* m_ProgressBar1 = nullptr;
    QLabel* m_lblNome = nullptr;
    QLabel* m_lblCGC = nullptr;
    QLabel* m_lblTributacao = nullptr;
    QLabel* m_lblTipo = nullptr;
    QLabel* m_lblSituacao = nullptr;
    QLabel* m_lblDataEvento = nullptr;
    IdentificacaoImportada m_identificacao; // of the last file read
};

// Opens the import screen modally over a window (the main window's "I&mportar...").
void AbreImportacao(QWidget* janela);
