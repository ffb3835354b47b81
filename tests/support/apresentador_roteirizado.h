#pragma once

#include "base/apresentador.h"

#include <QList>
#include <QString>

// A presenter for tests: records every box and answers from a plan (OK, or the first
// button of the set, when the plan runs out).
class ApresentadorRoteirizado final : public Apresentador {
public:
    struct Caixa {
        QString texto;
        int botoes = 0;
        QString titulo;
    };

    ApresentadorRoteirizado();
    ~ApresentadorRoteirizado() override;

    int mostra(const QString& texto, int botoes, const QString& titulo) override;

    void planeja(int resposta) { m_respostas.append(resposta); }
    const QList<Caixa>& caixas() const { return m_caixas; }
    void limpa() { m_caixas.clear(); m_respostas.clear(); }

private:
    QList<Caixa> m_caixas;
    QList<int> m_respostas;
    Apresentador* m_anterior = nullptr;
};
