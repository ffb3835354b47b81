/*
 * Prints a declaration's delivery receipt onto a character page and, when the receipt carries a
 * late-delivery notice, prints the notice from a new page. ImprimeRecibo checks the page and hands
 * the receipt to ImpressaoRecibo. Its imprime method runs two fixed lists of section methods in
 * order and polls cancellation before each one. Each section first passes garante the height it is
 * about to use, so a block that would pass the page bottom starts on a fresh page below
 * TopoDaPagina. Sections depend on the current line and font the previous section left, and the
 * printer holds references that must outlive it.
 */
#include "printing/impressao_recibo.h"

#include "base/formatacao.h"
#include "base/messages.h"
#include "base/programa.h"
#include "printing/pagina_caracteres.h"
#include "store/consultas.h"

#include <QCoreApplication>
#include <QtNumeric>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

const QString MascaraRecibo = QStringLiteral("@@.@@.@@.@@.@@-@@");
const QString MascaraNotificacao = QStringLiteral("@@.@@.@@.@@.@@.@@-@@");
const QString MascaraValorArquivo = QStringLiteral("@@.@@.@@.@@.@@");
// Second title line of both the receipt and the notice.
const QString TituloPrograma = QStringLiteral("B R A X  SEMESTRAL - 1.4");

// The form's left column, and where rules and right-aligned values end.
constexpr double Margem = 7;
constexpr double MargemDireita = 5;
// The debts column of the totals ends this far before the balance column.
constexpr double DistanciaColunasTotais = 24;
// The reception box: its lines of text and the room above and below them.
constexpr int LinhasDaCaixa = 5;
constexpr double FolgaDaCaixa = 0.3;
// A rule moves the place down this much; a notice section leaves a gap above its heading.
constexpr double AlturaRegua = 0.1;
constexpr double AntesDoTitulo = 0.4;
// The height titulo consumes: gap, rule, heading line and a second rule, which is 0.4 + 0.1 + 1 +
// 0.1 = 1.6 lines.
constexpr double AlturaTitulo = AntesDoTitulo + AlturaRegua + 1 + AlturaRegua;
// A continued page begins below the two lines a page begins with.
constexpr double TopoDaPagina = 2;

QString Quantia(Moeda valor) {
    return FormataMascara(valor, Mascara::Valor);
}

QString Data(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// A catalogue text as the wrapping wants it: its line breaks become forced breaks again.
QString TextoDoCatalogo(const QString& codigo) {
    return MensagemTexto(codigo).replace(QStringLiteral("\r\n"), QStringLiteral("##"));
}

// The fine the percentage gives on the declared amount, to the cent.  Cents times percent
// are ten-thousandths of a real, the unit Moeda counts in, so nothing is lost before the
// rounding.
std::optional<Moeda> MultaPercentual(qint64 totalDebitos, int percentual) {
    // Returns nullopt when the product does not fit in 64 bits. For example, 123456 cents at 4%
    // gives 493824 ten-thousandths, which is 49.3824 and rounds to 49.38.
    qint64 decimosMilesimos = 0;
    if (qMulOverflow(totalDebitos, qint64(percentual), &decimosMilesimos))
        return std::nullopt;
    return Moeda::deDecimosMilesimos(decimosMilesimos).arredondaCentavos();
}

// Any value other than "1" or "2", including empty, prints model III.
QString NomeModelo(const QString& modelo) {
    if (modelo == u"1")
        return QStringLiteral("- MODELO I -");
    if (modelo == u"2")
        return QStringLiteral("- MODELO II -");
    return QStringLiteral("- MODELO III -");
}

// One print run, built inside ImprimeRecibo. It holds only references to the page, receipt, notice
// and callback; the print position and font live in the page.
class ImpressaoRecibo {
public:
    ImpressaoRecibo(PaginaCaracteres& pagina, const ReciboEntrega& recibo, const std::function<bool()>& cancelada)
        : m_p(pagina), m_r(recibo), m_n(recibo.notificacao), m_cancelada(cancelada) {}

    ResultadoImpressao imprime();

private:
    // Pumps the event loop before asking, so a cancel request can be handled while sections print.
    // With no callback it never stops.
    bool parou() {
        QCoreApplication::processEvents();
        return m_cancelada && m_cancelada();
    }

    // ---- The page ------------------------------------------------------------------------
    // Characters of the current font that fit from a column to `margem` columns before the
    // edge, never more than `limite` (the width the form was drawn for).
    int cabem(double coluna, int limite, double margem = MargemDireita) const;
    // Counts the wrapped lines, plus one more when QuebraTexto reports excede, so the reserved
    // height also covers the overflow line.
    static int linhasDe(const QString& texto, int largura);
    // A block of `altura` lines that would pass the bottom of the page starts a new one.
    void garante(double altura);
    // Writes at the column on the current line, then moves to the next line at Margem.
    void linha(const QString& texto, double coluna = Margem);
    void centrada(const QString& texto);
    // A text at the left column and another right-aligned on the same line; a right part
    // that would touch the left one goes to the next line.
    void comDireita(const QString& esquerda, const QString& direita, double margem = MargemDireita);
    // Wraps to whatever fits from the column, capped by limite, and returns imprimeTextoQuebrado's
    // result.
    int quebrado(const QString& texto, int limite, double coluna = Margem);
    void caixa(double esquerda, double direita, double topo, double base);

    // ---- The receipt ---------------------------------------------------------------------
    void cabecalhoRecibo();
    void identificacao();
    void totais();
    void textos();
    void representante();
    void recepcao();

    // ---- The late-delivery notice --------------------------------------------------------
    void titulo(const QString& texto);
    void cabecalhoNotificacao();
    void contribuinte();
    void dadosDeclaracao();
    void demonstrativo();
    void descricao();
    void intimacao();
    void auditor();
    void darf();
    void numeros();

    PaginaCaracteres& m_p;
    const ReciboEntrega& m_r;
    const NotificacaoLancamento& m_n;
    // Held by reference. That holds up because the object lives only inside the ImprimeRecibo call
    // that received the callback.
    const std::function<bool()>& m_cancelada;
};

// ---- The page ------------------------------------------------------------------------------

int ImpressaoRecibo::cabem(double coluna, int limite, double margem) const {
    // Measures the digit "0" in the current font, so call cabem after defineFonte. For example, 80
    // free columns at 0.9 per character floor to 88, which is then cut to limite. The result is
    // never below 1.
    const double porCaractere = m_p.largura(QStringLiteral("0"));
    const double livre = m_p.larguraEmColunas() - margem - coluna;
    return std::clamp(int(std::floor(livre / porCaractere)), 1, limite);
}

int ImpressaoRecibo::linhasDe(const QString& texto, int largura) {
    const TextoQuebrado quebrado = QuebraTexto(texto, largura);
    return int(quebrado.linhas.size()) + (quebrado.excede ? 1 : 0);
}

void ImpressaoRecibo::garante(double altura) {
    // Compares against linhasPorPagina. A new page leaves the place TopoDaPagina lines down at
    // Margem, the same start the headers use.
    if (m_p.linha() + altura <= m_p.linhasPorPagina())
        return;
    m_p.novaPagina();
    m_p.avancaLinha(TopoDaPagina, Margem);
}

void ImpressaoRecibo::linha(const QString& texto, double coluna) {
    m_p.vaiPara(coluna, m_p.linha());
    m_p.escreve(texto);
    m_p.avancaLinha(0, Margem);
}

void ImpressaoRecibo::centrada(const QString& texto) {
    // Centres on the printed width, shifts three columns right, then advances the line.
    linha(texto, (m_p.larguraEmColunas() - m_p.largura(texto)) / 2 + 3);
}

void ImpressaoRecibo::comDireita(const QString& esquerda, const QString& direita, double margem) {
    m_p.vaiPara(Margem, m_p.linha());
    m_p.escreve(esquerda);
    if (direita.isEmpty()) {
        m_p.avancaLinha(0, Margem);
        return;
    }
    // The right part moves down only when it would start within one column of the left text's end.
    // For example, with the left text ending at 60, a 30-column right part on a 100-column page
    // starts at 65 and stays on the line.
    if (m_p.coluna() + 1 > m_p.larguraEmColunas() - margem - m_p.largura(direita))
        m_p.avancaLinha(0, Margem);
    m_p.ajustaDireita(direita, margem);
}

int ImpressaoRecibo::quebrado(const QString& texto, int limite, double coluna) {
    return m_p.imprimeTextoQuebrado(cabem(coluna, limite), texto, coluna);
}

// The page draws horizontal rules only: a side of the box is a column of short rules set
// closer together than the pen is wide, which prints as one stroke.
void ImpressaoRecibo::caixa(double esquerda, double direita, double topo, double base) {
    // Saves the place and restores it at the end, so drawing the box leaves the text position
    // unchanged.
    const double x = m_p.coluna();
    const double y = m_p.linha();
    for (const double l : {topo, base}) {
        m_p.vaiPara(x, l);
        m_p.regua(esquerda, direita);
    }
    // The pen is a sixtieth of a line wide.
    const int passos = int(std::ceil((base - topo) * 90));
    // Each tick is 0.01 columns long and sits just inside each side.
    constexpr double Ponto = 0.01;
    for (int i = 0; i <= passos; ++i) {
        m_p.vaiPara(x, topo + (base - topo) * i / passos);
        m_p.regua(esquerda, esquerda + Ponto);
        m_p.regua(direita - Ponto, direita);
    }
    m_p.vaiPara(x, y);
}

// ---- The receipt ---------------------------------------------------------------------------

void ImpressaoRecibo::cabecalhoRecibo() {
    // Starts TopoDaPagina lines down and ends after a rule in 10-point bold; identificacao sets
    // its own font.
    m_p.defineFonte(11, true);
    m_p.avancaLinha(TopoDaPagina, Margem);
    linha(QStringLiteral("MINISTÉRIO DA TALVERA"));
    linha(QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"));
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    centrada(QStringLiteral("RECIBO DE ENTREGA DA DECLARAÇÃO BRAX"));
    centrada(TituloPrograma);
    m_p.imprimeLinha();
}

void ImpressaoRecibo::identificacao() {
    m_p.defineFonte(9, false);
    constexpr double ColunaNome = 24;
    // The name column starts at 24 and holds at most 65 characters, measured at 9 points, the size
    // it prints in.
    const int larguraNome = cabem(ColunaNome, 65);
    // Reserves the CNPJ, retificadora and situation lines, at least one name line, the optional
    // rectified-receipt line and the closing rule.
    garante(3 + std::max(1, linhasDe(m_r.nomeEmpresarial, larguraNome)) + (m_r.retificadora ? 1 : 0) + AlturaRegua);

    comDireita(QStringLiteral("CNPJ: ") + AplicaMascara(m_r.cnpj, MascaraCNPJ),
               QStringLiteral("Semestre/Ano: ") + FormataSemestreAno(m_r.sofg), 7);
    m_p.vaiPara(Margem, m_p.linha());
    m_p.escreve(QStringLiteral("Nome Empresarial: "));
    // A return of zero means the name printed no line, so the line is advanced here to keep the
    // next label off it.
    if (m_p.imprimeTextoQuebrado(larguraNome, m_r.nomeEmpresarial, ColunaNome) == 0)
        m_p.avancaLinha(0, Margem);
    linha(QStringLiteral("Declaração Retificadora: ") + (m_r.retificadora ? QStringLiteral("SIM") : QStringLiteral("NÃO")));
    if (m_r.retificadora)
        linha(QStringLiteral("Número do Recibo da Declaração Retificada: ") +
              (m_r.reciboRetificado == u"000000000000" ? QString(14, u' ')
                                                        : AplicaMascara(m_r.reciboRetificado, MascaraRecibo)));
    const QString& situacao = m_r.situacaoEspecial;
    // An empty or "0" special situation prints NÃO; any other value prints its name.
    comDireita(QStringLiteral("Situação Especial: ") +
                   (situacao.isEmpty() || situacao == u"0" ? QStringLiteral("NÃO") : NomeSituacao(situacao)),
               QStringLiteral("Data do Evento:   ") +
                   (m_r.dataEvento == u"00000000" ? QString(10, u' ') : AplicaMascara(m_r.dataEvento, MascaraData)),
               5);
    m_p.imprimeLinha();
}

void ImpressaoRecibo::totais() {
    m_p.defineFonte(9, true);
    // Reserves the title, the column header, twelve group rows and the two rules.
    garante(2 + 12 + 2 * AlturaRegua);
    centrada(QStringLiteral("TOTALIZAÇÃO DOS TRIBUTOS E CONTRIBUIÇÕES APURADOS NO SEMESTRE - R$"));
    m_p.imprimeLinha();
    m_p.defineFonte(9, false);
    // Debits end DistanciaColunasTotais columns before the balance column ends. On a 100-column
    // page that is 100 − 5 − 24 = column 71.
    const double fimDebitos = m_p.larguraEmColunas() - MargemDireita - DistanciaColunasTotais;
    const auto linhaDeTotais = [&](const QString& nome, const QString& debitos, const QString& saldo) {
        m_p.vaiPara(Margem, m_p.linha());
        m_p.escreve(nome);
        m_p.vaiPara(fimDebitos - m_p.largura(debitos), m_p.linha());
        m_p.escreve(debitos);
        m_p.ajustaDireita(saldo, MargemDireita);
    };
    linhaDeTotais({}, QStringLiteral("Débitos Apurados"), QStringLiteral("Saldo a Pagar"));
    for (int i = 0; i < int(m_r.grupos.size()); ++i) {
        const TotaisGrupoRecibo& grupo = m_r.grupos[size_t(i)];
        // Group names come from GrupoTributo by position, numbered from 01. The amounts are stored
        // in cents.
        linhaDeTotais(GrupoTributo(4, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))),
                      Quantia(Moeda::deCentavos(grupo.debitos)), Quantia(Moeda::deCentavos(grupo.saldoAPagar)));
    }
    m_p.imprimeLinha();
}

void ImpressaoRecibo::textos() {
    // The widths the texts were set at in the form's small type, or what fits the page.
    const std::pair<const char*, int> mensagens[] = {{"801250", 139}, {"801251", 144}, {"801252", 139}, {"801253", 140}};
    m_p.defineFonte(8, false);
    QStringList textos;
    double altura = AlturaRegua;
    for (const auto& [codigo, largura] : mensagens) {
        textos << TextoDoCatalogo(QLatin1String(codigo));
        altura += linhasDe(textos.last(), cabem(Margem, largura));
    }
    QString atraso;
    if (m_n.existe()) {
        atraso = QStringLiteral("Esta declaração foi entregue fora de prazo. Foi  emitida a Notificação  de  "
                                "Lançamento número  ") +
                 AplicaMascara(m_r.numeroControle, MascaraNotificacao) +
                 QStringLiteral("  conforme previsto no  art. 23  do  Decreto  nº  70.235, de  6 de  março de "
                                "1972, com redação dada pelo art. 113  da  Lei nº 11.196, de 21 de novembro de 2005.");
        // The late-delivery line is measured in bold because it prints in bold. The regular font
        // is restored before the texts print.
        m_p.defineFonte(8, true);
        altura += linhasDe(atraso, cabem(Margem, INT_MAX));
        m_p.defineFonte(8, false);
    }
    garante(altura);
    // Index i pairs each text with its limit in mensagens, since textos was filled in the same
    // order.
    for (qsizetype i = 0; i < textos.size(); ++i)
        quebrado(textos.at(i), mensagens[i].second);
    if (!atraso.isEmpty()) {
        m_p.defineFonte(8, true);
        quebrado(atraso, INT_MAX);
    }
    m_p.imprimeLinha();
}

void ImpressaoRecibo::representante() {
    // Reserves the title, the four data lines and the two rules.
    garante(5 + 2 * AlturaRegua);
    m_p.defineFonte(9, true);
    centrada(QStringLiteral("DADOS DO REPRESENTANTE DA PESSOA JURÍDICA"));
    m_p.imprimeLinha();
    m_p.defineFonte(9, false);
    linha(QStringLiteral("Nome: ") + m_r.nomeRepresentante);
    linha(QStringLiteral("CPF: ") + AplicaMascara(m_r.cpfRepresentante, MascaraCPF));
    linha(QStringLiteral("Telefone: (") + m_r.dddTelefone + QStringLiteral(") ") + m_r.telefone +
          QStringLiteral("     Ramal: ") + m_r.ramal + QStringLiteral("     FAX: (") + m_r.dddFax +
          QStringLiteral(") ") + m_r.fax);
    linha(QStringLiteral("Correio Eletrônico: ") + m_r.email);
    m_p.imprimeLinha();
}

void ImpressaoRecibo::recepcao() {
    const double alturaCaixa = LinhasDaCaixa + 2 * FolgaDaCaixa;
    // Reserves a gap, the box, a gap, and the three lines below the box: two warning lines and the
    // version line.
    garante(FolgaDaCaixa + alturaCaixa + FolgaDaCaixa + 3);
    m_p.avancaLinha(FolgaDaCaixa, Margem);
    const double topo = m_p.linha();
    const double base = topo + alturaCaixa;
    const double direita = m_p.larguraEmColunas() - MargemDireita;
    caixa(Margem, direita, topo, base);

    // Only a received declaration fills the box; otherwise the box prints empty.
    if (m_r.recebida()) {
        constexpr double Dentro = Margem + 2;
        constexpr double MargemDentro = MargemDireita + 2;
        const double primeira = topo + FolgaDaCaixa;
        // The receipt number, large, at the right of the first line.
        m_p.defineFonte(11, true);
        m_p.vaiPara(Dentro, primeira);
        m_p.ajustaDireita(m_r.numeroRecibo, MargemDentro);
        // Where the receipt number starts. It ends MargemDentro from the edge, which is direita −
        // 2.
        const double inicioNumero = direita - 2 - m_p.largura(m_r.numeroRecibo);

        m_p.defineFonte(9, false);
        QStringList linhas{QStringLiteral("Declaração recebida via Internet"),
                           QStringLiteral("pelo Agente Receptor ") + m_r.agenteReceptor,
                           QStringLiteral("em ") + Data(m_r.dataRecepcao) + QStringLiteral(" às ") +
                               m_r.horaRecepcao.toString(QStringLiteral("HH:mm:ss"))};
        if (!m_r.certificado.isEmpty())
            linhas << QStringLiteral("Essa declaração foi assinada com o certificado")
                   << QStringLiteral("digital do NI ") +
                          AplicaMascara(m_r.certificado, m_r.certificado.size() == 11 ? MascaraCPF : MascaraCNPJ);
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // Kept inside the box, and clear of the number on the first line.
            const double fim = i == 0 ? m_p.larguraEmColunas() - inicioNumero + 1 : MargemDentro;
            m_p.vaiPara(Dentro, primeira + double(i));
            // Lines are cut rather than wrapped, so each stays on its own line inside the box.
            m_p.escreve(linhas.at(i).left(cabem(Dentro, INT_MAX, fim)));
        }
    }

    // Text resumes FolgaDaCaixa below the box.
    m_p.vaiPara(Margem, base + FolgaDaCaixa);
    m_p.defineFonte(9, false);
    linha(QStringLiteral("Atenção! Para retificar esta declaração será"));
    m_p.escreve(QStringLiteral("         exigido este número de recibo:  "));
    m_p.defineFonte(9, true);
    m_p.escreve(AplicaMascara(m_r.reciboParaRetificar, MascaraRecibo));
    m_p.avancaLinha(0, Margem);
    m_p.defineFonte(8, false);
    // The version goes on the left and the masked file value is right-aligned.
    comDireita(VersaoImpressa(), AplicaMascara(m_r.valorArquivo, MascaraValorArquivo));
}

// ---- The late-delivery notice --------------------------------------------------------------

void ImpressaoRecibo::titulo(const QString& texto) {
    // Gap, rule, bold heading, rule. Leaves 9-point regular type for the section body.
    m_p.avancaLinha(AntesDoTitulo, Margem);
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    linha(texto);
    m_p.imprimeLinha();
    m_p.defineFonte(9, false);
}

// Starts the notice page like the receipt, with the notice name and model right-aligned on the two
// header lines.
void ImpressaoRecibo::cabecalhoNotificacao() {
    m_p.defineFonte(11, true);
    m_p.avancaLinha(TopoDaPagina, Margem);
    comDireita(QStringLiteral("MINISTÉRIO DA TALVERA"), QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"));
    comDireita(QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"), NomeModelo(m_n.modelo));
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    centrada(QStringLiteral("MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO BRAX"));
    centrada(TituloPrograma);
}

void ImpressaoRecibo::contribuinte() {
    m_p.defineFonte(9, false);
    constexpr double ColunaNome = 24;
    const int larguraNome = cabem(ColunaNome, 70);
    // Reserves the title, the CNPJ and location lines, and at least one name line even when the
    // name is empty.
    garante(AlturaTitulo + 2 + std::max(1, linhasDe(m_r.nomeEmpresarial, larguraNome)));
    titulo(QStringLiteral("1 - IDENTIFICAÇÃO DO CONTRIBUINTE"));
    linha(QStringLiteral("CNPJ: ") + AplicaMascara(m_r.cnpj, MascaraCNPJ));
    m_p.vaiPara(Margem, m_p.linha());
    m_p.escreve(QStringLiteral("Nome Empresarial: "));
    if (m_p.imprimeTextoQuebrado(larguraNome, m_r.nomeEmpresarial, ColunaNome) == 0)
        m_p.avancaLinha(0, Margem);
    linha(QStringLiteral("Local/Município: ") + AplicaMascara(m_n.codigoLocal, QStringLiteral("@@.@@.@.@@")) +
          QStringLiteral(" / ") + AplicaMascara(m_n.codigoMunicipio, QStringLiteral("@@@@")));
}

void ImpressaoRecibo::dadosDeclaracao() {
    garante(AlturaTitulo + 2);
    titulo(QStringLiteral("2 - DADOS DA DECLARAÇÃO"));
    // The semester digits as a number padded to width 2 with spaces, so "02" gives " 2ºSemestre ".
    const QString semestre = QStringLiteral("%1ºSemestre ").arg(m_r.sofg.mid(4, 2).toInt(), 2);
    comDireita(QStringLiteral("Semestre: ") + semestre + QString(20, u' ') + QStringLiteral("Ano: ") + m_r.sofg.left(4),
               QStringLiteral("N° de meses em atraso: ") + m_n.mesesAtraso);
    comDireita(QStringLiteral("Prazo Final Entrega: ") + Data(m_n.prazoFinalEntrega),
               QStringLiteral("Data Entrega: ") + Data(m_r.dataRecepcao));
}

void ImpressaoRecibo::demonstrativo() {
    // Reserves the title plus seven lines: the centred code line and six value lines.
    garante(AlturaTitulo + 7);
    titulo(QStringLiteral("3 - DEMONSTRATIVO DO CRÉDITO TRIBUTÁRIO"));
    m_p.defineFonte(9, true);
    centrada(QStringLiteral("Multa por atraso na entrega da declaração - Código 1345"));
    m_p.defineFonte(9, false);
    comDireita(QStringLiteral("Apuração de Crédito Tributário"), QStringLiteral("Valores em Reais"));
    linha(QStringLiteral("Base de Cálculo da Multa por Atraso na Entrega da Declaração"));
    comDireita(QStringLiteral("  (montante dos impostos e contribuições informado na BRAX):"),
               Quantia(Moeda::deCentavos(m_r.totalDebitos)));
    // The percentage and the fine it gives are shown only when the fine is a percentage.
    const bool percentual = !m_n.multaMinima();
    comDireita(QStringLiteral("Percentual Aplicável: 2% x Quantidade de meses/fração de atraso limitado a 20%:"),
               percentual ? QString::number(m_n.percentual) + u'%' : QString());
    QString calculada;
    // When the fine overflows or rounds to zero, the computed value is left blank.
    if (percentual) {
        const std::optional<Moeda> multa = MultaPercentual(m_r.totalDebitos, m_n.percentual);
        if (multa && *multa != Moeda())
            calculada = Quantia(*multa);
    }
    comDireita(QStringLiteral("Valor da multa por atraso na entrega da declaração:"), calculada);
    // The minimum-fine label takes precedence over the model label. Model 3 is labelled without
    // reduction; every other model, with reduction.
    const QString reducao = m_n.multaMinima()      ? QStringLiteral(" (multa mínima):")
                            : m_n.modelo == u"3" ? QStringLiteral(" (sem redução):")
                                                 : QStringLiteral(" (com redução):");
    comDireita(QStringLiteral("Valor da Multa por atraso na entrega da declaração") + reducao, Quantia(m_n.multa));
}

// The notice's texts are set from the left column, as wide as the form had them or the page allows.
constexpr int LarguraTextoNotificacao = 93;

void ImpressaoRecibo::descricao() {
    // The facts text is looked up per model, from a code ending in the model value.
    const QString fatos = TextoDoCatalogo(QStringLiteral("80126") + m_n.modelo);
    const QString enquadramento = TextoDoCatalogo(QStringLiteral("801260"));
    m_p.defineFonte(9, false);
    const int largura = cabem(Margem, LarguraTextoNotificacao);
    // Reserves the title, the two bold labels and both texts, measured at the width they will
    // print at.
    garante(AlturaTitulo + 2 + linhasDe(fatos, largura) + linhasDe(enquadramento, largura));
    titulo(QStringLiteral("4 - DESCRIÇÃO DOS FATOS E FUNDAMENTAÇÃO LEGAL"));
    const auto paragrafo = [&](const QString& rotulo, const QString& texto) {
        m_p.defineFonte(9, true);
        linha(rotulo);
        m_p.defineFonte(9, false);
        quebrado(texto, LarguraTextoNotificacao);
    };
    paragrafo(QStringLiteral("Descrição dos Fatos"), fatos);
    paragrafo(QStringLiteral("Enquadramento Legal"), enquadramento);
}

void ImpressaoRecibo::intimacao() {
    const QString texto = TextoDoCatalogo(QStringLiteral("801264"));
    m_p.defineFonte(9, false);
    // Measured at the 9-point font set just above, the size the text prints in.
    garante(AlturaTitulo + linhasDe(texto, cabem(Margem, LarguraTextoNotificacao)));
    titulo(QStringLiteral("5 - INTIMAÇÃO"));
    quebrado(texto, LarguraTextoNotificacao);
}

void ImpressaoRecibo::auditor() {
    // Reserves the title and the four auditor lines.
    garante(AlturaTitulo + 4);
    titulo(QStringLiteral("6 - AUDITOR-FISCAL DA ORVAL DO BRASIL"));
    linha(QStringLiteral("Nome: ") + m_n.nomeAuditor);
    linha(QStringLiteral("Matrícula Sipe/Siape: ") + m_n.matriculaAuditor);
    linha(QStringLiteral("Cargo: ") + m_n.cargoAuditor);
    linha(QStringLiteral("Local: ") + m_n.local);
}

void ImpressaoRecibo::darf() {
    // Reserves the title, two paired lines and the value line.
    garante(AlturaTitulo + 3);
    titulo(QStringLiteral("7 - DADOS PARA PREENCHIMENTO DO DARF ATÉ A DATA DO VENCIMENTO"));
    comDireita(QStringLiteral("Código da Receita Principal: 1345"),
               QStringLiteral("Período de Apuração: ") + Data(m_n.periodoApuracao));
    comDireita(QStringLiteral("CNPJ: ") + AplicaMascara(m_r.cnpj, MascaraCNPJ),
               QStringLiteral("Data de Vencimento: ") + Data(m_n.vencimento));
    linha(QStringLiteral("Valor: ") + Quantia(m_n.valorAPagar));
}

void ImpressaoRecibo::numeros() {
    m_p.defineFonte(9, false);
    // Reserves three blank lines, the two number lines and both rules.
    garante(3 + 2 + 2 * AlturaRegua);
    m_p.avancaLinha(3, Margem);
    m_p.imprimeLinha();
    comDireita(QStringLiteral("Nº do Recibo de Entrega da Declaração: "),
               AplicaMascara(m_r.reciboParaRetificar, MascaraRecibo));
    comDireita(QStringLiteral("Nº da  Notificação  de  Lançamento: "),
               AplicaMascara(m_r.numeroControle, MascaraNotificacao));
    m_p.imprimeLinha();
}

ResultadoImpressao ImpressaoRecibo::imprime() {
    using Secao = void (ImpressaoRecibo::*)();
    static constexpr Secao Recibo[] = {&ImpressaoRecibo::cabecalhoRecibo, &ImpressaoRecibo::identificacao,
                                       &ImpressaoRecibo::totais,          &ImpressaoRecibo::textos,
                                       &ImpressaoRecibo::representante,   &ImpressaoRecibo::recepcao};
    static constexpr Secao Notificacao[] = {
        &ImpressaoRecibo::cabecalhoNotificacao, &ImpressaoRecibo::contribuinte, &ImpressaoRecibo::dadosDeclaracao,
        &ImpressaoRecibo::demonstrativo,        &ImpressaoRecibo::descricao,    &ImpressaoRecibo::intimacao,
        &ImpressaoRecibo::auditor,              &ImpressaoRecibo::darf,         &ImpressaoRecibo::numeros};
    const auto imprimeSecoes = [&](const auto& secoes) {
        for (const Secao secao : secoes) {
            if (parou())
                return false;
            (this->*secao)();
        }
        return true;
    };
    if (!imprimeSecoes(Recibo))
        return ResultadoImpressao::Cancelada;
    if (m_n.existe()) {
        if (parou())
            return ResultadoImpressao::Cancelada;
        m_p.novaPagina();
        if (!imprimeSecoes(Notificacao))
            return ResultadoImpressao::Cancelada;
    }
    m_p.defineFonte(10, false);
    return ResultadoImpressao::Impressa;
}

} // namespace

// Returns Falhou only when the page is inactive; otherwise it returns the print run's own result.
ResultadoImpressao ImprimeRecibo(PaginaCaracteres& pagina, const ReciboEntrega& recibo,
                                 const std::function<bool()>& cancelada) {
    if (!pagina.ativa())
        return ResultadoImpressao::Falhou;
    return ImpressaoRecibo(pagina, recibo, cancelada).imprime();
}
