#include "backup/TelaPastaCopias.h"

#include "backup/gravacao_copia.h"
#include "backup/lista_copias.h"
#include "base/programa.h"
#include "base/unidades.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

TelaPastaCopias::TelaPastaCopias(QWidget* parent) : QGroupBox(QStringLiteral("Pasta das cópias"), parent) {
    setObjectName(QStringLiteral("fraPasta"));
    auto* rotuloUnidade = new QLabel(QStringLiteral("&Unidade:"), this);
    m_unidade = new QComboBox(this);
    m_unidade->setObjectName(QStringLiteral("cboUnidade"));
    // A list box would be announced by its current entry alone.
    m_unidade->setAccessibleName(QStringLiteral("Unidade"));
    rotuloUnidade->setBuddy(m_unidade);
    auto* rotuloPasta = new QLabel(QStringLiteral("&Pasta:"), this);
    m_pasta = new QLineEdit(this);
    m_pasta->setObjectName(QStringLiteral("txtPasta"));
    rotuloPasta->setBuddy(m_pasta);
    auto* procurar = new QPushButton(QStringLiteral("P&rocurar..."), this);
    procurar->setObjectName(QStringLiteral("cmdProcurar"));
    m_espaco = new QLabel(this);
    m_espaco->setObjectName(QStringLiteral("lblEspaco"));

    auto* grade = new QGridLayout(this);
    grade->addWidget(rotuloUnidade, 0, 0);
    grade->addWidget(m_unidade, 0, 1, 1, 2);
    grade->addWidget(rotuloPasta, 1, 0);
    grade->addWidget(m_pasta, 1, 1);
    grade->addWidget(procurar, 1, 2);
    grade->addWidget(m_espaco, 2, 0, 1, 3);
    grade->setColumnStretch(1, 1);

    const QString programa = QDir::cleanPath(DiretorioDados());
    for (const QString& unidade : UnidadesDoSistema(programa))
        m_unidade->addItem(QDir::toNativeSeparators(unidade), unidade);
    // They start where the working database lies.
    m_pasta->setText(QDir::toNativeSeparators(programa));
    atualizaEspaco();

    connect(m_unidade, &QComboBox::activated, this, &TelaPastaCopias::unidadeEscolhida);
    connect(procurar, &QPushButton::clicked, this, &TelaPastaCopias::procura);
    connect(m_pasta, &QLineEdit::editingFinished, this, [this] {
        atualizaEspaco();
        emit pastaMudou(pasta());
    });
}

QString TelaPastaCopias::pasta() const {
    return QDir::cleanPath(QDir::fromNativeSeparators(m_pasta->text().trimmed()));
}

void TelaPastaCopias::definePasta(const QString& pasta) {
    m_pasta->setText(QDir::toNativeSeparators(pasta));
    atualizaEspaco();
    emit pastaMudou(this->pasta());
}

void TelaPastaCopias::unidadeEscolhida() {
    definePasta(m_unidade->currentData().toString());
}

void TelaPastaCopias::procura() {
    const QString escolhida = QFileDialog::getExistingDirectory(this, QStringLiteral("Escolher a pasta das cópias"), pasta());
    if (!escolhida.isEmpty())
        definePasta(escolhida);
}

void TelaPastaCopias::atualizaEspaco() {
    const QStorageInfo volume(PastaExistenteMaisProxima(pasta()));
    if (!volume.isValid() || !volume.isReady()) {
        m_espaco->setText(QStringLiteral("A pasta não pode ser lida."));
        return;
    }
    m_espaco->setText(QStringLiteral("Espaço disponível em ") + QDir::toNativeSeparators(volume.rootPath()) +
                      QStringLiteral(": ") + FormataEspaco(volume.bytesAvailable()));
}
