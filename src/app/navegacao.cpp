#include "app/navegacao.h"

EstadoNavegacao& Navegacao() {
    static EstadoNavegacao estado;
    return estado;
}

void LimpaNavegacao() {
    Navegacao() = EstadoNavegacao{};
}
