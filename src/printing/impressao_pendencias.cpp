/*
 * Prints a declaration's pending-issues report onto a character page. ImprimePendencias loads the
 * report rows, builds the header values from the declaration's database row and the row counts,
 * and then drives RelatorioPendencias. That class prints the header once, then one block per row,
 * and starts a new page with a repeated header whenever a row's block would pass UltimaLinha. It
 * ends with a centred end marker. The page counter lives in the report object, so cabecalho must
 * run exactly once per page and in page order. Cancellation is polled between rows, after pumping
 * the Qt event loop.
 */
#include "printing/impressao_pendencias.h"

#include "base/formatacao.h"
#include "printing/pagina_caracteres.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "validation/lista_pendencias.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// A row's message needs more lines than the page has left below this one.
constexpr int UltimaLinha = 54;
// Left column of the header texts, and the inset of every rule from both page edges.
constexpr int Margem = 7;

// Turns the severity word into title case, so "ERRO" becomes "Erro". An empty word stays empty,
// which leaves only the dash before the message.
QString Gravidade(const QString& classe) {
    const QString palavra = PalavraGravidade(classe);
    return palavra.isEmpty() ? palavra : palavra.left(1) + palavra.mid(1).toLower();
}

// Values repeated in every page header. erros and avisos are totals over all rows, not counts for
// the page.
struct DadosRelatorio {
    QString cnpj;
    QString nome;
    QString semestreAno;
    QString situacao;
    QString tipo;
    int erros = 0;
    int avisos = 0;
};

class RelatorioPendencias {
public:
    // Keeps a reference to the page, which must outlive the report, and its own copy of the header
    // values.
    RelatorioPendencias(PaginaCaracteres& p, DadosRelatorio dados) : m_p(p), m_d(std::move(dados)) {}

    void cabecalho();
    void pendencia(const PendenciaLista& linha);
    void fim();

private:
    void texto(const QString& texto, double coluna, bool negrito = false);
    void centrado(const QString& texto, double deslocamento);

    PaginaCaracteres& m_p;
    DadosRelatorio m_d;
    // Number of the page being printed. It starts at 0 and cabecalho raises it, so the first
    // header shows page 1.
    int m_pagina = 0;
};

// Switches between bold and regular at the current point size and writes at the column on the
// current line, without advancing.
void RelatorioPendencias::texto(const QString& t, double coluna, bool negrito) {
    m_p.defineFonte(m_p.pontos(), negrito);
    m_p.vaiPara(coluna, m_p.linha());
    m_p.escreve(t);
}

// Centres by the text's printed width in the current font, then shifts by deslocamento columns.
// For example, a 40-column text on a 100-column page starts at 30 plus the shift.
void RelatorioPendencias::centrado(const QString& t, double deslocamento) {
    m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(t)) / 2 + deslocamento, m_p.linha());
    m_p.escreve(t);
}

void RelatorioPendencias::cabecalho() {
    ++m_pagina;
    const double direita = m_p.larguraEmColunas() - Margem;
    m_p.vaiPara(0, 1);
    m_p.defineFonte(11, true);
    texto(QStringLiteral("MINISTÉRIO DA TALVERA"), Margem, true);
    m_p.ajustaDireita(QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"), Margem);
    m_p.regua(Margem, direita);
    m_p.avancaLinha(0.25, 0);
    centrado(QStringLiteral("DECLARAÇÃO BRAX - BRAX"), 0);
    m_p.avancaLinha(0, 0);
    m_p.regua(Margem, direita);
    m_p.avancaLinha(0.25, 0);

    m_p.defineFonte(10, false);
    texto(QStringLiteral("CNPJ: ") + m_d.cnpj, Margem);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("Nome Empresarial:"), Margem);
    // The company name wraps at 52 characters, starting at column 28 to the right of its label.
    m_p.imprimeTextoQuebrado(52, m_d.nome, 28);
    texto(QStringLiteral("Semestre/Ano:  ") + m_d.semestreAno, Margem);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("Situação: ") + m_d.situacao, Margem);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("Tipo: ") + m_d.tipo, Margem);
    m_p.avancaLinha(0, 0);
    m_p.regua(Margem, direita);
    m_p.avancaLinha(0.25, 0);

    m_p.defineFonte(11, true);
    // The title is shifted three columns left of centre because the page number is right-aligned
    // on the same line.
    centrado(QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA BRAX Semestral 1.4"), -3);
    m_p.ajustaDireita(QStringLiteral("Página ") + QString::number(m_pagina), Margem);
    m_p.regua(Margem, direita);
    m_p.avancaLinha(0.25, 0);

    m_p.defineFonte(10, false);
    texto(QStringLiteral("ERRO = "), Margem);
    texto(QStringLiteral("IMPEDE "), m_p.coluna(), true);
    texto(QStringLiteral("a gravação da declaração."), m_p.coluna());
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("AVISO = "), Margem);
    texto(QStringLiteral("NÃO IMPEDE "), m_p.coluna(), true);
    texto(QStringLiteral("a gravação da declaração. Além disso, Não contempla todas as "), m_p.coluna());
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("        possibilidades de verificação e pode, inclusive, não se aplicar à situação "), Margem);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("        da pessoa jurídica declarante."), Margem);
    m_p.avancaLinha(0, 0);
    m_p.defineFonte(10, true);
    // Spaces line the counts up under the legend: 25 before ERROS and 15 between the two counts.
    texto(QString(25, u' ') + QStringLiteral("ERROS = ") + QString::number(m_d.erros) + QString(15, u' ') +
              QStringLiteral("AVISOS = ") + QString::number(m_d.avisos),
          Margem, true);
    m_p.avancaLinha(0, 0);
    m_p.regua(Margem, direita);
    m_p.defineFonte(10, false);
}

void RelatorioPendencias::pendencia(const PendenciaLista& p) {
    // CR-LF pairs become spaces, so the wrap used for the height check matches the text that is
    // printed.
    const QString mensagem = QString(p.mensagem).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    const int linhas = int(QuebraTexto(mensagem, 70).linhas.size()) + 4;
    if (m_p.linha() + linhas > UltimaLinha) {
        m_p.novaPagina();
        cabecalho();
    }
    m_p.avancaLinha(1, 0);
    m_p.defineFonte(10, true);
    // For credit records the folder prints alone and the credit text follows, wrapped at 70 from
    // column 8. Other records append the record name after a dash.
    const bool credito = FichaDeCredito(p.ficha);
    QString ficha = p.pasta;
    if (!credito && !p.nomeFicha.isEmpty())
        ficha += QStringLiteral(" - ") + p.nomeFicha;
    texto(ficha, 9, true);
    m_p.avancaLinha(0, 0);

    const QString receita = ReceitaMostrada(p.receita);
    const QString separador = QStringLiteral("  ");
    QString identificacao;
    const QString estabelecimento = QStringLiteral("Estabelecimento: ") +
                                    AplicaMascara(p.estabelecimento.trimmed(), QStringLiteral("@@@@-@@")) + separador +
                                    p.periodo;
    // formato chooses the identification line. 02 shows the group name only and 03 adds the
    // revenue. 04, and group 10 of 09 without an incorporating company, add the period. Group 10
    // with one adds the masked CNPJ before the period. Other 09 rows and all 10 rows add the
    // establishment and period. Any other non-blank format prints an empty line.
    if (p.formato == u"02") {
        identificacao = p.nomeGrupo;
    } else if (p.formato == u"03") {
        identificacao = p.nomeGrupo + separador + receita;
    } else if (p.formato == u"04" || (p.formato == u"09" && p.grupo == u"10" && p.incorporacao.trimmed().isEmpty())) {
        identificacao = p.nomeGrupo + separador + receita + separador + p.periodo;
    } else if (p.formato == u"09" && p.grupo == u"10") {
        identificacao = p.nomeGrupo + separador + receita + separador + QStringLiteral("Incorporadora: ") +
                        AplicaMascara(p.incorporacao.trimmed(), MascaraCNPJ) + separador + p.periodo;
    } else if (p.formato == u"09" || p.formato == u"10") {
        identificacao = p.nomeGrupo + separador + receita + separador + estabelecimento;
    }
    // A blank formato skips the identification line entirely.
    if (!p.formato.trimmed().isEmpty()) {
        texto(identificacao, 9, true);
        m_p.avancaLinha(0, 0);
    }
    m_p.defineFonte(10, false);
    if (credito && !p.credito.isEmpty())
        m_p.imprimeTextoQuebrado(70, p.credito, 8);
    // The severity label prints bold at column 9. The message then wraps at 70 characters from
    // column 17, on the same line.
    texto(Gravidade(p.classe) + QStringLiteral(" - "), 9, true);
    m_p.defineFonte(10, false);
    m_p.imprimeTextoQuebrado(70, mensagem, 17);
}

// Leaves one blank line, then centres the end marker three columns right of centre.
void RelatorioPendencias::fim() {
    m_p.avancaLinha(1, 0);
    m_p.defineFonte(10, true);
    centrado(QStringLiteral(" *****  FIM  DE  IMPRESSÃO  *****"), 3);
    m_p.defineFonte(10, false);
}

// Combines the list header with the declaration's row. If no row matches the id, period, name and
// type stay empty. Every row whose severity word is not ERRO counts as an aviso, including rows
// with an unrecognised class.
DadosRelatorio DadosDaDeclaracao(int idDeclaracao, const QList<PendenciaLista>& linhas) {
    const CabecalhoPendencias c = CabecalhoDaDeclaracao(idDeclaracao);
    DadosRelatorio d;
    d.cnpj = c.cnpj;
    ConsultaSQL consulta{QStringLiteral("SELECT In_sofg, No_Nome_Empresarial, In_Retificadora FROM DECLARACAO "
                                        "WHERE id_declaracao = :id"),
                         {}};
    consulta.vincula(QStringLiteral(":id"), idDeclaracao);
    if (QSqlQuery linha = Executa(consulta); linha.next()) {
        const QString sofg = linha.value(0).toString();
        // In_sofg starts with four year digits followed by two semester digits, so "202302" prints
        // as "02/ 2023".
        d.semestreAno = sofg.mid(4, 2) + QStringLiteral("/ ") + sofg.left(4);
        d.nome = linha.value(1).toString().trimmed();
        // A nonzero value prints Retificadora. Zero, null or non-numeric values read as 0 and
        // print Original.
        d.tipo = linha.value(2).toInt() != 0 ? QStringLiteral("Retificadora") : QStringLiteral("Original");
    }
    // Situation and event date as the list shows them, "   - Data do Evento: " between.
    d.situacao = c.situacao;
    d.situacao.replace(QStringLiteral(" - "), QStringLiteral("   - Data do Evento: "));
    for (const PendenciaLista& p : linhas) {
        if (PalavraGravidade(p.classe) == u"ERRO")
            ++d.erros;
        else
            ++d.avisos;
    }
    return d;
}

} // namespace

// Returns Falhou only when the page is inactive. An empty list sets semPendencias and returns
// Cancelada without printing, so callers tell "nothing to print" from a real cancel through that
// flag.
ResultadoImpressao ImprimePendencias(PaginaCaracteres& pagina, int idDeclaracao, const std::function<bool()>& cancelada,
                                     bool* semPendencias) {
    if (!pagina.ativa())
        return ResultadoImpressao::Falhou;
    const QList<PendenciaLista> linhas = CarregaPendenciasRelatorio();
    if (semPendencias)
        *semPendencias = linhas.isEmpty();
    if (linhas.isEmpty())
        return ResultadoImpressao::Cancelada;
    // Processes pending events before asking the callback, so a cancel request can arrive
    // mid-print. With no callback the loop never stops early.
    const auto parou = [&] {
        QCoreApplication::processEvents();
        return cancelada && cancelada();
    };
    RelatorioPendencias relatorio(pagina, DadosDaDeclaracao(idDeclaracao, linhas));
    relatorio.cabecalho();
    // A cancel between rows returns Cancelada and leaves the pages already printed as they are;
    // the end marker is not printed.
    for (const PendenciaLista& linha : linhas) {
        if (parou())
            return ResultadoImpressao::Cancelada;
        relatorio.pendencia(linha);
    }
    relatorio.fim();
    return ResultadoImpressao::Impressa;
}
