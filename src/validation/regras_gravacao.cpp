#include "validation/regras_gravacao.h"

#include "store/campos_leiaute.h"
#include "store/caracteres_zev.h"
#include "store/consulta_sql.h"
#include "store/consultas.h"
#include "store/dicionario.h"
#include "store/linhas_em_bloco.h"
#include "store/linhas_leiaute.h"
#include "validation/contexto_verificacao.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <future>
#include <vector>

namespace {

const QString CaractereRecusado = QStringLiteral("002900");
const QString TamanhoExcedido = QStringLiteral("002905");

// The sheets whose records come from table rows, and the rows of each.
const QStringList FichasDoDebito = {QStringLiteral("11"), QStringLiteral("12"),
                                    QStringLiteral("13"), QStringLiteral("14"),
                                    QStringLiteral("15"), QStringLiteral("16")};
const QStringList FichasDaQuota = {QStringLiteral("31"), QStringLiteral("32"),
                                   QStringLiteral("33")};
const QStringList FichaDasQuotas = {QStringLiteral("30")};

// The columns the writer writes outside the dictionary's fields: the record keys, the
// header, the initial-data record and the receipt block.  Their stored text is measured
// against the column's declared width and the file's characters.
const QSet<QString>& ColunasEscritasForaDosCampos() {
    static const QSet<QString> colunas = [] {
        QSet<QString> nomes;
        for (const char* nome :
             {"Nu_CNPJ", "In_sofg", "In_Situacao_Especial", "Da_Evento", "Da_Periodo_Inicial",
              "Da_Periodo_Final", "No_Nome_Empresarial", "Co_UF_Logradouro",
              "In_Forma_Tributacao_T1", "In_Forma_Tributacao_T2", "In_Qualificacao",
              "In_Importacao", "Nu_Retificada", "No_Representante", "Nu_CPF_Representante",
              "Nu_DDD_Telefone_Representante", "Nu_Telefone_Representante",
              "Nu_Ramal_Representante", "Nu_DDD_Fax_Representante", "Nu_Fax_Representante",
              "No_Email_Representante", "In_Grupo_Tributo", "Co_Receita", "In_Periodicidade",
              "In_Ano_Apuracao", "In_Mes_Apuracao", "In_Dia_Apuracao", "Nu_CNPJ_Estabelecimento",
              "Nu_CNPJ_Incorporacao", "Nu_Quota"})
            nomes.insert(QString::fromLatin1(nome).toLower());
        return nomes;
    }();
    return colunas;
}

// How a refused character is named to the user: itself when it can be seen, else its code.
QString NomeCaractere(QChar c) {
    if (c.isPrint() && !c.isSpace())
        return QStringLiteral("o caractere \"%1\"").arg(c);
    return QStringLiteral("o caractere de código %1").arg(c.unicode());
}

using LinhaLida = LinhasEmBloco::Linha;

// The declared width of each text column of a table ("VARCHAR(60)"), by column name.
QHash<QString, int> LargurasDeclaradas(const QString& tabela) {
    static const QRegularExpression varchar(QStringLiteral(R"(^\s*VARCHAR\s*\(\s*(\d+)\s*\))"),
                                            QRegularExpression::CaseInsensitiveOption);
    QHash<QString, int> larguras;
    QSqlQuery consulta = Executa(ConsultaSQL{
        QStringLiteral("SELECT name, type FROM pragma_table_info(:tabela)"), {}}
                                     .vincula(QStringLiteral(":tabela"), tabela));
    while (consulta.next()) {
        const QRegularExpressionMatch m = varchar.match(consulta.value(1).toString());
        if (m.hasMatch())
            larguras.insert(consulta.value(0).toString().toLower(), m.captured(1).toInt());
        else if (consulta.value(1).toString().contains(QLatin1String("TEXT"), Qt::CaseInsensitive))
            larguras.insert(consulta.value(0).toString().toLower(), -1);
    }
    return larguras;
}

// One finding of the measuring, kept until the run's other families have written theirs.
struct AchadoGravacao {
    QString ficha;
    const DebitoVerificado* debito;
    QString codigo;
    QStringList valores;
};

} // namespace

QStringList TabelasDaMedicao() {
    const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
    if (!fichas)
        return {};
    QStringList tabelas;
    for (const QStringList& fichasDaVez : {FichasDoDebito, FichasDaQuota, FichaDasQuotas})
        for (const QString& numero : fichasDaVez)
            for (const FichaDicionario& ficha : *fichas)
                if (ficha.numero == numero)
                    tabelas.append(ficha.tabela);
    return tabelas;
}

ConsultaSQL DebitosDaMedicao(int idDeclaracao) {
    return MontaSQLFicha(QStringLiteral("DEBITO"), idDeclaracao, QStringLiteral("1"), QStringLiteral("VP"));
}

// The measuring in two halves: what reads the database (the dictionary, the declared widths,
// the rows) runs on the run's thread first; the measuring itself only reads what that left
// and keeps its findings, so it can run beside the other families.
class VerificacaoGravacao {
public:
    explicit VerificacaoGravacao(ContextoVerificacao& contexto) : m_contexto(contexto) {
        for (const DebitoVerificado& debito : contexto.debitos())
            m_debitos.insert(debito.id, &debito);
    }

    // Reads everything the measuring needs.  False when there is nothing to measure.
    bool prepara() {
        const std::optional<QList<FichaDicionario>> fichas = LeFichasDicionario();
        if (!fichas)
            return false;
        for (const FichaDicionario& ficha : *fichas)
            m_fichas.insert(ficha.numero, ficha);

        const int id = m_contexto.declaracao().id;
        // The three registration sheets read the declaration's row and its representative's:
        // each column is measured once.
        QSet<QString> vistas;
        for (const char* numero : {"01", "02", "03"}) {
            const QString ficha = QString::fromLatin1(numero);
            if (!m_fichas.contains(ficha))
                continue;
            std::optional<LinhasEmBloco> linhas =
                LeEmBloco(MontaSQLFicha(m_fichas.value(ficha).tabela, id));
            if (linhas && !linhas->isEmpty()) {
                m_cadastro.append({ficha, std::move(*linhas), {}});
                m_cadastro.last().plano = montaPlano(ficha, m_cadastro.last().linhas, vistas);
            }
        }

        m_linhasDebitos = m_contexto.linhasDaDeclaracao().bloco(DebitosDaMedicao(id));
        if (!m_linhasDebitos)
            return !m_cadastro.isEmpty();
        // Each table of credits and quotas is read once for the run; its rows are taken debt
        // by debt (and quota by quota), in the order of the debts.
        m_planoDebito = planoDaFicha(QStringLiteral("10"), *m_linhasDebitos);
        m_doDebito = tabelasDasFichas(FichasDoDebito);
        m_daQuota = tabelasDasFichas(FichasDaQuota);
        m_quotas = tabelasDasFichas(FichaDasQuotas).value(0);
        return true;
    }

    // Measures every row; touches neither the database nor the run's context.
    void mede() {
        for (const Cadastro& cadastro : std::as_const(m_cadastro))
            mede(cadastro.ficha, cadastro.linhas.linha(0), nullptr, cadastro.plano);
        if (!m_linhasDebitos)
            return;
        const LinhasEmBloco& debitos = *m_linhasDebitos;
        const int colunaDebito = debitos.indice(QStringLiteral("id_debito"));
        const int colunaQuota =
            m_quotas.linhas ? m_quotas.linhas->linhas().indice(QStringLiteral("id_quota")) : -1;
        for (qsizetype d = 0; d < debitos.size(); ++d) {
            const LinhaLida linha = debitos.linha(d);
            const int idDebito = linha.value(colunaDebito).toInt();
            const DebitoVerificado* debito = m_debitos.value(idDebito);
            mede(QStringLiteral("10"), linha, debito, m_planoDebito);
            for (const TabelaDaFicha& tabela : std::as_const(m_doDebito))
                for (const LinhaLida credito : tabela.linhas->doDono(idDebito))
                    mede(tabela.ficha, credito, debito, tabela.plano);
            if (!m_quotas.linhas)
                continue;
            for (const LinhaLida quota : m_quotas.linhas->doDono(idDebito)) {
                mede(m_quotas.ficha, quota, debito, m_quotas.plano);
                const int idQuota = quota.value(colunaQuota).toInt();
                for (const TabelaDaFicha& tabela : std::as_const(m_daQuota))
                    for (const LinhaLida credito : tabela.linhas->doDono(idQuota))
                        mede(tabela.ficha, credito, debito, tabela.plano);
            }
        }
    }

    // Writes the findings, in the order they were found.
    void publica() {
        for (const AchadoGravacao& achado : std::as_const(m_achados)) {
            DestinoPendencia destino;
            destino.pasta = m_fichas.value(achado.ficha).numeroPasta;
            destino.ficha = achado.ficha;
            destino.grupo = QStringLiteral("00");
            if (const DebitoVerificado* debito = achado.debito) {
                destino.grupo = debito->grupo;
                destino.receita = debito->receita;
                destino.periodo = debito->noPa;
                destino.identificador = debito->identificador();
                destino.formato = FormatoDebito;
            }
            m_contexto.GravaPendencia(destino, achado.codigo, achado.valores);
        }
        m_achados.clear();
    }

private:
    // What to measure in a sheet's rows, worked out from the columns of its table: the fields
    // the writer builds, then the row's other columns that it writes, with their declared
    // widths.
    struct Plano {
        struct Campo {
            int coluna;
            const LinhaLeiaute* linha;
            QString nomeDaColuna; // for the formats that read it; empty for the others
        };
        struct Coluna {
            int coluna;
            int largura; // -1 for a text without a declared width
        };
        QList<Campo> campos;
        QList<Coluna> colunas;
    };

    struct Cadastro {
        QString ficha;
        LinhasEmBloco linhas;
        Plano plano;
    };

    // A sheet, the rows of its table that belong to the declaration, by debt (or quota), from
    // the run's one read of the table, and what to measure in them.  The columns are the
    // table's own, in its order, as the dictionary counts them.
    struct TabelaDaFicha {
        QString ficha;
        const LinhasPorDono* linhas = nullptr;
        Plano plano;
    };
    QList<TabelaDaFicha> tabelasDasFichas(const QStringList& fichas) {
        QList<TabelaDaFicha> tabelas;
        for (const QString& ficha : fichas)
            if (const auto achada = m_fichas.constFind(ficha); achada != m_fichas.constEnd()) {
                const LinhasPorDono& linhas = m_contexto.linhasDaTabela(achada->tabela);
                tabelas.append({ficha, &linhas, planoDaFicha(ficha, linhas.linhas())});
            }
        return tabelas;
    }

    // The rows of the credit and quota sheets all have their table's columns: one plan each.
    Plano planoDaFicha(const QString& ficha, const LinhasEmBloco& linhas) {
        QSet<QString> vistas;
        return montaPlano(ficha, linhas, vistas);
    }

    const QList<LinhaLeiaute>& leiaute(const QString& ficha) {
        auto lido = m_leiautes.find(ficha);
        if (lido == m_leiautes.end())
            lido = m_leiautes.insert(ficha, SQLDicFichasDicLinhas(ficha).value_or(QList<LinhaLeiaute>()));
        return *lido;
    }

    const QHash<QString, int>& larguras(const QString& tabela) {
        auto lidas = m_larguras.find(tabela);
        if (lidas == m_larguras.end())
            lidas = m_larguras.insert(tabela, LargurasDeclaradas(tabela));
        return *lidas;
    }

    void acha(const QString& ficha, const DebitoVerificado* debito, const QString& codigo,
              QStringList valores) {
        m_achados.push_back({ficha, debito, codigo, std::move(valores)});
    }

    // vistas holds the columns already measured by another sheet of the same row.
    Plano montaPlano(const QString& ficha, const LinhasEmBloco& linhas, QSet<QString>& vistas) {
        const QStringList& nomes = linhas.nomes();
        Plano plano;
        for (const CampoLeiaute& campo : CamposDaFicha(ficha, leiaute(ficha))) {
            if (campo.coluna < 0 || vistas.contains(nomes.value(campo.coluna).toLower()))
                continue;
            bool conhecido = true;
            TextoDoCampo(campo.linha->formato[0], campo.linha->tamanho, QVariant(), QString(),
                         &conhecido);
            if (!conhecido)
                continue;
            vistas.insert(nomes.value(campo.coluna).toLower());
            plano.campos.append({campo.coluna, campo.linha,
                                 FormatoUsaNomeDaColuna(campo.linha->formato[0])
                                     ? nomes.value(campo.coluna)
                                     : QString()});
        }
        const QString tabela = m_fichas.value(ficha).tabela;
        const QHash<QString, int>& declaradas = larguras(tabela);
        const QHash<QString, int>& representante =
            ficha == QLatin1String("01") || ficha == QLatin1String("02")
                ? larguras(QStringLiteral("REPRESENTANTE_RESPONSAVEL"))
                : declaradas;
        for (int coluna = 0; coluna < nomes.size(); ++coluna) {
            const QString nome = nomes.at(coluna).toLower();
            if (vistas.contains(nome) || !ColunasEscritasForaDosCampos().contains(nome))
                continue;
            vistas.insert(nome);
            const int largura = declaradas.value(nome, representante.value(nome, 0));
            if (largura != 0) // 0: not a text column
                plano.colunas.append({coluna, largura});
        }
        return plano;
    }

    void mede(const QString& ficha, const LinhaLida& linha, const DebitoVerificado* debito,
              const Plano& plano) {
        for (const Plano::Campo& campo : plano.campos) {
            const LinhaLeiaute& l = *campo.linha;
            m_texto.resize(0);
            AcrescentaTextoDoCampo(m_texto, l.formato[0], l.tamanho, ValorDoCampo(linha, campo.coluna),
                                   campo.nomeDaColuna);
            QChar recusado;
            if (!TextoGravavel(m_texto, &recusado))
                acha(ficha, debito, CaractereRecusado,
                     {l.descricao.trimmed(), NomeCaractere(recusado)});
            else if (m_texto.size() != l.tamanho)
                acha(ficha, debito, TamanhoExcedido,
                     {l.descricao.trimmed(), QString::number(m_texto.size()),
                      QString::number(l.tamanho)});
        }
        for (const Plano::Coluna& coluna : plano.colunas) {
            if (linha.isNull(coluna.coluna))
                continue;
            const QString texto = linha.value(coluna.coluna).toString().trimmed();
            QChar recusado;
            if (!TextoGravavel(texto, &recusado))
                acha(ficha, debito, CaractereRecusado,
                     {linha.fieldName(coluna.coluna), NomeCaractere(recusado)});
            else if (coluna.largura > 0 && texto.size() > coluna.largura)
                acha(ficha, debito, TamanhoExcedido,
                     {linha.fieldName(coluna.coluna), QString::number(texto.size()),
                      QString::number(coluna.largura)});
        }
    }

    ContextoVerificacao& m_contexto;
    QHash<int, const DebitoVerificado*> m_debitos;
    QHash<QString, FichaDicionario> m_fichas;
    QHash<QString, QList<LinhaLeiaute>> m_leiautes;
    QHash<QString, QHash<QString, int>> m_larguras;
    QList<Cadastro> m_cadastro;
    const LinhasEmBloco* m_linhasDebitos = nullptr;
    Plano m_planoDebito;
    QList<TabelaDaFicha> m_doDebito;
    QList<TabelaDaFicha> m_daQuota;
    TabelaDaFicha m_quotas;
    std::vector<AchadoGravacao> m_achados;
    QString m_texto; // the field being measured, its buffer kept from field to field
};

GravacaoEmVerificacao::GravacaoEmVerificacao(ContextoVerificacao& contexto)
    : m_verificacao(std::make_unique<VerificacaoGravacao>(contexto)) {
    if (m_verificacao->prepara())
        m_medicao = std::async(std::launch::async, [this] { m_verificacao->mede(); });
}

GravacaoEmVerificacao::~GravacaoEmVerificacao() {
    if (m_medicao.valid())
        m_medicao.wait();
}

void GravacaoEmVerificacao::conclui() {
    if (!m_medicao.valid())
        return;
    m_medicao.get();
    m_verificacao->publica();
}
