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

namespace {

// Where the list was when it last closed, so that the next run opens it there.
struct PosicaoLista {
    int idDeclaracao = 0;
    QString chave;
    int linha = 0;
};

PosicaoLista& UltimaPosicao() {
    static PosicaoLista posicao;
    return posicao;
}

// A run behind the progress window: the number of rows, or nothing when it could not be made.
std::optional<int> VerificaComProgresso(int idDeclaracao, QWidget* janelaPrincipal) {
    frmEscala escala(idDeclaracao, janelaPrincipal);
    escala.exec();
    return escala.resultado();
}

} // namespace

std::optional<PendenciaLista> ExecutaVerificacaoPendencias(QWidget* janelaPrincipal) {
    const int idDeclaracao = RegDeclaracao()->id;
    if (idDeclaracao == 0)
        return std::nullopt;

    EstadoPrograma& programa = Programa();
    ControleNavegacao* navegacao = NavegacaoAtual();
    if (navegacao)
        navegacao->habilitaNavegacao(false);
    programa.estadoTela = EstadoMenu;
    const QPointer<QWidget> ativo = QApplication::focusWidget();

    std::optional<PendenciaLista> escolhida;
    const std::optional<int> linhas = VerificaComProgresso(idDeclaracao, janelaPrincipal);
    if (linhas && *linhas > 0) {
        FrmVerifica lista(idDeclaracao, janelaPrincipal);
        lista.permiteSalto([idDeclaracao, &lista] {
            return VerificaComProgresso(idDeclaracao, &lista).has_value();
        });
        PosicaoLista& posicao = UltimaPosicao();
        if (posicao.idDeclaracao == idDeclaracao)
            lista.posiciona(posicao.chave, posicao.linha);
        lista.exec();
        escolhida = lista.escolhida();
        posicao = {idDeclaracao, lista.chaveAtual(), lista.linhaAtual()};
    } else if (linhas) {
        Mensagem(QStringLiteral("000110"), Botoes::OK + Botoes::Informacao,
                 {QStringLiteral("Verificação de Pendências")});
    }

    programa.estadoTela = EstadoEdicao;
    if (ativo)
        ativo->setFocus();
    if (navegacao)
        navegacao->habilitaNavegacao(true);
    return escolhida;
}
