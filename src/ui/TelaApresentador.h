#pragma once

#include "base/apresentador.h"

#include <QMessageBox>

// The presenter the program installs: every message in a message box under the
// application's title, with Portuguese button captions.
class ApresentadorCaixas final : public Apresentador {
public:
    int mostra(const QString& texto, int botoes, const QString& titulo) override;

    // Fills a box with the text, caption, icon and buttons of a call, without showing it.
    static void preparaCaixa(QMessageBox& caixa, const QString& texto, int botoes,
                             const QString& titulo);
    // The answer (Resposta) a box button stands for.
    static int respostaDoBotao(QMessageBox::StandardButton botao);
    // The answer a prepared box was closed with.
    static int respostaDaCaixa(const QMessageBox& caixa);
};
