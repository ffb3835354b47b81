#include "app/TelaFichas.h"

#include "declaration/frmDadContr.h"
#include "declaration/frmDadPJ.h"
#include "declaration/frmDadRepre.h"

#include <QHash>
#include <QWidget>
#include <functional>

namespace {

QWidget* CriaFichaVazia() {
    return new QWidget;
}

template <typename Formulario>
QWidget* Cria() {
    return new Formulario;
}

// The sheet classes by form name.  Each sheet adds its own line here.
QWidget* CriaFormulario(const DestinoFicha& destino) {
    static const QHash<QString, std::function<QWidget*()>> formularios = {
        {QStringLiteral("frmDadContr"), Cria<frmDadContr>},
        {QStringLiteral("frmDadPJ"), Cria<frmDadPJ>},
        {QStringLiteral("frmDadRepre"), Cria<frmDadRepre>},
    };
    const auto criador = formularios.constFind(destino.formulario);
    return criador == formularios.cend() ? CriaFichaVazia() : (*criador)();
}

} // namespace

QWidget* CriaFicha(const DestinoFicha& destino) {
    QWidget* ficha = CriaFormulario(destino);
    ficha->setObjectName(destino.formulario);
    ficha->setWindowTitle(destino.titulo);
    ficha->setProperty(PropriedadeFicha::ContextoAjuda, destino.contextoAjuda);
    ficha->setProperty(PropriedadeFicha::Grupo, destino.grupo);
    ficha->setProperty(PropriedadeFicha::ModoQuota, destino.modoQuota);
    return ficha;
}
