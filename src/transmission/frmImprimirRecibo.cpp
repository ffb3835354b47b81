/*
 * Dialog for choosing the unit that holds a written declaration, either to print its receipt or to
 * transmit it. The constructor builds the controls and fills the unit list. "&Ok" calls confirma,
 * which passes the chosen unit to trataUnidade. The program's own location leads to the list of
 * written declarations. Any other unit must hold exactly one declaration file at its top, which is
 * then sent or whose receipt is then read. The list items carry the path as user data and whether
 * the unit is the program's own location under PapelPropria.
 */
#include "transmission/frmImprimirRecibo.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "base/unidades.h"
#include "delivery/frmMostraDclaGerada.h"
#include "transmission/TelaTransmissao.h"
#include "ui/TelaAjuda.h"
#include "ui/TelaJanelas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int TopicoRecibo = 58;
constexpr int TopicoTransmissao = 6007;
// Item data role that marks the program's own location. The item's text shows native separators,
// while its user data keeps the path as given.
constexpr int PapelPropria = Qt::UserRole + 1;

QString PastaDeclaracoesGravadas() {
    return QDir(DiretorioDados()).filePath(NomePastaDeclaracoesGravadas);
}

} // namespace

frmImprimirRecibo::frmImprimirRecibo(Modo modo, QWidget* parent) : QDialog(parent), m_modo(modo) {
    const bool recibo = modo == Modo::Recibo;
    // The mode decides the title here and the help topic below.
    PreparaDialogo(this, QStringLiteral("frmImprimirRecibo"),
                   recibo ? QStringLiteral("Imprimir Recibo") : QStringLiteral("Transmitir via internet"));

    auto* instrucao = new QLabel(QStringLiteral("Selecionar a unidade que contém a declaração gravada para entrega à ZEV."), this);
    instrucao->setObjectName(QStringLiteral("lblInstrucao"));
    instrucao->setWordWrap(true);
    auto* quadro = new QGroupBox(QStringLiteral(" Unidade "), this);
    quadro->setObjectName(QStringLiteral("fraUnidade"));
    m_unidade = new QComboBox(quadro);
    m_unidade->setObjectName(QStringLiteral("cboUnidade"));
    m_unidade->setAccessibleName(QStringLiteral("Unidade"));
    auto* disposicaoQuadro = new QHBoxLayout(quadro);
    disposicaoQuadro->addWidget(m_unidade);

    // m_ok must exist before preencheUnidades runs at the end of the constructor, because that
    // method enables or disables it.
    m_ok = CriaBotao(QStringLiteral("cmdOk"), QStringLiteral("&Ok"), this);
    m_ok->setDefault(true);
    auto* cancelar = CriaBotao(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    auto* ajuda = CriaBotao(QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"), this);
    connect(m_ok, &QPushButton::clicked, this, &frmImprimirRecibo::confirma);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ajuda, &QPushButton::clicked, this,
            [this, recibo] { ChamaAjuda(this, recibo ? TopicoRecibo : TopicoTransmissao); });
    auto* botoes = BotoesADireita({m_ok, cancelar, ajuda});
    auto* disposicao = new QVBoxLayout(this);
    disposicao->addWidget(instrucao);
    disposicao->addWidget(quadro);
    disposicao->addLayout(botoes);
    setMinimumWidth(440);
    preencheUnidades();
}

void frmImprimirRecibo::preencheUnidades() {
    m_unidade->clear();
    // The data folder is compared with each unit as a cleaned path.
    const QString programa = QDir::cleanPath(DiretorioDados());
    for (const QString& unidade : UnidadesDoSistema(programa)) {
        const bool propria = unidade == programa;
        // The program's own location is offered only when its folder of written declarations
        // exists.
        if (propria && !QFileInfo(PastaDeclaracoesGravadas()).isDir())
            continue;
        m_unidade->addItem(QDir::toNativeSeparators(unidade), unidade);
        // The flag goes on the item just added, the last one in the list.
        m_unidade->setItemData(m_unidade->count() - 1, propria, PapelPropria);
    }
    // A removable volume, when one is there, is the likely place; else the first entry.
    int escolhida = 0;
    const QString pessoal = QDir::cleanPath(QDir::homePath());
    for (int i = 0; i < m_unidade->count(); ++i) {
        const QString unidade = m_unidade->itemData(i).toString();
        // The first unit that is neither the program's own location nor the home folder is chosen.
        // For [own, home, /media/x], the index is 2. If there is none, index 0 stays.
        if (!m_unidade->itemData(i, PapelPropria).toBool() && unidade != pessoal) {
            escolhida = i;
            break;
        }
    }
    // With no units, nothing is selected, and the combo box and Ok are disabled below.
    m_unidade->setCurrentIndex(m_unidade->count() > 0 ? escolhida : -1);
    const bool vazia = m_unidade->count() == 0;
    m_unidade->setEnabled(!vazia);
    m_ok->setEnabled(!vazia);
}

void frmImprimirRecibo::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    CentralizaForm(this);
    m_unidade->setFocus();
    // The message about having no unit appears only on the first show. Later shows only center the
    // dialog and set focus.
    if (m_iniciado)
        return;
    m_iniciado = true;
    if (m_unidade->count() == 0)
        QTimer::singleShot(0, this, [] { Mensagem(QStringLiteral("990402"), Botoes::OK + Botoes::Critico); });
}

void frmImprimirRecibo::confirma() {
    // Ok can be pressed with no current item only if the list is empty. In that case nothing
    // happens.
    if (m_unidade->currentIndex() < 0)
        return;
    // Ok stays disabled while the unit is handled, so it cannot be pressed again during that time.
    m_ok->setEnabled(false);
    trataUnidade(m_unidade->currentData().toString(), m_unidade->currentData(PapelPropria).toBool());
    m_ok->setEnabled(true);
}

void frmImprimirRecibo::trataUnidade(const QString& unidade, bool propria) {
    const bool recibo = m_modo == Modo::Recibo;
    if (propria) {
        frmMostraDclaGerada lista(recibo ? FinalidadeLista::Recibo : FinalidadeLista::Transmissao,
                                  PastaDeclaracoesGravadas(),
                                  [this, recibo](const DeclaracaoGravada& declaracao) {
                                      if (recibo)
                                          LerRecibo(this, QFileInfo(declaracao.arquivo).absolutePath());
                                      else
                                          EnviaDeclaracao(this, declaracao.arquivo);
                                  },
                                  this);
        lista.exec();
        // The dialog closes once the list closes, whether or not a declaration was picked.
        accept();
        return;
    }

    const QDir raiz(unidade);
    const QStringList declaracoes =
        raiz.entryList({QStringLiteral("*.dec"), QStringLiteral("*.DEC")}, QDir::Files | QDir::Hidden | QDir::System);
    // With no declaration file or with several, message 000210 lists the names found (none when
    // empty), and the dialog stays open for another choice.
    if (declaracoes.size() != 1) {
        Mensagem(QStringLiteral("000210"), Botoes::OK + Botoes::Informacao, {declaracoes.join(QStringLiteral(", "))});
        return;
    }
    const QString arquivo = declaracoes.first();
    if (!recibo) {
        // The dialog is disabled while the declaration is handed over and enabled again before it
        // closes.
        setEnabled(false);
        EnviaDeclaracao(this, raiz.filePath(arquivo));
        setEnabled(true);
        accept();
        return;
    }
    // completeBaseName removes only the last extension, so "a.b.dec" gives "a.b".
    const QString base = QFileInfo(arquivo).completeBaseName();
    // The receipt is looked for only with an all-lower or all-upper extension. If it is missing,
    // message 000240 names the declaration in upper case.
    if (!QFileInfo::exists(raiz.filePath(base + QStringLiteral(".rec"))) &&
        !QFileInfo::exists(raiz.filePath(base + QStringLiteral(".REC")))) {
        Mensagem(QStringLiteral("000240"), Botoes::OK + Botoes::Informacao, {arquivo.toUpper()});
        return;
    }
    // The whole unit is passed, not the file: LerRecibo checks everything the folder holds.
    LerRecibo(this, unidade);
    accept();
}
