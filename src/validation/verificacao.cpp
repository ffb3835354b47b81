#include "validation/verificacao.h"

#include "base/messages.h"
#include "base/programa.h"
#include "store/banco.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/erros_banco.h"
#include "store/records.h"
#include "validation/contexto_verificacao.h"
#include "validation/regras_cadastro.h"
#include "validation/regras_compensacoes.h"
#include "validation/regras_cruzadas.h"
#include "validation/regras_debito.h"
#include "validation/regras_gravacao.h"
#include "validation/regras_pagamentos.h"
#include "validation/regras_quotas.h"
#include "validation/regras_suspensoes.h"
#include "validation/registros_credito.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

namespace {

const QString SemDeclaracao =
    QStringLiteral(" Não há declaracão registrada. Para iniciar o preenchimento de uma "
                   "declaração, utilize a função Nova.");

// Every debt of the declaration in the listing order of debts, read once: the walk takes
// the type-1 debts, the checks across debts and across type-2 debts the rest.  The type-1
// rows of the same read are the debts the measuring and the writer walk, kept for them.
std::optional<QList<DebitoVerificado>> LeDebitos(int idDeclaracao, LinhasDaDeclaracao& lidas) {
    std::optional<LinhasEmBloco> linhas = LeEmBloco(SQLDebitosDaDeclaracao(idDeclaracao));
    if (!linhas)
        return std::nullopt;
    QList<DebitoVerificado> debitos;
    debitos.reserve(linhas->size());
    std::vector<qsizetype> doTipo1;
    const LeitorDebitos leitor(*linhas);
    const int colunaTipo = linhas->indice(u"In_Tipo");
    for (qsizetype i = 0; i < linhas->size(); ++i) {
        debitos.append(leitor.le(linhas->linha(i)));
        if (linhas->tipo(i, colunaTipo) == LinhasEmBloco::Tipo::Texto &&
            linhas->texto(i, colunaTipo) == u"1")
            doTipo1.push_back(i);
    }
    const ConsultaSQL medicao = DebitosDaMedicao(idDeclaracao);
    if (qsizetype(doTipo1.size()) == linhas->size())
        lidas.guardaBloco(medicao, std::move(*linhas));
    else
        lidas.guardaBloco(medicao, linhas->selecao(doTipo1));
    return debitos;
}

// The debt whose rules run now: its group, code, period and identifier go on its rows.
void TornaCorrente(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    contexto.destino.grupo = debito.grupo;
    contexto.destino.receita = debito.receita;
    contexto.destino.periodo = debito.noPa;
    contexto.destino.identificador = debito.identificador();
    contexto.destino.formato = FormatoDebito;
}

void Ficha(ContextoVerificacao& contexto, const char* ficha) {
    contexto.destino.ficha = QString::fromLatin1(ficha);
    contexto.destino.formato = FormatoDebito;
}

const QString TabelaQuotas = QStringLiteral("QUOTA");

QList<QuotaVerificada> LeQuotas(ContextoVerificacao& contexto, int idDebito) {
    // The declaration's quotas are read once for the run; a debt's come in the order they
    // were stored (their key's).
    const LinhasPorDono& todas = contexto.linhasDaTabela(TabelaQuotas);
    const LeitorQuotas leitor(todas.linhas());
    QList<QuotaVerificada> quotas;
    for (const LinhasEmBloco::Linha linha : todas.doDono(idDebito))
        quotas.append(leitor.le(linha));
    return quotas;
}

bool QuotasDaVez(ContextoVerificacao& contexto, const DebitoVerificado& debito,
                 const QList<QuotaVerificada>& quotas) {
    for (const QuotaVerificada& quota : quotas) {
        if (quota.grupoNulo) {
            contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")),
                                    QStringLiteral("990503"));
            // The checks across debts assume that everything has a group.
            contexto.debitoIncompleto = true;
            return false;
        }
        contexto.destino.grupo = quota.grupo;
        contexto.destino.periodo = RotuloQuota(debito.noPa, quota.numero);
        contexto.creditoQuota = false;

        Ficha(contexto, "30");
        VerificaQuotaZero(contexto, debito, quota);
        Ficha(contexto, "31");
        VerificaPagamentos(contexto, debito, quota);
        Ficha(contexto, "32");
        VerificaCompensacoesComDarf(contexto, debito, quota);
        Ficha(contexto, "33");
        VerificaOutrasCompensacoes(contexto, debito, quota);
        Ficha(contexto, "27");
        VerificaSaldoQuota(contexto, debito, quota);
    }
    return true;
}

} // namespace

QString RotuloQuota(const QString& noPa, const QString& numeroQuota) {
    return noPa + QStringLiteral(" - ") + numeroQuota + QStringLiteral("ª Quota");
}

bool VerificaQuotas(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    return QuotasDaVez(contexto, debito, LeQuotas(contexto, debito.id));
}

namespace {

// Reads what the families read once for the run, taking first the tables already read beside,
// then those the run reads itself, and last the one being read beside: the run waits for the
// reading beside only when it has nothing else to do.
void LeTabelasUmaVez(ContextoVerificacao& contexto) {
    LinhasDaDeclaracao& lidas = contexto.linhasDaDeclaracao();
    static const LeituraDeCreditos Quotas{TabelaQuotas,
                                          [](ContextoVerificacao& c) { LeQuotas(c, 0); }};
    std::vector<const LeituraDeCreditos*> pendentes;
    for (const LeituraDeCreditos& leitura : LeiturasDeCreditos())
        pendentes.push_back(&leitura);
    pendentes.push_back(&Quotas);
    const auto primeira = [&pendentes](auto condicao) {
        return std::find_if(pendentes.begin(), pendentes.end(),
                            [&](const LeituraDeCreditos* leitura) { return condicao(leitura->tabela); });
    };
    while (!pendentes.empty()) {
        auto escolhida = primeira([&lidas](const QString& tabela) { return lidas.lida(tabela); });
        if (escolhida == pendentes.end())
            escolhida = primeira([&lidas](const QString& tabela) { return !lidas.emLeituraAoLado(tabela); });
        if (escolhida == pendentes.end())
            escolhida = pendentes.begin();
        (*escolhida)->le(contexto);
        pendentes.erase(escolhida);
    }
}

// One debt's families, in the walk's order.  False when the debt has no group: the walk
// stops there.
bool VerificaUmDebito(ContextoVerificacao& contexto, const DebitoVerificado& debito) {
    if (debito.grupoNulo) {
        contexto.destino.ficha = QStringLiteral("10");
        contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")), QStringLiteral("990503"));
        contexto.debitoIncompleto = true;
        return false;
    }
    TornaCorrente(contexto, debito);

    Ficha(contexto, "10");
    VerificaDebito(contexto, debito);
    Ficha(contexto, "10");
    VerificaValoresDebito(contexto, debito);
    Ficha(contexto, "11");
    VerificaPagamentos(contexto, debito);
    Ficha(contexto, "12");
    VerificaCompensacoesComDarf(contexto, debito);
    Ficha(contexto, "16");
    VerificaDeducoes(contexto, debito);
    Ficha(contexto, "13");
    VerificaOutrasCompensacoes(contexto, debito);
    Ficha(contexto, "14");
    VerificaSuspensoes(contexto, debito);

    QList<QuotaVerificada> quotas;
    if (debito.saldoQuotas) {
        quotas = LeQuotas(contexto, debito.id);
        Ficha(contexto, "30");
        QuotasDaVez(contexto, debito, quotas);
        // The quota walk made the quota current; the debt's own rules follow.
        TornaCorrente(contexto, debito);
    }

    contexto.descricaoCredito.clear();
    if (debito.grupo != u"10") {
        Ficha(contexto, "15");
        VerificaParcelamentos(contexto, debito);
    }
    if (!debito.saldoQuotas) {
        Ficha(contexto, "17");
        VerificaDemonstrativo(contexto, debito);
    } else {
        Ficha(contexto, "27");
        VerificaDemonstrativoQuotas(contexto, debito, quotas);
    }
    return true;
}

// The walk in parts of consecutive debts, made on two threads.  Each part starts from the
// state the debt before it left, walking that debt again and throwing its rows away, so that
// nothing a debt leaves for the next (the current credit description, say) is lost; it keeps
// its rows and stops at a debt without group.  The parts' rows are then written in the
// walk's order, up to the first part that stopped.
class DebitosEmPartes {
public:
    DebitosEmPartes(ContextoVerificacao& contexto, const QList<const DebitoVerificado*>& debitos,
                    qsizetype porParte)
        : m_contexto(contexto), m_debitos(debitos), m_porParte(porParte),
          m_partes((debitos.size() + porParte - 1) / porParte) {}

    void verifica() {
        LeUmaVez();
        std::vector<Parte> partes(static_cast<size_t>(m_partes));
        std::thread ajudante([&] { fazPartes(partes); });
        fazPartes(partes);
        ajudante.join();
        for (Parte& parte : partes) {
            m_contexto.gravaGuardadas(parte.guardadas);
            m_contexto.continuaDe(*parte.contexto);
            if (parte.parou)
                return;
        }
    }

private:
    struct Parte {
        std::vector<PendenciaGuardada> guardadas;
        std::unique_ptr<ContextoVerificacao> contexto;
        bool parou = false;
    };

    // What the families read once for the run is read before the parts share it.
    void LeUmaVez() { LeTabelasUmaVez(m_contexto); }

    void fazPartes(std::vector<Parte>& partes) {
        for (qsizetype p = m_proxima++; p < m_partes; p = m_proxima++) {
            Parte& parte = partes[size_t(p)];
            parte.contexto = std::make_unique<ContextoVerificacao>(m_contexto, parte.guardadas);
            const qsizetype inicio = p * m_porParte;
            const qsizetype fim = qMin(m_debitos.size(), inicio + m_porParte);
            if (inicio > 0) {
                VerificaUmDebito(*parte.contexto, *m_debitos.at(inicio - 1));
                parte.guardadas.clear();
            }
            for (qsizetype d = inicio; d < fim && !parte.parou; ++d)
                parte.parou = !VerificaUmDebito(*parte.contexto, *m_debitos.at(d));
        }
    }

    ContextoVerificacao& m_contexto;
    const QList<const DebitoVerificado*>& m_debitos;
    qsizetype m_porParte;
    qsizetype m_partes;
    std::atomic<qsizetype> m_proxima{0};
};

} // namespace

qsizetype& DebitosPorParteDaVerificacao() {
    static qsizetype porParte = 256;
    return porParte;
}

void VerificaDebitos(ContextoVerificacao& contexto) {
    contexto.destino = DestinoPendencia{};
    contexto.destino.pasta = QStringLiteral("02");
    contexto.debitoIncompleto = false;

    QList<const DebitoVerificado*> debitos;
    for (const DebitoVerificado& debito : contexto.debitos())
        if (debito.tipo == u"1")
            debitos.append(&debito);
    if (debitos.isEmpty())
        return;

    contexto.destino.ficha = QStringLiteral("10");
    contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")), QStringLiteral("001965"));
    std::optional<Moeda> total = Moeda();
    for (const DebitoVerificado* debito : debitos)
        if (total)
            total = total->soma(debito->debito);
    if (!total || ForaDoLimite(*total))
        contexto.GravaPendencia(contexto.semDebito(QStringLiteral("00")), QStringLiteral("990005"));

    const qsizetype porParte = qMax<qsizetype>(1, DebitosPorParteDaVerificacao());
    if (debitos.size() > porParte) {
        DebitosEmPartes(contexto, debitos, porParte).verifica();
        return;
    }
    for (const DebitoVerificado* debito : debitos)
        if (!VerificaUmDebito(contexto, *debito))
            return;
}

std::optional<int> VerificaPendencias(int idDeclaracao, ProgressoVerificacao* progresso,
                                      LinhasDaDeclaracao* lidas) {
    RegistraRotina(QStringLiteral("VerificaPendencias"));
    const auto avanca = [progresso](int porcentagem) {
        if (progresso)
            progresso->avanca(porcentagem);
    };
    EstadoPrograma& programa = Programa();
    programa.qtdErros = 0;
    programa.qtdAvisos = 0;

    // The tables of credits and quotas are read beside the run from its start, on a second
    // connection; the run reads the rest of them itself when it comes to them.
    std::optional<LinhasDaDeclaracao> linhasProprias;
    LinhasDaDeclaracao& linhas = lidas && lidas->idDeclaracao() == idDeclaracao
                                     ? *lidas
                                     : linhasProprias.emplace(idDeclaracao);
    linhas.antecipa(TabelasDaMedicao());

    QSqlDatabase banco = Banco();
    // One transaction: the rows are written together, and a failure leaves the last run's.
    const bool transacao = banco.transaction();
    const auto falha = [&](const QSqlError& erro) -> std::optional<int> {
        if (transacao)
            banco.rollback();
        TrataErro(NumeroErroBanco(erro), erro.text());
        return std::nullopt;
    };

    if (!LimpaPendencias())
        return falha(banco.lastError());
    avanca(0);

    avanca(10);
    QSqlQuery linha = Executa(ConsultaSQL{
        QStringLiteral("SELECT * FROM DECLARACAO WHERE id_declaracao = :id"),
        {}}.vincula(QStringLiteral(":id"), idDeclaracao));
    if (!linha.isActive())
        return falha(linha.lastError());
    if (!linha.next()) {
        if (transacao)
            banco.commit();
        MostraTexto(SemDeclaracao, Botoes::OK);
        return std::nullopt;
    }
    DeclaracaoVerificada declaracao;
    declaracao.carrega(linha.record());
    linha.finish();

    ReferenciasVerificacao referencias;
    std::optional<QList<DebitoVerificado>> debitos = LeDebitos(idDeclaracao, linhas);
    if (!referencias.carrega() || !debitos)
        return falha(banco.lastError());
    EscritorPendencias escritor(idDeclaracao, referencias);
    ContextoVerificacao contexto(std::move(declaracao), std::move(*debitos), referencias, escritor,
                                 &linhas);
    // The checks across debts read only the debts as read here and no state the families
    // leave, but the credit description: they go on beside everything else from now, their
    // rows kept, and are written after the walk's, with the description it left, when it
    // found every debt complete.
    std::vector<PendenciaGuardada> cruzadas;
    ContextoVerificacao parteCruzada(contexto, cruzadas);
    std::future<void> cruzamento = std::async(std::launch::async, [&parteCruzada] {
        VerificaCruzadas(parteCruzada);
        VerificaTipo2(parteCruzada, TributoTipo2::IRPJ);
        VerificaTipo2(parteCruzada, TributoTipo2::CSLL);
    });
    // The credit and quota tables, as they come from the reading beside; then the measuring
    // of what the file will carry takes its rows and goes on beside the other families (its
    // findings are written last, as ever).
    LeTabelasUmaVez(contexto);
    GravacaoEmVerificacao gravacao(contexto);

    VerificaDeclaracao(contexto);
    avanca(20);
    VerificaDadosPJ(contexto);
    avanca(30);
    VerificaDadosIniciais(contexto);
    avanca(40);
    VerificaRepresentante(contexto);
    avanca(50);
    VerificaDebitos(contexto);
    cruzamento.get();
    avanca(60);
    if (!contexto.debitoIncompleto) {
        for (PendenciaGuardada& linha : cruzadas)
            linha.credito = contexto.descricaoCredito.texto();
        contexto.gravaGuardadas(cruzadas);
        avanca(70);
    }
    avanca(80);
    gravacao.conclui();
    avanca(100);

    if (!escritor.erro().isEmpty()) {
        QSqlError erro(QString(), escritor.erro(), QSqlError::StatementError,
                       QString::number(escritor.numeroErro()));
        return falha(erro);
    }
    if (transacao && !banco.commit())
        return falha(banco.lastError());
    programa.qtdErros = QtdErros();
    programa.qtdAvisos = QtdAvisos();
    return QtdPendencias();
}

std::optional<int> VerificaPendencias(ProgressoVerificacao* progresso) {
    return VerificaPendencias(RegDeclaracao()->id, progresso);
}
