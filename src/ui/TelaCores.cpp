/*
 * Colours a sheet's tagged field groups by a numbered layout and a state. Layouts holds, for each
 * layout, the groups that take the given state and the groups that take a fixed or inverse state.
 * ColoreCampos turns that into a map from group tag to state, maps each state to a colour with
 * CorDoEstado, and paints each matching control through PintaFundoCampo.
 */
#include "ui/TelaCores.h"

#include "base/messages.h"
#include "ui/TelaConvencoes.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QWidget>
#include <optional>

namespace {

constexpr int EstadoConforme = 1; // white, or grey in grid mode
constexpr int EstadoBranco = 2;
constexpr int EstadoCinza = 3;
constexpr int EstadoInverso = -1; // 3 when the given state is 2, else 2

struct RegraLayout {
    QStringList gruposDoEstado;        // take the given state
    QList<QPair<QString, int>> outros; // take a fixed state or the inverse
};

const QHash<int, RegraLayout>& Layouts() {
    const QString cpo1 = QStringLiteral("CPO1");
    const QString cpo2 = QStringLiteral("CPO2");
    const QString cpo3 = QStringLiteral("CPO3");
    const QString cpo4 = QStringLiteral("CPO4");
    const QString cpo9 = QStringLiteral("CPO9");
    // Built once, on the first call; later calls return the same table. For example, layout 10
    // with state 2 paints CPO2 and CPO4 white and CPO3 grey.
    static const QHash<int, RegraLayout> layouts = {
        {1, {{cpo1}, {}}},
        {2, {{cpo2}, {{cpo3, EstadoCinza}, {cpo4, EstadoCinza}}}},
        {3, {{cpo2, cpo3}, {}}},
        {4, {{cpo1, cpo2, cpo3, cpo4, cpo9}, {}}},
        {5, {{cpo2, cpo4}, {}}},
        {6, {{cpo2}, {{cpo4, EstadoCinza}}}},
        {7, {{cpo9}, {}}},
        {8, {{cpo2}, {}}},
        {9, {{cpo4}, {}}},
        {10, {{cpo2, cpo4}, {{cpo3, EstadoInverso}}}},
        {11, {{cpo3, cpo4}, {{cpo2, EstadoInverso}}}},
        {12, {{cpo2, cpo3}, {{cpo4, EstadoInverso}}}},
        {13, {{cpo2, cpo3, cpo4}, {{cpo1, EstadoInverso}}}},
    };
    return layouts;
}

std::optional<QColor> CorDoEstado(int estado, const QString& modo) {
    switch (estado) {
    case EstadoConforme:
        return modo.toUpper() == ModoGrid ? CorCampoDesabilitado : CorCampoHabilitado;
    case EstadoBranco:
        return CorCampoHabilitado;
    case EstadoCinza:
        return CorCampoDesabilitado;
    default:
        // Any other state, such as 0, gives no colour, and the control keeps its background.
        return std::nullopt;
    }
}

// Edit boxes paint their background with the Base colour; other controls with Window.
bool PintaComBase(const QWidget* campo) {
    return qobject_cast<const QLineEdit*>(campo) || qobject_cast<const QAbstractSpinBox*>(campo) ||
           qobject_cast<const QComboBox*>(campo) || qobject_cast<const QAbstractScrollArea*>(campo);
}

} // namespace

void PintaFundoCampo(QWidget* campo, const QColor& cor) {
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, cor);
    // Controls drawn with the Window colour show it only when automatic background filling is on.
    if (!PintaComBase(campo)) {
        paleta.setColor(QPalette::Window, cor);
        campo->setAutoFillBackground(true);
    }
    campo->setPalette(paleta);
}

void ColoreCampos(QWidget* form, const QString& modo, int layout, int estado) {
    if (!form)
        return;
    const auto regra = Layouts().constFind(layout);
    // Layouts outside 1 to 13 change nothing.
    if (regra == Layouts().cend())
        return;

    QHash<QString, int> estadoDoGrupo;
    for (const QString& grupo : regra->gruposDoEstado)
        estadoDoGrupo.insert(grupo, estado);
    // The inverse is grey only for state 2; states 1 and 3 both invert to white. For example,
    // layout 11 with state 3 paints CPO3 and CPO4 grey and CPO2 white.
    const int inverso = estado == EstadoBranco ? EstadoCinza : EstadoBranco;
    for (const auto& [grupo, estadoFixo] : regra->outros)
        estadoDoGrupo.insert(grupo, estadoFixo == EstadoInverso ? inverso : estadoFixo);

    const QList<QWidget*> controles = form->findChildren<QWidget*>();
    for (QWidget* controle : controles) {
        // Tags match case-insensitively, and controls with another tag or none keep their colours.
        const QString tag = controle->property(PropriedadeCampo::Tag).toString().toUpper();
        const auto grupo = estadoDoGrupo.constFind(tag);
        if (grupo == estadoDoGrupo.cend())
            continue;
        if (const auto cor = CorDoEstado(*grupo, modo))
            PintaFundoCampo(controle, *cor);
    }
}
