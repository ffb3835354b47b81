/*
 * Draws declarations on a character page. For each declaration it prints a header, the initial and
 * registration data, and the representative and responsible person, then each debt on a new page
 * with its totals, summary and credit sections. A closing banner ends the run. ImpressaoDeclaracao
 * holds the page, the current declaration row and the debt to repeat at the top of continuation
 * pages. m_p.linhasNaPagina counts body lines so that cabe can break the page before a block would
 * pass its limit. Cancellation is polled through parou between records, and once it answers yes
 * the answer sticks. ImprimeDeclaracoes refuses an inactive page, and ImprimeDeclaracoesEmPdf runs
 * the same drawing into a PDF.
 */
#include "printing/impressao_declaracao.h"

#include "base/formatacao.h"
#include "base/textos.h"
#include "debts/debitos.h"
#include "debts/saldos_debito.h"
#include "printing/pagina_caracteres.h"
#include "printing/saida_pdf.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// NumeroDoProcesso picks one of these masks from the number's length: 15, 17 or 24 characters.
const QString MascaraProcesso15 = QStringLiteral("@@@@@.@@@@@@/@@-@@");
const QString MascaraProcesso17 = QStringLiteral("@@@@@.@@@@@@/@@@@-@@");
const QString MascaraDComp = QStringLiteral("@@@@@.@@@@@.@@@@@@.@.@.@@-@@@@");

// Room a block takes and the line it must end by, in lines counted on the page.
struct Limite {
    // Number of body lines the block needs.
    int bloco;
    // Highest count the block may reach. cabe breaks the page when linhasNaPagina + bloco is
    // greater than this. For example, {9, 67} with 60 lines used gives 69 > 67, so a new page
    // starts.
    int ate;
};

// The page breaks of the credit sections: at the section's title, and per item.
struct LimitesSecao {
    // Checked once before a section's heading.
    Limite titulo;
    // Checked before each row of the section.
    Limite item;
};

QString Texto(const QSqlRecord& r, const char* coluna) {
    // Trimmed text of a column; a column the row does not have reads as an empty string.
    return r.value(QLatin1String(coluna)).toString().trimmed();
}

Moeda Valor(const QSqlRecord& r, const char* coluna) {
    return Moeda::deVariant(r.value(QLatin1String(coluna)));
}

bool Marcado(const QSqlRecord& r, const char* coluna) {
    const QString valor = Texto(r, coluna);
    // Accepts "1", "-1" and "true" in any letter case. Every other value, including empty, counts
    // as unchecked.
    return valor == u"1" || valor == u"-1" || valor.compare(u"true", Qt::CaseInsensitive) == 0;
}

QString SimNao(bool sim) {
    return sim ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

QString Data(const QString& ddmmaaaa) {
    // Only 8-character strings are masked, and others pass through as they are. dadosIniciais
    // reaches 8 characters by joining a 4-character ddmm with the 4-character year.
    return ddmmaaaa.size() == 8 ? AplicaMascara(ddmmaaaa, MascaraData) : ddmmaaaa;
}

QString Quantia(Moeda valor) {
    return FormataMascara(valor, Mascara::Valor);
}

// A name of a code table.
QString Nome(const QString& tabela, const QString& colunaNome, const QString& colunaCodigo, const QString& codigo) {
    // Looks up colunaNome in the row where colunaCodigo equals codigo, with the code bound as the
    // ":codigo" parameter.
    ConsultaSQL condicao{colunaCodigo + QStringLiteral(" = :codigo"), {}};
    condicao.vincula(QStringLiteral(":codigo"), codigo);
    return ValorColuna(tabela, colunaNome, condicao, true);
}

QString NumeroDoProcesso(const QString& numero) {
    // Numbers of any other length, including empty, print without a mask.
    switch (numero.size()) {
    case 15:
        return AplicaMascara(numero, MascaraProcesso15);
    case 17:
        return AplicaMascara(numero, MascaraProcesso17);
    case 24:
        return AplicaMascara(numero, MascaraDComp);
    default:
        return numero;
    }
}

// The process types as the printout names them (the last one shortened to fit).
QString TipoProcessoImpresso(const QString& tipo) {
    static const QStringList nomes = {QStringLiteral("Sem Processo"), QStringLiteral("Processo Administrativo"),
                                      QStringLiteral("Processo Judicial"), QStringLiteral("DComp"),
                                      QStringLiteral("DComp com Direito Credit. Reconh. em Proc.")};
    // Only one-character codes whose value falls between 0 and 4 get a name; for example "2" gives
    // "Processo Judicial", while "10" or "" give an empty name.
    const int indice = tipo.toInt();
    return tipo.size() == 1 && indice >= 0 && indice < nomes.size() ? nomes.at(indice) : QString();
}

QList<QSqlRecord> Registros(const ConsultaSQL& consulta) {
    // All rows are read before any drawing starts, so callers know if a section is empty before
    // they print its heading.
    QList<QSqlRecord> registros;
    QSqlQuery linhas = Executa(consulta);
    while (linhas.next())
        registros << linhas.record();
    return registros;
}

// Holds the drawing state for one run. Build a new one for each run, because m_interrompida never
// goes back to false.
class ImpressaoDeclaracao {
public:
    ImpressaoDeclaracao(PaginaCaracteres& pagina, std::function<bool()> cancelada)
        : m_p(pagina), m_cancelada(std::move(cancelada)) {}

    ResultadoImpressao imprime(const PedidoImpressao& pedido);

private:
    bool parou() {
        // Pending events are processed first, which is how a click on the window's Cancelar gets
        // through to m_cancelada while drawing goes on.
        QCoreApplication::processEvents();
        // An empty callback never cancels. Once the callback returns true, every later check
        // returns true without asking again.
        if (m_cancelada && m_cancelada())
            m_interrompida = true;
        return m_interrompida;
    }

    // ---- The page ------------------------------------------------------------------------
    void cabecalho(const QString& rotulo);
    void novaPagina();
    bool cabe(const Limite& limite);
    void linhaCnpjESemestre(const QString& rotulo);

    // A text at column 7 (or another), the line ended and counted.
    void linha(const QString& texto, double coluna = 7);
    // A caption at column 7 and its amount right-aligned.
    void linhaComValor(const QString& texto, Moeda valor, double coluna = 7);
    void tituloSecao(const QString& titulo);
    // A heading line in bold with a total, between rules.
    void cabecalhoCredito(const QString& titulo, Moeda total);
    void quebrado(const QString& texto, int largura = 70, double coluna = 7);

    // ---- The declaration -----------------------------------------------------------------
    void dadosIniciais();
    void dadosCadastrais();
    void representante();
    void responsavel();

    // ---- The debts -----------------------------------------------------------------------
    void debito(const QSqlRecord& d);
    void blocoDoDebito(const QSqlRecord& d, bool emQuotas);
    void resumoDoDebito(const QSqlRecord& d);
    void creditos(const QString& tabela, int dono, const QString& titulo, Moeda total,
                  const LimitesSecao& limites, const std::function<void(const QSqlRecord&)>& item);
    void linhasDarf(const QSqlRecord& r, const char* colunaCnpj, const char* colunaPrincipal, bool cpf,
                    const QString& usado, const char* colunaUsado, const QString& legendaTotal);
    void formalizacao(const QSqlRecord& r);
    void pagamentos(const QSqlRecord& d, const QString& tabela, int dono, bool quota, Moeda total,
                    const LimitesSecao& limites, const QString& titulo);
    void compensacoesComDarf(const QString& tabela, int dono, bool quota, Moeda total, const LimitesSecao& limites,
                             const QString& titulo);
    void outrasCompensacoes(const QString& tabela, int dono, bool quota, Moeda total, const LimitesSecao& limites,
                            const QString& titulo);
    void deducoes(const QSqlRecord& d);
    void suspensoes(const QSqlRecord& d);
    void parcelamentos(const QSqlRecord& d);
    void quotas(const QSqlRecord& d);

    // A reference to the caller's page, which must outlive this object.
    PaginaCaracteres& m_p;
    std::function<bool()> m_cancelada;
    // Set only by parou, and never cleared.
    bool m_interrompida = false;
    // The row of the declaration being printed. imprime replaces it for each declaration, and the
    // header and debt blocks read it.
    QSqlRecord m_declaracao;
    // The debt whose credits are printed: repeated at the top of a page they continue on.
    QString m_receitaAtual;
    // Read only by cabe, and only when m_receitaAtual is not empty.
    QString m_periodoAtual;
};

// ---- The page ------------------------------------------------------------------------------

void ImpressaoDeclaracao::cabecalho(const QString& rotulo) {
    // The count is reset both before and after the header, so header lines never count toward a
    // block's limit.
    m_p.linhasNaPagina = 0;
    m_p.defineFonte(12, true);
    m_p.avancaLinha(2, 7);
    m_p.escreve(QStringLiteral("MINISTÉRIO DA TALVERA"));
    m_p.ajustaDireita(QStringLiteral("DECLARAÇÃO BRAX"), 5);
    m_p.vaiPara(7, m_p.linha());
    m_p.escreve(QStringLiteral("SECRETARIA DA ORVAL DO BRASIL"));
    m_p.avancaLinha(0, 7);
    m_p.avancaLinha(0.25, 7);
    m_p.regua(7, m_p.larguraEmColunas() - 5);
    m_p.avancaLinha(0.25, 0);
    const QString titulo = QStringLiteral("B R A X  SEMESTRAL - 1.4");
    // The title is centred in the page's columns and then moved 3 columns to the right.
    m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(titulo)) / 2 + 3, m_p.linha());
    m_p.escreve(titulo);
    m_p.avancaLinha(0, 7);
    m_p.regua(7, m_p.larguraEmColunas() - 5);
    m_p.avancaLinha(0.25, 7);
    m_p.defineFonte(10, false);
    // An empty label skips the CNPJ line. A declaration's first page passes empty because
    // dadosIniciais writes that line itself; later pages pass their page number.
    if (!rotulo.isEmpty())
        linhaCnpjESemestre(rotulo);
    m_p.linhasNaPagina = 0;
}

void ImpressaoDeclaracao::linhaCnpjESemestre(const QString& rotulo) {
    const QString sofg = Texto(m_declaracao, "In_sofg");
    m_p.defineFonte(10, false);
    m_p.vaiPara(7, m_p.linha());
    m_p.escreve(QStringLiteral("CNPJ: ") + AplicaMascara(Texto(m_declaracao, "Nu_CNPJ"), MascaraCNPJ));
    // Characters 4 and 5 of In_sofg equal to "01" mean the first semester; any other value means
    // the second. The first four characters give the year.
    QString semestre = (sofg.mid(4, 2) == u"01" ? QStringLiteral("1º Semestre / ") : QStringLiteral("2º Semestre / ")) +
                       sofg.left(4);
    if (!rotulo.isEmpty())
        semestre += QStringLiteral("      ") + rotulo;
    m_p.ajustaDireita(semestre, 5);
    m_p.regua(7, m_p.larguraEmColunas() - 5);
    m_p.avancaLinha(0.25, 7);
}

void ImpressaoDeclaracao::novaPagina() {
    m_p.novaPagina();
    // The new page number becomes the label printed next to the semester.
    cabecalho(m_p.numeroPagina());
}

bool ImpressaoDeclaracao::cabe(const Limite& limite) {
    // A block fits while the count plus its size stays at or under the limit. For example, with
    // ate 58, bloco 12 and 50 lines used, 62 > 58 starts a new page.
    if (m_p.linhasNaPagina + limite.bloco <= limite.ate)
        return true;
    novaPagina();
    // Inside a debt's credit sections, the new page repeats the revenue code and period. The false
    // return value is ignored by every caller here.
    if (!m_receitaAtual.isEmpty()) {
        linha(QStringLiteral("CÓDIGO DA RECEITA: ") + m_receitaAtual);
        linha(QStringLiteral("PERÍODO DE APURAÇÃO: ") + m_periodoAtual);
    }
    return false;
}

void ImpressaoDeclaracao::linha(const QString& texto, double coluna) {
    m_p.vaiPara(coluna, m_p.linha());
    m_p.escreve(texto);
    m_p.avancaLinha(0, 7);
    // Each call to linha counts exactly one line, and the limits in the Limite pairs rely on this.
    ++m_p.linhasNaPagina;
}

void ImpressaoDeclaracao::linhaComValor(const QString& texto, Moeda valor, double coluna) {
    m_p.vaiPara(coluna, m_p.linha());
    m_p.escreve(texto);
    m_p.ajustaDireita(Quantia(valor), 5);
    // Counts one line but does not advance the position itself.
    ++m_p.linhasNaPagina;
}

void ImpressaoDeclaracao::tituloSecao(const QString& titulo) {
    m_p.avancaLinha(0.5, 7);
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    linha(titulo);
    m_p.defineFonte(10, false);
    m_p.imprimeLinha();
    // The section title counts as two lines: one from linha and one here for the rule.
    ++m_p.linhasNaPagina;
}

void ImpressaoDeclaracao::cabecalhoCredito(const QString& titulo, Moeda total) {
    m_p.avancaLinha(0.5, 7);
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    m_p.vaiPara(7, m_p.linha());
    m_p.escreve(titulo);
    m_p.ajustaDireita(QStringLiteral("Total:   ") + Quantia(total), 5);
    m_p.defineFonte(10, false);
    m_p.imprimeLinha();
    // Title and rules count as two lines, the same as in tituloSecao.
    m_p.linhasNaPagina += 2;
}

void ImpressaoDeclaracao::quebrado(const QString& texto, int largura, double coluna) {
    // imprimeTextoQuebrado returns how many lines the wrapped text used, and that number is added
    // to the page count.
    m_p.linhasNaPagina += m_p.imprimeTextoQuebrado(largura, texto, coluna);
}

// ---- The declaration -----------------------------------------------------------------------

void ImpressaoDeclaracao::dadosIniciais() {
    const QSqlRecord& d = m_declaracao;
    // The first page's header was drawn without a label, so the CNPJ and semester line is written
    // here with an empty label.
    linhaCnpjESemestre({});
    tituloSecao(QStringLiteral("Dados Iniciais"));
    const QString sofg = Texto(d, "In_sofg");
    const QString ano = sofg.left(4);
    const QString inicio = Texto(d, "Da_Periodo_Inicial");
    const QString fim = Texto(d, "Da_Periodo_Final");
    // The period bounds are stored as ddmm, and the year from In_sofg completes them. For example,
    // inicio "0107" becomes "0107" followed by the four-character year, and Data then masks it.
    linha(QStringLiteral("Período: ") + Data(inicio + ano) + QStringLiteral(" a ") + Data(fim + ano));
    if (Marcado(d, "In_Retificadora")) {
        linha(QStringLiteral("Declaração Retificadora: SIM"));
        linha(QStringLiteral("Número do Recibo de Entrega da BRAX a ser Retificada: ") +
              AplicaMascara(Texto(d, "Nu_Retificada"), QStringLiteral("@@.@@.@@.@@.@@-@@")));
    } else {
        linha(QStringLiteral("Declaração Retificadora: NÃO"));
    }
    const QString situacao = Texto(d, "In_Situacao_Especial");
    // An empty or "0" situation prints as normal. Any other code prints its name and the event
    // date after InverteData.
    if (situacao.isEmpty() || situacao == u"0")
        linha(QStringLiteral("Situação: Normal"));
    else
        linha(QStringLiteral("Situação: ") + NomeSituacao(situacao) + QStringLiteral("     Data do Evento: ") +
              Data(InverteData(Texto(d, "Da_Evento"), 1)));
    // The inactivity question is printed only for a period that starts on "0107".
    if (inicio == u"0107")
        linha(QStringLiteral("PJ Esteve Inativa no Semestre Anterior ao Desta BRAX: ") +
              SimNao(Marcado(d, "In_PJ_Inativa")));

    // The quarters and months the declared period covers.
    const bool primeiro = sofg.mid(4, 2) == u"01";
    // The month comes from the mm part of the ddmm value.
    const int mesInicial = inicio.mid(2, 2).toInt();
    const int mesFinal = fim.mid(2, 2).toInt();
    // Months of the semester start at 1 for the first semester and at 7 for the second.
    const int base = primeiro ? 1 : 7;
    // True when the range of months [de, ate] overlaps the declared range [mesInicial, mesFinal].
    const auto cobre = [&](int de, int ate) { return mesInicial <= ate && mesFinal >= de; };
    const QString formas[] = {Texto(d, "In_Forma_Tributacao_T1"), Texto(d, "In_Forma_Tributacao_T2")};
    for (int t = 0; t < 2; ++t) {
        // Quarter t covers months base+3t to base+3t+2. For example, in the second semester with a
        // period from "0107" to "3009", t=0 covers 7 to 9 and prints as the 3° quarter, while t=1
        // (months 10 to 12) is skipped because mesFinal is 9.
        if (!cobre(base + 3 * t, base + 3 * t + 2))
            continue;
        linha(QStringLiteral("Forma de Tributação do Lucro no %1° Trimestre: ").arg(primeiro ? t + 1 : t + 3) +
              NomeFormaTributacao(formas[t]));
    }
    quebrado(QStringLiteral("Qualificação da Pessoa Jurídica: ") + NomeQualificacao(Texto(d, "In_Qualificacao")));
    // The balance questions appear only when either quarter's taxation form is "1".
    if (formas[0] == u"1" || formas[1] == u"1") {
        linha(QStringLiteral("PJ levantou balanço/balancete de suspensão no mês: ") +
              SimNao(Marcado(d, "In_Balanco_Suspensao")));
        for (int m = 0; m < 6; ++m) {
            const int mes = base + m;
            if (!cobre(mes, mes))
                continue;
            // The flag column follows the position within the semester, while the month name comes
            // from the calendar month. For example, in the second semester m=0 reads In_BS_Mes1
            // and looks up the name for "07".
            const QString coluna = QStringLiteral("In_BS_Mes%1").arg(m + 1);
            linha(Nome(QStringLiteral("CB_PAMES"), QStringLiteral("No_NoMes"), QStringLiteral("In_Mes"),
                       QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))) +
                      QStringLiteral(": ") + SimNao(Marcado(d, qPrintable(coluna))),
                  10);
        }
    }
    linha(QStringLiteral("PJ com débitos de SCP a serem declarados: ") + SimNao(Marcado(d, "In_PJ_SCP")));
    linha(QStringLiteral("PJ com incorporação submetida ao Regime Especial Tributário do Patrimônio de"));
    linha(QStringLiteral("Afetação (art. 1° da Lei n°. 10.931/2004) com débitos a declarar: ") +
          SimNao(Marcado(d, "In_RET_Afetacao")));
    linha(QStringLiteral("PJ esteve obrigada à apresentação da BRAX mensal no ano anterior com débitos"));
    linha(QStringLiteral("de ajuste anual e/ou débitos do trimestre anterior a declarar: ") +
          SimNao(Marcado(d, "In_PJ_Obrigada_Ano_Anterior")));
}

void ImpressaoDeclaracao::dadosCadastrais() {
    const QSqlRecord& d = m_declaracao;
    tituloSecao(QStringLiteral("Dados Cadastrais do Estabelecimento Matriz"));
    quebrado(QStringLiteral("Nome Empresarial: ") + Texto(d, "No_Nome_Empresarial"));
    const QString natureza = Texto(d, "Co_Natureza_Juridica");
    quebrado(QStringLiteral("Código da Natureza Jurídica: ") + AplicaMascara(natureza, QStringLiteral("@@@-@")) +
             QStringLiteral(" - ") +
             Nome(QStringLiteral("CB_NATUREZA_JURIDICA"), QStringLiteral("No_Natureza_Juridica"),
                  QStringLiteral("Co_Natureza_Juridica"), natureza));
    linha(QStringLiteral("Logradouro: ") + Texto(d, "No_Logradouro"));
    const QString numero = Texto(d, "Nu_Numero");
    // An empty street number prints as "S/N".
    linha(QStringLiteral("Número: ") + (numero.isEmpty() ? QStringLiteral("S/N") : numero) +
          QStringLiteral("     Complemento: ") + Texto(d, "No_Complemento"));
    linha(QStringLiteral("Bairro/Distrito: ") + Texto(d, "No_Bairro"));
    linha(QStringLiteral("Município: ") + Texto(d, "No_Municipio") + QStringLiteral("     UF: ") +
          Texto(d, "Co_UF_Logradouro"));
    linha(QStringLiteral("CEP: ") + AplicaMascara(Texto(d, "Nu_CEP_UF_Logradouro"), QStringLiteral("@@@@@-@@@")) +
          QStringLiteral("     Telefone: (") + Texto(d, "Nu_DDD_Logradouro") + QStringLiteral(") ") +
          Texto(d, "Nu_Telefone"));
    linha(QStringLiteral("Fax: (") + Texto(d, "Nu_DDD_Fax") + QStringLiteral(") ") + Texto(d, "Nu_Fax"));
    linha(QStringLiteral("Caixa Postal: ") + Texto(d, "Nu_Caixa_Postal") + QStringLiteral("     UF: ") +
          Texto(d, "Co_UF_Caixa_Postal") + QStringLiteral("     CEP: ") +
          AplicaMascara(Texto(d, "Nu_CEP_Caixa_Postal"), QStringLiteral("@@@@@-@@@")));
    linha(QStringLiteral("Correio Eletrônico: ") + Texto(d, "No_Email"));
}

void ImpressaoDeclaracao::representante() {
    const QSqlRecord& d = m_declaracao;
    tituloSecao(QStringLiteral("Dados do Representante da Pessoa Jurídica"));
    linha(QStringLiteral("Nome: ") + Texto(d, "No_Representante"));
    linha(QStringLiteral("CPF: ") + AplicaMascara(Texto(d, "Nu_CPF_Representante"), MascaraCPF));
    linha(QStringLiteral("Telefone: (") + Texto(d, "Nu_DDD_Telefone_Representante") + QStringLiteral(")  ") +
          Texto(d, "Nu_Telefone_Representante") + QStringLiteral("         Ramal: ") +
          Texto(d, "Nu_Ramal_Representante") + QStringLiteral("        FAX: (") + Texto(d, "Nu_DDD_Fax_Representante") +
          QStringLiteral(") ") + Texto(d, "Nu_Fax_Representante"));
    linha(QStringLiteral("Correio Eletrônico: ") + Texto(d, "No_Email_Representante"));
}

void ImpressaoDeclaracao::responsavel() {
    const QSqlRecord& d = m_declaracao;
    tituloSecao(QStringLiteral("Dados do Responsável pelo Preenchimento"));
    linha(QStringLiteral("Nome: ") + Texto(d, "No_Responsavel"));
    linha(QStringLiteral("CPF: ") + AplicaMascara(Texto(d, "Nu_CPF_Responsavel"), MascaraCPF));
    linha(QStringLiteral("Inscrição no CRC: ") + Texto(d, "Nu_CRC_Responsavel") + QStringLiteral("     UF: ") +
          Texto(d, "Co_UF_CRC_Responsavel"));
    linha(QStringLiteral("Telefone: (") + Texto(d, "Nu_DDD_Telefone_Responsavel") + QStringLiteral(") ") +
          Texto(d, "Nu_Telefone_Responsavel") + QStringLiteral("     Ramal: ") + Texto(d, "Nu_Ramal_Responsavel") +
          QStringLiteral("     Fax: (") + Texto(d, "Nu_DDD_Fax_Responsavel") + QStringLiteral(") ") +
          Texto(d, "Nu_Fax_responsavel"));
    linha(QStringLiteral("Correio Eletrônico: ") + Texto(d, "No_Email_Responsavel"));
}

// ---- The debts -----------------------------------------------------------------------------

void ImpressaoDeclaracao::blocoDoDebito(const QSqlRecord& d, bool emQuotas) {
    const QString grupo = Texto(d, "In_Grupo_Tributo");
    tituloSecao(QStringLiteral("Débito Apurado e Créditos Vinculados-R$"));
    quebrado(QStringLiteral("GRUPO DO TRIBUTO: ") + Texto(d, "Co_Grupo_Tributo") + QStringLiteral(" - ") +
             Texto(d, "No_Grupo_Tributo"));
    // Groups "03" and "09" build the establishment CNPJ from the first 8 digits of the
    // declaration's CNPJ plus the debt's own suffix. Group "10" prints the incorporation CNPJ
    // instead.
    if (grupo == u"03" || grupo == u"09")
        linha(QStringLiteral("CNPJ DO ESTABELECIMENTO: ") +
              AplicaMascara(Texto(m_declaracao, "Nu_CNPJ").left(8) + Texto(d, "Nu_CNPJ_Estabelecimento"), MascaraCNPJ));
    else if (grupo == u"10")
        linha(QStringLiteral("CNPJ DAINCORPORAÇÃO: ") + AplicaMascara(Texto(d, "Nu_CNPJ_Incorporacao"), MascaraCNPJ));
    const QString receita = Texto(d, "Co_Receita");
    linha(QStringLiteral("CÓDIGO DA RECEITA: ") + FormataReceita(receita));
    quebrado(QStringLiteral("DENOMINAÇÃO: ") +
             Nome(QStringLiteral("TRIBUTO"), QStringLiteral("No_Receita"), QStringLiteral("Co_Receita"), receita));
    linha(QStringLiteral("PERIODICIDADE: ") + NomePeriodicidade(Texto(d, "In_Periodicidade")));
    linha(QStringLiteral("PERÍODO DE APURAÇÃO: ") + Texto(d, "No_Pa"));

    // These totals come from LeTotaisDoDebito by the debt id, not from the total columns of d.
    const TotaisDoDebito t = LeTotaisDoDebito(d.value(QStringLiteral("id_debito")).toInt());
    linhaComValor(QStringLiteral("DÉBITO APURADO"), t.debito);
    linha(QStringLiteral("CRÉDITOS VINCULADOS AO DÉBITO"));
    linhaComValor(QStringLiteral("- Pagamento com DARF"), t.pagamentos, 9);
    linhaComValor(QStringLiteral("- Compensação de Pagamento Indevido ou a Maior"), t.compensacaoComDarf, 9);
    linhaComValor(QStringLiteral("- Outras Compensações"), t.compensacaoSemDarf, 9);
    linhaComValor(QStringLiteral("- Suspensão"), t.suspensao, 9);
    // A debt paid in quotas prints the quota credits and balances, then returns. The deduction and
    // agreement lines below are only for other debts.
    if (emQuotas) {
        const SaldoEmQuotas s = CalculaSaldoEmQuotas(t);
        // An empty optional sum prints as a default Moeda.
        linhaComValor(QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS AO DÉBITO"), s.creditosDoDebito.value_or(Moeda()));
        linhaComValor(QStringLiteral("SALDO A PAGAR DO DÉBITO EM QUOTAS"), s.aPagarEmQuotas);
        linha(QStringLiteral("QUANTIDADE DE QUOTAS: ") + Texto(d, "Nu_Qtd_Quotas"));
        linha(QStringLiteral("CRÉDITOS VINCULADOS ÀS QUOTAS"));
        linhaComValor(QStringLiteral("- Pagamento com DARF"), t.quotasPagamentos.value_or(Moeda()), 9);
        linhaComValor(QStringLiteral("- Compensação de Pagamento Indevido ou a Maior"),
                      t.quotasCompensacaoComDarf.value_or(Moeda()), 9);
        linhaComValor(QStringLiteral("- Outras Compensações"), t.quotasCompensacaoSemDarf.value_or(Moeda()), 9);
        linhaComValor(QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS ÀS QUOTAS"), t.quotasCreditos.value_or(Moeda()));
        linhaComValor(QStringLiteral("SALDO DO DÉBITO"), s.saldoDoDebito);
        return;
    }
    const SaldoDoDebito s = CalculaSaldoDoDebito(t);
    linhaComValor(QStringLiteral("- Dedução com DARF"), t.deducao, 9);
    linhaComValor(QStringLiteral("- Parcelamento"), t.parcelamento, 9);
    linhaComValor(QStringLiteral("SOMA DOS CRÉDITOS VINCULADOS AO DÉBITO"), s.creditos.value_or(Moeda()));
    linhaComValor(QStringLiteral("VALOR PARCELADO DO DÉBITO"), t.parcelamento);
    linhaComValor(QStringLiteral("SALDO A PAGAR DO DÉBITO"), s.saldo);
}

void ImpressaoDeclaracao::resumoDoDebito(const QSqlRecord& d) {
    const QString grupo = Texto(d, "In_Grupo_Tributo");
    const QString receita = Texto(d, "Co_Receita");
    const QString periodicidade = Texto(d, "In_Periodicidade");
    // Same layout as cabecalhoCredito, with a heading for the debt's value, and it also counts as
    // two lines.
    m_p.avancaLinha(0.5, 7);
    m_p.imprimeLinha();
    m_p.defineFonte(10, true);
    m_p.vaiPara(7, m_p.linha());
    m_p.escreve(QStringLiteral("Valor do Débito-R$"));
    m_p.ajustaDireita(QStringLiteral("Total:   ") + Quantia(Valor(d, "Va_Debito")), 5);
    m_p.imprimeLinha();
    m_p.linhasNaPagina += 2;
    m_p.defineFonte(9, false);
    // The wrapped explanatory text is drawn in font 9 and receives the debt's value. Font 10 is
    // restored at the end of this method.
    m_p.linhasNaPagina += m_p.imprimeTextoQuebrado(
        70, TextoValorDebito(Texto(d, "In_Tipo"), grupo, periodicidade, receita), 7, Valor(d, "Va_Debito"));
    // Only groups "01" and "05" get the balance or quota line.
    if (grupo == u"01" || grupo == u"05") {
        const QString sofg = Texto(m_declaracao, "In_sofg");
        // A debt counts as being in quotas when its code is one of the four listed, or when it is
        // quarterly and its code does not end in "10".
        const bool quotas = EUmDe(receita, QLatin1String("208902 208909 562502 562509")) ||
                            (periodicidade == u"T" && !receita.endsWith(u"10"));
        // For a monthly debt outside the three listed prefixes, the balance-reduction question
        // wins over any quota line.
        if (periodicidade == u"M" && !EUmDe(receita.left(4), QLatin1String("3317 9086 0231")))
            linha(QStringLiteral("Balanço de redução:  ") +
                  (Marcado(d, "In_Balanço_Redução") ? QStringLiteral("Sim") : QStringLiteral("Não")));
        else if (quotas && Texto(d, "In_Ano_Apuracao") == sofg.left(4))
            linha(QStringLiteral("O saldo deste débito foi dividido em duas ou três quotas: ") +
                  (Marcado(d, "In_saldo_quotas") ? QStringLiteral("Sim") : QStringLiteral("Não")));
        else if (quotas)
            linha(QStringLiteral("O saldo deste débito foi dividido em duas ou três quotas"));
    }
    m_p.defineFonte(10, false);
}

void ImpressaoDeclaracao::creditos(const QString& tabela, int dono, const QString& titulo, Moeda total,
                                   const LimitesSecao& limites,
                                   const std::function<void(const QSqlRecord&)>& item) {
    // The rows are read first, so an empty table draws neither a heading nor a page break.
    const QList<QSqlRecord> registros = Registros(MontaSQLFicha(tabela, dono));
    if (registros.isEmpty() || parou())
        return;
    // The heading must fit within limites.titulo, and each row within limites.item. Cancellation
    // is checked before the heading and before every row, so a stop can leave a section partly
    // drawn.
    cabe(limites.titulo);
    cabecalhoCredito(titulo, total);
    for (const QSqlRecord& r : registros) {
        if (parou())
            return;
        cabe(limites.item);
        item(r);
    }
}

void ImpressaoDeclaracao::linhasDarf(const QSqlRecord& r, const char* colunaCnpj, const char* colunaPrincipal,
                                     bool cpf, const QString& usado, const char* colunaUsado,
                                     const QString& legendaTotal) {
    linha(QStringLiteral("PA: ") + Data(Texto(r, "Da_Periodo_Apuracao")));
    const QString contribuinte = Texto(r, colunaCnpj);
    // An 11-character number gets the CPF mask and anything else the CNPJ mask, whichever label
    // was chosen.
    linha((cpf ? QStringLiteral("CPF/CNPJ: ") : QStringLiteral("CNPJ: ")) +
          (contribuinte.size() == 11 ? AplicaMascara(contribuinte, MascaraCPF)
                                     : AplicaMascara(contribuinte, MascaraCNPJ)));
    linha(QStringLiteral("Código da Receita: ") + Texto(r, "Co_Receita"));
    linha(QStringLiteral("Data de Vencimento: ") + Data(Texto(r, "Da_Vencimento")));
    // The reference line appears only when the row's table has an Nu_Referencia column.
    if (r.indexOf(QStringLiteral("Nu_Referencia")) >= 0)
        linha(QStringLiteral("N° de Referência: ") + Texto(r, "Nu_Referencia"));
    const Moeda principal = Valor(r, colunaPrincipal);
    const Moeda multa = Valor(r, "Va_Multa");
    const Moeda juros = Valor(r, "Va_Juros");
    linhaComValor(QStringLiteral("Valor do Principal: "), principal);
    linhaComValor(QStringLiteral("Valor da Multa: "), multa);
    linhaComValor(QStringLiteral("Valor dos Juros: "), juros);
    // Principal, fine and interest are summed through SomaLimitada. An empty result prints as a
    // default Moeda.
    linhaComValor(legendaTotal, SomaLimitada({principal, multa, juros}).value_or(Moeda()));
    // An empty usado skips the line for the amount used, and colunaUsado is then never read, which
    // is why suspensoes can pass nullptr.
    if (!usado.isEmpty())
        linhaComValor(usado, Valor(r, colunaUsado));
}

void ImpressaoDeclaracao::formalizacao(const QSqlRecord& r) {
    const QString tipo = Texto(r, "In_Tipo_processo");
    linha(QStringLiteral("Formalização do Pedido: ") + TipoProcessoImpresso(tipo));
    const QString numero = Texto(r, "Nu_Processo");
    // Types "3" and "4" label the number as a DComp; every other type labels it as a process.
    linha((tipo == u"3" || tipo == u"4" ? QStringLiteral("N° da DComp: ") : QStringLiteral("N° do Processo: ")) +
          NumeroDoProcesso(numero));
    m_p.avancaLinha(0.5, 7);
}

void ImpressaoDeclaracao::pagamentos(const QSqlRecord& d, const QString& tabela, int dono, bool quota, Moeda total,
                                     const LimitesSecao& limites, const QString& titulo) {
    Q_UNUSED(d)
    creditos(tabela, dono, titulo, total, limites, [&](const QSqlRecord& r) {
        // Rows of the quota table and the debt table differ only in this heading and in the label
        // of the amount paid.
        linha(quota ? QStringLiteral("Relação de DARF vinculados a Quota.")
                    : QStringLiteral("Relação de DARF vinculados ao Débito."));
        linhasDarf(r, "Nu_CNPJ_DARF", "Va_Principal", false,
                   quota ? QStringLiteral("Valor Pago da Quota: ") : QStringLiteral("Valor Pago do Débito: "),
                   "Va_Pago_Debito", QStringLiteral("Valor Total do DARF: "));
        m_p.avancaLinha(0.5, 7);
    });
}

void ImpressaoDeclaracao::compensacoesComDarf(const QString& tabela, int dono, bool quota, Moeda total,
                                              const LimitesSecao& limites, const QString& titulo) {
    creditos(tabela, dono, titulo, total, limites, [&](const QSqlRecord& r) {
        // The compensation's DARF is kept by its principal.
        linhasDarf(r, "Nu_CPF_CNPJ_DARF", "Va_Total_DARF", false,
                   quota ? QStringLiteral("Valor Compensado da Quota: ") : QStringLiteral("Valor Compensado do Débito: "),
                   "Va_Compensado_Debito", QStringLiteral("Valor Total do DARF: "));
        formalizacao(r);
    });
}

void ImpressaoDeclaracao::outrasCompensacoes(const QString& tabela, int dono, bool quota, Moeda total,
                                             const LimitesSecao& limites, const QString& titulo) {
    creditos(tabela, dono, titulo, total, limites, [&](const QSqlRecord& r) {
        quebrado(QStringLiteral("Tipo de Crédito: ") + NomeOrigemCredito(Texto(r, "In_Origem_Credito")));
        linhaComValor(quota ? QStringLiteral("Valor Compensado da Quota: ") : QStringLiteral("Valor Compensado do Débito: "),
                      Valor(r, "Va_Compensado_Debito"));
        formalizacao(r);
    });
}

void ImpressaoDeclaracao::deducoes(const QSqlRecord& d) {
    const int id = d.value(QStringLiteral("id_debito")).toInt();
    creditos(QStringLiteral("DEDUCAO_COM_DARF"), id, QStringLiteral("Dedução com DARF-R$"), Valor(d, "VA_Deducao_com_darf"),
             {{11, 57}, {9, 58}}, [&](const QSqlRecord& r) {
                 linha(QStringLiteral("Relação de DARF vinculados ao Débito."));
                 linhasDarf(r, "Nu_CNPJ_DARF", "Va_Principal", true, QStringLiteral("Valor Deduzido do Débito: "),
                            "Va_Deducao_Debito", QStringLiteral("Valor Total do DARF: "));
                 m_p.avancaLinha(0.5, 7);
             });
}

void ImpressaoDeclaracao::suspensoes(const QSqlRecord& d) {
    const int id = d.value(QStringLiteral("id_debito")).toInt();
    creditos(QStringLiteral("SUSPENSAO"), id, QStringLiteral("Suspensão-R$"), Valor(d, "Va_Exigibilidade_Suspensa"),
             {{12, 58}, {12, 67}}, [&](const QSqlRecord& r) {
                 linhaComValor(QStringLiteral("Valor Suspenso do Débito: "), Valor(r, "Va_Suspenso_Debito"));
                 quebrado(QStringLiteral("Motivo Suspensão: ") + NomeMotivoSuspensao(Texto(r, "In_Motivo_Suspensao")));
                 // The deposit flag decides both the "Com Depósito" answer and whether the DJE
                 // lines below are printed.
                 const bool deposito = Marcado(r, "In_Tipo_Suspensao");
                 linha(QStringLiteral("Com Depósito: ") + SimNao(deposito));
                 linha(QStringLiteral("Número do Processo: ") + Texto(r, "Nu_Processo"));
                 linha(QStringLiteral("Vara: ") + Texto(r, "Nu_Vara") + QStringLiteral("     Município: ") +
                       Texto(r, "No_Municipio") + QStringLiteral("     UF: ") + Texto(r, "Co_UF"));
                 linha(QStringLiteral("Identificação do Depósito: ") + Texto(r, "Co_Identificacao_Deposito"));
                 // The DJE values print only for a deposit that has a revenue code.
                 if (deposito && !Texto(r, "Co_Receita").isEmpty())
                     linhasDarf(r, "Nu_CNPJ", "Va_Principal", true, {}, nullptr, QStringLiteral("Valor Total do DJE: "));
                 m_p.avancaLinha(0.5, 7);
             });
}

void ImpressaoDeclaracao::parcelamentos(const QSqlRecord& d) {
    const int id = d.value(QStringLiteral("id_debito")).toInt();
    // The empty agreement every debt keeps is not printed.
    ConsultaSQL consulta{QStringLiteral("SELECT * FROM PARCELAMENTO_FORMALIZADO WHERE id_debito = :id AND "
                                        "(Va_Parcelado_Debito <> 0 OR COALESCE(Nu_Processo, '') <> '') "
                                        "ORDER BY Nu_Processo, Va_Parcelado_Debito"),
                         {}};
    // Rows with a zero amount and no process number are left out, and the rest are sorted by
    // process number and then by amount.
    consulta.vincula(QStringLiteral(":id"), id);
    const QList<QSqlRecord> registros = Registros(consulta);
    if (registros.isEmpty() || parou())
        return;
    // Only the heading is fitted against the page. The agreement rows are then drawn with no
    // further page or cancellation checks.
    cabe({4, 58});
    cabecalhoCredito(QStringLiteral("Parcelamento-R$"), Valor(d, "VA_Parcelamento_Formalizado"));
    for (const QSqlRecord& r : registros) {
        linha(QStringLiteral("Número do Processo: ") + NumeroDoProcesso(Texto(r, "Nu_Processo")));
        linhaComValor(QStringLiteral("Valor Parcelado do Débito: "), Valor(r, "Va_Parcelado_Debito"));
    }
}

void ImpressaoDeclaracao::quotas(const QSqlRecord& d) {
    const int id = d.value(QStringLiteral("id_debito")).toInt();
    // Each quota checks for cancellation, then prints its three credit sections in order.
    for (const QSqlRecord& q : Registros(MontaSQLFicha(QStringLiteral("QUOTA"), id))) {
        if (parou())
            return;
        const int quota = q.value(QStringLiteral("id_quota")).toInt();
        const QString numero = Texto(q, "Nu_Quota");
        const QList<QSqlRecord> pagos = Registros(MontaSQLFicha(QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), quota));
        // A quota with DARF payments starts on a fresh page. Its heading limit {0, 1000} then
        // always fits, so cabe does not break the page a second time.
        if (!pagos.isEmpty())
            novaPagina();
        pagamentos(d, QStringLiteral("QUOTA_PAGAMENTO_COM_DARF"), quota, true, Valor(q, "Va_Pagamentos_DARF"),
                   {{0, 1000}, {9, 55}}, numero + QStringLiteral("ª Quota - Pagamento com DARF-R$"));
        compensacoesComDarf(QStringLiteral("QUOTA_COMPENSACAO_COM_DARF"), quota, true,
                            Valor(q, "Va_Compensacao_Com_Darf"), {{11, 59}, {11, 62}},
                            numero + QStringLiteral("ª Quota-Compensação Pag. Indevido ou a Maior-R$"));
        outrasCompensacoes(QStringLiteral("QUOTA_COMPENSACAO_SEM_DARF"), quota, true,
                           Valor(q, "Va_Compensacao_Sem_Darf"), {{6, 58}, {6, 59}},
                           numero + QStringLiteral("ª Quota - Outras Compensações-R$"));
    }
}

void ImpressaoDeclaracao::debito(const QSqlRecord& d) {
    const int id = d.value(QStringLiteral("id_debito")).toInt();
    const QString grupo = Texto(d, "In_Grupo_Tributo");
    // Quotas apply only to groups "01" and "05" with In_saldo_quotas checked, and that choice
    // fixes the order of sections below.
    const bool emQuotas = (grupo == u"01" || grupo == u"05") && Marcado(d, "In_saldo_quotas");
    // Cleared before the debt's first page so that page repeats nothing. It is set again after the
    // summary, so later page breaks repeat this debt's code and period.
    m_receitaAtual.clear();
    novaPagina();
    blocoDoDebito(d, emQuotas);
    resumoDoDebito(d);
    m_receitaAtual = FormataReceita(Texto(d, "Co_Receita"));
    m_periodoAtual = Texto(d, "No_Pa");

    // Quota debts print other compensations, suspensions, quotas and agreements. Other debts print
    // deductions, other compensations, agreements (except group "10") and suspensions.
    pagamentos(d, QStringLiteral("PAGAMENTO_COM_DARF"), id, false, Valor(d, "Va_Pagamentos_DARF"), {{9, 67}, {24, 65}},
               QStringLiteral("Pagamento com DARF-R$"));
    compensacoesComDarf(QStringLiteral("COMPENSACAO_COM_DARF"), id, false, Valor(d, "Va_Compensacao_Com_Darf"),
                        {{11, 56}, {11, 60}}, QStringLiteral("Compensação Pagamento Indevido ou a Maior-R$"));
    if (emQuotas) {
        outrasCompensacoes(QStringLiteral("COMPENSACAO_SEM_DARF"), id, false, Valor(d, "Va_Compensacao_Sem_Darf"),
                           {{7, 48}, {7, 63}}, QStringLiteral("Outras Compensações-R$"));
        suspensoes(d);
        quotas(d);
        parcelamentos(d);
        return;
    }
    deducoes(d);
    outrasCompensacoes(QStringLiteral("COMPENSACAO_SEM_DARF"), id, false, Valor(d, "Va_Compensacao_Sem_Darf"),
                       {{7, 48}, {7, 63}}, QStringLiteral("Outras Compensações-R$"));
    if (grupo != u"10")
        parcelamentos(d);
    suspensoes(d);
}

ResultadoImpressao ImpressaoDeclaracao::imprime(const PedidoImpressao& pedido) {
    bool primeira = true;
    for (const int id : pedido.declaracoes) {
        QSqlQuery linha = Executa(MontaSQLFicha(QStringLiteral("DECLARACAO"), id));
        // An id with no declaration row is skipped without any message.
        if (!linha.next())
            continue;
        if (parou())
            return ResultadoImpressao::Cancelada;
        m_declaracao = linha.record();
        // Every declaration after the first starts on a new page. The page number goes back to 0,
        // so each declaration counts its own pages.
        if (!primeira)
            m_p.novaPagina();
        primeira = false;
        m_p.pagina = 0;
        m_p.numeroPagina();
        m_receitaAtual.clear();
        // The first page's header is drawn without a label, and dadosIniciais adds the CNPJ line
        // itself.
        cabecalho({});
        dadosIniciais();
        dadosCadastrais();
        // The representative and the responsible person always start on the second page.
        novaPagina();
        representante();
        responsavel();

        QList<QSqlRecord> debitos;
        if (pedido.completa) {
            // Whole printing loads the debts with the extra "1" argument to MontaSQLFicha.
            debitos = Registros(MontaSQLFicha(QStringLiteral("DEBITO"), id, QStringLiteral("1")));
        } else {
            const QList<QSqlRecord> todos = Registros(MontaSQLFicha(QStringLiteral("DEBITO"), id));
            // The outer loop runs over the chosen ids, so debts print in the order chosen. Ids not
            // found in this declaration are dropped, and a repeated id would print twice.
            for (const int escolhido : pedido.debitos)
                for (const QSqlRecord& d : todos)
                    if (d.value(QStringLiteral("id_debito")).toInt() == escolhido)
                        debitos << d;
        }
        for (const QSqlRecord& d : debitos) {
            if (parou())
                return ResultadoImpressao::Cancelada;
            debito(d);
        }
    }
    // Checked once more before the banner, so a cancelled run never ends with the closing line.
    if (parou())
        return ResultadoImpressao::Cancelada;
    m_p.defineFonte(11, true);
    m_p.avancaLinha(2, 0);
    const QString fim = QStringLiteral(" *****  FIM  DE  IMPRESSÃO  *****");
    m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(fim)) / 2 + 3, m_p.linha());
    m_p.escreve(fim);
    m_p.defineFonte(10, false);
    // Reported as printed even when some requested declarations were skipped because they were not
    // found.
    return ResultadoImpressao::Impressa;
}

} // namespace

ResultadoImpressao ImprimeDeclaracoes(PaginaCaracteres& pagina, const PedidoImpressao& pedido,
                                      const std::function<bool()>& cancelada) {
    // An inactive page fails before any query runs or any drawing starts.
    if (!pagina.ativa())
        return ResultadoImpressao::Falhou;
    return ImpressaoDeclaracao(pagina, cancelada).imprime(pedido);
}

ResultadoImpressao ImprimeDeclaracoesEmPdf(const QString& caminho, const PedidoImpressao& pedido, QString* erro,
                                           const std::function<bool()>& cancelada) {
    // Runs the same drawing through ImprimeEmPdf, which produces the outcome and fills erro.
    return ImprimeEmPdf(
        caminho, [&](PaginaCaracteres& pagina) { return ImprimeDeclaracoes(pagina, pedido, cancelada); }, erro);
}
