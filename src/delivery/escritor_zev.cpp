#include "delivery/escritor_zev.h"

#include "store/linhas_leiaute.h"

#include "base/apresentador.h"
#include "base/messages.h"
#include "base/moeda.h"
#include "base/programa.h"
#include "delivery/erros_zev.h"
#include "delivery/leiaute_fixo.h"
#include "delivery/montagem_registro.h"
#include "delivery/registros_preparados.h"
#include "delivery/valores_header.h"
#include "store/banco.h"
#include "store/caracteres_zev.h"
#include "store/consultas.h"
#include "store/records.h"

#include <QIODevice>
#include <QSqlQuery>
#include <array>
#include <functional>
#include <optional>

namespace {

const QString TituloGravar = QStringLiteral("Gravar Declaração");
const QByteArray FimDeLinha = QByteArrayLiteral("\r\n");

// Sheets that follow a debt in the dictionary but carry no records of their own.
const QStringList FichasSemRegistroNoDebito = {
    QStringLiteral("17"), QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("28"),
    QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33")};
constexpr int FichasAposDebito = 14;

void MostraErroGravacao(const QString& texto) {
    EstadoPrograma& programa = Programa();
    const bool anterior = programa.mensagemNaTela;
    programa.mensagemNaTela = true;
    ApresentadorAtual().mostra(texto, Botoes::OK + Botoes::Critico, TituloGravar);
    programa.mensagemNaTela = anterior;
}

void MostraTamanhoInvalido(const QString& conteudo, int esperado, int obtido) {
    MostraTexto(QStringLiteral(" Registro ") + conteudo.left(3) +
                    QStringLiteral(" com tamanho inválido.") + QLatin1Char('\r') +
                    QStringLiteral("=> ") + QString::number(esperado) + QStringLiteral(" x ") +
                    QString::number(obtido),
                Botoes::OK + Botoes::Critico);
}

// Writes bytes at the write position, retrying while the user asks to.
bool Escreve(EstadoGravacaoZEV& estado, QByteArrayView bytes) {
    for (;;) {
        // Lines follow one another: a seek (which flushes) only when the place is elsewhere,
        // as it is for the header, written last, and after a failed write.
        const qint64 lugar = estado.posicao - 1;
        if ((estado.arquivo->pos() == lugar || estado.arquivo->seek(lugar)) &&
            estado.arquivo->write(bytes.data(), bytes.size()) == bytes.size()) {
            estado.posicao += bytes.size();
            return true;
        }
        if (!RepeteAposErroArquivo(estado.arquivo))
            return false;
    }
}

// Runs a read of the database until it works or the user gives up.
template <typename Resultado>
std::optional<Resultado> LeBanco(const std::function<std::optional<Resultado>(QSqlError*)>& le) {
    for (;;) {
        QSqlError erro;
        if (std::optional<Resultado> resultado = le(&erro))
            return resultado;
        if (!RepeteAposErroBanco(erro))
            return std::nullopt;
    }
}

// All the rows of a query, as records.
std::optional<QList<QSqlRecord>> LeLinhas(const ConsultaSQL& consulta) {
    return LeBanco<QList<QSqlRecord>>(
        [&consulta](QSqlError* erro) -> std::optional<QList<QSqlRecord>> {
            QSqlQuery resultado = Executa(consulta);
            if (!resultado.isActive()) {
                *erro = resultado.lastError();
                return std::nullopt;
            }
            QList<QSqlRecord> linhas;
            while (resultado.next())
                linhas.append(resultado.record());
            resultado.finish();
            return linhas;
        });
}

template <typename Linha>
QString Texto(const Linha& linha, const char* coluna) {
    return linha.value(QString::fromLatin1(coluna)).toString();
}

QString Indicador(const QSqlRecord& linha, const char* coluna) {
    return linha.value(QLatin1String(coluna)).toInt() != 0 ? QStringLiteral("1")
                                                           : QStringLiteral("0");
}

// A number zero-filled to `largura` digits: blank counts as 0, a negative value as its
// magnitude.  A longer one stays longer, and the line's length test reports it.
QString Digitos(const QString& valor, int largura) {
    QString texto = valor.trimmed();
    if (texto.startsWith(QLatin1Char('-')))
        texto.remove(0, 1);
    if (texto.isEmpty())
        texto = QStringLiteral("0");
    return texto.rightJustified(largura, QLatin1Char('0'));
}

QString Alinhado(const QString& valor, int largura, bool corta = false) {
    const QString texto = corta ? valor.trimmed().left(largura) : valor.trimmed();
    return texto.leftJustified(largura, QLatin1Char(' '));
}

// aaaammdd as ddmmaaaa, zero-filled.
QString DiaMesAno(const QString& data) {
    const QString d = Digitos(data, 8);
    return d.mid(6, 2) + d.mid(4, 2) + d.left(4);
}

SituacaoEscrita GravaRegistroDaFicha(EstadoGravacaoZEV& estado, const FichaDicionario& ficha,
                                     const LinhasEmBloco::Linha& linha) {
    if (estado.observador)
        estado.observador->processaEventos();
    return Grava_Registro_ZEV(estado, Monta_REG_ZEV(ficha.numero, linha), ficha.tamanhoRegistro);
}

// All the rows of a query, kept in one block.
std::optional<LinhasEmBloco> LeBloco(const ConsultaSQL& consulta) {
    return LeBanco<LinhasEmBloco>(
        [&consulta](QSqlError* erro) { return LeEmBloco(consulta, erro); });
}

// A read of the declaration's rows that a verification of this run may have made already.
// The block lives as long as the write.
const LinhasEmBloco* LeBlocoDaDeclaracao(EstadoGravacaoZEV& estado, const ConsultaSQL& consulta) {
    if (estado.lidas)
        if (const LinhasEmBloco* lido = estado.lidas->bloco(consulta))
            return lido;
    std::optional<LinhasEmBloco> linhas = LeBloco(consulta);
    if (!linhas)
        return nullptr;
    return estado.blocosLidos.emplace_back(std::make_unique<LinhasEmBloco>(std::move(*linhas))).get();
}

// Every row of a sheet's table in the declaration, by owner: one query per table instead of
// one per debt or quota.  Each owner's rows keep the order its own query would give.
// The rows of a table as the verification read them (in the order they were stored), put in
// the order of the owner's own query; null when there are none or the order names a column
// the rows lack.
std::unique_ptr<LinhasPorDono> OrdenaLidas(EstadoGravacaoZEV& estado, const QString& tabela,
                                           const QString& ordenacao) {
    const LinhasPorDono* lidas = estado.lidas ? estado.lidas->tabela(tabela) : nullptr;
    if (!lidas)
        return nullptr;
    QList<TermoOrdem> termos;
    for (const QString& termo : ordenacao.split(u',', Qt::SkipEmptyParts)) {
        QStringList partes = termo.simplified().split(u' ');
        TermoOrdem ordem;
        if (partes.size() == 2 && partes.last().compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
            ordem.decrescente = true;
        else if (partes.size() != 1)
            return nullptr;
        ordem.coluna = lidas->linhas().indice(partes.first());
        if (ordem.coluna < 0)
            return nullptr;
        termos.append(ordem);
    }
    return lidas->ordenadas(termos);
}

const LinhasPorDono* LinhasDaTabela(EstadoGravacaoZEV& estado, const QString& tabela) {
    const auto lida = estado.linhasPorDono.find(tabela);
    if (lida != estado.linhasPorDono.end())
        return lida->second.get();
    const ConsultaSQL porDono = MontaSQLFicha(tabela, 0);
    const DonosDaTabela donos = DonosNaDeclaracao(tabela);
    const QString& dono = donos.coluna;
    // The owner's own query, for all owners at once: its condition becomes the set of owners
    // and its order goes after the owner.
    QString texto = porDono.texto;
    const qsizetype ordem = texto.indexOf(QStringLiteral(" ORDER BY "));
    const QString ordenacao = ordem < 0 ? QString() : texto.mid(ordem + 10);
    if (std::unique_ptr<LinhasPorDono> ordenadas = OrdenaLidas(estado, tabela, ordenacao)) {
        auto& porTabela = estado.linhasPorDono[tabela];
        porTabela = std::move(ordenadas);
        return porTabela.get();
    }
    texto = texto.left(ordem < 0 ? texto.size() : ordem);
    texto.replace(dono + QStringLiteral(" = :id"), dono + QStringLiteral(" IN (") + donos.consulta + u')');
    texto += QStringLiteral(" ORDER BY ") + dono + (ordenacao.isEmpty() ? QString() : QStringLiteral(", ") + ordenacao);
    std::optional<LinhasEmBloco> linhas =
        LeBloco(ConsultaSQL{texto, {}}.vincula(QStringLiteral(":id"), estado.idDeclaracao));
    if (!linhas)
        return nullptr;
    auto& porTabela = estado.linhasPorDono[tabela];
    porTabela = std::make_unique<LinhasPorDono>(std::move(*linhas), dono);
    return porTabela.get();
}

void Progresso(EstadoGravacaoZEV& estado, double percentual) {
    if (estado.observador)
        estado.observador->progresso(percentual);
}

// The records of the debts' part of the file, in the file's order, with what each one is
// made from: listed first, then made beside the writing (see ProducaoDeRegistros).
struct PlanoDosDebitos {
    std::vector<RegistroPreparado> registros;
    DadosDeclaracao declaracao;
    // The debt and the quota current at the point of the list, as the writing has them.
    LinhasEmBloco::Linha debito;
    LinhasEmBloco::Linha quota;
    int indiceDebito = 0;
    // The records' fields the verification before the write kept, if it did.
    const CorposDosRegistros* corpos = nullptr;

    // What the list needs of a sheet, found once for all its rows.
    struct Ficha {
        const FichaDicionario* ficha = nullptr;
        // The sheet's fields; null when its dictionary lines could not be read.
        const QList<CampoLeiaute>* campos = nullptr;
        // The fields kept for the sheet's rows, if they were.
        const CorposDosRegistros::DaFicha* corpos = nullptr;
        // The rows of the sheet's table by owner; null for the debts' sheet.
        const LinhasPorDono* tabela = nullptr;
        bool quota = false;
        bool parcelamento = false;
        // The columns the list reads in the table's rows.
        int parcelado = -1;
        int processo = -1;
        int idQuota = -1;
    };

    // A sheet of the dictionary, by its place there, with the rows its records are made from;
    // null when they cannot be read.
    const Ficha* ficha(EstadoGravacaoZEV& estado, const QList<FichaDicionario>& fichas,
                       qsizetype indice, const LinhasEmBloco* debitos = nullptr) {
        if (m_fichas.empty())
            m_fichas.resize(size_t(fichas.size()));
        std::optional<Ficha>& lida = m_fichas[size_t(indice)];
        if (lida)
            return &*lida;
        Ficha nova;
        nova.ficha = &fichas.at(indice);
        nova.campos = camposDe(*nova.ficha);
        const LinhasEmBloco* linhas = debitos;
        if (!debitos) {
            nova.tabela = LinhasDaTabela(estado, nova.ficha->tabela);
            if (!nova.tabela)
                return nullptr;
            linhas = &nova.tabela->linhas();
            nova.quota = nova.ficha->numero == QLatin1String("30");
            nova.parcelamento = nova.ficha->numero == QLatin1String("15");
            nova.parcelado = linhas->indice(u"Va_Parcelado_Debito");
            nova.processo = linhas->indice(u"Nu_Processo");
            nova.idQuota = linhas->indice(u"id_quota");
        }
        if (corpos)
            nova.corpos = corpos->achada(nova.ficha->numero, linhas);
        return &lida.emplace(nova);
    }

    qsizetype acrescenta(const Ficha& ficha, const LinhasEmBloco::Linha& linha) {
        RegistroPreparado& registro = registros.emplace_back();
        registro.ficha = ficha.ficha;
        registro.campos = ficha.campos;
        registro.linha = linha;
        registro.debito = debito;
        registro.quota = quota;
        registro.indiceDebito = indiceDebito;
        if (ficha.corpos)
            registro.corpo = ficha.corpos->corpo(linha.indice());
        return qsizetype(registros.size()) - 1;
    }

    // The records of the loops being listed, innermost last (see ListaLinhasDaFicha).
    std::vector<qsizetype> dosLacos;

private:
    // The fields of each sheet, with the dictionary lines they point into.
    struct Campos {
        QList<LinhaLeiaute> linhas;
        QList<CampoLeiaute> campos;
    };

    // Read into the write's memory of the dictionary once; none when the user gives up, and
    // each of the sheet's records is then made the usual way.
    const QList<CampoLeiaute>* camposDe(const FichaDicionario& ficha) {
        auto lidos = m_camposPorFicha.find(&ficha);
        if (lidos == m_camposPorFicha.end()) {
            const QString& numero = ficha.numero;
            std::optional<QList<LinhaLeiaute>> linhas;
            for (;;) {
                QSqlError erro;
                linhas = SQLDicFichasDicLinhas(numero, &erro);
                if (linhas || !RepeteAposErroBanco(erro))
                    break;
            }
            std::optional<Campos> campos;
            if (linhas)
                campos = Campos{*linhas, CamposDoRegistro(numero, *linhas)};
            lidos = m_camposPorFicha.emplace(&ficha, std::move(campos)).first;
        }
        return lidos->second ? &lidos->second->campos : nullptr;
    }

    std::map<const FichaDicionario*, std::optional<Campos>> m_camposPorFicha;
    std::vector<std::optional<Ficha>> m_fichas;
};

// Lists the records of every row of a sheet's table that belongs to a debt (or, for a
// quota's credits, to a quota).  A quota row is followed by its own credits: the sheets
// after "30" up to "33".
SituacaoEscrita ListaLinhasDaFicha(EstadoGravacaoZEV& estado, const QList<FichaDicionario>& fichas,
                                   qsizetype indice, int identificador, PlanoDosDebitos& plano) {
    const PlanoDosDebitos::Ficha* ficha = plano.ficha(estado, fichas, indice);
    if (!ficha)
        return SituacaoEscrita::Interrompida;
    // This loop's records go on top of the outer loops' ones.
    const size_t doLaco = plano.dosLacos.size();
    for (const LinhasEmBloco::Linha linha : ficha->tabela->doDono(identificador)) {
        // The instalment list ends at its first empty agreement.
        if (ficha->parcelamento && (Moeda::deVariant(linha.value(ficha->parcelado)) == Moeda{} ||
                                    linha.value(ficha->processo).toString().trimmed().isEmpty()))
            break;
        plano.dosLacos.push_back(plano.acrescenta(*ficha, linha));
        if (!ficha->quota)
            continue;
        plano.quota = linha;
        const int idQuota = linha.value(ficha->idQuota).toInt();
        for (qsizetype k = indice + 1;
             k < fichas.size() && fichas.at(k).numero <= QLatin1String("33"); ++k) {
            const SituacaoEscrita credito = ListaLinhasDaFicha(estado, fichas, k, idQuota, plano);
            if (credito != SituacaoEscrita::Ok)
                return credito;
        }
    }
    // A row that cannot be written ends its loop: the rows after it, and a quota's credits.
    for (size_t i = doLaco; i < plano.dosLacos.size(); ++i)
        plano.registros[size_t(plano.dosLacos[i])].seFalhar = qsizetype(plano.registros.size());
    plano.dosLacos.resize(doLaco);
    return SituacaoEscrita::Ok;
}

// Lists every debt's record followed by the records of its credits and quotas.
SituacaoEscrita ListaDebitos(EstadoGravacaoZEV& estado, const QList<FichaDicionario>& fichas,
                             qsizetype indice, const LinhasEmBloco& debitos, PlanoDosDebitos& plano) {
    const PlanoDosDebitos::Ficha* ficha = plano.ficha(estado, fichas, indice, &debitos);
    const int colunaDebito = debitos.indice(u"id_debito");
    const qsizetype fim = qMin(indice + FichasAposDebito, fichas.size() - 1);
    // The sheets after the debt that carry records, found once for all the debts.
    std::vector<qsizetype> doDebito;
    for (qsizetype j = indice + 1; j <= fim; ++j)
        if (!FichasSemRegistroNoDebito.contains(fichas.at(j).numero))
            doDebito.push_back(j);
    // Room for every record the list can make, so that it is never moved: one a debt and one
    // a row of each table listed, a quota's credits included.  The tables are those the list
    // reads (each debt's sheets, the quotas' credits when there are quotas); one that cannot be
    // read ends the write here, as it would when the list came to it.
    qsizetype maximo = debitos.size();
    if (debitos.isEmpty())
        doDebito.clear();
    for (const qsizetype j : doDebito) {
        const PlanoDosDebitos::Ficha* daFicha = plano.ficha(estado, fichas, j);
        if (!daFicha)
            return SituacaoEscrita::Interrompida;
        maximo += daFicha->tabela->linhas().size();
        const bool comQuotas = daFicha->quota && !daFicha->tabela->linhas().isEmpty();
        for (qsizetype k = j + 1;
             comQuotas && k < fichas.size() && fichas.at(k).numero <= QLatin1String("33"); ++k) {
            const PlanoDosDebitos::Ficha* daQuota = plano.ficha(estado, fichas, k);
            if (!daQuota)
                return SituacaoEscrita::Interrompida;
            maximo += daQuota->tabela->linhas().size();
        }
    }
    plano.registros.reserve(size_t(maximo));
    for (qsizetype d = 0; d < debitos.size(); ++d) {
        const LinhasEmBloco::Linha debito = debitos.linha(d);
        plano.indiceDebito = int(d);
        plano.acrescenta(*ficha, debito);
        plano.debito = debito;
        const int idDebito = debito.value(colunaDebito).toInt();
        for (const qsizetype j : doDebito) {
            const SituacaoEscrita situacao = ListaLinhasDaFicha(estado, fichas, j, idDebito, plano);
            if (situacao != SituacaoEscrita::Ok)
                return situacao;
        }
    }
    return SituacaoEscrita::Ok;
}

// The program's current debt or quota as the writing had it at a record.
template <typename Dados>
void Carrega(RegistroCorrente<Dados>& corrente, const LinhasEmBloco::Linha& linha) {
    corrente.limpa();
    if (linha.count() > 0)
        corrente.carrega(linha);
}

// Writes one listed record: made beside, only its place in the chain is left; else it is made
// here as ever, from the program's current records, telling the user what is wrong.
SituacaoEscrita GravaPreparado(EstadoGravacaoZEV& estado, const RegistroPreparado& registro,
                               QByteArrayView linha) {
    if (estado.observador)
        estado.observador->processaEventos();
    if (!registro.feito()) {
        Carrega(RegDebito(), registro.debito);
        Carrega(RegQuota(), registro.quota);
        return GravaRegistroDaFicha(estado, *registro.ficha, registro.linha);
    }
    RegistraRotina(QStringLiteral("Grava_Registro_ZEV"));
    EncadeiaLinha(estado.cadeia, registro.valor, linha.data());
    if (!Escreve(estado, linha))
        return SituacaoEscrita::Falha;
    ++estado.linhas;
    return SituacaoEscrita::Ok;
}

// Writes the debts' part: its records are made beside while the earlier ones are written.
SituacaoEscrita GravaDebitos(EstadoGravacaoZEV& estado, PlanoDosDebitos& plano, qsizetype quantosDebitos,
                             bool& falhou) {
    std::vector<RegistroPreparado>& registros = plano.registros;
    int debitosGravados = 0;
    const auto progride = [&](int ate) {
        while (debitosGravados < ate)
            Progresso(estado, 5 + 85.0 * double(++debitosGravados) / double(quantosDebitos));
    };
    {
        ProducaoDeRegistros producao(registros, plano.declaracao);
        for (qsizetype i = 0; i < qsizetype(registros.size());) {
            producao.espera(i);
            const RegistroPreparado& registro = registros[size_t(i)];
            progride(registro.indiceDebito);
            const SituacaoEscrita situacao =
                GravaPreparado(estado, registro, registro.feito() ? producao.linha(i) : QByteArrayView());
            if (situacao == SituacaoEscrita::RegistroInvalido)
                return situacao;
            if (situacao != SituacaoEscrita::Ok) {
                falhou = true;
                if (registro.seFalhar >= 0) {
                    i = registro.seFalhar;
                    continue;
                }
            }
            ++i;
        }
    }
    progride(int(quantosDebitos));
    Carrega(RegDebito(), plano.debito);
    Carrega(RegQuota(), plano.quota);
    return SituacaoEscrita::Ok;
}

bool FichaVisitada(const FichaDicionario& ficha) {
    const int seq = ficha.seqApresentacao;
    return seq != 0 && seq != 22 && seq < 24 && ficha.tamanhoRegistro != 0;
}

// Restores the program-wide current records when the write is over.
class GuardaRegistrosCorrentes {
public:
    GuardaRegistrosCorrentes()
        : m_declaracao(*RegDeclaracao()), m_debito(*RegDebito()), m_quota(*RegQuota()) {}
    ~GuardaRegistrosCorrentes() {
        *RegDeclaracao() = m_declaracao;
        *RegDebito() = m_debito;
        *RegQuota() = m_quota;
    }
    GuardaRegistrosCorrentes(const GuardaRegistrosCorrentes&) = delete;
    GuardaRegistrosCorrentes& operator=(const GuardaRegistrosCorrentes&) = delete;

private:
    DadosDeclaracao m_declaracao;
    DadosDebito m_debito;
    DadosQuota m_quota;
};

} // namespace

SituacaoEscrita Grava_Registro_ZEV(EstadoGravacaoZEV& estado, QString conteudo,
                                   int tamanhoEsperado) {
    RegistraRotina(QStringLiteral("Grava_Registro_ZEV"));
    if (!TestaCaracterValido(conteudo, 1)) {
        MostraErroGravacao(QStringLiteral("Registro referente a ficha < ") + conteudo.mid(1, 2) +
                           QStringLiteral(" > contem algum caracter inválido."));
        return SituacaoEscrita::RegistroInvalido;
    }
    QByteArray linha = BytesDaLinha(conteudo);
    AcrescentaHash10(linha, estado.cadeia);
    if (linha.size() + 2 != tamanhoEsperado) {
        MostraTamanhoInvalido(conteudo, tamanhoEsperado, int(linha.size()) + 2);
        return SituacaoEscrita::RegistroInvalido;
    }
    linha.append(FimDeLinha);
    if (!Escreve(estado, linha))
        return SituacaoEscrita::Falha;
    ++estado.linhas;
    return SituacaoEscrita::Ok;
}

SituacaoEscrita R01_Gravar_DadosIniciais(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao,
                                         int tamanhoEsperado) {
    RegistraRotina(QStringLiteral("R01_Gravar_DadosIniciais"));
    QString conteudo = QStringLiteral("R01") + Digitos(Texto(declaracao, "Nu_CNPJ"), 14) +
                       Digitos(Texto(declaracao, "In_sofg"), 6) +
                       Digitos(Texto(declaracao, "In_Situacao_Especial"), 1) +
                       Digitos(Texto(declaracao, "Da_Evento"), 8) +
                       Digitos(Texto(declaracao, "Da_Periodo_Inicial"), 4) +
                       Digitos(Texto(declaracao, "Da_Periodo_Final"), 4) +
                       Indicador(declaracao, "In_Retificadora") +
                       Digitos(Texto(declaracao, "Nu_Retificada"), 12) +
                       Indicador(declaracao, "In_PJ_Inativa") +
                       Digitos(Texto(declaracao, "In_Forma_Tributacao_T1"), 1) +
                       Digitos(Texto(declaracao, "In_Forma_Tributacao_T2"), 1) +
                       Digitos(Texto(declaracao, "In_Qualificacao"), 2) +
                       Indicador(declaracao, "In_Balanco_Suspensao");
    for (int mes = 1; mes <= 6; ++mes)
        conteudo +=
            Indicador(declaracao, QStringLiteral("In_BS_Mes%1").arg(mes).toLatin1().constData());
    conteudo += Indicador(declaracao, "In_PJ_SCP") + Indicador(declaracao, "In_RET") +
                Indicador(declaracao, "In_RET_Afetacao") +
                Indicador(declaracao, "In_PJ_Obrigada_Ano_Anterior");

    if (!TestaCaracterValido(conteudo, 1)) {
        MostraErroGravacao(
            QStringLiteral("Registro referente a ficha 01 contem algum caracter inválido."));
        return SituacaoEscrita::Falha;
    }
    const QByteArray bytes = BytesDaLinha(conteudo);
    const QByteArray linha = bytes + CalcHash10(bytes, estado.cadeia).toLatin1();
    // Sheet records are placed after it by this length, so a wrong one would corrupt the file.
    if (linha.size() + 2 != tamanhoEsperado) {
        MostraTamanhoInvalido(conteudo, tamanhoEsperado, int(linha.size()) + 2);
        return SituacaoEscrita::Falha;
    }
    estado.linhas = 1; // the header, written last, counts first
    if (!Escreve(estado, linha + FimDeLinha))
        return SituacaoEscrita::Falha;
    ++estado.linhas;
    estado.identificacao = conteudo.mid(3, 29);
    return SituacaoEscrita::Ok;
}

SituacaoEscrita Trailler_Gravar(EstadoGravacaoZEV& estado) {
    RegistraRotina(QStringLiteral("Trailler_Gravar"));
    ++estado.linhas; // the trailer counts itself
    QString conteudo = MontaConteudoFixo({QStringLiteral("T9"), estado.identificacao,
                                          Digitos(QString::number(estado.linhas), 5),
                                          QString(56, QLatin1Char(' '))});
    if (!TestaCaracterValido(conteudo, 1)) {
        MostraErroGravacao(QStringLiteral(
            "Registro referente ao Trailler da Declaração contem algum caracter inválido."));
        return SituacaoEscrita::Falha;
    }
    const QByteArray bytes = BytesDaLinha(conteudo);
    const QByteArray linha = bytes + CalcHash10(bytes, estado.cadeia).toLatin1();
    const int esperado = TamanhoLinhaFixa(CamposTrailler());
    if (linha.size() + 2 != esperado) {
        MostraTamanhoInvalido(conteudo, esperado, int(linha.size()) + 2);
        return SituacaoEscrita::Falha;
    }
    if (!Escreve(estado, linha + FimDeLinha))
        return SituacaoEscrita::Falha;
    estado.valorArquivo = estado.cadeia.texto();
    return SituacaoEscrita::Ok;
}

SituacaoEscrita Header_Gravar(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao) {
    RegistraRotina(QStringLiteral("Header_Gravar"));
    const QString sofg = Texto(declaracao, "In_sofg");
    const QString ano = Digitos(sofg.left(4), 4);
    const QString cnpj = Texto(declaracao, "Nu_CNPJ").trimmed();
    const int id = declaracao.value(QStringLiteral("id_declaracao")).toInt();

    ValoresHeaderAoLado* const aoLado = estado.valoresHeader;
    const std::optional<QString> total = LeBanco<QString>([&](QSqlError* erro) {
        return aoLado ? aoLado->totalDebitosApurados(erro) : TotalDebitosApurados(id, erro);
    });
    const std::optional<QString> indicador = LeBanco<QString>([&](QSqlError* erro) {
        return aoLado ? aoLado->indicadorLimiteMensal(erro)
                      : IndicadorLimiteMensal(id, sofg, Texto(declaracao, "In_Situacao_Especial"),
                                              Texto(declaracao, "Da_Evento"), erro);
    });
    if (!total || !indicador)
        return SituacaoEscrita::Interrompida;
    estado.totalDebitos = *total;
    estado.numeroControle = NumeroControle(estado.valorArquivo, Digitos(cnpj, 14));

    auto umCaractere = [](const QString& valor) { return Alinhado(valor, 1, true); };
    QString conteudo = MontaConteudoFixo({
        QStringLiteral("BRAXS"),
        QString(3, QLatin1Char(' ')),
        QString(4, QLatin1Char(' ')),
        ano,
        QStringLiteral("1732"),
        Indicador(declaracao, "In_Retificadora"),
        Digitos(cnpj, 14),
        QStringLiteral("2"),
        QStringLiteral("140"),
        Alinhado(Texto(declaracao, "No_Nome_Empresarial"), 60, true),
        Alinhado(Texto(declaracao, "Co_UF_Logradouro"), 2),
        estado.valorArquivo,
        QStringLiteral("1"),
        Digitos(Texto(declaracao, "In_Situacao_Especial"), 2),
        ano,
        Digitos(sofg.right(2), 2),
        Digitos(Texto(declaracao, "Nu_CPF_Representante"), 11),
        Digitos(Texto(declaracao, "Da_Periodo_Inicial"), 4) + ano,
        Digitos(Texto(declaracao, "Da_Periodo_Final"), 4) + ano,
        DiaMesAno(Texto(declaracao, "Da_Evento")),
        Digitos(Texto(declaracao, "In_Importacao"), 1),
        umCaractere(Texto(declaracao, "In_Forma_Tributacao_T1")),
        umCaractere(Texto(declaracao, "In_Forma_Tributacao_T2")),
        Alinhado(Texto(declaracao, "Nu_Retificada"), 10, true),
        Alinhado(Texto(declaracao, "In_Qualificacao"), 2),
        estado.totalDebitos,
        estado.numeroControle,
        *indicador,
        QString(162, QLatin1Char(' ')),
        QString(3, QLatin1Char(' ')),
    });

    if (!TestaCaracterValido(conteudo, 1)) {
        MostraErroGravacao(QStringLiteral(
            "Registro referente ao Header da Declaração contem algum caracter inválido."));
        return SituacaoEscrita::Falha;
    }
    // The header's own check value binds it to the file's name; it stays out of the chain.
    const QByteArray bytes = BytesDaLinha(conteudo);
    const QByteArray prefixo = TextoWindows1252(cnpj.left(8) + QStringLiteral(".DEC"));
    const QByteArray linha = bytes + TextoControle(Crc32(prefixo + bytes, 0)).toLatin1();
    const int esperado = TamanhoLinhaFixa(CamposHeader());
    if (linha.size() + 2 != esperado) {
        MostraTamanhoInvalido(conteudo, esperado, int(linha.size()) + 2);
        return SituacaoEscrita::Falha;
    }
    estado.posicao = 1;
    return Escreve(estado, linha + FimDeLinha) ? SituacaoEscrita::Ok : SituacaoEscrita::Falha;
}

SituacaoEscrita Recibo_Gravar(EstadoGravacaoZEV& estado, const QSqlRecord& declaracao,
                              const QList<FichaDicionario>& fichasRecibo) {
    RegistraRotina(QStringLiteral("Recibo_Gravar"));
    if (fichasRecibo.size() < 4)
        return SituacaoEscrita::Interrompida;
    const int id = declaracao.value(QStringLiteral("id_declaracao")).toInt();
    const QString nome = Texto(declaracao, "No_Nome_Empresarial");

    QString identificacao = QStringLiteral("BRAXS   ") + Digitos(Texto(declaracao, "Nu_CNPJ"), 14) +
                            Alinhado(nome, 115) + Alinhado(Texto(declaracao, "In_sofg"), 6) +
                            Indicador(declaracao, "In_Retificadora") +
                            Digitos(Texto(declaracao, "Nu_Retificada"), 12) +
                            Alinhado(Texto(declaracao, "In_Situacao_Especial"), 1) +
                            DiaMesAno(Texto(declaracao, "Da_Evento")) + estado.totalDebitos +
                            estado.numeroControle + QString(10, QLatin1Char(' '));
    SituacaoEscrita situacao =
        Grava_Registro_ZEV(estado, identificacao, fichasRecibo.at(0).tamanhoRegistro);
    if (situacao != SituacaoEscrita::Ok)
        return situacao;

    // Totals by tax group, in cents: debts, balance to pay, and a third amount kept at zero.
    std::array<qint64, 12> debitos{};
    std::array<qint64, 12> saldos{};
    const LinhasEmBloco* linhasDebito = LeBlocoDaDeclaracao(
        estado, MontaSQLFicha(QStringLiteral("DEBITO"), id, QStringLiteral("1"), QStringLiteral("VP")));
    if (!linhasDebito)
        return SituacaoEscrita::Interrompida;
    // The columns are found once for all the debts.
    const auto coluna = [linhasDebito](const char* nome) {
        return linhasDebito->indice(QString::fromLatin1(nome));
    };
    const int colunaGrupo = coluna("In_Grupo_Tributo");
    const int colunaDebito = coluna("Va_Debito");
    const int colunasComuns[] = {coluna("Va_Pagamentos_DARF"), coluna("Va_Exigibilidade_Suspensa"),
                                 coluna("VA_Parcelamento_Formalizado"),
                                 coluna("Va_Compensacao_Sem_Darf"), coluna("Va_Compensacao_Com_Darf")};
    const int colunaDeducao = coluna("VA_Deducao_com_darf");
    const int colunaSaldoQuotas = coluna("In_saldo_quotas");
    const int colunaIdDebito = coluna("id_debito");
    for (qsizetype i = 0; i < linhasDebito->size(); ++i) {
        const LinhasEmBloco::Linha debito = linhasDebito->linha(i);
        const int grupo = debito.value(colunaGrupo).toString().toInt();
        if (grupo < 1 || grupo > 12)
            continue;
        auto valor = [&debito](int coluna) { return Moeda::deVariant(debito.value(coluna)); };
        const Moeda va = valor(colunaDebito);
        debitos[grupo - 1] += va.centavos();
        Moeda comuns;
        for (const int c : colunasComuns)
            comuns += valor(c);
        if (debito.value(colunaSaldoQuotas).toInt() == 0) {
            saldos[grupo - 1] += qMax(Moeda{}, va - comuns - valor(colunaDeducao)).centavos();
        } else if (grupo == 1 || grupo == 5) {
            const int idDebito = debito.value(colunaIdDebito).toInt();
            const std::optional<Moeda> creditosQuotas =
                LeBanco<Moeda>([idDebito](QSqlError* erro) -> std::optional<Moeda> {
                    const std::optional<LinhasEmBloco> soma = LeEmBloco(
                        ConsultaSQL{QStringLiteral(
                                        "SELECT Sum(Va_Compensacao_Com_Darf + Va_Compensacao_Sem_Darf + "
                                        "Va_Pagamentos_DARF) AS TotCVQuota FROM QUOTA WHERE id_debito = :id"),
                                    {}}
                            .vincula(QStringLiteral(":id"), idDebito),
                        erro);
                    if (!soma)
                        return std::nullopt;
                    return soma->isEmpty() ? Moeda{} : Moeda::deVariant(soma->valor(0, 0));
                });
            if (!creditosQuotas)
                return SituacaoEscrita::Interrompida;
            saldos[grupo - 1] += qMax(Moeda{}, va - (comuns + *creditosQuotas)).centavos();
        }
    }
    QString totais = QStringLiteral("REC001");
    for (int g = 0; g < 12; ++g)
        totais += TextoCentavos14(Moeda::deCentavos(debitos[g])) +
                  TextoCentavos14(Moeda::deCentavos(saldos[g])) + QString(14, QLatin1Char('0'));
    situacao = Grava_Registro_ZEV(estado, totais, fichasRecibo.at(1).tamanhoRegistro);
    if (situacao != SituacaoEscrita::Ok)
        return situacao;

    // The receipt shows the representative in fixed widths; longer contacts are cut there
    // (the whole values travel in "R03").
    auto corta = [&declaracao](const char* coluna, int largura) {
        return Alinhado(Texto(declaracao, coluna), largura, true);
    };
    QString representante =
        QStringLiteral("REC002") + corta("No_Representante", 60) +
        corta("Nu_CPF_Representante", 11) + corta("Nu_DDD_Telefone_Representante", 4) +
        corta("Nu_Telefone_Representante", 8) + corta("Nu_Ramal_Representante", 5) +
        corta("Nu_DDD_Fax_Representante", 4) + corta("Nu_Fax_Representante", 8) +
        Alinhado(Texto(declaracao, "No_Email_Representante").toLower(), 40, true);
    situacao = Grava_Registro_ZEV(estado, representante, fichasRecibo.at(2).tamanhoRegistro);
    if (situacao != SituacaoEscrita::Ok)
        return situacao;

    const QString encerramento = QStringLiteral("R9") + RegDeclaracao()->nomeEmpresarial.texto() +
                                 QStringLiteral("00004") + estado.cadeia.texto();
    return Grava_Registro_ZEV(estado, encerramento, fichasRecibo.at(3).tamanhoRegistro);
}

SituacaoEscrita Grava_FICHA_ZEV(EstadoGravacaoZEV& estado, const QList<FichaDicionario>& fichas,
                                const QSqlRecord& declaracao) {
    RegistraRotina(QStringLiteral("Grava_FICHA_ZEV"));
    if (fichas.isEmpty())
        return SituacaoEscrita::Interrompida;
    SituacaoEscrita situacao =
        R01_Gravar_DadosIniciais(estado, declaracao, fichas.first().tamanhoRegistro);
    if (situacao != SituacaoEscrita::Ok)
        return situacao;
    Progresso(estado, 5);

    const int id = declaracao.value(QStringLiteral("id_declaracao")).toInt();
    estado.idDeclaracao = id;
    bool falhou = false;
    for (qsizetype i = 1; i < fichas.size(); ++i) {
        const FichaDicionario& ficha = fichas.at(i);
        if (!FichaVisitada(ficha))
            continue;

        if (ficha.numero == QLatin1String("02") || ficha.numero == QLatin1String("03")) {
            const std::optional<LinhasEmBloco> linhas = LeBloco(MontaSQLFicha(ficha.tabela, id));
            if (!linhas)
                return SituacaoEscrita::Interrompida;
            if (!linhas->isEmpty()) {
                situacao = GravaRegistroDaFicha(estado, ficha, linhas->linha(0));
                if (situacao != SituacaoEscrita::Ok)
                    return situacao;
            }
        } else if (ficha.numero == QLatin1String("10")) {
            const LinhasEmBloco* debitos = LeBlocoDaDeclaracao(
                estado, MontaSQLFicha(ficha.tabela, id, QStringLiteral("1"), QStringLiteral("VP")));
            if (!debitos)
                return SituacaoEscrita::Interrompida;
            PlanoDosDebitos plano;
            plano.declaracao = *RegDeclaracao();
            plano.corpos = estado.lidas ? estado.lidas->corpos() : nullptr;
            situacao = ListaDebitos(estado, fichas, i, *debitos, plano);
            if (situacao != SituacaoEscrita::Ok)
                return situacao;
            situacao = GravaDebitos(estado, plano, debitos->size(), falhou);
            if (situacao != SituacaoEscrita::Ok)
                return situacao;
        }
    }
    return falhou ? SituacaoEscrita::Falha : SituacaoEscrita::Ok;
}

SituacaoEscrita EscreveDeclaracaoZEV(QIODevice* arquivo, int idDeclaracao,
                                     ObservadorGravacao* observador, LinhasDaDeclaracao* lidas) {
    RegistraRotina(QStringLiteral("GravarDisqueteZEV"));
    bool codificacao = false;
    TextoWindows1252(QString(), &codificacao);
    if (!codificacao) {
        MostraErroGravacao(QStringLiteral("A codificação Windows-1252 não está disponível."));
        return SituacaoEscrita::Falha;
    }
    if (!arquivo || !arquivo->isWritable() || arquivo->isSequential())
        return SituacaoEscrita::Falha;
    const MemoriaLeiaute memoria;

    const std::optional<QList<FichaDicionario>> fichas =
        LeBanco<QList<FichaDicionario>>([](QSqlError* erro) { return LeFichasDicionario(erro); });
    if (!fichas)
        return SituacaoEscrita::Interrompida;
    // The receipt block is described by the dictionary's last five rows.
    if (fichas->size() < 6)
        return SituacaoEscrita::Interrompida;
    const std::optional<QList<QSqlRecord>> declaracoes =
        LeLinhas(MontaSQLFicha(QStringLiteral("DECLARACAO"), idDeclaracao));
    if (!declaracoes)
        return SituacaoEscrita::Interrompida;
    if (declaracoes->isEmpty())
        return SituacaoEscrita::Falha;
    const QSqlRecord declaracao = declaracoes->first();

    // A read transaction keeps every row the writer sees from one moment; nothing is changed.
    const bool transacao = Banco().transaction();
    GuardaRegistrosCorrentes guarda;
    RegDeclaracao().limpa();
    RegDeclaracao().carrega(declaracao);
    RegDebito().limpa();
    RegQuota().limpa();

    EstadoGravacaoZEV estado;
    estado.arquivo = arquivo;
    estado.observador = observador;
    if (lidas && lidas->idDeclaracao() == idDeclaracao)
        estado.lidas = lidas;
    if (observador) {
        observador->titulo(QStringLiteral("Gravando Declaração para Entrega à ZEV"));
        observador->progresso(0);
    }

    // The header's values read every debt again: that goes on beside the records.
    ValoresHeaderAoLado valoresHeader(idDeclaracao, Texto(declaracao, "In_sofg"),
                                      Texto(declaracao, "In_Situacao_Especial"),
                                      Texto(declaracao, "Da_Evento"));
    estado.valoresHeader = &valoresHeader;

    SituacaoEscrita situacao = Grava_FICHA_ZEV(estado, *fichas, declaracao);
    if (situacao == SituacaoEscrita::Ok)
        situacao = Trailler_Gravar(estado);
    if (situacao == SituacaoEscrita::Ok) {
        Progresso(estado, 90.24);
        const qint64 posicao = estado.posicao;
        situacao = Header_Gravar(estado, declaracao);
        estado.posicao = posicao;
    }
    if (situacao == SituacaoEscrita::Ok) {
        Progresso(estado, 92.12);
        situacao = Recibo_Gravar(estado, declaracao, fichas->mid(fichas->size() - 5, 4));
    }
    if (situacao == SituacaoEscrita::Ok)
        Progresso(estado, 100);
    if (transacao)
        Banco().rollback();
    return situacao;
}
