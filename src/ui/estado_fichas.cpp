#include "ui/estado_fichas.h"

EstadoFichas& EstadosEdicao() {
    static EstadoFichas estados;
    return estados;
}

bool FichaEmEdicao() {
    const EstadoFichas& estados = EstadosEdicao();
    for (const QString* palavra : {&estados.debitos, &estados.creditos, &estados.quotas}) {
        const QString aparada = palavra->trimmed();
        if (!aparada.isEmpty() && aparada != EdicaoGrid)
            return true;
    }
    return false;
}

void LimpaEstadosEdicao() {
    EstadosEdicao() = EstadoFichas{};
}
