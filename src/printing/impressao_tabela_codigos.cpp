#include "printing/impressao_tabela_codigos.h"

#include "printing/pagina_caracteres.h"
#include "store/consulta_sql.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// More code lines than this and the group goes on on a new page.
constexpr int LinhasPorPagina = 39;

struct Codigo {
    QString grupo;
    QString nomeCurto;
    QString nomeGrupo;
    QString receita;
    QString periodicidade;
    QString nome;
};

QList<Codigo> Codigos() {
    QSqlQuery linhas = Executa(
        {QStringLiteral("SELECT b.In_Grupo_Tributo, b.Co_Grupo_Tributo, b.No_Grupo_Tributo, a.Co_Receita, "
                        "a.In_Periodicidade, a.No_Receita FROM TRIBUTO a, TRIBUTO_GRUPO b "
                        "WHERE a.In_Grupo_Tributo = b.In_Grupo_Tributo "
                        "ORDER BY b.In_Grupo_Tributo, a.In_Grupo_Tributo, a.Co_Receita"),
         {}});
    QList<Codigo> codigos;
    while (linhas.next()) {
        Codigo c;
        c.grupo = linhas.value(0).toString().trimmed();
        c.nomeCurto = linhas.value(1).toString().trimmed();
        c.nomeGrupo = linhas.value(2).toString().trimmed();
        c.receita = linhas.value(3).toString().trimmed();
        c.periodicidade = linhas.value(4).toString().trimmed();
        c.nome = linhas.value(5).toString().trimmed();
        // Groups 97 and 98 are the program's own, not codes a debt is declared with.
        if (c.grupo != u"97" && c.grupo != u"98")
            codigos << c;
    }
    return codigos;
}

// "2089-01", or a code of four digits followed by three blanks.
QString TextoDoCodigo(const QString& receita) {
    return receita.size() == 6 ? receita.left(4) + u'-' + receita.right(2) : receita.left(4) + QStringLiteral("   ");
}

class TabelaCodigos {
public:
    TabelaCodigos(PaginaCaracteres& p, QString data) : m_p(p), m_data(std::move(data)) {}

    void codigo(const Codigo& c);
    void fim();

private:
    void abrePagina(const Codigo& c);
    void cabecalho(const Codigo& c);
    void linha(const QString& texto);
    void regua();

    PaginaCaracteres& m_p;
    QString m_data;
    int m_pagina = 0;
    int m_linhas = 100;
    QString m_grupo;
};

void TabelaCodigos::linha(const QString& texto) {
    m_p.vaiPara(0, m_p.linha());
    m_p.escreve(texto);
    m_p.avancaLinha(0, 0);
}

void TabelaCodigos::regua() {
    m_p.avancaLinha(0.25, 0);
    m_p.regua(7, 7 + m_p.larguraEmColunas() - 12);
    m_p.avancaLinha(0.25, 0);
}

void TabelaCodigos::cabecalho(const Codigo& c) {
    m_p.vaiPara(0, 0);
    m_p.avancaLinha(2, 0);
    m_p.defineFonte(11, true);
    m_p.escreve(QStringLiteral("      MINISTÉRIO DA TALVERA"));
    m_p.ajustaDireita(QStringLiteral("DECLARAÇÃO BRAX"), 5);
    linha(QStringLiteral("      SECRETARIA DA ORVAL DO BRASIL"));
    regua();
    const QString titulo = QStringLiteral("BRAX Semestral 1.4");
    m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(titulo)) / 2 + 3, m_p.linha());
    m_p.escreve(titulo);
    m_p.avancaLinha(0, 0);
    regua();
    m_p.defineFonte(10, false);
    m_p.vaiPara(7, m_p.linha());
    m_p.escreve(QStringLiteral("Data: ") + m_data);
    m_p.defineFonte(11, true);
    m_p.escreve(QString(11, u' ') + QStringLiteral("TABELA DE CÓDIGOS"));
    m_p.defineFonte(10, false);
    m_p.ajustaDireita(QStringLiteral("Página: ") + QStringLiteral("%1").arg(m_pagina, 3, 10, QLatin1Char('0')), 4);
    regua();
    const QString grupo = (c.nomeGrupo == c.nomeCurto ? c.nomeCurto : c.nomeCurto + QStringLiteral(" - ") + c.nomeGrupo).left(70);
    m_p.vaiPara((m_p.larguraEmColunas() - m_p.largura(grupo)) / 2, m_p.linha());
    m_p.escreve(grupo);
    m_p.avancaLinha(0, 0);
    regua();
    m_p.avancaLinha(1, 0);
}

void TabelaCodigos::abrePagina(const Codigo& c) {
    if (m_pagina > 0) {
        m_p.avancaLinha(2, 0);
        linha(QStringLiteral("       Periodicidade: D-Diário  S-Semanal  X-Decendial  Q-Quinzenal  M-Mensal  B-Bimestral"));
        linha(QStringLiteral("                      T-Trimestral  U-Quadrimestral  E-Semestral  A-Anual"));
        m_p.novaPagina();
    }
    ++m_pagina;
    m_grupo = c.nomeCurto;
    cabecalho(c);
    m_linhas = 0;
}

void TabelaCodigos::codigo(const Codigo& c) {
    if (c.nomeCurto != m_grupo || m_linhas > LinhasPorPagina)
        abrePagina(c);
    const QString texto = c.periodicidade.isEmpty()
                              ? TextoDoCodigo(c.receita) + QStringLiteral(" -   - ") + c.nome
                              : TextoDoCodigo(c.receita) + QStringLiteral(" - ") + c.periodicidade +
                                    QStringLiteral(" - ") + c.nome;
    const QStringList partes = QuebraTexto(texto, 85).linhas;
    if (partes.isEmpty())
        return;
    linha(QString(7, u' ') + partes.first());
    if (partes.size() == 1) {
        ++m_linhas;
        return;
    }
    // The rest under the name, in two lines at most.
    const QString resto = partes.size() == 2 ? partes.at(1) : partes.at(1) + u' ' + partes.at(2);
    const bool quebrado = resto.size() > 72 || partes.size() > 2;
    const QStringList continuacao = quebrado ? QuebraTexto(resto, 72).linhas : QStringList{resto};
    for (qsizetype i = 0; i < continuacao.size() && i < 2; ++i)
        linha(QString(28, u' ') + continuacao.at(i));
    m_linhas += quebrado ? 3 : 2;
}

void TabelaCodigos::fim() {
    m_p.avancaLinha(2, 0);
    linha(QStringLiteral("          Periodicidade: D-Diário  S-Semanal  X-Decendial  Q-Quinzenal  M-Mensal"));
    linha(QStringLiteral("                         T-Trimestral  A-Anual"));
}

} // namespace

ResultadoImpressao ImprimeTabelaCodigos(PaginaCaracteres& pagina, const QDate& hoje,
                                        const std::function<bool()>& cancelada, bool* vazia) {
    if (!pagina.ativa())
        return ResultadoImpressao::Falhou;
    const QList<Codigo> codigos = Codigos();
    if (vazia)
        *vazia = codigos.isEmpty();
    if (codigos.isEmpty())
        return ResultadoImpressao::Cancelada;
    TabelaCodigos tabela(pagina, hoje.toString(QStringLiteral("dd/MM/yyyy")));
    for (const Codigo& c : codigos) {
        QCoreApplication::processEvents();
        if (cancelada && cancelada())
            return ResultadoImpressao::Cancelada;
        tabela.codigo(c);
    }
    tabela.fim();
    return ResultadoImpressao::Impressa;
}
