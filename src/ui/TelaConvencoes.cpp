/*
 * Applies the sheet keyboard and mouse conventions through a single event filter installed on a
 * sheet and its controls. eventFilter sorts each event by type: shortcut overrides go to
 * trataAtalho, key presses go to trataTecla and then trataCaracteres, and input-method commits go
 * to trataMetodoEntrada. Mouse, drag and context-menu events are refused or passed on directly. An
 * ignored key event climbs to parent controls that carry the same filter, so primeiroReceptor
 * records the first control that saw it and the rules run once. Events the filter sends itself are
 * marked in m_reenviado and pass through untouched, and m_atalhoAntecipado links a Ctrl shortcut's
 * override to its later key press.
 */
#include "ui/TelaConvencoes.h"

#include "base/programa.h"
#include "ui/filtro_teclas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTextEdit>

namespace {

// Ctrl with A, B, E, F, G, J, L, M, N, P, S or T, as character codes of three digits: the
// main window's shortcuts.
const QString CodigosAtalhos = QStringLiteral("001 002 005 006 007 010 012 013 014 016 019 020");

constexpr int CodigoBackspace = 8;
constexpr int CodigoDelete = 127;

// Shift may accompany Ctrl, but Alt or Meta make it another combination, so Ctrl+Shift+S counts
// and Ctrl+Alt+S does not.
bool SoCtrl(const QKeyEvent* tecla) {
    const Qt::KeyboardModifiers modificadores = tecla->modifiers();
    return (modificadores & Qt::ControlModifier) &&
           !(modificadores & (Qt::AltModifier | Qt::MetaModifier));
}

// Formats the code to three digits and looks it up in the list: Ctrl+S gives 19, formatted "019",
// which is listed. Codes outside 1 to 31 are never shortcuts.
bool EhAtalhoPrincipal(int codigo) {
    return codigo > 0 && codigo < 32 &&
           CodigosAtalhos.split(QLatin1Char(' '))
               .contains(QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0')));
}

// The character a key types, or -1 when it types none (Backspace, Tab, Enter, Esc, arrows,
// function keys and Alt combinations keep their function and are not characters here).
int CodigoCaractere(const QKeyEvent* tecla) {
    const int chave = tecla->key();
    // Qt's codes for non-character keys start at Key_Escape. Key_unknown lies in that range but is
    // let through, so its text can still be used.
    const bool especial = chave >= Qt::Key_Escape && chave != Qt::Key_unknown;
    if (especial)
        return -1;
    const QString texto = tecla->text();
    if (SoCtrl(tecla)) {
        // Letter keys map to their control code whatever text the layout reports: Ctrl+A gives 1
        // and Ctrl+T gives 20.
        if (chave >= Qt::Key_A && chave <= Qt::Key_Z)
            return chave - Qt::Key_A + 1;
        // Other Ctrl keys count only when the platform reports a control character as their text.
        if (!texto.isEmpty() && texto.at(0).unicode() < 32)
            return texto.at(0).unicode();
        return -1;
    }
    if (tecla->modifiers() & (Qt::AltModifier | Qt::MetaModifier) || texto.isEmpty())
        return -1;
    return texto.at(0).unicode();
}

bool EhTeclaColar(const QKeyEvent* tecla) {
    const int chave = tecla->key();
    if (chave == Qt::Key_V && SoCtrl(tecla))
        return true;
    if (chave == Qt::Key_Insert && (tecla->modifiers() & Qt::ShiftModifier))
        return true;
    // Besides Ctrl+V and Shift+Insert, any key the platform binds to paste is also refused.
    return tecla->matches(QKeySequence::Paste);
}

// A control is a field when it is one of these editor types or carries a tag property, whatever
// that property's value.
bool EhCampo(const QWidget* controle) {
    return qobject_cast<const QLineEdit*>(controle) ||
           qobject_cast<const QAbstractSpinBox*>(controle) ||
           qobject_cast<const QComboBox*>(controle) || qobject_cast<const QCheckBox*>(controle) ||
           qobject_cast<const QRadioButton*>(controle) ||
           qobject_cast<const QTextEdit*>(controle) ||
           qobject_cast<const QPlainTextEdit*>(controle) ||
           controle->property(PropriedadeCampo::Tag).isValid();
}

// The edit line inside a combo or spin box answers with the properties of its box.
QVariant PropriedadeDe(const QWidget* campo, const char* nome) {
    const QVariant valor = campo->property(nome);
    if (valor.isValid())
        return valor;
    const QObject* pai = campo->parent();
    // Only one level up is checked. A property missing on both the control and its combo or spin
    // box parent gives an invalid QVariant, which reads as empty or false.
    if (qobject_cast<const QComboBox*>(pai) || qobject_cast<const QAbstractSpinBox*>(pai))
        return pai->property(nome);
    return {};
}

// Only a non-editable combo qualifies, because an editable one keeps Space for typing.
bool EhListaSuspensa(const QWidget* campo) {
    const auto* combo = qobject_cast<const QComboBox*>(campo);
    return combo && !combo->isEditable();
}

bool EhAncestral(const QObject* ancestral, const QObject* objeto) {
    // Starts from the parent, so an object is never its own ancestor.
    for (const QObject* pai = objeto ? objeto->parent() : nullptr; pai; pai = pai->parent())
        if (pai == ancestral)
            return true;
    return false;
}

} // namespace

// Parented to the sheet, so it is destroyed with it. m_ficha is a QPointer that reads null once
// the sheet is gone, which makes instala do nothing.
ConvencoesFicha::ConvencoesFicha(QWidget* ficha) : QObject(ficha), m_ficha(ficha) {
    instala(ficha);
}

void ConvencoesFicha::defineCriticasPendentes(std::function<void()> criticas) {
    m_criticas = std::move(criticas);
}

void ConvencoesFicha::defineRecarga(std::function<void()> recarga) {
    m_recarga = std::move(recarga);
}

void ConvencoesFicha::defineFichaCadastro(bool cadastro) {
    m_cadastro = cadastro;
}

void ConvencoesFicha::instala(QWidget* raiz) {
    if (!raiz || !m_ficha)
        return;
    const auto instalaEm = [this](QWidget* controle) {
        // Pop-up lists and windows opened from the sheet keep their own keys.
        if (controle->window() != m_ficha->window())
            return;
        controle->installEventFilter(this);
        controle->setContextMenuPolicy(Qt::NoContextMenu);
    };
    // The root itself is watched as well as every descendant, since findChildren searches
    // recursively.
    instalaEm(raiz);
    const QList<QWidget*> controles = raiz->findChildren<QWidget*>();
    for (QWidget* controle : controles)
        instalaEm(controle);
}

bool ConvencoesFicha::eventFilter(QObject* objeto, QEvent* evento) {
    // Keys the filter sends itself (a filtered character, or the Tab of passaProximoCampo) reach
    // the field unchanged instead of being filtered again.
    if (evento == m_reenviado)
        return false;
    auto* controle = qobject_cast<QWidget*>(objeto);
    if (!controle)
        return false;

    switch (evento->type()) {
    case QEvent::ChildPolished:
        // Controls added after construction are picked up when they are polished; instala skips
        // those in other windows.
        if (auto* filho = qobject_cast<QWidget*>(static_cast<QChildEvent*>(evento)->child()))
            instala(filho);
        return false;
    case QEvent::ContextMenu:
        return true;
    case QEvent::ShortcutOverride:
        // Runs at every level the override climbs to, so the event is ignored at each one, but
        // only the first level reloads.
        return trataAtalho(static_cast<QKeyEvent*>(evento), primeiroReceptor(objeto, evento));
    case QEvent::KeyPress:
        // A press propagated from a child that ignored it is left alone, because the child's level
        // already applied the rules.
        if (!primeiroReceptor(objeto, evento))
            return false;
        return trataTecla(controle, static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease:
        // Keeps the first-receptor record current. The release clears any pending shortcut, so a
        // later press of the same key is judged afresh.
        primeiroReceptor(objeto, evento);
        m_atalhoAntecipado = 0;
        return static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Menu;
    case QEvent::InputMethod:
        return trataMetodoEntrada(controle, static_cast<QInputMethodEvent*>(evento));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection on this desktop.
        if (static_cast<QMouseEvent*>(evento)->button() == Qt::MiddleButton && EhCampo(controle))
            return true;
        // Only presses and double-clicks on controls other than the sheet itself turn messages
        // back on.
        if (evento->type() != QEvent::MouseButtonRelease && controle != m_ficha)
            Programa().mensagensAtivas = true;
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (!EhCampo(controle))
            return false;
        // Ignoring the enter event refuses the drag, so nothing can be dropped into a field.
        evento->ignore();
        return true;
    default:
        return false;
    }
}

bool ConvencoesFicha::primeiroReceptor(QObject* objeto, QEvent* evento) {
    // The same event of the same type arriving at an ancestor of the last receptor is a propagated
    // one. For example, a key ignored by a line edit inside a group box reaches the group box
    // next; the group box is an ancestor of the recorded line edit, so the result is false.
    const bool propagado = evento == m_evento && evento->type() == m_tipoEvento && m_receptor &&
                           EhAncestral(objeto, m_receptor);
    if (propagado)
        return false;
    m_evento = evento;
    m_tipoEvento = evento->type();
    m_receptor = objeto;
    return true;
}

bool ConvencoesFicha::trataAtalho(QKeyEvent* tecla, bool primeiro) {
    if (SoCtrl(tecla) && EhAtalhoPrincipal(CodigoCaractere(tecla))) {
        // Reloads only at the first level and remembers the key, so trataCaracteres does not
        // reload again if the press still arrives.
        if (primeiro) {
            if (m_cadastro)
                recarrega();
            m_atalhoAntecipado = tecla->key();
        }
        // Left unclaimed, at every level, so that the main window's shortcut runs.
        tecla->ignore();
        // Returning true keeps the field from seeing the override, so the field cannot claim the
        // key for itself.
        return true;
    }
    return false;
}

bool ConvencoesFicha::trataTecla(QWidget* campo, QKeyEvent* tecla) {
    if (campo != m_ficha)
        Programa().mensagensAtivas = true;

    const int chave = tecla->key();
    // The keypad flag is dropped so that the keypad's Enter counts like Return below.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;

    if (chave == Qt::Key_Menu)
        return true;
    // Alt+F4 is let through after the checks, so the window still gets the key.
    if (chave == Qt::Key_F4 && (modificadores & Qt::AltModifier)) {
        if (m_criticas)
            m_criticas();
        return false;
    }
    // F1 lies outside this range and reaches the control.
    if (chave >= Qt::Key_F2 && chave <= Qt::Key_F12)
        return true;
    // Ctrl+V is swallowed like any other paste, but it also discards the record's edits by
    // reloading.
    if (chave == Qt::Key_V && SoCtrl(tecla)) {
        recarrega();
        return true;
    }
    if (EhTeclaColar(tecla))
        return true;

    // Enter and Space move on only when Ctrl, Alt and Meta are all released. Space must also be
    // unmodified, so Shift+Space still reaches a drop-down list.
    if (EhCampo(campo) &&
        !(modificadores & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const bool enter = chave == Qt::Key_Return || chave == Qt::Key_Enter;
        const bool espacoNaLista =
            chave == Qt::Key_Space && modificadores == Qt::NoModifier && EhListaSuspensa(campo);
        if (enter || espacoNaLista) {
            passaProximoCampo(campo);
            return true;
        }
    }
    return trataCaracteres(campo, tecla);
}

bool ConvencoesFicha::trataCaracteres(QWidget* campo, QKeyEvent* tecla) {
    const int codigo = CodigoCaractere(tecla);
    // Non-characters and Backspace keep their normal function in the field.
    if (codigo < 0 || codigo == CodigoBackspace)
        return false;

    if (codigo < 32 || codigo == CodigoDelete) {
        if (SoCtrl(tecla) && EhAtalhoPrincipal(codigo)) {
            // No shortcut took the key; it still does nothing in the field.
            if (m_cadastro && m_atalhoAntecipado != tecla->key())
                recarrega();
            m_atalhoAntecipado = 0;
        }
        return true;
    }

    const QString original = tecla->text();
    const QString filtrado = filtraTexto(campo, original);
    // An accepted character goes to the field untouched, while one that is refused entirely is
    // swallowed.
    if (filtrado == original)
        return false;
    if (filtrado.isEmpty())
        return true;

    // The field gets the changed character instead ("." typed as "," in numbers).
    const int novaChave =
        filtrado.size() == 1 ? int(filtrado.at(0).toUpper().unicode()) : tecla->key();
    QKeyEvent trocada(tecla->type(), novaChave, tecla->modifiers(), filtrado, tecla->isAutoRepeat(),
                      tecla->count());
    // The event is marked while it is delivered, so the filter on the field passes it through; the
    // rollback clears the mark after sendEvent returns.
    const QScopedValueRollback reenviado(m_reenviado, static_cast<const QEvent*>(&trocada));
    QCoreApplication::sendEvent(campo, &trocada);
    return true;
}

bool ConvencoesFicha::trataMetodoEntrada(QWidget* campo, QInputMethodEvent* entrada) {
    const QString original = entrada->commitString();
    if (original.isEmpty())
        return false;
    const QString filtrado = filtraTexto(campo, original);
    // The commit string is rewritten in place, and the event always goes on to the field.
    if (filtrado != original)
        entrada->setCommitString(filtrado, entrada->replacementStart(),
                                 entrada->replacementLength());
    return false;
}

QString ConvencoesFicha::filtraTexto(QWidget* campo, const QString& texto) const {
    const QString tag = PropriedadeDe(campo, PropriedadeCampo::Tag).toString().toUpper();
    const bool numerico = PropriedadeDe(campo, PropriedadeCampo::Numerico).toBool();
    QString modo;
    // Controls with neither a NUM nor an ALF tag get no mode and keep every character, apart from
    // the minus of value fields.
    if (tag == TagNumerico)
        modo = FiltroNumerico;
    else if (tag == TagTexto)
        modo = PropriedadeDe(campo, PropriedadeCampo::Email).toBool() ? FiltroEmail : FiltroTexto;
    const bool separadores = PropriedadeDe(campo, PropriedadeCampo::Separadores).toBool();
    const bool menos = PropriedadeDe(campo, PropriedadeCampo::Menos).toBool();

    QString resultado;
    for (const QChar caractere : texto) {
        // The minus is dropped before the tag's filter runs, so a value field refuses it even with
        // permiteMenos.
        if (numerico && caractere == QLatin1Char('-'))
            continue;
        if (modo.isEmpty()) {
            resultado += caractere;
            continue;
        }
        const int codigo = FiltraTecla(caractere.unicode(), modo, separadores, menos);
        // A zero from FiltraTecla drops the character; any other returned code replaces it.
        if (codigo != 0)
            resultado += QChar(codigo);
    }
    return resultado;
}

void ConvencoesFicha::passaProximoCampo(QWidget* campo) {
    // As Tab does; a multi-line editor would type the Tab, so it lets go of the focus once.
    auto* texto = qobject_cast<QTextEdit*>(campo);
    auto* textoSimples = qobject_cast<QPlainTextEdit*>(campo);
    // Other controls have no such setting, and the true default is never used to restore anything.
    const bool tabMudavaFoco = texto          ? texto->tabChangesFocus()
                               : textoSimples ? textoSimples->tabChangesFocus()
                                              : true;
    if (texto)
        texto->setTabChangesFocus(true);
    if (textoSimples)
        textoSimples->setTabChangesFocus(true);

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    {
        // The synthetic Tab is marked so the filter does not treat it as a key press. The block
        // ends the mark before the editors' setting is restored.
        const QScopedValueRollback reenviado(m_reenviado, static_cast<const QEvent*>(&tab));
        QCoreApplication::sendEvent(campo, &tab);
    }

    if (texto)
        texto->setTabChangesFocus(tabMudavaFoco);
    if (textoSimples)
        textoSimples->setTabChangesFocus(tabMudavaFoco);
}

void ConvencoesFicha::recarrega() {
    // Does nothing until defineRecarga has been called.
    if (m_recarga)
        m_recarga();
}
