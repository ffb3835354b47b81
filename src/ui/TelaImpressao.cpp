#include "ui/TelaImpressao.h"

#include "base/impressoras.h"
#include "base/messages.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

QPrinter* g_impressora = nullptr;

void DescartaImpressora() {
    delete g_impressora;
    g_impressora = nullptr;
}

} // namespace

QPrinter& ImpressoraDoPrograma() {
    if (!g_impressora) {
        g_impressora = new QPrinter(QPrinter::HighResolution);
        // Released with the application, while the printing system is still there.
        qAddPostRoutine(DescartaImpressora);
    }
    return *g_impressora;
}

ImpressorasDisponiveis ImpressorasDaPlataforma() {
    // Qt always writes PDF files, so a desktop without printers can still print.
    return {QPrinterInfo::availablePrinterNames(), true};
}

bool VerificaImpressora() {
    if (ExisteImpressoraInstalada(ImpressorasDoSistema()))
        return true;
    Mensagem(QStringLiteral("990401"), Botoes::Critico);
    return false;
}
