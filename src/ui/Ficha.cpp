/*
 * Binds a sheet's boxes to a row through VinculoLinha and runs the leave-check-write cycle.
 * declaraCaixa hooks each box so that leaving it (a focus-out, a click or a list choice) reaches
 * saiDoCampo. saiDoCampo runs the box's registered check, then restores or writes the value, then
 * runs the box's after-write action. m_ocupada blocks re-entry while a load or a check is under
 * way, and carrega also silences messages while it loads.
 */
#include "ui/Ficha.h"

#include "base/messages.h"
#include "base/programa.h"
#include "store/larguras_colunas.h"
#include "ui/CampoMascara.h"
#include "ui/CampoTexto.h"
#include "ui/TelaConvencoes.h"
#include "ui/VinculoLinha.h"
#include "ui/estado_comandos.h"
#include "ui/mascaras_entrada.h"
#include "validation/criticas_campos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Drops each single "&" shortcut mark and turns "&&" into "&": "&Nome" becomes "Nome", "A&&B"
// becomes "A&B".
QString SemMarcaAtalho(QString texto) {
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return texto.simplified();
}

} // namespace

Ficha::Ficha(const QString& tabela, QWidget* parent)
    : QWidget(parent), m_tabela(tabela), m_vinculo(new VinculoLinha(tabela, this)),
      m_convencoes(new ConvencoesFicha(this)) {
    // Pending checks run the focused box's check; a reload reads the row again and loads only when
    // one was found.
    m_convencoes->defineCriticasPendentes([this] { confirmaCampoAtual(); });
    m_convencoes->defineRecarga([this] {
        if (selecionaLinha())
            carrega();
    });
}

void Ficha::declaraCaixa(QWidget* caixa, const QString& coluna, const QString& rotulo) {
    m_vinculo->liga(caixa, coluna);
    m_caixas.append(caixa);
    caixa->setAccessibleName(SemMarcaAtalho(rotulo));
    // A fixed horizontal size, so the mask box keeps the width of its sizeHint.
    if (qobject_cast<CampoMascara*>(caixa))
        caixa->setSizePolicy(QSizePolicy::Fixed, caixa->sizePolicy().verticalPolicy());
    if (auto* texto = qobject_cast<CampoTexto*>(caixa)) {
        if (const std::optional<int> largura = LarguraNoArquivo(m_tabela, coluna))
            texto->defineLargura(*largura);
    }

    // A check box or a choice list is left when the user changes it; a box that is typed
    // in when the focus leaves it.
    QPointer<QWidget> guarda(caixa);
    // The guard makes a late signal do nothing once the box is gone; boxes of other kinds are
    // filtered instead, so that their focus-out reaches eventFilter.
    if (auto* botao = qobject_cast<QAbstractButton*>(caixa)) {
        connect(botao, &QAbstractButton::clicked, this, [this, guarda] {
            if (guarda)
                saiDoCampo(guarda);
        });
    } else if (auto* lista = qobject_cast<QComboBox*>(caixa)) {
        connect(lista, &QComboBox::activated, this, [this, guarda] {
            if (guarda)
                saiDoCampo(guarda);
        });
    } else {
        caixa->installEventFilter(this);
    }
}

QList<QWidget*> Ficha::caixas() const {
    // Boxes destroyed since they were declared are left out.
    QList<QWidget*> vivas;
    for (const QPointer<QWidget>& caixa : m_caixas)
        if (caixa)
            vivas.append(caixa);
    return vivas;
}

CampoMascara* Ficha::declaraUF(const QString& nome, const QString& coluna, const QString& legenda,
                              QWidget* pai, const QString& recusa) {
    auto* caixa = declara(new CampoMascara(nome, MascaraEntrada::UF, pai), coluna, legenda);
    caixa->setProperty(PropriedadeCampo::Tag, TagTexto);
    defineCritica(caixa, [this, caixa, recusa] {
        const QString sigla = caixa->conteudo();
        // An empty box is accepted; only a code that was typed and is not found is refused.
        if (sigla.isEmpty() || ExisteUF(sigla))
            return true;
        Mensagem(recusa, Botoes::OK + Botoes::Critico, {titulo()});
        return false;
    });
    return caixa;
}

QLabel* Ficha::rotulo(const QString& texto, QWidget* caixa) {
    auto* rotulo = new QLabel(texto, caixa->parentWidget());
    rotulo->setObjectName(QStringLiteral("lbl") + caixa->objectName());
    rotulo->setBuddy(caixa);
    return rotulo;
}

void Ficha::defineCritica(QWidget* caixa, Critica critica) {
    m_criticas.insert(caixa, std::move(critica));
}

void Ficha::defineAposGravar(QWidget* caixa, std::function<void()> acao) {
    m_aposGravar.insert(caixa, std::move(acao));
}

void Ficha::carrega() {
    EstadoPrograma& programa = Programa();
    // Both values return to what they were when the function ends; while m_ocupada is set,
    // saiDoCampo accepts without checking, so the values being loaded are neither checked nor
    // written.
    const QScopedValueRollback silencio(programa.mensagensAtivas, false);
    const QScopedValueRollback ocupada(m_ocupada, true);
    m_vinculo->carrega();
    aposCarregar();
}

bool Ficha::confirmaCampoAtual() {
    QWidget* caixa = caixaDe(QApplication::focusWidget());
    return !caixa || saiDoCampo(caixa);
}

bool Ficha::saiDoCampo(QWidget* caixa) {
    // Leaving an unbound box, or leaving during a load or another check, changes nothing.
    if (m_ocupada || !m_vinculo->ligada(caixa))
        return true;
    if (!m_vinculo->alterada(caixa))
        return true;
    // Set for the check and the write, so a focus-out caused by the check's own message box does
    // not check this box again.
    const QScopedValueRollback ocupada(m_ocupada, true);
    const Critica critica = m_criticas.value(caixa);
    if (critica && !critica()) {
        m_vinculo->restaura(caixa);
        devolveFoco(caixa);
        return false;
    }
    // A sheet that does not write on leaving keeps the accepted value only in the box.
    if (!m_gravaAoSair)
        return true;
    if (!m_vinculo->grava(caixa))
        return false;
    if (const auto acao = m_aposGravar.value(caixa))
        acao();
    return true;
}

void Ficha::devolveFoco(QWidget* caixa) {
    if (Programa().mensagemNaTela || Comandos().verificacaoEmCurso)
        return;
    if (caixa->isVisible() && caixa->isEnabled()) {
        caixa->setFocus(Qt::OtherFocusReason);
        // home(false) puts the cursor at the start without selecting.
        if (auto* linha = qobject_cast<QLineEdit*>(caixa))
            linha->home(false);
    }
}

QWidget* Ficha::caixaDe(QObject* objeto) const {
    // Walks up from the object to the first bound widget, so a focus-out of a child inside a box
    // counts for the box; the search stops at the sheet.
    for (auto* widget = qobject_cast<QWidget*>(objeto); widget; widget = widget->parentWidget()) {
        if (m_vinculo->ligada(widget))
            return widget;
        if (widget == this)
            break;
    }
    return nullptr;
}

bool Ficha::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        QPointer<QWidget> caixa = caixaDe(objeto);
        if (caixa && razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            // Checked once the focus has settled on the next box, so that a message box
            // never opens in the middle of a focus change.
            QTimer::singleShot(0, this, [this, caixa] {
                if (caixa)
                    saiDoCampo(caixa);
            });
        }
    }
    // The event is never consumed; the box still handles its own focus-out.
    return QWidget::eventFilter(objeto, evento);
}

QString Ficha::titulo() const {
    return windowTitle();
}
