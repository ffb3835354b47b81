#include "transmission/TelaTransmissao.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "printing/frmImprimir.h"
#include "printing/impressao_recibo.h"
#include "transmission/envio_declaracao.h"
#include "transmission/frmImprimirRecibo.h"
#include "transmission/frmTarvo.h"
#include "transmission/leitura_recibo.h"
#include "ui/TelaImpressao.h"

#include <QWidget>

void TransmiteDeclaracaoGravada(QWidget* pai) {
    if (!TransmissorInstalado(LeConfiguracaoTransmissor())) {
        frmTarvo informacao(pai);
        informacao.exec();
        return;
    }
    frmImprimirRecibo unidades(frmImprimirRecibo::Modo::Transmissao, pai);
    unidades.exec();
}

void ImprimeReciboDeEntrega(QWidget* pai) {
    frmImprimirRecibo unidades(frmImprimirRecibo::Modo::Recibo, pai);
    unidades.exec();
}

bool EnviaDeclaracao(QWidget* pai, const QString& caminho) {
    const ConfiguracaoTransmissor configuracao = LeConfiguracaoTransmissor();
    if (!configuracao.registrado || !VersaoTransmissorUtilizavel(configuracao.versao)) {
        frmTarvo informacao(pai);
        informacao.exec();
        return false;
    }
    const QString legenda = pai ? pai->window()->windowTitle() : QString();
    // What the program does once started is its own business: nothing waits for it.
    return IniciaEnvio(MontaComandoEnvio(configuracao.programa, legenda, caminho));
}

ResultadoImpressao LerRecibo(QWidget* pai, const QString& local) {
    const LeituraRecibo leitura = LeRecibo(local);
    if (leitura.cancelada)
        return ResultadoImpressao::Cancelada;
    if (!leitura.lido()) {
        Mensagem(leitura.mensagem, Botoes::OK + Botoes::Critico, leitura.valores);
        return ResultadoImpressao::Falhou;
    }
    if (!VerificaImpressora())
        return ResultadoImpressao::Falhou;
    const ReciboEntrega recibo = leitura.recibo;
    return FrmImprimir::Imprime(pai, QStringLiteral("FrmImprimir"), QStringLiteral("Impressão do Recibo"),
                                [recibo](PaginaCaracteres& pagina, const std::function<bool()>& cancelada) {
                                    return ImprimeRecibo(pagina, recibo, cancelada);
                                });
}
