#include "app/salto_pendencia.h"

#include "app/MDIBrax.h"
#include "app/TelaNavegacao.h"
#include "app/mapa_fichas.h"
#include "app/navegacao.h"
#include "app/tabela_nos.h"
#include "base/apresentador.h"
#include "base/messages.h"
#include "debts/grupo_corrente.h"
#include "store/consulta_sql.h"
#include "store/records.h"
#include "ui/FichaLista.h"
#include "ui/TelaJanelas.h"
#include "ui/VinculoLinha.h"
#include "ui/estado_fichas.h"
#include "validation/local_pendencia.h"

#include <QPointer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString ListaQuotas = QStringLiteral("frmOutrosInfQuotas");

// The node of a folder that opens a form for the current debt, in the group's branch of
// the debt folder; one of the current quota's nodes when the place is a quota's credit.
int LinhaDoFormulario(const TabelaNos& tabela, const QString& grupo, const QString& formulario,
                      bool modoQuota) {
    int qualquer = 0;
    for (const LinhaNo& linha : tabela.linhas) {
        if (linha.ficha.isEmpty() ||
            (tabela.pasta == Pasta::Debitos && GrupoDaLinha(tabela, linha.numero) != grupo))
            continue;
        const DestinoFicha destino = ResolveFicha(linha.ficha, *RegDebito());
        if (destino.formulario != formulario)
            continue;
        if (destino.modoQuota == modoQuota || formulario == ListaQuotas)
            return linha.numero;
        if (!qualquer)
            qualquer = linha.numero;
    }
    return qualquer;
}

// Selects a node as the user would, showing its folder first.
bool AbreNo(TelaNavegacao& painel, int pasta, int numero) {
    if (!numero)
        return false;
    if (Navegacao().pastaVisivel != pasta) {
        painel.pressionaPasta(pasta, ChaveNo(numero));
        return Navegacao().linhaSelecionada == numero;
    }
    if (pasta == Pasta::Debitos)
        painel.acompanhaDebitoCorrente(GrupoDaLinha(painel.tabela(pasta), numero));
    QTreeWidgetItem* item = painel.itemDaLinha(pasta, numero);
    if (!item)
        return false;
    painel.arvore(pasta)->setCurrentItem(item);
    painel.selecionaNo(item);
    return true;
}

bool CarregaQuotaCorrente(int idQuota) {
    QSqlQuery quota =
        Executa(ConsultaSQL{QStringLiteral("SELECT * FROM QUOTA WHERE id_quota = :id"), {}}.vincula(
            QStringLiteral(":id"), idQuota));
    if (!quota.next())
        return false;
    RegQuota().limpa();
    RegQuota().carrega(quota.record());
    return true;
}

void Avisa(const QString& texto) {
    MostraTexto(texto, Botoes::OK + Botoes::Informacao);
}

// The record of the sheet's list, its box for the field, and the focus there.
void PoeNoCampo(QWidget* ficha, const LocalPendencia& local, int idDebito, int idQuota,
                int sequenciaCredito) {
    auto* lista = qobject_cast<FichaLista*>(ficha);
    bool registroAchado = false;
    const auto naLista = [lista](const char* coluna, int valor) {
        return lista->posicionaNoRegistro([coluna, valor](const QSqlRecord& registro) {
            return registro.value(QLatin1String(coluna)).toInt() == valor;
        });
    };
    if (lista) {
        const QString formulario = ficha->objectName();
        if (sequenciaCredito)
            registroAchado = naLista("In_Seq_Reg", sequenciaCredito);
        else if (formulario == ListaQuotas && idQuota)
            registroAchado = naLista("id_quota", idQuota);
        else if (idDebito && !local.temCredito() &&
                 formulario == FormularioListaDebitos(local.grupo))
            registroAchado = naLista("id_debito", idDebito);
    }

    auto* vinculada = qobject_cast<Ficha*>(ficha);
    QWidget* caixa =
        vinculada && !local.campo.isEmpty() ? vinculada->vinculo()->caixaDe(local.campo) : nullptr;
    if (!caixa) {
        if (lista && registroAchado)
            lista->grade()->setFocus(Qt::ShortcutFocusReason);
        else
            MDIBrax::focaFicha(ficha);
        return;
    }
    // A list shows its records read-only: the record named is opened for change.
    if (lista && registroAchado && !caixa->isEnabled())
        lista->altera();
    if (caixa->isEnabled() && caixa->isVisibleTo(ficha))
        EntraNaCaixa(caixa);
    else
        MDIBrax::focaFicha(ficha);
}

} // namespace

void VaiParaPendencia(MDIBrax& janela, const LocalPendencia& local) {
    TelaNavegacao& painel = *janela.navegacao();
    LocalPendencia destino = local;
    int idDebito = 0;
    int idQuota = 0;

    if (!destino.grupo.isEmpty() && destino.temDebito()) {
        idDebito = LocalizaDebito(RegDeclaracao()->id, destino);
        if (!idDebito) {
            Avisa(QStringLiteral("O débito desta pendência (%1, %2) não existe mais na "
                                 "declaração.\nA lista de débitos do grupo será aberta.")
                      .arg(destino.receita, destino.periodo));
            destino = {};
            destino.grupo = local.grupo;
            destino.formulario = FormularioListaDebitos(local.grupo);
        } else {
            CarregaDebitoCorrente(idDebito);
        }
    }
    if (idDebito && destino.temQuota()) {
        idQuota = LocalizaQuota(idDebito, destino.quota);
        if (!idQuota || !CarregaQuotaCorrente(idQuota)) {
            Avisa(QStringLiteral("A %1ª quota deste débito não existe mais.\n"
                                 "A lista de quotas do débito será aberta.")
                      .arg(destino.quota));
            destino.formulario = ListaQuotas;
            destino.modoQuota = false;
            destino.credito.clear();
            destino.campo.clear();
        }
    }

    int sequenciaCredito = 0;
    if (destino.temCredito()) {
        sequenciaCredito = LocalizaCredito(destino, destino.modoQuota ? idQuota : idDebito);
        if (!sequenciaCredito) {
            Avisa(QStringLiteral("O registro desta pendência não existe mais nesta ficha:\n%1")
                      .arg(destino.credito));
            destino.campo.clear();
        }
    }

    const int pasta = destino.grupo.isEmpty() ? Pasta::Cadastro : Pasta::Debitos;
    int numero = LinhaDoFormulario(painel.tabela(pasta), destino.grupo, destino.formulario,
                                   destino.modoQuota);
    if (!numero && pasta == Pasta::Debitos) {
        // A sheet the debt no longer offers: the group's debt list.
        destino.formulario = FormularioListaDebitos(destino.grupo);
        destino.credito.clear();
        destino.campo.clear();
        numero = LinhaDoFormulario(painel.tabela(pasta), destino.grupo, destino.formulario, false);
    }
    if (!AbreNo(painel, pasta, numero))
        return;
    QWidget* ficha = janela.fichaAtiva();
    if (!ficha || ficha->objectName() != destino.formulario)
        return;
    // After the main window has given the new sheet its first field.
    QPointer<QWidget> guarda(ficha);
    QTimer::singleShot(0, ficha, [guarda, destino, idDebito, idQuota, sequenciaCredito] {
        if (guarda)
            PoeNoCampo(guarda, destino, idDebito, idQuota, sequenciaCredito);
    });
}
