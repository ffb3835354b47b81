/*
 * Maps each known form name to a function that builds its sheet widget, then stamps the result
 * with the navigation destination it came from. CriaFicha looks the form name up in one table,
 * calls the creator, and sets the object name, the window title and three dynamic properties from
 * the DestinoFicha. FormularioConhecido asks the same table, so the two always agree on which
 * names exist.
 */
#include "app/TelaFichas.h"

#include "debts/frmCompCDarf.h"
#include "debts/frmCompSDarf.h"
#include "debts/frmCreditoDarf.h"
#include "debts/frmDebApur.h"
#include "debts/frmDemSalPagQTA.h"
#include "debts/frmDemonstrativoSaldo.h"
#include "debts/frmParcelamento.h"
#include "debts/frmSuspensao.h"
#include "debts/frmInfDeb.h"
#include "debts/frmOutrosInfQuotas.h"
#include "debts/frmResumo.h"
#include "declaration/frmDadContr.h"
#include "declaration/frmDadPJ.h"
#include "declaration/frmDadRepre.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace {

// Default-constructs the sheet and ignores the destination; used for sheets whose constructor
// needs none of its fields.
template <typename Formulario>
QWidget* Cria(const DestinoFicha&) {
    return new Formulario;
}

// Several debt-list form names share this creator, and the form name and group go to the
// constructor, so one class serves each list. For example, "frmIPIInfDeb" and "frmCideInfDeb" both
// build frmInfDeb, each with its own name.
QWidget* CriaListaDebitos(const DestinoFicha& destino) {
    return new frmInfDeb(destino.formulario, destino.grupo);
}

QWidget* CriaValorDebito(const DestinoFicha& destino) {
    return new frmDebApur(destino.formulario);
}

QWidget* CriaCompensacaoComDarf(const DestinoFicha& destino) {
    return new frmCompCDarf(destino.modoQuota);
}

QWidget* CriaOutraCompensacao(const DestinoFicha& destino) {
    return new frmCompSDarf(destino.modoQuota);
}

QWidget* CriaCreditoDarf(const DestinoFicha& destino) {
    return new frmCreditoDarf(destino.formulario, destino.modoQuota);
}

QWidget* CriaListaQuotas(const DestinoFicha& destino) {
    return new frmOutrosInfQuotas(destino.grupo);
}

QWidget* CriaDemonstrativo(const DestinoFicha& destino) {
    return new frmDemonstrativoSaldo(destino.formulario);
}

using Criador = std::function<QWidget*(const DestinoFicha&)>;

// The sheet classes by form name.  Each sheet adds its own line here.
const QHash<QString, Criador>& Formularios() {
    // A function-local static is built on the first call and shared afterwards, and the language
    // initializes it only once. Lookups are exact, case-sensitive string matches.
    static const QHash<QString, Criador> formularios = {
        {QStringLiteral("frmDadContr"), Cria<frmDadContr>},
        {QStringLiteral("frmDadPJ"), Cria<frmDadPJ>},
        {QStringLiteral("frmDadRepre"), Cria<frmDadRepre>},
        {QStringLiteral("frmOutrosInfDeb"), CriaListaDebitos},
        {QStringLiteral("frmIPIInfDeb"), CriaListaDebitos},
        {QStringLiteral("frmCideInfDeb"), CriaListaDebitos},
        {QStringLiteral("frmRETInfDeb"), CriaListaDebitos},
        {QStringLiteral("frmOutrosDebApur"), CriaValorDebito},
        {QStringLiteral("frmPJCSTRPPDebApur"), CriaValorDebito},
        {QStringLiteral("frmPagamDarf"), CriaCreditoDarf},
        {QStringLiteral("frmDeducaoComDarf"), CriaCreditoDarf},
        {QStringLiteral("frmParcelamento"), Cria<frmParcelamento>},
        {QStringLiteral("frmCompCDarf"), CriaCompensacaoComDarf},
        {QStringLiteral("frmCompSDarf"), CriaOutraCompensacao},
        {QStringLiteral("frmSuspensao"), Cria<frmSuspensao>},
        {QStringLiteral("frmDemSaldoPagarDebito"), CriaDemonstrativo},
        {QStringLiteral("frmDemSaldoPagarDebitoCIDE"), CriaDemonstrativo},
        {QStringLiteral("frmDemSaldoPagarDebitoTA"), CriaDemonstrativo},
        {QStringLiteral("frmDemSaldoDebitoTA"), CriaDemonstrativo},
        {QStringLiteral("frmDemSalPagQTA"), Cria<frmDemSalPagQTA>},
        {QStringLiteral("frmOutrosInfQuotas"), CriaListaQuotas},
        {QStringLiteral("frmResumo"), Cria<frmResumo>},
    };
    return formularios;
}

} // namespace

bool FormularioConhecido(const QString& formulario) {
    return Formularios().contains(formulario);
}

QWidget* CriaFicha(const DestinoFicha& destino) {
    const auto criador = Formularios().constFind(destino.formulario);
    // An unknown name returns null before any widget is made, so callers must check the result.
    if (criador == Formularios().cend())
        return nullptr;
    QWidget* ficha = (*criador)(destino);
    // These setters run after construction, so they override any object name or title the sheet's
    // constructor set. The three properties are stored as dynamic QObject properties under the
    // names declared in PropriedadeFicha.
    ficha->setObjectName(destino.formulario);
    ficha->setWindowTitle(destino.titulo);
    ficha->setProperty(PropriedadeFicha::ContextoAjuda, destino.contextoAjuda);
    ficha->setProperty(PropriedadeFicha::Grupo, destino.grupo);
    ficha->setProperty(PropriedadeFicha::ModoQuota, destino.modoQuota);
    return ficha;
}
