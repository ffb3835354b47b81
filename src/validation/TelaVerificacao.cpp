#include "validation/TelaVerificacao.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/programa.h"
#include "store/records.h"
#include "validation/frmEscala.h"
#include "validation/frmVerifica.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

void ExecutaVerificacaoPendencias(QWidget* janelaPrincipal) {
    const int idDeclaracao = RegDeclaracao()->id;
    if (idDeclaracao == 0)
        return;

    EstadoPrograma& programa = Programa();
    ControleNavegacao* navegacao = NavegacaoAtual();
    if (navegacao)
        navegacao->habilitaNavegacao(false);
    programa.estadoTela = EstadoMenu;
    const QPointer<QWidget> ativo = QApplication::focusWidget();

    std::optional<int> linhas;
    {
        frmEscala escala(idDeclaracao, janelaPrincipal);
        escala.exec();
        linhas = escala.resultado();
    }
    if (linhas && *linhas > 0) {
        FrmVerifica lista(idDeclaracao, janelaPrincipal);
        lista.exec();
    } else if (linhas) {
        Mensagem(QStringLiteral("000110"), Botoes::OK + Botoes::Informacao,
                 {QStringLiteral("Verificação de Pendências")});
    }

    programa.estadoTela = EstadoEdicao;
    if (ativo)
        ativo->setFocus();
    if (navegacao)
        navegacao->habilitaNavegacao(true);
}
