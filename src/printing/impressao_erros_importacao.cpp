/*
 * Builds the import-error report on a character page: a header with the company's identification,
 * then one entry per loaded error, then an end marker. ImprimeErrosImportacao loads and counts the
 * errors and drives RelatorioImportacao, which writes through the shared PaginaCaracteres cursor.
 * cabecalho must come first; erro starts a new page with a fresh header whenever the cursor has
 * passed the last usable line.
 */
#include "printing/impressao_erros_importacao.h"

#include "import/lista_erros_importacao.h"
#include "printing/pagina_caracteres.h"

#include <QCoreApplication>

namespace {

// Checked only before an entry is started, so a long entry may run past this line before the
// break.
constexpr int UltimaLinha = 54;
// Left column for text, and the inset from both page edges for rules.
constexpr int Margem = 7;

// Keeps the identification by reference, so it must outlive the report.
class RelatorioImportacao {
public:
    RelatorioImportacao(PaginaCaracteres& p, const IdentificacaoImportada& id, ContagemErrosImportacao contagem)
        : m_p(p), m_id(id), m_contagem(contagem) {}

    void cabecalho();
    void erro(const ErroImportacao& e);
    void fim();

private:
    // Callers pass m_p.coluna() to continue on the same line right after the previous piece.
    void texto(const QString& t, double coluna, bool negrito) {
        m_p.defineFonte(m_p.pontos(), negrito);
        m_p.vaiPara(coluna, m_p.linha());
        m_p.escreve(t);
    }
    // Column is half the spare width, e.g. 80 columns and text 20 wide gives column 30.
    void centrado(const QString& t) {
        m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(t)) / 2, m_p.linha());
        m_p.escreve(t);
    }
    void regua() {
        m_p.regua(Margem, m_p.larguraEmColunas() - Margem);
        m_p.avancaLinha(0.25, 0);
    }

    PaginaCaracteres& m_p;
    const IdentificacaoImportada& m_id;
    ContagemErrosImportacao m_contagem;
    // Number of headers printed; the first cabecalho call makes it 1.
    int m_pagina = 0;
};

void RelatorioImportacao::cabecalho() {
    ++m_pagina;
    m_p.vaiPara(0, 1);
    m_p.defineFonte(11, true);
    texto(QStringLiteral("MINISTÉRIO DA TALVERA"), Margem, true);
    m_p.ajustaDireita(QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"), Margem);
    regua();
    centrado(QStringLiteral("DECLARAÇÃO BRAX - BRAX"));
    m_p.avancaLinha(0, 0);
    regua();
    m_p.defineFonte(10, false);
    texto(QStringLiteral("CNPJ: ") + m_id.cnpj, Margem, false);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("Nome Empresarial:"), Margem, false);
    // A blank name only moves to the next line; otherwise the name is wrapped.
    if (m_id.nome.trimmed().isEmpty())
        m_p.avancaLinha(0, 0);
    else
        m_p.imprimeTextoQuebrado(52, m_id.nome, 28);
    texto(QStringLiteral("Mês/Ano:  ") + m_id.tributacao, Margem, false);
    m_p.avancaLinha(0, 0);
    // A blank or "Normal" situation prints "Normal"; any other is followed by " - " and the event
    // date.
    const QString situacao = m_id.situacao.trimmed().isEmpty() || m_id.situacao == u"Normal"
                                 ? QStringLiteral("Normal")
                                 : m_id.situacao + QStringLiteral(" - ") + m_id.dataEvento;
    texto(QStringLiteral("Situação: ") + situacao, Margem, false);
    m_p.avancaLinha(0, 0);
    regua();
    m_p.defineFonte(11, true);
    centrado(QStringLiteral("RELAÇÃO DE PENDÊNCIAS DA IMPORTAÇÃO DA BRAX Semestral 1.4"));
    m_p.ajustaDireita(QStringLiteral("Página ") + QString::number(m_pagina), Margem);
    regua();
    m_p.defineFonte(10, false);
    // Pages after the first stop at the title rule, without the legend.
    if (m_pagina > 1)
        return;
    texto(QStringLiteral("ERRO = "), Margem, false);
    texto(QStringLiteral("IMPEDE "), m_p.coluna(), true);
    texto(QStringLiteral("a importação da declaração."), m_p.coluna(), false);
    // Written on the same line as the ERRO legend, at column 45.
    texto(QStringLiteral("ERROS = ") + QString::number(m_contagem.erros), 45, true);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("AVISOS = "), Margem, false);
    texto(QStringLiteral("NÃO IMPEDEM "), m_p.coluna(), true);
    texto(QStringLiteral("a importação da declaração. Não contempla todas as possibilidades"), m_p.coluna(), false);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("de verificação e pode, inclusive, não se aplicar à situação da"), Margem, false);
    m_p.avancaLinha(0, 0);
    texto(QStringLiteral("pessoa jurídica declarante."), Margem, false);
    m_p.avancaLinha(0, 0);
    regua();
}

void RelatorioImportacao::erro(const ErroImportacao& e) {
    if (m_p.linha() > UltimaLinha) {
        m_p.novaPagina();
        cabecalho();
    }
    m_p.avancaLinha(1, 0);
    m_p.defineFonte(10, true);
    texto(QStringLiteral("Registro ") + e.registro + QStringLiteral(" - ") + e.descricao, 9, true);
    m_p.avancaLinha(0, 0);
    // CRLF breaks become "- ", so a multi-line field prints as one line; a field that is blank
    // after trimming is skipped.
    const QString campo = QString(e.campo).replace(QStringLiteral("\r\n"), QStringLiteral("- ")).trimmed();
    if (!campo.isEmpty()) {
        texto(campo, 9, true);
        m_p.avancaLinha(0, 0);
    }
    const QString gravidade = GravidadeImportacao(e.classe);
    // Keeps the first character and lowercases the rest, e.g. "ERRO" becomes "Erro - ".
    texto(gravidade.left(1) + gravidade.mid(1).toLower() + QStringLiteral(" - "), 9, true);
    m_p.defineFonte(10, false);
    m_p.imprimeTextoQuebrado(76, QString(e.mensagem).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).trimmed(),
                             16);
}

void RelatorioImportacao::fim() {
    m_p.avancaLinha(2, 0);
    m_p.defineFonte(10, true);
    centrado(QStringLiteral(" *****  FIM  DE  IMPRESSÃO  *****"));
    m_p.defineFonte(10, false);
}

} // namespace

// Fails if the page is not active. With no errors it sets *vazia and returns Cancelada without
// writing anything. A cancel mid-loop returns Cancelada, leaving the entries already written and
// no end marker.
ResultadoImpressao ImprimeErrosImportacao(PaginaCaracteres& pagina, const IdentificacaoImportada& identificacao,
                                          const std::function<bool()>& cancelada, bool* vazia) {
    if (!pagina.ativa())
        return ResultadoImpressao::Falhou;
    const QList<ErroImportacao> erros = CarregaErrosImportacao();
    if (vazia)
        *vazia = erros.isEmpty();
    if (erros.isEmpty())
        return ResultadoImpressao::Cancelada;
    RelatorioImportacao relatorio(pagina, identificacao, ContaErrosImportacao(erros));
    relatorio.cabecalho();
    for (const ErroImportacao& erro : erros) {
        // Handles pending events, such as a cancel request, before cancelada is asked.
        QCoreApplication::processEvents();
        if (cancelada && cancelada())
            return ResultadoImpressao::Cancelada;
        relatorio.erro(erro);
    }
    relatorio.fim();
    return ResultadoImpressao::Impressa;
}
