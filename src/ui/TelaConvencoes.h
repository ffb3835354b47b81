#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QInputMethodEvent;
class QWidget;

// Dynamic properties a sheet puts on its controls to choose how they take keys:
namespace PropriedadeCampo {
// "NUM" digits only, "ALF" free text, "CPO1" to "CPO9" field groups (coloured together).
inline constexpr char Tag[] = "tag";
// true on the e-mail field: its "ALF" tag takes address characters only.
inline constexpr char Email[] = "email";
// true on a "NUM" field that also takes "," and "." (typed "." enters ",").
inline constexpr char Separadores[] = "separadores";
// true on a "NUM" field that also takes "-".
inline constexpr char Menos[] = "permiteMenos";
// true on a value field: the minus key is refused whatever the tag.
inline constexpr char Numerico[] = "numerico";
} // namespace PropriedadeCampo

inline const QString TagNumerico = QStringLiteral("NUM");
inline const QString TagTexto = QStringLiteral("ALF");

// The keyboard and mouse conventions every sheet shares.  Created on a sheet, it watches
// the sheet and every control inside it, including controls added later:
//
// - fields offer no context menu and take no paste (Ctrl+V, Shift+Insert, the middle
//   button, dropped text); Ctrl+V makes the sheet reload its bound record instead;
// - Alt+F4 runs the sheet's pending field checks first; F2 to F12 are discarded;
// - control characters (other than Backspace) and 127 are discarded, except Ctrl with
//   A, B, E, F, G, J, L, M, N, P, S or T, which go to the main window's shortcuts (a
//   registration sheet reloads its bound record first) and never to the field;
// - typed characters go through FiltraTecla by the control's tag; value fields refuse "-";
// - Enter moves on to the next field, as Tab does; so does Space in a drop-down list;
// - any key or click on a control turns MensagensAtivas on again.
//
// A sheet with its own handling for a key installs its own event filter after this one:
// Qt calls the filter installed last first.
class ConvencoesFicha final : public QObject {
    Q_OBJECT
public:
    explicit ConvencoesFicha(QWidget* ficha);

    // The checks of the fields that have them, run before Alt+F4 goes on.
    void defineCriticasPendentes(std::function<void()> criticas);
    // Reloads the sheet's bound record, discarding what was typed or pasted.
    void defineRecarga(std::function<void()> recarga);
    // Registration sheets also reload their record on the main window's Ctrl shortcuts.
    void defineFichaCadastro(bool cadastro);

    // Watches a control and everything inside it.  Controls created inside the sheet are
    // taken automatically when they are first shown.
    void instala(QWidget* raiz);

    QWidget* ficha() const { return m_ficha; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool primeiroReceptor(QObject* objeto, QEvent* evento);
    bool trataAtalho(QKeyEvent* tecla, bool primeiro);
    bool trataTecla(QWidget* campo, QKeyEvent* tecla);
    bool trataCaracteres(QWidget* campo, QKeyEvent* tecla);
    bool trataMetodoEntrada(QWidget* campo, QInputMethodEvent* entrada);
    QString filtraTexto(QWidget* campo, const QString& texto) const;
    void passaProximoCampo(QWidget* campo);
    void recarrega();

    QPointer<QWidget> m_ficha;
    std::function<void()> m_criticas;
    std::function<void()> m_recarga;
    bool m_cadastro = false;

    // A key event ignored by a control goes on to its parents, which this filter also
    // watches; the rules apply once, where the event first arrived.
    const QEvent* m_evento = nullptr;
    QEvent::Type m_tipoEvento = QEvent::None;
    QPointer<QObject> m_receptor;

    int m_atalhoAntecipado = 0;          // Ctrl shortcut already handled on its shortcut override
    const QEvent* m_reenviado = nullptr; // the key the filter itself is delivering
};
