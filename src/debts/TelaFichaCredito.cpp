/*
 * Builds a list sheet for one kind of credit on top of FichaLista. The constructor picks the debt
 * or quota table and captures the current owner's ids. abreCreditos sets the list's filter, order,
 * numbering and total line, and gravaJunto recomputes the owner's total as part of each save.
 * respondeFalha reports a failed check and uses the boxes registered through defineCampo to clear
 * and focus the one to correct.
 */
#include "debts/TelaFichaCredito.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "ui/CampoMascara.h"
#include "store/records.h"

namespace {

// The order of each table's list.
QString OrdemDaLista(TipoCredito tipo) {
    // Every kind except Parcelamento ends with In_Seq_Reg, so rows that tie on the other columns
    // keep a fixed order.
    switch (tipo) {
    case TipoCredito::Pagamento:
        return QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, DV_Invertida, "
                              "Nu_Referencia, Va_Principal, Va_Multa, Va_Juros, Va_Pago_Debito, "
                              "In_Seq_Reg");
    case TipoCredito::CompensacaoComDarf:
        return QStringLiteral("In_Tipo_processo DESC, Va_Compensado_Debito DESC, "
                              "Nu_CPF_CNPJ_DARF, PA_Invertido, Co_Receita, Nu_Processo, "
                              "In_Seq_Reg");
    case TipoCredito::OutraCompensacao:
        return QStringLiteral("In_Origem_Credito_Ordem, Va_Compensado_Debito DESC, "
                              "In_Tipo_processo DESC, Nu_Processo, In_Seq_Reg");
    case TipoCredito::Deducao:
        return QStringLiteral("Nu_CNPJ_DARF, Co_Receita, PA_Invertido, Da_Vencimento, "
                              "Nu_Referencia, Va_Principal, Va_Deducao_Debito, In_Seq_Reg");
    case TipoCredito::Suspensao:
        return QStringLiteral("Va_Suspenso_Debito DESC, In_Motivo_Suspensao_Ordem, "
                              "In_Tipo_Suspensao, Nu_Processo, In_Seq_Reg");
    case TipoCredito::Parcelamento:
        // Parcelamento takes the order returned after the switch.
        break;
    }
    return QStringLiteral("Nu_Processo, Va_Parcelado_Debito");
}

// Copies the current debt's id, and in quota mode the current quota's id. RegDebito, and RegQuota
// in quota mode, must point at the owner when this runs.
TitularCredito TitularCorrente(bool modoQuota) {
    TitularCredito titular;
    titular.idDebito = RegDebito()->idDebito;
    if (modoQuota)
        titular.idQuota = RegQuota()->idQuota;
    return titular;
}

QString TabelaDoModo(TipoCredito tipo, bool modoQuota) {
    const TabelaCredito& tabela = TabelaDoCredito(tipo);
    return modoQuota ? tabela.tabelaQuota : tabela.tabelaDebito;
}

} // namespace

// TitularCorrente runs in the initializer list, so the owner is fixed when the sheet is built.
FichaCredito::FichaCredito(TipoCredito tipo, bool modoQuota, QWidget* parent)
    : FichaLista(TabelaDoModo(tipo, modoQuota), &EstadoFichas::creditos, parent), m_tipo(tipo),
      m_titular(TitularCorrente(modoQuota)) {}

QString FichaCredito::DataInvertida(const QString& data) {
    // Only an eight-character date is passed to InverteData; a seven-character text, for example,
    // gives an empty string.
    return data.size() == 8 ? InverteData(data, 0) : QString();
}

QString FichaCredito::doDono() const {
    return modoQuota() ? QStringLiteral("da Quota") : QStringLiteral("do Débito");
}

void FichaCredito::abreCreditos(const QString& textoTotal) {
    const QString colunaDono = modoQuota() ? QStringLiteral("id_quota") : QStringLiteral("id_debito");
    const int dono = modoQuota() ? m_titular.idQuota : m_titular.idDebito;
    // Filters by the owner's id column, sorts by OrdemDaLista, and numbers new records by
    // In_Seq_Reg within the owner.
    defineLista(colunaDono, dono, OrdemDaLista(m_tipo), {colunaDono, QStringLiteral("In_Seq_Reg")},
                QStringLiteral("In_Seq_Reg"));
    // For example, "Total Pago" in quota mode becomes "Total Pago da Quota:".
    defineTotal(TabelaDoCredito(m_tipo).colunaValor, textoTotal + u' ' + doDono() + u':');
    // The stored total follows the records even when they changed elsewhere (an import).
    TotalizaCreditos(m_tipo, m_titular);
    abre();
}

QSqlError FichaCredito::gravaJunto() {
    // Only the recount's error is handed back to the save.
    return TotalizaCreditos(m_tipo, m_titular).erro;
}

void FichaCredito::defineCampo(CampoDarf campo, QWidget* caixa) {
    m_campos.insert(campo, caixa);
}

bool FichaCredito::respondeFalha(const FalhaEntradaDarf& falha) {
    // A question answered yes accepts the record at once, with no clearing or refocusing. Answered
    // no, it goes on like any other refusal.
    if (falha.pergunta) {
        if (Mensagem(falha.codigo, Botoes::SimNao + Botoes::Pergunta) == Resposta::Sim)
            return true;
    } else if (falha.codigo.isEmpty()) {
        MostraTexto(falha.texto, Botoes::OK + Botoes::Critico);
    } else {
        Mensagem(falha.codigo, Botoes::OK + Botoes::Critico, falha.valores);
    }
    // Only masked boxes are emptied; other registered boxes keep what they hold.
    if (falha.limpaCampo) {
        if (auto* caixa = qobject_cast<CampoMascara*>(m_campos.value(falha.campo)))
            caixa->defineConteudo({});
    }
    // Focus moves only to an enabled box registered for that field. Otherwise it stays where it
    // is.
    if (QWidget* caixa = m_campos.value(falha.campo); caixa && caixa->isEnabled())
        caixa->setFocus(Qt::OtherFocusReason);
    return false;
}
