#include "app/mapa_fichas.h"

#include "app/tabela_nos.h"
#include "store/records.h"

#include <QHash>

namespace {

enum class Tipo {
    Cadastro,     // registration sheet of the declaration
    ListaDebitos, // a group's debt list
    Debito,       // works on the current debt
    Quota,        // works on the current quota; only for debts paid in quotas
    SoEmQuotas,   // works on the current debt; only when it is paid in quotas
    ListaQuotas,  // the quota list of the current debt; only when it is paid in quotas
    Resumo,
};

struct Ficha {
    const char* formulario;
    const char* titulo;
    Tipo tipo;
    int ajuda;
    const char* grupo = nullptr; // fixed group of the sheet number
};

const QHash<QString, Ficha>& Fichas() {
    static const QHash<QString, Ficha> fichas = {
        {QStringLiteral("0"), {"frmDadContr", "Dados Iniciais", Tipo::Cadastro, 76}},
        {QStringLiteral("1"),
         {"frmDadPJ", "Dados Cadastrais do Estabelecimento Matriz", Tipo::Cadastro, 77}},
        {QStringLiteral("2"),
         {"frmDadRepre", "Dados dos Responsáveis pela Pessoa Jurídica", Tipo::Cadastro, 78}},

        {QStringLiteral("4"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "01"}},
        {QStringLiteral("12"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "02"}},
        {QStringLiteral("13"), {"frmIPIInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "03"}},
        {QStringLiteral("14"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "04"}},
        {QStringLiteral("16"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "05"}},
        {QStringLiteral("17"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "06"}},
        {QStringLiteral("18"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "07"}},
        {QStringLiteral("19"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "08"}},
        {QStringLiteral("15"), {"frmCideInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "09"}},
        {QStringLiteral("57"), {"frmRETInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "10"}},
        {QStringLiteral("58"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "11"}},
        {QStringLiteral("59"),
         {"frmOutrosInfDeb", "Débitos/Créditos", Tipo::ListaDebitos, 83, "12"}},

        // IRPJ and CSLL share the amount sheet with the quota option.
        {QStringLiteral("5"), {"frmPJCSTRPPDebApur", "Valor do Débito", Tipo::Debito, 90, "01"}},
        {QStringLiteral("44"), {"frmPJCSTRPPDebApur", "Valor do Débito", Tipo::Debito, 90, "05"}},
        {QStringLiteral("40"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "02"}},
        {QStringLiteral("41"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "03"}},
        {QStringLiteral("42"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "04"}},
        {QStringLiteral("45"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "06"}},
        {QStringLiteral("46"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "07"}},
        {QStringLiteral("47"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "08"}},
        {QStringLiteral("49"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "09"}},
        {QStringLiteral("60"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "10"}},
        {QStringLiteral("61"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "11"}},
        {QStringLiteral("62"), {"frmOutrosDebApur", "Valor do Débito", Tipo::Debito, 90, "12"}},

        {QStringLiteral("10"), {"frmPagamDarf", "Pagamento com DARF", Tipo::Debito, 89}},
        {QStringLiteral("7"),
         {"frmCompCDarf", "Compensação de Pagamento Indevido ou a Maior", Tipo::Debito, 88}},
        {QStringLiteral("6"), {"frmCompSDarf", "Outras Compensações", Tipo::Debito, 87}},
        {QStringLiteral("8"), {"frmParcelamento", "Parcelamento", Tipo::Debito, 86}},
        {QStringLiteral("9"), {"frmSuspensao", "Suspensão", Tipo::Debito, 85}},
        {QStringLiteral("51"),
         {"frmDemSaldoPagarDebitoCIDE", "Demonstrativo do Saldo a Pagar do Débito", Tipo::Debito,
          84}},
        {QStringLiteral("35"),
         {"frmDemSalPagQTA", "Demonstrativo do Saldo a Pagar do Débito em Quotas", Tipo::SoEmQuotas,
          312}},
        {QStringLiteral("36"),
         {"frmDemSaldoDebitoTA", "Demonstrativo do Saldo do Débito", Tipo::SoEmQuotas, 314}},
        {QStringLiteral("52"), {"frmOutrosInfQuotas", "Quotas", Tipo::ListaQuotas, 313, "01"}},
        {QStringLiteral("53"), {"frmOutrosInfQuotas", "Quotas", Tipo::ListaQuotas, 313, "05"}},
        {QStringLiteral("56"), {"frmPagamDarf", "Pagamento com DARF", Tipo::Quota, 201}},
        {QStringLiteral("54"),
         {"frmCompCDarf", "Compensação de Pagamento Indevido ou a Maior", Tipo::Quota, 202}},
        {QStringLiteral("55"), {"frmCompSDarf", "Outras Compensações", Tipo::Quota, 203}},

        {QStringLiteral("26"), {"frmResumo", "Resumo dos Débitos/Créditos", Tipo::Resumo, 1007}},
    };
    return fichas;
}

// Only these CIDE codes have deductions with DARF.
bool ReceitaComDeducao(const QString& receita) {
    const QString codigo = receita.trimmed();
    return codigo == QLatin1String("874101") || codigo == QLatin1String("933101");
}

} // namespace

DestinoFicha ResolveFicha(const QString& numeroFicha, const DadosDebito& debito) {
    const QString numero = numeroFicha.trimmed();
    DestinoFicha destino;

    if (numero == QLatin1String("50")) {
        if (!ReceitaComDeducao(debito.receita)) {
            destino.mensagemBloqueio = MensagemSoDeducaoCide;
            return destino;
        }
        destino.formulario = QStringLiteral("frmDeducaoComDarf");
        destino.titulo = QStringLiteral("Dedução com DARF");
        destino.grupo = debito.grupoTributo;
        destino.contextoAjuda = 99;
    } else if (numero == QLatin1String("11")) {
        destino.formulario = debito.saldoEmQuotas ? QStringLiteral("frmDemSaldoPagarDebitoTA")
                                                  : QStringLiteral("frmDemSaldoPagarDebito");
        destino.titulo = QStringLiteral("Demonstrativo do Saldo a Pagar do Débito");
        destino.grupo = debito.grupoTributo;
        destino.contextoAjuda = 84;
    } else {
        const auto ficha = Fichas().constFind(numero);
        if (ficha == Fichas().cend())
            return destino;
        const bool emQuotas = ficha->tipo == Tipo::SoEmQuotas || ficha->tipo == Tipo::ListaQuotas ||
                              ficha->tipo == Tipo::Quota;
        if (emQuotas && !debito.saldoEmQuotas) {
            destino.mensagemBloqueio = MensagemSoComQuotas;
            return destino;
        }
        destino.formulario = QString::fromLatin1(ficha->formulario);
        destino.titulo = QString::fromUtf8(ficha->titulo);
        destino.grupo = ficha->grupo ? QString::fromLatin1(ficha->grupo) : debito.grupoTributo;
        destino.modoQuota = ficha->tipo == Tipo::Quota || ficha->tipo == Tipo::ListaQuotas;
        destino.contextoAjuda = ficha->ajuda;
        // A balance of an earlier period paid in quotas has its own help on the amount.
        if (destino.formulario == u"frmPJCSTRPPDebApur" && debito.tipo.trimmed() == u"2")
            destino.contextoAjuda = 82;
        if (ficha->tipo == Tipo::Cadastro || ficha->tipo == Tipo::Resumo)
            destino.grupo.clear();
    }

    const QString nomeGrupo = NomeGrupoArvore(destino.grupo);
    if (!nomeGrupo.isEmpty())
        destino.titulo += QStringLiteral(" - ") + nomeGrupo;
    return destino;
}
