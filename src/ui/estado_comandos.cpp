#include "ui/estado_comandos.h"

EstadoComandos& Comandos() {
    static EstadoComandos comandos;
    return comandos;
}
