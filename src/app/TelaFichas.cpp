#include "app/TelaFichas.h"

#include <QWidget>

namespace {

QWidget* CriaFichaVazia() {
    return new QWidget;
}

// The sheet classes by form name.  Each sheet adds its own line here.
QWidget* CriaFormulario(const DestinoFicha& destino) {
    Q_UNUSED(destino);
    return CriaFichaVazia();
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
